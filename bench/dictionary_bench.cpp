// Dictionary costs on the shipped word list: a lookup through the lower-cased hash
// set against the plain case-insensitive scan of every entry (the baseline), and
// loading the list at start (read, split, trim, build the set) against reading and
// splitting alone.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/resources/resources.h"
#include "puzzle/dictionary_checker.h"

namespace {

using Qorbin::DictionaryChecker;

// One scene with a loaded checker, shared by the benchmarks.
struct Loaded {
    engine::Resources resources{{CRUMBELLE_ASSETS_DIR}};
    engine::Clock clock;
    std::unique_ptr<engine::Scene> scene;
    DictionaryChecker* checker = nullptr;
    std::vector<std::string> probes;  // traced words as the judge passes them: half real, half not

    Loaded() {
        engine::Resources::SetCurrent(&resources);
        scene = std::make_unique<engine::Scene>(clock);
        checker = scene->CreateObject("dictionaryChecker")->AddBehaviour<DictionaryChecker>();
        checker->LoadWordList();
        engine::Random random(12345);
        const auto& words = checker->wordList;
        for (int i = 0; i < 512; ++i) {
            if (i % 2 == 0) {
                probes.push_back(words[std::size_t(random.Range(0, int(words.size())))]);
            } else {
                std::string w;
                const int n = random.Range(3, 8);
                for (int k = 0; k < n; ++k) w.push_back(char('a' + random.Range(0, 26)));
                probes.push_back(w);
            }
        }
    }
    static Loaded& Get() {
        static Loaded loaded;
        return loaded;
    }
};

void BM_DictionaryLookupLinearScan(benchmark::State& state) {
    Loaded& d = Loaded::Get();
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        hits += d.checker->IsWordInListLinear(d.probes[i++ % d.probes.size()]);
    }
    benchmark::DoNotOptimize(hits);
    state.counters["entries"] = double(d.checker->wordList.size());
}
BENCHMARK(BM_DictionaryLookupLinearScan)->Unit(benchmark::kMicrosecond);

void BM_DictionaryLookupHashSet(benchmark::State& state) {
    Loaded& d = Loaded::Get();
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        hits += d.checker->IsWordInList(d.probes[i++ % d.probes.size()]);
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_DictionaryLookupHashSet)->Unit(benchmark::kMicrosecond);

// Baseline of the load: the resource read and the split into trimmed lines.
void BM_DictionaryReadAndSplit(benchmark::State& state) {
    Loaded& d = Loaded::Get();
    for (auto _ : state) {
        auto text = d.resources.TryLoadText(d.checker->csvFile);
        auto lines = DictionaryChecker::SplitLines(*text);
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_DictionaryReadAndSplit)->Unit(benchmark::kMillisecond);

// What Start costs: read, split, and build the lookup.
void BM_DictionaryLoadAtStart(benchmark::State& state) {
    Loaded& d = Loaded::Get();
    for (auto _ : state) {
        d.checker->LoadWordList();
        benchmark::DoNotOptimize(d.checker->wordList.data());
    }
}
BENCHMARK(BM_DictionaryLoadAtStart)->Unit(benchmark::kMillisecond);

}  // namespace
