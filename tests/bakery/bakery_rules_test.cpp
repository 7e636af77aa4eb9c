// The bakery level's rules: the letter set and its check, moves, letters
// replaced in place, products and their order, deliveries and stars, and the
// two endings.

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>

#include "bakery/bakery_fixture.h"
#include "bakery/bakery_level.h"
#include "bakery/out_of_moves_dialog.h"
#include "engine/core/log.h"
#include "ui/ui_loader.h"

namespace Qorbin::testing {
namespace {

// The word file is read once, on the first call, and the list then stays for the whole test run. A
// file that fails to load gives an empty list instead of an error, so a test that counts words
// checks for that first: with no words, two counts would agree at 0 and prove nothing.
const std::vector<std::string>& CommonWords() {
    static const std::vector<std::string> words = [] {
        engine::Resources res({CRUMBELLE_ASSETS_DIR});
        auto text = res.TryLoadText("Words/commonWords");
        return text ? DictionaryChecker::SplitLines(*text) : std::vector<std::string>{};
    }();
    return words;
}

// Common words of 3 to 6 letters spelled from `letters`, counted the plain way.
int CountByHand(const std::string& letters) {
    // A multiset keeps repeated letters apart: "AABBCC" can give two Bs to a word but not three.
    // The letters are lowered because the words are compared as they stand in the list.
    std::multiset<char> have;
    for (char c : letters) have.insert(char(std::tolower(static_cast<unsigned char>(c))));
    int n = 0;
    for (const std::string& w : CommonWords()) {
        if (w.size() < 3 || w.size() > letters.size()) continue;
        // Each word starts from the full set of letters; what one word uses up is not missing for
        // the next.
        std::multiset<char> left = have;
        bool ok = true;
        for (char c : w) {
            auto it = left.find(c);
            if (it == left.end()) { ok = false; break; }
            // Erasing by iterator takes out a single copy. Erasing by value would drop every equal
            // letter, and a word with a double letter would fail on its second one.
            left.erase(it);
        }
        n += ok;
    }
    return n;
}

TEST(BakeryLetterCheck, CountsEverySpellableCommonWordBothWays) {
    ASSERT_FALSE(CommonWords().empty());
    BakeryManager::BuildIndex(CommonWords());
    const AnagramIndex& index = BakeryManager::Index();
    // The sets with repeated letters matter most here: the permutations of "EEEEEE" are all the
    // same string, yet a word may count only once, as it does in the count by hand.
    for (const std::string letters : {"AETSRN", "QZXJKV", "EEEEEE", "AEIOUY", "BAKERS", "AABBCC"}) {
        SCOPED_TRACE(letters);
        const int expected = CountByHand(letters);
        EXPECT_EQ(index.CountSpellable(letters), expected);
        EXPECT_EQ(index.CountSpellableByPermutation(letters), expected);
    }
    // The comparisons above would also hold if each count were 0, so one ordinary set must reach
    // the five words that a playable wheel needs.
    EXPECT_GE(index.CountSpellable("AETSRN"), 5);
    // The fallback sets must pass, or the bound's way out would leave an unplayable wheel.
    for (const std::string& set : BakeryManager::FallbackLetterSets()) {
        // Six letters, one for each of the wheel's slots 0 to 5.
        EXPECT_EQ(set.size(), 6u) << set;
        EXPECT_GE(index.CountSpellable(set), 5) << set;
    }
}

TEST(BakeryLetterCheck, PermutateGivesEveryOrderedSelection) {
    // The order follows the positions of the letters: all that start with A, then B, then C; 3 * 2
    // = 6 selections.
    EXPECT_EQ(BakeryManager::Permutate("ABC", 2), (std::vector<std::string>{"AB", "AC", "BA", "BC", "CA", "CB"}));
    // A length beyond the number of letters is cut down to it: 3 from a single letter gives the
    // one selection of length 1.
    EXPECT_EQ(BakeryManager::Permutate("A", 3), (std::vector<std::string>{"A"}));
    std::size_t total = 0;
    for (int k = 3; k <= 6; ++k) total += BakeryManager::Permutate("ABCDEF", k).size();
    // Six letters give 6*5*4 = 120 selections of three, 360 of four, 720 of five and again 720 of
    // six, as the last letter leaves no choice.
    EXPECT_EQ(total, 120u + 360u + 720u + 720u);
}

TEST(BakeryLetterCheck, WeightedLetterSharesAndNeverV) {
    // A fixed seed makes the draws the same in each run, so the shares below cannot fail by chance
    // now and then.
    engine::Random::Shared().Seed(11);
    constexpr int kDraws = 200000;
    std::map<char, int> seen;
    for (int i = 0; i < kDraws; ++i) ++seen[BakeryManager::RandomLetter(false)[0]];
    EXPECT_EQ(seen.count('V'), 0u);
    // Over 200000 draws a share of 0.12 strays by about 0.0007 (one standard deviation), so the
    // margin of 0.005 is wide for noise yet still shows a changed weight.
    EXPECT_NEAR(double(seen['E']) / kDraws, 0.12, 0.005);
    // These six letters split 0.44 evenly, about 0.073 each; the four rare ones below split 0.02,
    // which is 0.005 each.
    for (char c : std::string("ARIOTN")) EXPECT_NEAR(double(seen[c]) / kDraws, 0.44 / 6, 0.004) << c;
    for (char c : std::string("QJZX")) EXPECT_NEAR(double(seen[c]) / kDraws, 0.02 / 4, 0.0015) << c;
    std::set<char> uniform;
    // The uniform draw does include V. With 5000 draws each letter is expected about 192 times, so
    // a missing one means it cannot be drawn.
    for (int i = 0; i < 5000; ++i) uniform.insert(BakeryManager::RandomLetter(true)[0]);
    EXPECT_EQ(uniform.size(), 26u);
}

TEST(BakeryLevelFile, OrdersAreCheckedAndFallBackToTheDefaults) {
    // One bad entry rejects the whole file, not just that customer or item: the result is then the
    // three default orders, plus a log line that names the reason.
    struct Case {
        const char* json;
        std::size_t customers;  // 3 for the defaults
        const char* logged;     // "" when fine
    } cases[] = {
        {R"({"customers":[{"order":[{"kind":0,"amount":4}]}]})", 1, ""},
        {R"({"customers":[]})", 3, "no customers"},
        {R"({"customers":[{"order":[{"kind":7,"amount":4}]}]})", 3, "unknown kind 7"},
        {R"({"customers":[{"order":[{"kind":1,"amount":0}]}]})", 3, "not 1 to 30"},
        {R"({"customers":[{"order":[{"kind":1,"amount":2},{"kind":1,"amount":2}]}]})", 3, "Coffee twice"},
        {R"({"customers":[{"order":[]},{"order":[]},{"order":[]},{"order":[]}]})", 3, "at most 3"},
        {R"(not json)", 3, "not readable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Without this a line logged by an earlier case could satisfy the check of this one.
        engine::Log::ClearRecent();
        std::vector<BakeryOrder> orders = ReadBakeryOrders(c.json, "Levels/level9");
        EXPECT_EQ(orders.size(), c.customers);
        if (*c.logged) {
            EXPECT_TRUE(engine::Log::RecentContains(c.logged));
        }
    }
    EXPECT_EQ(DefaultBakeryOrders()[1], (BakeryOrder{{ItemType::Coffee, 10}, {ItemType::Macaron, 10}}));
}

TEST(BakeryCustomerStars, BatchTable) {
    // From 1 to 4 products a batch pays 2n - 1 stars, so 3 products give 5. Above 4 it stays at 7,
    // and zero or a negative count pays nothing.
    const std::pair<int, int> table[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 3}, {3, 5}, {4, 7}, {9, 7}};
    for (auto [n, stars] : table) EXPECT_EQ(BakeryCustomer::StarsForBatch(n), stars) << n;
}

TEST_F(BakeryTest, EveryWheelAllowsFiveCommonWords) {
    Enter();
    // The first round checks the wheel drawn on entering; each later round checks the one left by
    // the word before, since the five-word rule has to hold after every replacement too.
    for (int word = 0; word < 6; ++word) {
        EXPECT_GE(BakeryManager::Index().CountSpellable(bakery->currentLetters), 5) << bakery->currentLetters;
        EXPECT_EQ(WheelBySlot(), bakery->currentLetters);
        const std::string w = SpellableWord(3);
        ASSERT_FALSE(w.empty());
        Submit(w);
        Wait(0.5f);
    }
}

TEST_F(BakeryTest, WrongWordCostsAMoveAndCorrectWordReplacesItsPositions) {
    Enter();
    EXPECT_EQ(bakery->remainingMoves, 30);
    const std::string before = WheelBySlot();
    const std::string wrong = NonWord();
    ASSERT_FALSE(wrong.empty());
    Submit(wrong);
    Wait(0.5f);
    EXPECT_EQ(bakery->remainingMoves, 29);
    EXPECT_EQ(WheelBySlot(), before);

    const std::string word = SpellableWord(3);
    ASSERT_FALSE(word.empty());
    std::set<int> usedSlots;
    std::vector<LetterBall*> used;
    // Finds the balls that the word will use: for each letter the first ball in wheel order that
    // is not taken yet, so a double letter gets two different balls. Submit has to pick the same
    // ones, or the checks of kept and replaced balls below would look at the wrong slots.
    for (char c : word) {
        for (LetterBall* b : wheel->letters) {
            if (b->letter[0] == c && std::find(used.begin(), used.end(), b) == used.end()) {
                used.push_back(b);
                usedSlots.insert(b->index);
                break;
            }
        }
    }
    std::vector<LetterBall*> others;
    for (LetterBall* b : wheel->letters) {
        if (!usedSlots.count(b->index)) others.push_back(b);
    }
    Submit(word);
    Wait(0.5f);
    // The correct word costs a move as well: 30, then 29 after the wrong word, now 28.
    EXPECT_EQ(bakery->remainingMoves, 28);
    ASSERT_EQ(wheel->letters.size(), 6u);
    // The three others are the same objects at the same slots; the used slots hold new balls.
    for (LetterBall* b : others) {
        // Compares pointers, not letters: a new ball that happens to show the same letter would
        // not pass as the old one.
        EXPECT_NE(std::find(wheel->letters.begin(), wheel->letters.end(), b), wheel->letters.end());
    }
    std::set<int> slots;
    for (LetterBall* b : wheel->letters) {
        slots.insert(b->index);
        if (usedSlots.count(b->index)) {
            // The used balls may be gone by now, so their pointers are only compared and never
            // followed.
            EXPECT_EQ(std::find(used.begin(), used.end(), b), used.end());
        }
    }
    // Six balls with six different indices: no slot is empty and none holds two balls.
    EXPECT_EQ(slots, (std::set<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(WheelBySlot(), bakery->currentLetters);
}

// Taps and two-letter slips are no words in a bakery level, and once the moves are gone
// or the level is decided no trace counts: none costs a move, says "incorrect", changes
// a letter or sends a product.
TEST_F(BakeryTest, TracesThatCountForNothing) {
    Enter();
    // Looks for two letters at different positions whose dictionary answer is the one asked for.
    // The same letter may come twice if the wheel has it twice. An empty result means there is no
    // such pair, and the loop over the cases stops on it.
    auto pair = [&](bool inDictionary) {
        const std::string& l = bakery->currentLetters;
        for (std::size_t a = 0; a < l.size(); ++a)
            for (std::size_t b = 0; b < l.size(); ++b) {
                const std::string w{l[a], l[b]};
                if (a != b && dictionary->IsWordInList(w) == inDictionary) return w;
            }
        return std::string();
    };
    struct Case {
        const char* what;
        std::string word;
        int moves;
        BakeryManager::Ending ended;
    };
    // The words are all picked here from the opening letters. They stay spellable in the later
    // cases because no case may change the wheel, which each round checks.
    const Case cases[] = {
        {"one letter", bakery->currentLetters.substr(0, 1), 30, BakeryManager::Ending::None},
        {"two letters, no word", pair(false), 30, BakeryManager::Ending::None},
        {"a two-letter dictionary word", pair(true), 30, BakeryManager::Ending::None},
        {"a word with no move left", SpellableWord(3), 0, BakeryManager::Ending::None},
        {"a word once the level is won", SpellableWord(3), 12, BakeryManager::Ending::Won},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.word.empty());
        // Moves and ending are set by hand, so that the last two cases send a word that would
        // count in a running level and only the state can hold it back.
        bakery->remainingMoves = c.moves;
        bakery->ended = c.ended;
        const std::string letters = bakery->currentLetters;
        const std::size_t products = bakery->ballsWithProduct.size();
        engine::Log::ClearRecent();
        Submit(c.word);
        Wait(1.0f);
        EXPECT_EQ(bakery->remainingMoves, c.moves);
        EXPECT_EQ(bakery->currentLetters, letters);
        EXPECT_EQ(WheelBySlot(), letters);
        EXPECT_EQ(bakery->ballsWithProduct.size(), products);
        EXPECT_EQ(bakery->stars, 0);
        // Neither verdict may appear: such a trace is dropped before it is judged, not judged as
        // wrong without a cost.
        EXPECT_FALSE(engine::Log::RecentContains("Word is incorrect"));
        EXPECT_FALSE(engine::Log::RecentContains("Word is correct"));
        EXPECT_TRUE(wheel->currentlyUsedLetterBalls.empty());
        EXPECT_TRUE(wheel->wordBeingWritten.empty());
    }
    // Checked once after all the cases: a product sent by any of them would have lowered an amount
    // that starts at 2.
    EXPECT_EQ(bakery->customers[0]->Wanted(ItemType::Cupcake), 2);
}

TEST_F(BakeryTest, DeliveredCupcakeComesBackFirstAndPaysItsStar) {
    Enter();
    ASSERT_EQ(bakery->ballsWithProduct.size(), 4u);
    BakeryLetterBall* carrier = nullptr;
    for (BakeryLetterBall* b : bakery->ballsWithProduct) {
        if (b->myItem && b->myItem->myType == ItemType::Cupcake) carrier = b;
    }
    ASSERT_NE(carrier, nullptr);
    // The raw pointer is taken while the ball still holds its item, before the handle is emptied
    // below.
    BakeryProductItem* cupcake = carrier->myItem.Get();
    bakery->CollectReadyProductAndMatch(cupcake, carrier);
    carrier->myItem.Reset();
    bakery->AssignProductsToBalls();
    // The kind just delivered is the last entry in currentItems and sits on the last ball in
    // ballsWithProduct, and there are four carriers again.
    EXPECT_EQ(bakery->currentItems.back(), ItemType::Cupcake);
    ASSERT_EQ(bakery->ballsWithProduct.size(), 4u);
    EXPECT_EQ(bakery->ballsWithProduct.back()->myItem->myType, ItemType::Cupcake);

    Wait(1.0f);
    // The customer wanted two cupcakes and one has arrived. A batch of one pays a single star.
    EXPECT_EQ(bakery->customers[0]->Wanted(ItemType::Cupcake), 1);
    EXPECT_EQ(bakery->stars, 1);
}

TEST_F(BakeryTest, CoffeeAndMacaronTogetherServeCustomerOne) {
    Enter();
    for (ItemType kind : {ItemType::Coffee, ItemType::Macaron}) {
        // Loops over a copy, so it stays valid even if collecting a product changes the list.
        for (BakeryLetterBall* b : std::vector<BakeryLetterBall*>(bakery->ballsWithProduct)) {
            if (b->myItem && b->myItem->myType == kind) {
                bakery->CollectReadyProductAndMatch(b->myItem.Get(), b);
                b->myItem.Reset();
            }
        }
    }
    BakeryCustomer* one = bakery->customers[1];
    // Both products count here at once, before any time has passed; the order is complete and the
    // stars are paid only after the wait.
    EXPECT_EQ(one->orderCounter, 2);
    Wait(1.0f);
    EXPECT_TRUE(one->IsCompleted());
    EXPECT_FALSE(one->NeedItem(ItemType::Coffee));
    EXPECT_EQ(bakery->stars, 3);  // the batch of two
    Wait(2.5f);
    EXPECT_EQ(bakery->stars, 13);  // and the ten for the whole order
    EXPECT_EQ(bakery->ended, BakeryManager::Ending::None);  // customer 0 still waits
}

// Two customers who both want macarons: the first needs one, the second three.
class BakeryRushTest : public BakeryTest {
protected:
    // One macaron and three make the four that the test sends, so each has a customer and none is
    // left over.
    BakeryRushTest()
        : BakeryTest(R"({"wordList":[],"charList":[],"levelType":2,"customers":[)"
                     R"({"order":[{"kind":2,"amount":1}]},{"order":[{"kind":2,"amount":3}]}]})") {}

    // Gives the first ball that carries the kind, or null when none does.
    BakeryLetterBall* Carrier(ItemType kind) const {
        for (BakeryLetterBall* b : bakery->ballsWithProduct) {
            if (b->myItem && b->myItem->myType == kind) return b;
        }
        return nullptr;
    }
    // Traces a common word through `carrier` (that very ball for its letter); false when
    // the wheel spells none.
    bool SubmitThrough(BakeryLetterBall* carrier) {
        std::vector<std::string> keys;
        // Collects the keys of the groups that the wheel can spell, from three letters up. A key
        // holds the letters of its words in lower case, so looking for the carrier's letter in it
        // is enough to skip the words that cannot pass through that ball.
        BakeryManager::Index().CountSpellable(bakery->currentLetters, 3, &keys);
        const char mine = char(std::tolower(static_cast<unsigned char>(carrier->letter[0])));
        for (const std::string& key : keys) {
            if (key.find(mine) == std::string::npos) continue;
            std::string word = BakeryManager::Index().Words(key);
            // A group's words come as one text separated by commas; the first is taken, or the
            // whole text when there is no comma.
            word = word.substr(0, word.find(','));
            std::vector<LetterBall*> used;
            bool carried = false;
            for (char& c : word) {
                c = char(std::toupper(static_cast<unsigned char>(c)));
                LetterBall* pick = nullptr;
                // The carrier takes the first place where its letter occurs. With an E on the
                // carrier, the first E of "TEE" is the carrier and the second needs another E
                // ball.
                if (!carried && c == carrier->letter[0]) {
                    pick = carrier;
                    carried = true;
                } else {
                    for (LetterBall* b : wheel->letters) {
                        if (b != carrier && b->letter[0] == c && std::find(used.begin(), used.end(), b) == used.end()) {
                            pick = b;
                            break;
                        }
                    }
                }
                if (!pick) break;
                used.push_back(pick);
            }
            // A letter without a free ball ended the loop early and left fewer balls than letters;
            // the next key is tried.
            if (used.size() != word.size()) continue;
            // Writes the trace straight into the wheel and runs its check, because Submit takes
            // only a word and cannot say which ball of a double letter is meant.
            wheel->currentlyUsedLetterBalls = used;
            wheel->wordBeingWritten = word;
            wheel->HandleWordCheck();
            return true;
        }
        return false;
    }
};

// Words traced at a quick human pace, each carrying a macaron, while the products of
// the earlier ones are still in the air: nobody gets more than it ordered, and each
// customer pays its ten stars once.
TEST_F(BakeryRushTest, ProductsInTheAirCountAndTheOrderPaysOnce) {
    Enter();
    int sent = 0;
    // Ends once four macarons are sent. The limit of twelve rounds leaves room for rounds without
    // a word through the carrier, and keeps the loop finite.
    for (int round = 0; round < 12 && sent < 4; ++round) {
        BakeryLetterBall* carrier = Carrier(ItemType::Macaron);
        ASSERT_NE(carrier, nullptr);
        if (SubmitThrough(carrier)) ++sent;
        Wait(0.3f);
    }
    ASSERT_EQ(sent, 4);
    EXPECT_EQ(bakery->customers[0]->Wanted(ItemType::Macaron), 0);
    Wait(3.0f);
    EXPECT_EQ(bakery->customers[0]->Wanted(ItemType::Macaron), 0);
    EXPECT_EQ(bakery->customers[1]->Wanted(ItemType::Macaron), 0);
    EXPECT_TRUE(bakery->customers[1]->IsCompleted());
    // Customer 0: one arrival (1 star) and its order (10); customer 1: its three
    // overlapping arrivals are one batch (5) and its order (10).
    EXPECT_EQ(bakery->stars, 1 + 10 + 5 + 10);
    EXPECT_EQ(bakery->ended, BakeryManager::Ending::Won);
}

// A customer served twice over (a late arrival) pays its completion stars once.
TEST_F(BakeryTest, ACustomerPaysItsOrderStarsOnce) {
    Enter();
    BakeryCustomer* one = bakery->customers[1];
    // Products are handed over directly, without a ball or a flight, so no batch stars are paid
    // and the total can be compared with the completion stars alone.
    one->ReceiveProduct(ItemType::Coffee, 1);
    one->ReceiveProduct(ItemType::Macaron, 1);
    ASSERT_TRUE(one->IsCompleted());
    one->ReceiveProduct(ItemType::Macaron, 1);
    Wait(3.0f);
    EXPECT_EQ(bakery->stars, BakeryCustomer::kCompletionStars);
    EXPECT_EQ(one->Wanted(ItemType::Macaron), 0) << "a quantity never goes below nothing";
}

TEST_F(BakeryTest, ServingEveryCustomerWinsAndMovesThePlayerOn) {
    const int before = PlayerData::GameLevel;
    Enter();
    // Customer 0 alone wants two cupcakes, so the products are handed out in rounds, with the
    // balls filled again and the flights given time in between.
    for (int round = 0; round < 3; ++round) {
        for (BakeryLetterBall* b : std::vector<BakeryLetterBall*>(bakery->ballsWithProduct)) {
            if (b->myItem && b->myItem->myType != ItemType::ChocolateCookie) {
                bakery->CollectReadyProductAndMatch(b->myItem.Get(), b);
                b->myItem.Reset();
            }
        }
        bakery->AssignProductsToBalls();
        Wait(1.0f);
    }
    EXPECT_EQ(bakery->ended, BakeryManager::Ending::Won);
    // The win is decided at once, but its results come later: the next level, the coins and
    // leaving the game are checked after this wait.
    Wait(4.0f);
    EXPECT_EQ(PlayerData::GameLevel, before + 1);
    EXPECT_FALSE(game->isInGame);
    EXPECT_GT(PlayerData::instance()->GetCoins(), 0);
}

TEST_F(BakeryTest, OutOfMovesOffersAFreshStartAndEachLevelHasItsOwnMoves) {
    const int before = PlayerData::GameLevel;
    Enter();
    const std::string wrong = NonWord();
    // One wrong word serves all thirty times, since a wrong word leaves the letters as they are.
    // No wait is needed between them: each takes its move at once.
    for (int i = 0; i < 30; ++i) Submit(wrong);
    EXPECT_EQ(bakery->remainingMoves, 0);
    EXPECT_EQ(bakery->ended, BakeryManager::Ending::OutOfMoves);
    Wait(1.0f);
    UILoader* loader = UILoader::Existing();
    ASSERT_NE(loader, nullptr);
    ASSERT_FALSE(loader->dialogStack.empty());
    // The newest dialog is at the back of the stack; the cast gives null if it is of another kind.
    auto* dialog = dynamic_cast<OutOfMovesDialog*>(loader->dialogStack.back().Get());
    ASSERT_NE(dialog, nullptr);
    dialog->TryAgain();
    Wait(1.0f);
    EXPECT_EQ(bakery->remainingMoves, 30);
    EXPECT_EQ(bakery->ended, BakeryManager::Ending::None);
    EXPECT_EQ(wheel->letters.size(), 6u);
    EXPECT_EQ(bakery->customers[0]->Wanted(ItemType::Cupcake), 2);
    EXPECT_EQ(PlayerData::GameLevel, before) << "the level is not skipped";

    // Leaving with moves used, then coming back: 30 again.
    Submit(NonWord());
    Submit(NonWord());
    EXPECT_EQ(bakery->remainingMoves, 28);
    Leave();
    // A level that was left keeps no state, so entering again starts from 30 moves and not from
    // the 28 that remained.
    EXPECT_EQ(bakery->DumpState(), nullptr);
    Enter();
    EXPECT_EQ(bakery->remainingMoves, 30);
}

TEST_F(BakeryTest, BoundedRedrawTakesAKnownSet) {
    Enter();
    engine::Log::ClearRecent();
    // Set only after entering, so the opening wheel is drawn under the normal rule. From then on
    // more than a million words are asked of six letters, and each draw fails until the limit of
    // 40 is reached.
    bakery->wordTargetNumber = 1 << 20;  // no draw can pass
    bakery->maxLetterDraws = 40;
    const std::string word = SpellableWord(3);
    ASSERT_FALSE(word.empty());
    Submit(word);
    Wait(0.5f);
    EXPECT_EQ(bakery->fallbackCount, 1);
    const auto& sets = BakeryManager::FallbackLetterSets();
    // The whole wheel has to be one of the known sets, so the letters that the word did not use
    // may change here too, unlike after an ordinary correct word.
    EXPECT_NE(std::find(sets.begin(), sets.end(), bakery->currentLetters), sets.end()) << bakery->currentLetters;
    EXPECT_TRUE(engine::Log::RecentContains("Bakery letters: no letter set"));
    EXPECT_EQ(WheelBySlot(), bakery->currentLetters);
    EXPECT_EQ(wheel->letters.size(), 6u);
}

}  // namespace
}  // namespace Qorbin::testing
