// The seedable source: integer ranges exclude the top, real ranges include
// both ends, choices never repeat, and a seed fixes the whole sequence.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "engine/core/random.h"

namespace {

using engine::Random;

struct IntCase {
    int lo, hi;
};

class IntRange : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntRange, CoversLoToJustBelowHi) {
    const auto [lo, hi] = GetParam();
    Random random(99);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        int v = random.Range(lo, hi);
        ASSERT_GE(v, lo);
        ASSERT_LT(v, hi);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), std::size_t(hi - lo)) << "every value comes up";
}

INSTANTIATE_TEST_SUITE_P(Ranges, IntRange,
                         ::testing::Values(IntCase{0, 1}, IntCase{0, 2}, IntCase{-3, 3},
                                           IntCase{10, 17}, IntCase{-100, -90}));

TEST(RandomTest, EmptyOrReversedIntRangeGivesLo) {
    Random random(1);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(7, 3), 7);
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    // Seeds whose first draw lands on the top, respectively the bottom, of the
    // 24-bit grid (found by search); a half-open draw would miss the top.
    EXPECT_EQ(Random(8280086).Range(2.0f, 5.0f), 5.0f);
    EXPECT_EQ(Random(15115159).Range(2.0f, 5.0f), 2.0f);
    EXPECT_EQ(Random(8280086).Value(), 1.0f);

    Random random(3);
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = random.Range(-1.5f, 2.5f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.5f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, -1.49f);
    EXPECT_GT(hi, 2.49f);
    EXPECT_EQ(random.Range(4.0f, 4.0f), 4.0f);
}

// A mixed run of every kind of draw, as a game would make them.
std::vector<double> Draws(Random& r) {
    std::vector<double> out;
    std::vector<int> deck(10);
    std::iota(deck.begin(), deck.end(), 0);
    r.Shuffle(deck);
    for (int i = 0; i < 20; ++i) {
        out.push_back(r.Range(0, 1000));
        out.push_back(r.Range(0.0f, 1.0f));
    }
    out.insert(out.end(), deck.begin(), deck.end());
    out.push_back(r.TakeRandom(deck));
    return out;
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    Random a(42), b(42), c(43);
    const auto first = Draws(a);
    EXPECT_EQ(first, Draws(b));
    EXPECT_NE(first, Draws(c));
    a.Seed(42);
    EXPECT_EQ(Draws(a), first) << "reseeding starts the sequence again";

    Random p(7), q(7);
    Random pf = p.Fork(), qf = q.Fork();
    EXPECT_EQ(Draws(pf), Draws(qf));
    EXPECT_NE(Draws(p), Draws(pf)) << "a fork is a different stream";
}

TEST(RandomTest, TakingWithoutRepetitionUsesEveryElementOnce) {
    Random random(5);
    std::vector<char> letters{'b', 'r', 'e', 'a', 'd', 's'};
    std::multiset<char> taken;
    while (!letters.empty()) taken.insert(random.TakeRandom(letters));
    EXPECT_THAT(taken, ::testing::ElementsAre('a', 'b', 'd', 'e', 'r', 's'));

    std::vector<int> deck(52);
    std::iota(deck.begin(), deck.end(), 0);
    std::vector<int> shuffled = deck;
    random.Shuffle(shuffled);
    EXPECT_NE(shuffled, deck);
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), deck.begin()));
}

}  // namespace
