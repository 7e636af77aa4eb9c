// The bakery's letter-set check on the shipped common words: counting the
// spellable words of six letters through every ordered selection (the
// baseline, about 1,920 strings) against the distinct sub-collections of the
// sorted letters (at most 63 index lookups), on the same table of letter sets;
// building the anagram index; and one wheel refill (three letters redrawn until
// the set passes) timed over 100,000 refills: mean, worst, and how often the
// draw bound was reached.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bakery/anagram_index.h"
#include "bakery/bakery_manager.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/resources/resources.h"
#include "puzzle/dictionary_checker.h"

namespace {

using Qorbin::AnagramIndex;
using Qorbin::BakeryManager;

struct Words {
    std::vector<std::string> common;
    std::vector<std::string> sets;  // random six-letter wheels
    AnagramIndex index;
    Words() {
        engine::Resources resources({CRUMBELLE_ASSETS_DIR});
        if (auto text = resources.TryLoadText("Words/commonWords")) common = Qorbin::DictionaryChecker::SplitLines(*text);
        index.Build(common);
        engine::Random random(99);
        for (int i = 0; i < 256; ++i) {
            std::string s;
            for (int k = 0; k < 6; ++k) s.push_back(char('A' + random.Range(0, 26)));
            sets.push_back(s);
        }
        // Both readings must agree before either is timed.
        for (const std::string& s : sets) {
            if (index.CountSpellable(s) != index.CountSpellableByPermutation(s)) std::abort();
        }
    }
    static Words& Get() {
        static Words w;
        return w;
    }
};

void BM_LetterCheckPermutate(benchmark::State& state) {
    Words& w = Words::Get();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(w.index.CountSpellableByPermutation(w.sets[i++ % w.sets.size()]));
}
BENCHMARK(BM_LetterCheckPermutate);

void BM_LetterCheckSubsets(benchmark::State& state) {
    Words& w = Words::Get();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(w.index.CountSpellable(w.sets[i++ % w.sets.size()]));
}
BENCHMARK(BM_LetterCheckSubsets);

void BM_AnagramIndexBuild(benchmark::State& state) {
    Words& w = Words::Get();
    for (auto _ : state) {
        AnagramIndex index;
        index.Build(w.common);
        benchmark::DoNotOptimize(index.keyCount());
    }
}
BENCHMARK(BM_AnagramIndexBuild)->Unit(benchmark::kMillisecond);

// 100,000 refills of three letters around three kept ones, each timed on its own.
void BM_WheelRefill100k(benchmark::State& state) {
    Words& w = Words::Get();
    BakeryManager::BuildIndex(w.common);
    engine::Log::SetEchoToStderr(false);  // every passing set is logged; the bench keeps the terminal readable
    engine::Clock clock;
    engine::Scene scene(clock);
    BakeryManager* bakery = scene.CreateObject("bakeryManager")->AddBehaviour<BakeryManager>();
    engine::Random::Shared().Seed(5);
    for (auto _ : state) {
        double total = 0, worst = 0;
        constexpr int kRefills = 100000;
        bakery->fallbackCount = 0;
        bakery->currentLetters = "AERSTN";
        for (int r = 0; r < kRefills; ++r) {
            bakery->missingLetterBallPositionIndexes.clear();
            std::vector<int> positions = {0, 1, 2, 3, 4, 5};
            engine::Random::Shared().Shuffle(positions);
            bakery->missingLetterBallPositionIndexes.assign(positions.begin(), positions.begin() + 3);
            auto t0 = std::chrono::steady_clock::now();
            bakery->SetCurrentLetters();
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            total += us;
            worst = std::max(worst, us);
        }
        state.counters["mean_us"] = total / kRefills;
        state.counters["worst_us"] = worst;
        state.counters["bound_reached"] = bakery->fallbackCount;
    }
    engine::Log::SetEchoToStderr(true);
}
BENCHMARK(BM_WheelRefill100k)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
