// Board construction cost: GenerateTiles on square boards filled by across and
// down words (every position shared by two words), 16 to 64 positions a side.
// The tiles-per-second counter stays flat while the build grows linearly with the
// board; the 16 x 16 board is the baseline the larger ones compare against.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "puzzle/game_manager.h"
#include "puzzle/level.h"
#include "puzzle/tile.h"
#include "ui/camera_fitter.h"

namespace {

using namespace Qorbin;

// Every row across and every column down of an n x n board.
std::vector<Word> SquareBoard(int n) {
    std::vector<Word> words;
    for (int across = 1; across >= 0; --across) {
        for (int line = 0; line < n; ++line) {
            Word w;
            for (int k = 0; k < n; ++k) {
                int x = across ? k : line, y = across ? line : n - 1 - k;
                std::string letter(1, char('A' + (x * 7 + y * 3) % 26));
                w.word += letter;
                w.cells.emplace_back(letter, x, y);
            }
            w.word += std::to_string(words.size());  // distinct texts
            words.push_back(std::move(w));
        }
    }
    return words;
}

void BM_GenerateTiles(benchmark::State& state) {
    const int n = int(state.range(0));
    const std::vector<Word> board = SquareBoard(n);
    for (auto _ : state) {
        state.PauseTiming();
        engine::Clock clock;
        auto scene = std::make_unique<engine::Scene>(clock);
        engine::GameObject* cam = scene->CreateObject("Main Camera");
        cam->AddBehaviour<engine::Camera>()->SetScreenSize({1080, 2340});
        cam->AddBehaviour<CameraFitter>();
        GameManager* game = scene->CreateObject("GameManager")->AddBehaviour<GameManager>();
        game->boardCenter = scene->CreateObject("boardCenter");
        std::vector<Word> words = board;
        std::vector<CellData*> cells;
        std::vector<Tile*> tiles;
        std::map<std::string, std::vector<Tile*>> wordTiles;
        int smallest = INT_MAX;
        state.ResumeTiming();

        game->GenerateTiles(words, cells, tiles, smallest, words, wordTiles, false);
        benchmark::DoNotOptimize(tiles.data());

        state.PauseTiming();
        scene.reset();  // teardown is not the build's cost
        state.ResumeTiming();
    }
    state.counters["tiles_per_s"] =
        benchmark::Counter(double(n) * n, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_GenerateTiles)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace
