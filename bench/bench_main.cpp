#include <benchmark/benchmark.h>

// One main for every benchmark file of the program.
BENCHMARK_MAIN();
