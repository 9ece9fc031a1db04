// Costs of the world's decoration: showing and ending a pooled marker, laying out the markers of
// a frame, one step of the currency magnet's particles, a day-tint pass over a center's
// materials and a distance lookup on a spline; with the heap allocations of each (counted by a
// replaced global operator new).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "AllocationCounter.h"
#include "framework/assets/AssetSources.h"
#include "lifecycle/time/IntradayTimeController.h"
#include "lifecycle/time/IntradayTimeSettings.h"
#include "lifecycle/time/IntradayTimeStatus.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/runtime/EngineUpdates.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "presentation/world/curves/Bezier.h"
#include "presentation/world/effects/CanvasEffectInstance.h"
#include "presentation/world/effects/EffectsManager.h"
#include "presentation/world/effects/IWorldProjection.h"
#include "presentation/world/lighting/DayNightMaterialsController.h"
#include "presentation/world/magnets/MagnetParticles.h"

namespace {

using Platform::Vector3;
using Platform::Engine::SceneManager;
using Platform::Engine::SceneObject;

// Spreads the allocations made since `before` over the iterations, so 6000 allocations in 3000
// iterations show as 2. Call it after the loop, when the iteration count is complete, and take
// `before` straight ahead of the loop so that the setup is not charged.
void Report(benchmark::State& state, std::uint64_t before, const char* name) {
    state.counters[name] =
        benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}

// A fixed view that needs no camera object in the scene, so projecting a point costs a few float
// operations and the layout's own work dominates.
class Camera : public Project::IWorldProjection {
public:
    bool IsCameraEnabled() const override { return true; }
    bool IsOrthographic() const override { return true; }
    float OrthographicSize() const override { return 15; }
    Vector3 WorldToViewportPoint(Vector3 w) const override {
        // Maps a window 60 wide and 30 high around the origin onto 0..1: x = -30 gives 0, x = 0
        // gives 0.5 and z = 15 gives 1. The 30 is twice OrthographicSize, so change the two
        // together.
        return {w.x / 60 + 0.5f, w.z / 30 + 0.5f, 10};
    }
    Vector3 CameraPosition() const override { return {}; }
    Platform::Quaternion CameraRotation() const override { return {}; }
};

// A marker template on the world-space canvas, handed out by an existing-object source: the
// warm pool of one object that a pooled marker reuses.
struct MarkerScene {
    // The projection is set before the manager is initialised, and Initialize comes last because
    // Instance() needs the behaviour to be on an object already.
    MarkerScene() {
        Project::WorldProjection::Set(&camera);
        SceneObject& effects = scene.CreateObject("Effects");
        effects.AddBehaviour<Project::EffectsManager>();
        SceneObject& canvas = effects.AddChild("WorldSpaceEffects");
        canvas.AddBehaviour<Project::WorldSpaceEffects>();
        Project::EffectsManager::Instance()->Initialize();
    }
    // The projection holds a pointer to the member `camera`, so it is cleared here, before the
    // members die. The scenes are reset while the loop still exists.
    ~MarkerScene() {
        Project::WorldProjection::Set(nullptr);
        SceneManager::Reset();
    }
    // Builds one inactive object and an info whose source points at it. The pointer does not own
    // the object: the canvas does, so the info is good only until the scenes are reset. Each call
    // adds another object, which gives each marker of the layout benchmark its own.
    std::shared_ptr<Project::CanvasEffectInfo> Marker(SceneObject& canvas) {
        SceneObject& object = canvas.AddChild("Marker");
        object.AddBehaviour<Platform::Ui::RectTransform>();
        object.AddBehaviour<Project::CanvasEffect>();
        object.SetActive(false);
        auto info = std::make_shared<Project::CanvasEffectInfo>();
        info->releaseStrategy = Project::ReleaseStrategy::Manual;
        info->source = std::make_shared<Core::SceneObjectSource>();
        info->source->sourceType = Core::SourceType::ExistingObject;
        info->source->sceneObject = &object;
        return info;
    }
    // The path repeats the two names given in the constructor; rename them together, as the result
    // of Find is dereferenced at once.
    SceneObject& Canvas() { return *scene.Find("Effects/WorldSpaceEffects"); }

    // Members are initialised in this order and before the constructor's body, so the loop is
    // there when the scene is created and the scene reference is valid when the body uses it.
    Platform::Engine::HeadlessLoop loop;
    Camera camera;
    Platform::Engine::Scene& scene = SceneManager::CreateScene("Project");
};

void BM_MarkerShowAndHide(benchmark::State& state) {
    MarkerScene world;
    SceneObject& agent = world.scene.CreateObject("Agent");
    Project::CanvasEffectInstance instance =
        Project::EffectsManager::CreateCanvasInstance(world.Marker(world.Canvas()), &agent);
    // One round before the count keeps the work of a first show out of the figures; the loop then
    // measures a repeated show.
    instance.Show();
    instance.Hide();
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        instance.Show();
        instance.Hide();
    }
    Report(state, before, "allocs_per_show_and_hide");
}
BENCHMARK(BM_MarkerShowAndHide);

// Switching a marker's object on and off alone: the scene's own part of a show and a hide.
void BM_SetActiveBaseline(benchmark::State& state) {
    MarkerScene world;
    // Carries the same two behaviours as the object made by Marker, so the cost of switching is
    // comparable, but no effect instance stands in front of it.
    SceneObject& object = world.Canvas().AddChild("Marker");
    object.AddBehaviour<Platform::Ui::RectTransform>();
    object.AddBehaviour<Project::CanvasEffect>();
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        object.SetActive(true);
        object.SetActive(false);
    }
    Report(state, before, "allocs_per_on_and_off");
}
BENCHMARK(BM_SetActiveBaseline);

// The layout pass of n markers over moving targets.
void BM_MarkersLayout(benchmark::State& state) {
    MarkerScene world;
    std::vector<Project::CanvasEffectInstance> instances;
    std::vector<SceneObject*> agents;
    std::vector<Project::CanvasEffect*> markers;
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject& agent = world.scene.CreateObject("Agent");
        // Rows of 40 targets: i = 45 stands at x = -15, z = 1. With 200 targets x runs from -20 to
        // 19 and z from 0 to 4, which the fixed projection places inside the viewport, x from
        // about 0.17 to 0.82.
        agent.localPosition = {static_cast<float>(i % 40) - 20, 0, static_cast<float>(i / 40)};
        agents.push_back(&agent);
        // The instances stay in the vector for the whole run, because `markers` keeps only plain
        // pointers obtained from them.
        instances.push_back(
            Project::EffectsManager::CreateCanvasInstance(world.Marker(world.Canvas()), &agent));
        instances.back().Show();
        markers.push_back(instances.back().Instance());
    }
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        // The targets move before each pass, so the layout meets new positions instead of
        // repeating the last frame's. LateUpdate is called directly, which leaves the frame loop
        // out of the time.
        for (SceneObject* agent : agents)
            agent->localPosition.x += 0.001f;
        for (Project::CanvasEffect* marker : markers)
            marker->LateUpdate();
        benchmark::DoNotOptimize(markers.front()->GetSceneObject().localScale);
    }
    Report(state, before, "allocs_per_frame");
}
BENCHMARK(BM_MarkersLayout)->Arg(200);

// One frame of the magnet routine over n flying particles (they never arrive).
void BM_MagnetFrame(benchmark::State& state) {
    Platform::Engine::HeadlessLoop loop;
    auto engine = Platform::Engine::AttachEngineUpdates();
    auto& scene = SceneManager::CreateScene("Project");
    SceneObject& counter = scene.CreateObject("Counter");
    // The target is 900000 units away while the magnet's top velocity is 1, so the number of
    // flying particles should stay constant however many iterations are run.
    counter.localPosition = {0, 900000, 0};
    SceneObject& object = scene.CreateObject("Coins");
    auto& particles = object.AddBehaviour<Platform::Engine::ParticleSystem>();
    auto& magnet = object.AddBehaviour<Project::MagnetParticles>();
    magnet.delay = 0;
    magnet.maxDelay = 0.1f;
    magnet.maxMagnetVelocity = 1;
    for (int i = 0; i < state.range(0); ++i)
        particles.Emit({{static_cast<float>(i), 0, 0}, {1, 1, 0}, 1e9f, 1e9f});
    magnet.Launch(&counter);
    loop.RunFrames(20);  // released and set off
    const auto before = Bench::AllocationCount();
    for (auto _ : state)
        loop.RunFrame();
    Report(state, before, "allocs_per_frame");
    // Guards the premise of the benchmark: had a particle gone, later frames would have done less
    // work and the mean would be too low, so the run is reported as an error instead.
    if (particles.ParticleCount() != state.range(0)) state.SkipWithError("particles arrived");
    SceneManager::Reset();
}
BENCHMARK(BM_MagnetFrame)->Arg(200);

// The same frame with a routine that does nothing: what the frame loop and the scene's update
// cost around the magnet's own work.
class Idle : public Platform::Engine::Behaviour {
protected:
    // The routine begins when the engine starts the behaviour, not when it is added, so the
    // benchmark has to run some frames before it counts.
    void Start() override {
        StartRoutine([](float) { return true; });
    }
};

void BM_RoutineFrameBaseline(benchmark::State& state) {
    Platform::Engine::HeadlessLoop loop;
    auto engine = Platform::Engine::AttachEngineUpdates();
    auto& scene = SceneManager::CreateScene("Project");
    // The same two objects as in the magnet benchmark, but the particle system stays empty. The
    // difference between the two results therefore holds the system's work per particle as well as
    // the magnet's.
    scene.CreateObject("Counter");
    SceneObject& object = scene.CreateObject("Coins");
    object.AddBehaviour<Platform::Engine::ParticleSystem>();
    object.AddBehaviour<Idle>();
    loop.RunFrames(20);
    const auto before = Bench::AllocationCount();
    for (auto _ : state)
        loop.RunFrame();
    Report(state, before, "allocs_per_frame");
    SceneManager::Reset();
}
BENCHMARK(BM_RoutineFrameBaseline);

// A day-tint pass over n shared materials and 20 outdoors copies.
void BM_DayTint(benchmark::State& state) {
    Platform::Engine::HeadlessLoop loop;
    auto& scene = SceneManager::CreateScene("Center1");
    auto config = std::make_shared<Project::DayNightPresetsConfig>();
    config->presets = {{Project::IntradayTime(6, 0), {1, 0.8f, 0.7f, 1}, 0.8f},
                       {Project::IntradayTime(12, 0), {1, 1, 1, 1}, 1},
                       {Project::IntradayTime(22, 0), {0.4f, 0.5f, 0.8f, 1}, 0.5f}};
    std::vector<std::unique_ptr<Platform::Engine::Material>> materials;
    SceneObject& object = scene.CreateObject("Center");
    // The object stays off while the config and the materials are filled in, so the controller is
    // not enabled with half of its lists.
    object.SetActive(false);
    auto& controller = object.AddBehaviour<Project::DayNightMaterialsController>();
    controller.config = config.get();
    for (int i = 0; i < state.range(0); ++i) {
        materials.push_back(std::make_unique<Platform::Engine::Material>());
        materials.back()->AddColor("_TintColor", {1, 1, 1, 1});
        materials.back()->AddFloat("_Saturation", 1);
        // The controller gets plain pointers. Growing `materials` moves the unique_ptrs but not
        // the materials they own, so the pointers stay valid.
        controller.startMaterials.push_back(materials.back().get());
    }
    object.SetActive(true);
    // Needs at least 20 materials, or the index runs past the vector; the registered argument is
    // 50.
    for (int i = 0; i < 20; ++i)
        controller.OutdoorsMaterial(materials[static_cast<std::size_t>(i)].get());
    Project::IntradayTimeSettings settings;
    Project::IntradayTimeStatus status;
    Project::IntradayTimeController clock;
    clock.Bind(&settings, &status);
    // Half past nine lies between the presets of 6:00 and 12:00, 3.5 hours into a gap of 6, so the
    // pass does not land exactly on a preset.
    status.centerTime = Core::DateTime(2026, 5, 10, 9, 30, 0);
    controller.Activate(clock);
    const auto before = Bench::AllocationCount();
    for (auto _ : state)
        controller.AdjustMaterials();
    Report(state, before, "allocs_per_pass");
    // The controller is detached while the clock, its settings and its status are still alive;
    // they are locals that go when the function returns.
    controller.Deactivate();
    SceneManager::Reset();
}
BENCHMARK(BM_DayTint)->Arg(50);

// A point and velocity by distance on a spline of n segments.
void BM_SplineDistance(benchmark::State& state) {
    Platform::Engine::HeadlessLoop loop;
    auto& scene = SceneManager::CreateScene("Center1");
    auto& spline = scene.CreateObject("Path").AddBehaviour<Project::BezierSplineV2>();
    // Starts at 1 because a new spline counts as the first segment: the argument 10 adds nine
    // curves.
    for (int i = 1; i < state.range(0); ++i)
        spline.AddCurve();
    float distance = 0;
    // Read once ahead of the count, so the work of measuring the spline is not charged to the
    // lookups.
    const float length = spline.Length();
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        // Steps along the spline and wraps at its end: on a length of 10, 9.9 becomes 10.27 and
        // then 0.27. One subtraction is enough as long as the spline is longer than the step.
        distance += 0.37f;
        if (distance > length) distance -= length;
        benchmark::DoNotOptimize(spline.GetPointAndVelocityAtDistance(distance));
    }
    Report(state, before, "allocs_per_lookup");
    SceneManager::Reset();
}
BENCHMARK(BM_SplineDistance)->Arg(10);

}  // namespace

BENCHMARK_MAIN();
