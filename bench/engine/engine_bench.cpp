// Per-frame cost of the engine's runners: tweens and waiting routines, each next to a plain
// loop doing the same arithmetic, so the figures read as ratios as well as ns per item.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr int kItems = 10000;
constexpr double kFrame = 1.0 / 60.0;

struct Owner : Component {};

void FreshProcess() {
    TweenManager::ResetStatics();
    Runtime::ResetStatics();
}

void SetPerItem(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kItems);
    state.counters["per_item"] = benchmark::Counter(
        static_cast<double>(kItems),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// 10,000 anchored-position tweens, endless yoyo so none ends during the run.
void BM_TweenStep(benchmark::State& state) {
    FreshProcess();
    std::vector<GameObject*> objects;
    for (int i = 0; i < kItems; ++i) {
        auto* go = GameObject::Create("t");
        objects.push_back(go);
        Tweens::DOAnchorPos(go->transform(), {100.0f + i, 50}, 1.0f + (i % 7) * 0.1f)
            .SetEase(Ease::OutQuad)
            .SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) TweenManager::Step(kFrame, kFrame);
    SetPerItem(state);
    benchmark::DoNotOptimize(objects.back()->transform().anchoredPosition());
    FreshProcess();
}
BENCHMARK(BM_TweenStep);

// The same arithmetic with no manager: elapsed time, ease, interpolation, store.
void BM_TweenStepReference(benchmark::State& state) {
    struct Plain {
        Vector2 from, to, value;
        double elapsed, duration;
    };
    std::vector<Plain> items(kItems);
    for (int i = 0; i < kItems; ++i)
        items[i] = {{0, 0}, {100.0f + i, 50}, {}, 0, 1.0 + (i % 7) * 0.1};
    for (auto _ : state) {
        for (auto& p : items) {
            p.elapsed += kFrame;
            if (p.elapsed > p.duration) p.elapsed -= p.duration;
            float e = EaseCurve(Ease::OutQuad, static_cast<float>(p.elapsed / p.duration));
            p.value = p.from + (p.to - p.from) * e;
        }
        benchmark::ClobberMemory();
    }
    SetPerItem(state);
}
BENCHMARK(BM_TweenStepReference);

Routine WaitLong() {
    co_await WaitForSeconds(1e9);
}

// 10,000 routines waiting on WaitForSeconds, each checked once per frame.
void BM_RoutineWaitCheck(benchmark::State& state) {
    FreshProcess();
    std::vector<Owner*> owners;
    for (int i = 0; i < kItems; ++i) {
        auto* owner = GameObject::Create("r")->AddComponent<Owner>();
        owners.push_back(owner);
        RoutineRunner::Start(owner, WaitLong());
    }
    for (auto _ : state) {
        Time::BeginFrame(kFrame);
        RoutineRunner::Step();
    }
    SetPerItem(state);
    if (RoutineRunner::Count() != kItems) state.SkipWithError("routines ended early");
    FreshProcess();
}
BENCHMARK(BM_RoutineWaitCheck);

// The plain equivalent: a list of deadlines compared with the clock.
void BM_RoutineWaitCheckReference(benchmark::State& state) {
    std::vector<double> deadlines(kItems, 1e9);
    double now = 0;
    int due = 0;
    for (auto _ : state) {
        now += kFrame;
        for (double d : deadlines) due += now >= d ? 1 : 0;
        benchmark::DoNotOptimize(due);
    }
    SetPerItem(state);
}
BENCHMARK(BM_RoutineWaitCheckReference);

}  // namespace

BENCHMARK_MAIN();
