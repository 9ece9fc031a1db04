// Per-frame costs of input and the world camera: a frame of the pointer module with a finger
// dragging over a world of colliders under a canvas (standard and restricted), a ray against the
// colliders, a swipe step and the camera's clamp; with the heap allocations of each (counted by
// a replaced global operator new).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <cstdint>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/engine/FrameLoop.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/input/StandaloneInputModule.h"
#include "platform/math/Rotation.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Scene.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectTransform.h"
#include "presentation/world/camera/CameraMovementController.h"
#include "presentation/world/camera/CameraZoomController.h"
#include "presentation/world/input/RestrictedInputModule.h"

namespace {

using Platform::Vector2;
using Platform::Vector3;
using Platform::Engine::SceneManager;
using Platform::Engine::SceneObject;
using namespace Platform::Input;

// Hands the iteration count over as the divisor, so the counter named `name` is a mean per frame,
// ray or step. Call it after the loop, when that count is complete.
void Report(benchmark::State& state, const Bench::AllocationScope& scope, const char* name) {
    scope.Report(state, static_cast<double>(state.iterations()), name);
}

// A camera straight down over a 20 × 10 grid of unit boxes (200 colliders) and a canvas of 50
// small images along the bottom edge, with an event system.
struct World {
    World() {
        scene = &SceneManager::CreateScene("Bench");
        auto& cameraObject = scene->CreateObject("Camera");
        cameraObject.localPosition = {0, 20, 0};
        // Turned 90° about x, the camera looks straight down from a height of 20; the far plane of
        // 100 leaves the boxes at y = 0 well in range.
        cameraObject.localRotation = Platform::Rotation::Euler({90, 0, 0});
        camera = &cameraObject.AddBehaviour<Platform::Engine::Camera>();
        camera->orthographicSize = 10;
        camera->farClipPlane = 100;
        camera->mainCamera = true;
        cameraObject.AddBehaviour<PhysicsRaycaster>();
        for (int x = 0; x < 20; ++x)
            for (int z = 0; z < 10; ++z) {
                auto& box = scene->CreateObject("Box");
                // Centers run from -10 to 9 in x and from -5 to 4 in z. With sides of 0.8 there
                // are gaps of 0.2, so a ray can also pass between two boxes.
                box.localPosition = {static_cast<float>(x) - 10, 0, static_cast<float>(z) - 5};
                box.AddBehaviour<Platform::Engine::BoxCollider>().size = {0.8f, 0.8f, 0.8f};
            }
        auto& canvasObject = scene->CreateObject("Canvas");
        canvasObject.AddBehaviour<Platform::Ui::Canvas>();
        canvasObject.AddBehaviour<Platform::Ui::GraphicRaycaster>();
        for (int i = 0; i < 50; ++i) {
            auto& image = canvasObject.AddChild("Image");
            auto& rect = image.AddBehaviour<Platform::Ui::RectTransform>();
            rect.anchorMin = rect.anchorMax = {0, 0};
            rect.pivot = {0, 0};
            // Image i covers 20i to 20i + 18, so the last one ends at 998. The images are 100
            // high, and the finger of the frame benchmarks moves at 900, so the canvas is searched
            // before the world is reached.
            rect.anchoredPosition = {static_cast<float>(i) * 20, 0};
            rect.sizeDelta = {18, 100};
            image.AddBehaviour<Platform::Ui::Image>();
        }
        // Only the event system is added here; each benchmark puts its own input module on this
        // object, so two modules never meet in one world.
        systemObject = &scene->CreateObject("EventSystem");
        system = &systemObject->AddBehaviour<EventSystem>();
    }
    // Input events, input state and scenes are static and outlive this object, so they are emptied
    // for the next benchmark.
    ~World() {
        InputEvents::Clear();
        Input::Reset();
        SceneManager::Reset();
    }

    // One frame of a finger moving across the world with a module.
    void Frame(BaseInputModule& module, float& x) {
        // Three pixels a frame from 100 up to 1003, the first value above 1000, then back to 100.
        // The caller keeps x, so the warm-up and the measured frames form one movement.
        x = x > 1000 ? 100 : x + 3;
        // The order is that of a real frame: the move is posted, BeginFrame makes it part of the
        // frame's input, and then the module handles it. Finger 0 has to be down already, or this
        // is no drag.
        InputEvents::PostTouchMove(0, {x, 900});
        Input::BeginFrame();
        module.UpdateModule();
        module.Process();
    }

    Platform::Engine::Scene* scene = nullptr;
    Platform::Engine::Camera* camera = nullptr;
    SceneObject* systemObject = nullptr;
    EventSystem* system = nullptr;
};

void BM_PointerFrame(benchmark::State& state) {
    World world;
    auto& module = world.systemObject->AddBehaviour<StandaloneInputModule>();
    // The press gets a frame of its own before the first move, so the frames that follow are those
    // of a finger already held down.
    InputEvents::PostTouchDown(0, {100, 900});
    Input::BeginFrame();
    module.Process();
    float x = 100;
    for (int i = 0; i < 100; ++i)
        world.Frame(module, x);  // warm the buffers
    const Bench::AllocationScope scope;
    for (auto _ : state)
        world.Frame(module, x);
    Report(state, scope, "allocs_per_frame");
}
BENCHMARK(BM_PointerFrame);

void BM_RestrictedPointerFrame(benchmark::State& state) {
    World world;
    auto& module = world.systemObject->AddBehaviour<Project::RestrictedInputModule>();
    // Allows the boxes at each tenth sibling index, so the finger crosses both allowed and refused
    // objects and the filter has a list to search.
    for (const auto& root : world.scene->Roots())
        if (root->Name() == "Box" && root->GetSiblingIndex() % 10 == 0)
            module.AddAllowed(root.get());
    InputEvents::PostTouchDown(0, {100, 900});
    Input::BeginFrame();
    module.Process();
    float x = 100;
    // The same warm-up as in the standard benchmark, so that the two results can be compared.
    for (int i = 0; i < 100; ++i)
        world.Frame(module, x);
    const Bench::AllocationScope scope;
    for (auto _ : state)
        world.Frame(module, x);
    Report(state, scope, "allocs_per_frame");
}
BENCHMARK(BM_RestrictedPointerFrame);

void BM_WorldRaycast(benchmark::State& state) {
    World world;
    // Made once outside the loop, so turning a screen point into a ray is not part of the figure.
    const Platform::Ray ray = world.camera->ScreenPointToRay({540, 960});
    const Bench::AllocationScope scope;
    for (auto _ : state)
        benchmark::DoNotOptimize(Platform::Engine::Physics::Raycast(ray, 100));
    Report(state, scope, "allocs_per_ray");
}
BENCHMARK(BM_WorldRaycast);

// The canvas part of each pointer raycast (the UI is hit before the world).
void BM_UiRaycast(benchmark::State& state) {
    World world;
    // Shared by the iterations: clear() keeps the capacity, so the vector's growth is paid for
    // once and hardly shows in the mean.
    std::vector<Platform::Ui::RaycastResult> hits;
    const Bench::AllocationScope scope;
    for (auto _ : state) {
        hits.clear();
        Platform::Ui::GraphicRaycaster::RaycastAll({540, 900}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    Report(state, scope, "allocs_per_ray");
}
BENCHMARK(BM_UiRaycast);

// A camera rig tilted 60° with bounds; a swipe step, and the late-frame clamp.
struct Rig {
    // The controllers sit on the rig and the camera on its child, so the camera is added first.
    // The bounds are set after Activate but before the first swipe or clamp, which need them.
    Rig() {
        scene = &SceneManager::CreateScene("Rig");
        rig = &scene->CreateObject("Rig");
        rig->localRotation = Platform::Rotation::Euler({60, 0, 0});
        auto& cameraObject = rig->AddChild("Camera");
        // Fifty units back along the tilted view: at 60° this is about 43.3 up and 25 behind the
        // rig, looking at the rig's own position.
        cameraObject.localPosition = {0, 0, -50};
        auto& camera = cameraObject.AddBehaviour<Platform::Engine::Camera>();
        camera.farClipPlane = 100;
        camera.orthographicSize = 10;
        movement = &rig->AddBehaviour<Project::CameraMovementController>();
        rig->AddBehaviour<Project::CameraZoomController>();
        movement->Activate();
        lb = &scene->CreateObject("LB");
        rt = &scene->CreateObject("RT");
        lb->localPosition = {-20, 0, -20};
        rt->localPosition = {20, 0, 20};
        movement->leftBottomBound = lb;
        movement->rightTopBound = rt;
    }
    ~Rig() { SceneManager::Reset(); }
    Platform::Engine::Scene* scene = nullptr;
    SceneObject* rig = nullptr;
    SceneObject* lb = nullptr;
    SceneObject* rt = nullptr;
    Project::CameraMovementController* movement = nullptr;
};

void BM_SwipeStep(benchmark::State& state) {
    Rig rig;
    SwipeData data;
    data.startPosition = data.position = {540, 960};
    // A swipe has to be started before it is stepped; start and position are equal, so the
    // movement begins at zero.
    rig.movement->OnSwipeStart(data);
    const Bench::AllocationScope scope;
    for (auto _ : state) {
        // Moves 5 pixels a step from 540 to 1005, then jumps back to 100, so the camera keeps
        // being pushed in both directions.
        data.position.x = data.position.x > 1000 ? 100 : data.position.x + 5;
        rig.movement->OnSwipe(data);
    }
    Report(state, scope, "allocs_per_step");
}
BENCHMARK(BM_SwipeStep);

void BM_ClampCamera(benchmark::State& state) {
    Rig rig;
    const Bench::AllocationScope scope;
    float x = 0;
    for (auto _ : state) {
        // x runs from -40 to 41 and z is half of it, while the bounds lie at -20 and 20, so the
        // loop asks for points inside and outside them and the clamp is measured in both cases.
        x = x > 40 ? -40 : x + 1;
        rig.movement->FocusOnWorldPoint({x, 0, x * 0.5f});
        rig.movement->ClampCamera();
    }
    Report(state, scope, "allocs_per_clamp");
}
BENCHMARK(BM_ClampCamera);

}  // namespace

BENCHMARK_MAIN();
