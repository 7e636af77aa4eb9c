/*
 * Produces a repeatable number sequence: Seed expands one value into four state words, NextU64
 * steps them, and both Range overloads map its output onto an interval. Adding or reordering draws
 * changes every later result for the same seed.
 */
#include "engine/core/random.h"

namespace engine {
namespace {

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::Seed(uint64_t seed) {
    for (uint64_t& s : state_) s = SplitMix(seed);
}

uint64_t Random::NextU64() {  // xoshiro256**
    uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

int Random::Range(int lo, int hi) {
    // Returns without drawing, so an empty range leaves the sequence where it was.
    if (hi <= lo) return lo;
    uint64_t span = uint64_t(int64_t(hi) - int64_t(lo));
    // The limit is a multiple of span, so each remainder is equally likely; without it the low
    // results would come up slightly more often.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;  // reject the biased tail
    uint64_t r;
    do {
        r = NextU64();
    } while (r >= limit);
    return int(int64_t(lo) + int64_t(r % span));
}

float Random::Range(float lo, float hi) {
    // 24 random bits spread over [0, 1] inclusive (k / (2^24 - 1)) so both ends can come up.
    double t = double(NextU64() >> 40) / double((1u << 24) - 1);
    if (t > 1) t = 1;
    return float(lo + (hi - lo) * t);
}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

}  // namespace engine
