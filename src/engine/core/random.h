#pragma once
// One seedable source of randomness. Integer ranges exclude the upper end,
// real ranges include both ends; choices without repetition remove the chosen
// element. The draws are our own (not <random>'s distributions) so a seed gives
// the same game on every standard library.

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0x5eed) { Seed(seed); }
    void Seed(uint64_t seed);

    uint64_t NextU64();
    // Uniform in [lo, hi); returns lo when hi <= lo.
    int Range(int lo, int hi);
    // Uniform over the closed range [lo, hi].
    float Range(float lo, float hi);
    float Value() { return Range(0.0f, 1.0f); }
    // A generator seeded from this one (a Part's "freshly seeded" generator).
    Random Fork() { return Random(NextU64()); }

    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (int i = int(items.size()) - 1; i > 0; --i) std::swap(items[i], items[Range(0, i + 1)]);
    }
    // Removes and returns a random element; `items` must not be empty.
    template <class T>
    T TakeRandom(std::vector<T>& items) {
        int i = Range(0, int(items.size()));
        T chosen = std::move(items[i]);
        items.erase(items.begin() + i);
        return chosen;
    }

    // The game's shared source, seeded by --seed.
    static Random& Shared();

private:
    uint64_t state_[4];
};

}  // namespace engine
