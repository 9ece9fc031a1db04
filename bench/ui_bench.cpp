// Per-frame costs of the UI: running tweens and sequences, opening and closing a screen with
// its handlers, hit testing and listing the canvases for the renderer; with the heap allocations
// of each (counted by a replaced global operator new).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "AllocationCounter.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawList.h"
#include "presentation/ui/elements/GenericUIElement.h"
#include "presentation/ui/handlers/SimpleHandlers.h"
#include "presentation/ui/handlers/TransitionHandlers.h"

namespace {

namespace Tw = Platform::Tweening;
using Platform::Engine::SceneManager;
using Platform::Engine::SceneObject;

void Report(benchmark::State& state, std::uint64_t before, const char* name) {
    // Averages the allocations made since before over all iterations: 50 allocations in 1,000
    // frames give 0.05. Call it after the loop but ahead of any cleanup, or the cleanup's own
    // allocations would be counted too.
    state.counters[name] =
        benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}

// One frame of n endless yoyo tweens.
void BM_TweenFrame(benchmark::State& state) {
    // Sized once and never resized, because each tween's getter and setter hold a reference to an
    // element; a reallocation would leave them dangling.
    std::vector<float> values(static_cast<std::size_t>(state.range(0)));
    std::vector<Tw::Tween> tweens;
    for (float& v : values)
        tweens.push_back(
            Tw::Tweens::To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, 1, 0.5f)
                .SetLoops(-1, Tw::LoopType::Yoyo));
    // Taken after the tweens are made, so that only the allocations of the frames count.
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        Tw::Tweens::Update(1.0f / 60, 1.0f / 60);
        benchmark::DoNotOptimize(values.data());
    }
    Report(state, before, "allocs_per_frame");
    // The tweens are endless and shared by the whole process. Left alive, they would be updated in
    // the next benchmark too, through references to values that no longer exist.
    Tw::Tweens::KillAll();
}
BENCHMARK(BM_TweenFrame)->Arg(200);

// One frame of n endless sequences of two tweens, an interval and a callback.
void BM_SequenceFrame(benchmark::State& state) {
    // Two floats for each sequence, one per tween: an argument of 50 gives 100 values and, with
    // the step of 2 below, 50 sequences.
    std::vector<float> values(static_cast<std::size_t>(state.range(0)) * 2);
    std::int64_t callbacks = 0;
    for (std::size_t i = 0; i < values.size(); i += 2) {
        // The lambdas capture these pointers by value, as a and b themselves go out of scope with
        // each pass while the elements they point to stay in place.
        float* a = &values[i];
        float* b = &values[i + 1];
        Tw::Sequence s = Tw::Tweens::CreateSequence();
        s.Append(
            Tw::Tweens::To<float>([a] { return *a; }, [a](const float& x) { *a = x; }, 1, 0.3f));
        s.Join(Tw::Tweens::To<float>([b] { return *b; }, [b](const float& x) { *b = x; }, 1, 0.2f));
        s.AppendInterval(0.1f);
        // Captures the local counter by reference, so the sequences must be killed before this
        // function returns.
        s.AppendCallback([&callbacks] { ++callbacks; });
        s.SetLoops(-1, Tw::LoopType::Restart);
    }
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        Tw::Tweens::Update(1.0f / 60, 1.0f / 60);
        benchmark::DoNotOptimize(values.data());
    }
    Report(state, before, "allocs_per_frame");
    benchmark::DoNotOptimize(callbacks);
    Tw::Tweens::KillAll();
}
BENCHMARK(BM_SequenceFrame)->Arg(50);

// Opening and closing a screen with a canvas switch and a fade in and out.
void BM_ShowHideScreen(benchmark::State& state) {
    // Measures the calls to Show and Hide alone: the loop runs no Tweens::Update, so the fades are
    // not stepped through frame by frame here.
    auto& scene = SceneManager::CreateScene("Bench");
    SceneObject& object = scene.CreateObject("Screen");
    object.AddBehaviour<Platform::Ui::RectTransform>();
    auto& canvas = object.AddBehaviour<Platform::Ui::Canvas>();
    auto& group = object.AddBehaviour<Platform::Ui::CanvasGroup>();
    auto& element = object.AddBehaviour<Core::UI::GenericUIElement>();
    element.useElementHandlers = true;
    auto& toggle = object.AddBehaviour<Core::UI::EventHandlers::CanvasShowHideHandler>();
    toggle.canvas = &canvas;
    auto& fade = object.AddBehaviour<Core::UI::EventHandlers::CanvasGroupShowHideHandlerV2>();
    Core::UI::EventHandlers::CanvasGroupShowTransition in;
    Core::UI::EventHandlers::CanvasGroupHideTransition out;
    // Both transitions fade the same group. It is set before they are put into the handler's lists
    // below.
    in.canvasGroup = out.canvasGroup = &group;
    fade.showTransitions = {in};
    fade.hideTransitions = {out};
    element.Show(Core::UI::TransitionMode::OpenOrClose);  // builds the tweens once
    // Hiding again makes the loop start from a closed screen, so each iteration is one full
    // opening and closing.
    element.Hide(Core::UI::TransitionMode::OpenOrClose);
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        element.Show(Core::UI::TransitionMode::OpenOrClose);
        element.Hide(Core::UI::TransitionMode::OpenOrClose);
    }
    Report(state, before, "allocs_per_show_and_hide");
    // The scene and the tweens are global state. Both are cleared so that the benchmarks after
    // this one start without the screen and its fades.
    SceneManager::Reset();
    Tw::Tweens::KillAll();
}
BENCHMARK(BM_ShowHideScreen);

// Twenty stacked screens of ten images each.
void BuildScreens(Platform::Engine::Scene& scene) {
    // Makes 21 canvases, each with its own raycaster (the root and the 20 screens), and 200
    // images. The ray casting and the draw list benchmarks both use this layout, so their times
    // refer to the same scene.
    SceneObject& root = scene.CreateObject("Canvas");
    root.AddBehaviour<Platform::Ui::Canvas>();
    root.AddBehaviour<Platform::Ui::GraphicRaycaster>();
    for (int s = 0; s < 20; ++s) {
        SceneObject& screen = root.AddChild("Screen");
        auto& rect = screen.AddBehaviour<Platform::Ui::RectTransform>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        screen.AddBehaviour<Platform::Ui::Canvas>();
        screen.AddBehaviour<Platform::Ui::GraphicRaycaster>();
        for (int i = 0; i < 10; ++i) {
            SceneObject& image = screen.AddChild("Image");
            auto& r = image.AddBehaviour<Platform::Ui::RectTransform>();
            r.sizeDelta = {300, 200};
            // The offsets reach at most 180 across and 190 up, less than the 300 by 200 size of an
            // image, so all the images overlap and a single point can lie on many of them.
            r.anchoredPosition = {static_cast<float>(i * 20), static_cast<float>(s * 10)};
            image.AddBehaviour<Platform::Ui::Image>();
        }
    }
}

void BM_RaycastAll(benchmark::State& state) {
    auto& scene = SceneManager::CreateScene("Bench");
    BuildScreens(scene);
    std::vector<Platform::Ui::RaycastResult> hits;
    // Room for more than the 200 images, so that the vector need not grow during the loop while
    // there is at most one hit for each.
    hits.reserve(256);
    for (auto _ : state) {
        // Clearing keeps the capacity, so every pass reuses the same buffer.
        hits.clear();
        Platform::Ui::GraphicRaycaster::RaycastAll({540, 960}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    // The hits of the last pass, reported beside the time to show how much work one ray cast had
    // to do.
    state.counters["hits"] = static_cast<double>(hits.size());
    SceneManager::Reset();
}
BENCHMARK(BM_RaycastAll);

void BM_CollectDrawList(benchmark::State& state) {
    auto& scene = SceneManager::CreateScene("Bench");
    BuildScreens(scene);
    std::vector<Platform::Ui::DrawItem> items;
    // Reserved ahead of the loop, like the hits above, to keep the growth of the vector out of the
    // measured time.
    items.reserve(256);
    for (auto _ : state) {
        Platform::Ui::CollectDrawList(items);
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["items"] = static_cast<double>(items.size());
    // Removes the scene, as the next benchmark or the next run of this one creates its own under
    // the same name.
    SceneManager::Reset();
}
BENCHMARK(BM_CollectDrawList);

}  // namespace

// Defines main, so it has to stand outside the anonymous namespace.
BENCHMARK_MAIN();
