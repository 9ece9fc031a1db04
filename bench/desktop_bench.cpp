// Drawing the UI canvases with the desktop renderer into an offscreen target (SDL's software
// renderer, so the numbers are the CPU's): a frame of the start-up screens (a loading screen
// under a consent dialog), a frame of many graphics, and a frame whose text changes every time;
// with the heap allocations of each (counted by a replaced global operator new). Then the world
// under the screens: a center of seven rooms and N walking figures through the main camera.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "AllocationCounter.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/desktop/DesktopFrontEnd.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/engine/Screen.h"
#include "platform/math/Rotation.h"
#include "platform/runtime/EngineUpdates.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectTransform.h"
#include "presentation/world/rendering/WorldPresenter.h"
#include "presentation/world/rendering/WorldVisual.h"

namespace {

using Platform::Engine::SceneManager;
using Platform::Engine::SceneObject;
using namespace Platform::Ui;

// Call it after the timed loop, with a count read just before that loop, so that set-up stays out
// of the figure. With 300 allocations over 100 iterations the counter shows 3.
void Report(benchmark::State& state, std::uint64_t before, const char* name) {
    state.counters[name] =
        benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}

// A canvas fitting 1080 × 1920 inside the screen.
SceneObject& MakeCanvas(Platform::Engine::Scene& scene, const char* name, int order) {
    SceneObject& object = scene.CreateObject(name);
    // The order decides which canvas covers which: the loading screen has 0, the dialog 10 and the
    // timer's canvas 20.
    object.AddBehaviour<Canvas>().sortingOrder = order;
    auto& scaler = object.AddBehaviour<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    // The scaler is run by hand at once, so the screen must already have its resolution; the
    // benchmarks set it before they build a canvas.
    scaler.Handle();
    return object;
}

// A box at the anchors (stretched between them) with the offsets.
SceneObject& Box(SceneObject& parent, Platform::Vector2 anchorMin, Platform::Vector2 anchorMax,
                 Platform::Vector2 position, Platform::Vector2 size) {
    // With equal anchors the size is the box's own. With stretched anchors it is added to the span
    // between them, so a negative size is an inset: {-80, 100} along the top edge of a panel 900
    // wide gives a box of 820 by 100.
    SceneObject& object = parent.AddChild("Box");
    auto& rect = object.AddBehaviour<RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
}

Image& Picture(SceneObject& object, Color color) {
    auto& image = object.AddBehaviour<Image>();
    image.color = color;
    return image;
}

// The returned reference lets a benchmark rewrite the text later, as BM_ChangingTextFrame does in
// each iteration.
Text& Label(SceneObject& object, std::string text, float size, TextAnchor alignment) {
    auto& label = object.AddBehaviour<Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.alignment = alignment;
    return label;
}

// The loading screen (background, progress bar, tip and label) under the consent dialog
// (shade, panel, title, a paragraph, two buttons with labels, a link).
void BuildStartupScreens(Platform::Engine::Scene& scene) {
    // The two canvases hold seven images and seven texts together; a change here shifts the
    // results of each benchmark that draws these screens.
    SceneObject& loading = MakeCanvas(scene, "Loading", 0);
    Picture(Box(loading, {0, 0}, {1, 1}, {}, {}), {0.1f, 0.12f, 0.2f, 1});
    SceneObject& bar = Box(loading, {0.5f, 0}, {0.5f, 0}, {0, 300}, {800, 48});
    Picture(bar, {0.2f, 0.2f, 0.25f, 1});
    // The fill is a child of the bar and is stretched over 0.6 of its width: 480 of 800 units.
    Picture(Box(bar, {0, 0}, {0.6f, 1}, {}, {}), {1, 0.6f, 0.1f, 1});
    Label(Box(loading, {0.5f, 0}, {0.5f, 0}, {0, 420}, {900, 140}),
          "Совет: учёные работают быстрее, когда рядом есть зона отдыха.", 40,
          TextAnchor::MiddleCenter);
    Label(Box(loading, {0.5f, 0}, {0.5f, 0}, {0, 230}, {600, 60}), "Загрузка…", 44,
          TextAnchor::MiddleCenter);

    SceneObject& dialog = MakeCanvas(scene, "Consent", 10);
    SceneObject& shade = Box(dialog, {0, 0}, {1, 1}, {}, {});
    // The image is opaque black and the group makes it translucent. The panel is a child of the
    // dialog, not of the shade, so this alpha does not reach it.
    shade.AddBehaviour<CanvasGroup>().alpha = 0.6f;
    Picture(shade, {0, 0, 0, 1});
    SceneObject& panel = Box(dialog, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {900, 1100});
    Picture(panel, {0.95f, 0.95f, 0.95f, 1});
    Label(Box(panel, {0, 1}, {1, 1}, {0, -80}, {-80, 100}), "Your privacy", 56,
          TextAnchor::MiddleCenter);
    // Inset from the panel's 900 by 1100, the paragraph gets 800 by 700 units, so at this length
    // it has to wrap.
    Label(Box(panel, {0, 0}, {1, 1}, {0, 40}, {-100, -400}),
          "We use your data to show ads that fit you and to learn how the game is played. "
          "You can change your mind at any time in the settings. Tap Accept to agree, or read "
          "the policy to learn more about what is collected and why.",
          36, TextAnchor::UpperLeft);
    // The centers are 400 units apart and each button is 340 wide, which leaves a gap of 60
    // between them.
    for (int i = 0; i < 2; ++i) {
        SceneObject& button =
            Box(panel, {0.5f, 0}, {0.5f, 0}, {i == 0 ? -200.0f : 200.0f, 140}, {340, 110});
        Picture(button, i == 0 ? Color{0.3f, 0.7f, 0.3f, 1} : Color{0.6f, 0.6f, 0.6f, 1});
        Label(Box(button, {0, 0}, {1, 1}, {}, {}), i == 0 ? "Accept" : "Later", 44,
              TextAnchor::MiddleCenter);
    }
    Label(Box(panel, {0.5f, 0}, {0.5f, 0}, {0, 60}, {600, 50}), "Privacy policy", 32,
          TextAnchor::MiddleCenter);
}

void BM_StartupScreensFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    // Set before the screens are built, because MakeCanvas scales to it, and equal to the target's
    // size below.
    Platform::Engine::Screen::SetResolution(width, height);
    auto& scene = SceneManager::CreateScene("Bench");
    BuildStartupScreens(scene);
    Platform::Desktop::OffscreenTarget target(width, height);
    target.DrawFrame();  // the texts' textures are made once
    // Read after the warm-up frame, so the one-time textures are not counted.
    const auto before = Bench::AllocationCount();
    for (auto _ : state)
        target.DrawFrame();
    Report(state, before, "allocs_per_frame");
    // These numbers describe the last frame drawn. They show whether a change in time comes from a
    // change in what was drawn.
    state.counters["graphics"] =
        target.Canvas().LastFrame().images + target.Canvas().LastFrame().texts;
    // The scenes and the screen size are global and outlive this function; without the reset the
    // next benchmark would start with this one's screens.
    SceneManager::Reset();
    Platform::Engine::Screen::Reset();
}
// The first size matches the canvas's 1080 × 1920 units one to one. The second halves each side,
// so it has a quarter of the pixels with the same graphics, which separates the cost of filling
// from the cost per graphic.
BENCHMARK(BM_StartupScreensFrame)
    ->Args({1080, 1920})
    ->Args({540, 960})
    ->Unit(benchmark::kMicrosecond);

// The same frame in a hidden window with the renderer a window gets (on a GPU, or Mesa's
// llvmpipe under Xvfb); reading one pixel back waits for the frame to be drawn. Skipped where
// there is no display.
void BM_StartupScreensFrameInWindow(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    // The display is tested first, so SDL_Init is not even tried without one. Returning here skips
    // SDL_Quit, which is owed only after a successful SDL_Init.
    if (!Platform::Desktop::DisplayAvailable() || SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display to open a window on");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    // Index -1 takes the first driver that fits, and flags of 0 prefer an accelerated one and ask
    // for no vsync, so the frames are not held to the display's refresh.
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        state.SkipWithError("no renderer for a window");
    } else {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        // The driver depends on the machine, so its name goes next to the result; times under
        // different labels are not comparable.
        state.SetLabel(info.name);
        Platform::Engine::Screen::SetResolution(width, height);
        auto& scene = SceneManager::CreateScene("Bench");
        BuildStartupScreens(scene);
        {
            // The inner block ends the canvas renderer's life before SDL_DestroyRenderer below
            // takes away the renderer it was given.
            Platform::Desktop::CanvasRenderer canvas(renderer, {});
            Uint32 pixel = 0;
            const SDL_Rect one{0, 0, 1, 1};
            // A warm-up frame outside the timing, as in the offscreen benchmark.
            canvas.DrawFrame();
            for (auto _ : state) {
                canvas.DrawFrame();
                // The last argument is the length of a row in bytes: one ARGB8888 pixel of 4
                // bytes, exactly what the variable holds.
                SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
                benchmark::DoNotOptimize(pixel);
            }
        }
        SceneManager::Reset();
        Platform::Engine::Screen::Reset();
        SDL_DestroyRenderer(renderer);
    }
    // Reached with a null window when creating it failed, and with a live one when only the
    // renderer failed. The renderer is gone by now, and SDL_Quit comes last.
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
}
BENCHMARK(BM_StartupScreensFrameInWindow)
    ->Args({1080, 1920})
    ->Args({540, 960})
    ->Unit(benchmark::kMicrosecond);

// Twenty panels of ten small images and two labels each.
void BM_ManyGraphicsFrame(benchmark::State& state) {
    Platform::Engine::Screen::SetResolution(540, 960);
    auto& scene = SceneManager::CreateScene("Bench");
    SceneObject& canvas = MakeCanvas(scene, "Canvas", 0);
    for (int p = 0; p < 20; ++p) {
        // Four columns and five rows, the row by integer division. Panel 7 is in column 3 of row
        // 1, at x = 60 + 3 * 240 = 780 and y = 100 + 340 = 440. The steps exceed the panel size by
        // 20, so panels do not overlap.
        SceneObject& panel = Box(canvas, {0, 0}, {0, 0},
                                 {60.0f + (p % 4) * 240, 100.0f + (p / 4) * 340}, {220, 320});
        Picture(panel, {0.2f, 0.3f, 0.4f, 1});
        // Two rows of five: image 7 is in column 2 of row 1, at x = 100 and y = 80. Steps of 40
        // leave 8 units between images of 32.
        for (int i = 0; i < 10; ++i)
            Picture(
                Box(panel, {0, 0}, {0, 0}, {20.0f + (i % 5) * 40, 40.0f + (i / 5) * 40}, {32, 32}),
                {1, 1, 1, 1});
        // This title differs from panel to panel, while the number below is the same text in all
        // twenty.
        Label(Box(panel, {0, 1}, {1, 1}, {0, -40}, {0, 60}), "Panel " + std::to_string(p), 32,
              TextAnchor::MiddleCenter);
        Label(Box(panel, {0, 0}, {1, 0}, {0, 150}, {0, 50}), "1 234 567", 28,
              TextAnchor::MiddleRight);
    }
    Platform::Desktop::OffscreenTarget target(540, 960);
    target.DrawFrame();
    const auto before = Bench::AllocationCount();
    for (auto _ : state)
        target.DrawFrame();
    Report(state, before, "allocs_per_frame");
    // The scene holds 20 * 11 = 220 images and 20 * 2 = 40 texts, so a frame that draws everything
    // shows 260.
    state.counters["graphics"] =
        target.Canvas().LastFrame().images + target.Canvas().LastFrame().texts;
    SceneManager::Reset();
    Platform::Engine::Screen::Reset();
}
BENCHMARK(BM_ManyGraphicsFrame)->Unit(benchmark::kMicrosecond);

// The start-up screens with a timer text that changes every frame: one text drawn anew.
void BM_ChangingTextFrame(benchmark::State& state) {
    Platform::Engine::Screen::SetResolution(540, 960);
    auto& scene = SceneManager::CreateScene("Bench");
    BuildStartupScreens(scene);
    SceneObject& hud = MakeCanvas(scene, "Hud", 20);
    // The reference stays good for the loop because the scene keeps the label until the Reset at
    // the end.
    Text& timer = Label(Box(hud, {1, 1}, {1, 1}, {-150, -60}, {260, 70}), "00:00", 44,
                        TextAnchor::MiddleRight);
    Platform::Desktop::OffscreenTarget target(540, 960);
    int seconds = 0;
    // No frame is drawn before this count, so what the first frame sets up is averaged over the
    // iterations.
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        ++seconds;
        // 75 gives "1:15". The number grows with each iteration, so no text repeats the one before
        // it. Building the string is part of the measured time and allocations.
        timer.text = std::to_string(seconds / 60) + ":" + std::to_string(seconds % 60);
        target.DrawFrame();
    }
    Report(state, before, "allocs_per_frame");
    SceneManager::Reset();
    Platform::Engine::Screen::Reset();
}
BENCHMARK(BM_ChangingTextFrame)->Unit(benchmark::kMicrosecond);

// --- The world ---------------------------------------------------------------------------------

using Platform::WorldDrawLayer;
using Project::WorldVisual;

Project::WorldVisual& Look(SceneObject& object, Platform::Vector3 center, Platform::Vector3 size,
                           Color color, WorldDrawLayer layer) {
    auto& look = object.AddBehaviour<WorldVisual>();
    look.center = center;
    look.size = size;
    look.color = color;
    look.layer = layer;
    return look;
}

// The first center as the shipped data lays it out: the ground, seven rooms (floor, state plate,
// three walls, three facilities), the game's camera rig looking at the middle, and `figures`
// walking figures with their animators.
struct CenterWorld {
    // Declared before the registration, so the registration is destroyed first, while the loop
    // still exists.
    Platform::Engine::HeadlessLoop loop;
    Platform::Engine::FrameRegistration updates = Platform::Engine::AttachEngineUpdates();
    // Borrowed from the scene: valid until the destructor resets the SceneManager.
    std::vector<SceneObject*> walkers;

    explicit CenterWorld(int figures) {
        auto& scene = SceneManager::CreateScene("Center");
        auto& rig = scene.CreateObject("CameraRig");
        rig.localPosition = {12, 0, 10};
        rig.localRotation = Platform::Rotation::Euler({50, 0, 0});
        auto& cameraObject = rig.AddChild("Main Camera");
        // The camera sits 50 units back along the rig's own z axis with no rotation of its own, so
        // tilting the rig swings it around the point it looks at. That point lies halfway to the
        // far plane at 100.
        cameraObject.localPosition = {0, 0, -50};
        auto& camera = cameraObject.AddBehaviour<Platform::Engine::Camera>();
        camera.mainCamera = true;
        camera.orthographicSize = 20;
        camera.farClipPlane = 100;

        auto& ground = scene.CreateObject("Ground");
        ground.localPosition = {15, -0.05f, 15};
        Look(ground, {}, {60, 0.05f, 60}, {0.13f, 0.14f, 0.16f, 1}, WorldDrawLayer::Floor);
        // A grid of three by three with steps of 12 and 14, without the places {12, 14} and {24,
        // 14}. Floors 10 wide leave 2 units between neighbours in x.
        const Platform::Vector3 rooms[] = {{0, 0, 0},  {12, 0, 0},  {0, 0, 14}, {24, 0, 0},
                                           {0, 0, 28}, {12, 0, 28}, {24, 0, 28}};
        for (const auto& at : rooms) {
            auto& room = scene.CreateObject("Room");
            room.localPosition = at;
            // The floor's top is at 0.05, and the state plate below it in the code spans 0.055 to
            // 0.105, so the two surfaces never coincide.
            Look(room.AddChild("Floor"), {0, 0, 1}, {10, 0.1f, 10}, {0.27f, 0.28f, 0.31f, 1},
                 WorldDrawLayer::Floor);
            Look(room.AddChild("Built"), {0, 0.08f, 1}, {9.6f, 0.05f, 9.6f},
                 {0.32f, 0.45f, 0.68f, 1}, WorldDrawLayer::Floor);
            // It stands on the floor's far edge, z = 1 + 5 = 6. Its width of 10.3 reaches the
            // outer faces of the side walls, which are 0.3 thick and centered at -5 and 5. Height
            // 3 around 1.5 puts its foot at 0.
            Look(room.AddChild("BackWall"), {0, 1.5f, 6}, {10.3f, 3, 0.3f}, {0.62f, 0.64f, 0.7f, 1},
                 WorldDrawLayer::Wall);
            for (float side : {-5.0f, 5.0f})
                Look(room.AddChild("SideWall"), {side, 1.5f, 1}, {0.3f, 3, 10},
                     {0.52f, 0.54f, 0.6f, 1}, WorldDrawLayer::Wall);
            // A room comes to eight visuals, so seven rooms and the ground make 57 before the
            // first figure.
            for (float x : {-2.0f, 0.0f, 2.0f})
                Look(room.AddChild("Facility"), {x, 0.9f, 0}, {1.4f, 1.8f, 1.4f},
                     {0.45f, 0.75f, 0.85f, 1}, WorldDrawLayer::Object);
        }
        // One controller is shared by the animators of all the figures, and the shared_ptr keeps
        // it alive after the constructor returns. Its states get nothing but a name here.
        auto controller = std::make_shared<Platform::Anim::AnimatorController>();
        for (const char* name : {"Idle", "Walk"}) {
            Platform::Anim::AnimatorStateDefinition state;
            state.name = name;
            controller->states.push_back(state);
        }
        auto& staff = scene.CreateObject("Staff");
        for (int i = 0; i < figures; ++i) {
            auto& figure = staff.AddChild("Figure");
            // Rows of 30, one unit apart: figure 65 is in column 5 of row 2, at x = 1 and z = -1.
            // After 30 * 34 = 1020 figures the places repeat.
            figure.localPosition = {static_cast<float>(i % 30) - 4, 0,
                                    static_cast<float>(i / 30 % 34) - 3};
            Look(figure, {0, 0.9f, 0}, {0.6f, 1.8f, 0.6f}, {0.9f, 0.55f, 0.2f, 1},
                 WorldDrawLayer::Figure);
            auto& animator = figure.AddBehaviour<Platform::Anim::Animator>();
            animator.controller = controller;
            // Figures 0, 3, 6 and so on idle and the others walk, so 300 figures give 100 idle and
            // 200 walking. Step() moves both kinds alike.
            animator.Play(Platform::Anim::StringToHash(i % 3 ? "Walk" : "Idle"), 0, 0);
            // The address is kept while more children are added, so this relies on scene objects
            // staying where they are.
            walkers.push_back(&figure);
        }
        Platform::WorldPicture::SetSource(&Project::WorldPresenter::Shared());
        // One frame of engine updates runs over the finished scene before anything is measured.
        // The timed loop calls just Step() and DrawFrame(), so this cost is not in its numbers.
        loop.RunFrame();
    }
    ~CenterWorld() {
        // The source is unset before the objects go, so no later drawing can ask the presenter for
        // a scene that is gone.
        Platform::WorldPicture::SetSource(nullptr);
        SceneManager::Reset();
    }
    // The figures take a step.
    void Step() {
        // The wrap from 28 back to -4 keeps the figures around the rooms however many iterations
        // the library picks. Crossing those 32 units at 0.02 a step takes about 1600 steps.
        for (SceneObject* figure : walkers) {
            figure->localPosition.x += 0.02f;
            if (figure->localPosition.x > 28) figure->localPosition.x = -4;
        }
    }
};

// A frame of the center: the figures step, then the world and the canvases are drawn.
void BM_CenterFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const int figures = static_cast<int>(state.range(2));
    // Set before the world is built and reset only after the block below has destroyed the target
    // and then the world, whose destructor also resets the scenes.
    Platform::Engine::Screen::SetResolution(width, height);
    {
        CenterWorld world(figures);
        Platform::Desktop::OffscreenTarget target(width, height);
        world.Step();
        target.DrawFrame();  // warm: the list has grown to the frame's size
        const auto before = Bench::AllocationCount();
        for (auto _ : state) {
            world.Step();
            target.DrawFrame();
        }
        Report(state, before, "allocs_per_frame");
        // Taken from the last frame, while the target still exists. Compare it with the 57 fixed
        // visuals plus the figures to see how much of the scene was drawn.
        state.counters["drawn"] = target.World().LastFrame().items;
    }
    Platform::Engine::Screen::Reset();
}
// The runs without figures are the baseline: the time at 300 minus the time at 0, divided by 300,
// is the cost of one figure. The smaller screen repeats the series with a quarter of the pixels.
BENCHMARK(BM_CenterFrame)
    ->ArgNames({"width", "height", "figures"})
    ->Args({1080, 1920, 0})
    ->Args({1080, 1920, 100})
    ->Args({1080, 1920, 200})
    ->Args({1080, 1920, 300})
    ->Args({540, 960, 0})
    ->Args({540, 960, 100})
    ->Args({540, 960, 200})
    ->Args({540, 960, 300})
    ->Unit(benchmark::kMillisecond);

}  // namespace

// Defines main(), so this source is a program of its own, which also fits AllocationCounter.h: its
// operator new may be defined only once per program.
BENCHMARK_MAIN();
