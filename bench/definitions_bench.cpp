// The meaning card's lookup on the shipped meanings file: a lookup of an open
// reader (the binary search's small reads of the file, the entry's parse, a link
// to a base form followed), and the first lookup of a fresh reader, which opens
// the file too, against reading the whole file into memory (the baseline: what a
// reader that loads the file before its first lookup would spend).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/resources/resources.h"
#include "puzzle/word_definitions.h"

namespace {

using Qorbin::WordDefinitions;

struct Shipped {
    engine::Resources resources{{CRUMBELLE_ASSETS_DIR}};
    WordDefinitions definitions;
    std::vector<std::string> probes;  // words a player taps: real ones, inflections, and a few unknown

    Shipped() {
        engine::Resources::SetCurrent(&resources);
        const std::string words = *resources.TryLoadText("Words/dictionary");
        std::vector<std::string> all;
        std::size_t start = 0;
        while (start < words.size()) {
            std::size_t end = words.find('\n', start);
            if (end == std::string::npos) end = words.size();
            all.push_back(words.substr(start, end - start));
            start = end + 1;
        }
        engine::Random random(2027);
        for (int i = 0; i < 512; ++i) {
            probes.push_back(i % 8 == 7 ? "qzx" + std::to_string(i) : all[std::size_t(random.Range(0, int(all.size())))]);
        }
        definitions.Lookup("bake");  // opened
    }
    static Shipped& Get() {
        static Shipped shipped;
        return shipped;
    }
};

void BM_DefinitionLookup(benchmark::State& state) {
    Shipped& s = Shipped::Get();
    std::size_t i = 0, found = 0;
    for (auto _ : state) {
        found += s.definitions.Lookup(s.probes[i++ % s.probes.size()]).has_value();
    }
    benchmark::DoNotOptimize(found);
    state.counters["found"] = double(found) / double(state.iterations());
}
BENCHMARK(BM_DefinitionLookup);

void BM_DefinitionFirstLookup(benchmark::State& state) {
    Shipped::Get();
    for (auto _ : state) {
        WordDefinitions fresh;
        benchmark::DoNotOptimize(fresh.Lookup("baked"));
    }
}
BENCHMARK(BM_DefinitionFirstLookup)->Unit(benchmark::kMillisecond);

void BM_DefinitionFileReadBaseline(benchmark::State& state) {
    Shipped& s = Shipped::Get();
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.resources.TryLoadText("Words/definitions"));
    }
}
BENCHMARK(BM_DefinitionFileReadBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
