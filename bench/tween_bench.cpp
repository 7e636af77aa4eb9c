// Tween engine costs: per-tween update of many float tweens (with a plain
// loop doing the same arithmetic as the baseline), a mixed frame of transform
// tweens and sequences, and heap allocations per tween started on warm pools.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"

namespace {

using namespace engine;

constexpr int kFloatTweens = 64000;
constexpr float kFrame = 1.0f / 60.0f;

// Baseline: the same OutQuad lerp over a plain array, no tween engine.
void BM_FloatLerpBaseline(benchmark::State& state) {
    struct Plain {
        float elapsed, duration, from, to;
        float* out;
    };
    std::vector<float> values(kFloatTweens);
    std::vector<Plain> items(kFloatTweens);
    for (int i = 0; i < kFloatTweens; ++i) items[i] = {0, 1e6f, 0, float(i), &values[i]};
    for (auto _ : state) {
        for (Plain& p : items) {
            p.elapsed += kFrame;
            float t = p.elapsed / p.duration;
            float e = EaseValue(Ease::OutQuad, t);
            *p.out = p.from * (1 - e) + p.to * e;
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["ns_per_tween"] =
        benchmark::Counter(kFloatTweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FloatLerpBaseline);

void BM_FloatTweenFrame(benchmark::State& state) {
    TweenManager manager;
    manager.Reserve(kFloatTweens, 0);
    std::vector<float> values(kFloatTweens);
    for (int i = 0; i < kFloatTweens; ++i) {
        float* v = &values[i];
        Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, float(i), 1e6f);
    }
    manager.Update(kFrame, kFrame);  // start-up: start values read once
    for (auto _ : state) {
        manager.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["ns_per_tween"] =
        benchmark::Counter(kFloatTweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FloatTweenFrame);

// 2,500 objects: each has a float, a Vec3 move, a scale and a punch tween
// (10,000); 1,000 of the objects play theirs inside a looping sequence.
void BM_MixedFrame(benchmark::State& state) {
    Clock clock;
    Scene scene(clock);
    TweenManager manager;
    manager.Reserve(10000, 1000);
    constexpr int kObjects = 2500, kSequenced = 1000;
    std::vector<float> values(kObjects);
    for (int i = 0; i < kObjects; ++i) {
        GameObject* o = scene.CreateObject("o");
        float* v = &values[i];
        Tween f = Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 2.0f);
        Tween m = Tweens::Move(o, {float(i), 3, 0}, 1.5f).SetEase(Ease::OutBack);
        Tween s = Tweens::Scale(o, 2, 1);
        Tween p = Tweens::PunchScale(o, {0.3f, 0.3f, 0}, 0.7f, 10, 1);
        if (i < kSequenced) {
            Tweens::NewSequence().Append(m).Join(f).Append(s).Append(p).AppendCallback([v] { *v += 1; }).SetLoops(-1);
        } else {
            for (Tween t : {f, m, s, p}) t.SetLoops(-1, LoopType::Yoyo);
        }
    }
    manager.Update(kFrame, kFrame);
    for (auto _ : state) {
        manager.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["ns_per_tween"] =
        benchmark::Counter(10000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixedFrame);

// Starts a round of 1,000 tweens the way game code does (moves, punches,
// delayed calls, value tweens, sequences with callbacks) and plays it out.
void BM_StartTweensWarm(benchmark::State& state) {
    Clock clock;
    Scene scene(clock);
    TweenManager manager;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 100; ++i) objects.push_back(scene.CreateObject("o"));
    int hits = 0;
    constexpr int kPerRound = 1000;  // 100 x (2 moves, punch, scale, delayed call, value, sequence of 3 + itself)
    auto round = [&] {
        for (GameObject* o : objects) {
            Tweens::Move(o, {1, 2, 0}, 0.2f).SetEase(Ease::OutBack).OnComplete([&hits] { ++hits; });
            Tweens::LocalMoveY(o, 3, 0.1f).SetDelay(0.05f);
            Tweens::PunchScale(o, {0.2f, 0.2f, 0}, 0.2f, 1, 0.1f);
            Tweens::DelayedCall(0.1f, [&hits, o] { hits += o != nullptr; });
            Tweens::Float(0, 1, 0.1f, [&hits](float v) { hits += v > 2; });
            Tweens::NewSequence()
                .Append(Tweens::Scale(o, 1.5f, 0.1f))
                .AppendCallback([&hits] { ++hits; })
                .Append(Tweens::Scale(o, 1, 0.1f))
                .Join(Tweens::Rotate(o, 20, 0.05f))
                .OnComplete([&hits] { ++hits; });
        }
        for (int f = 0; f < 20; ++f) manager.Update(kFrame, kFrame);
    };
    round();  // warm the pools
    round();
    std::size_t allocations = 0;
    for (auto _ : state) {
        std::size_t before = bench::AllocationCount();
        round();
        allocations += bench::AllocationCount() - before;
    }
    benchmark::DoNotOptimize(hits);
    state.counters["allocs_per_tween"] = double(allocations) / double(state.iterations() * kPerRound);
    state.counters["live_after"] = double(manager.ActiveCount());
}
BENCHMARK(BM_StartTweensWarm);

}  // namespace

