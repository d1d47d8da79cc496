// Stepping many running tweens: as plain values, and as components on scene objects stepped
// by the scene (the real per-frame path, scene walk included). Budget: 500 tweens < 0.1 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace tovos::platform {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TweenSettings pingPong(int i) {
    return {.duration = 0.5f + 0.001f * static_cast<float>(i),
            .curve = Curve({{0, 0, 0, 0}, {1, 1, 0, 0}}),
            .style = TweenStyle::PingPong};
}

void BM_StepTweenValues(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<Tween<Vec3>> tweens;
    for (int i = 0; i < count; ++i) {
        tweens.emplace_back(pingPong(i), Vec3{0, 0, 0}, Vec3{100, 50, 0});
        tweens.back().playForward();
    }
    Vec3 sum;
    for (auto _ : state) {
        for (auto& tween : tweens) {
            tween.step(kFrame);
            sum = sum + tween.value();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StepTweenValues)->Arg(500);

void BM_StepTweenComponents(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Scene scene;
    // Spread over 20 parents, as tweens sit on widgets of several windows.
    std::vector<ObjectHandle> parents;
    for (int p = 0; p < 20; ++p) {
        parents.push_back(scene.create("Window"));
    }
    for (int i = 0; i < count; ++i) {
        const ObjectHandle h = scene.create("Widget", parents[static_cast<size_t>(i % 20)]);
        auto& tween = scene.get(h)->addComponent<TweenPosition>();
        tween.tween().setStyle(TweenStyle::PingPong);
        tween.setFrom({0, 0, 0});
        tween.setTo({100, 50, 0});
        tween.playForward();
    }
    for (auto _ : state) {
        scene.step(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StepTweenComponents)->Arg(500);

// One frame of a board's worth of removal effects: 20 effects of 16 particles each, drawn as
// pooled sprites.
void BM_StepParticleEffects(benchmark::State& state) {
    Scene scene;
    ParticleSettings settings;
    settings.sprite = "Spark";
    settings.loop = true;
    settings.duration = 0.5f;
    settings.lifetime = {0.4f, 0.5f};
    settings.speed = {100.0f, 200.0f};
    settings.bursts = {{0.0f, 16}};
    settings.gravityY = -300.0f;
    settings.colorOverLife = {{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    for (int i = 0; i < 20; ++i) {
        const ObjectHandle h = scene.create("Effect");
        scene.get(h)->addComponent<ParticleSystem>(settings).play();
    }
    for (int warm = 0; warm < 60; ++warm) {
        scene.step(kFrame);  // grow the sprite pools before measuring
    }
    for (auto _ : state) {
        scene.step(kFrame);
    }
}
BENCHMARK(BM_StepParticleEffects);

}  // namespace
}  // namespace tovos::platform
