#pragma once

#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/engine/Screen.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Gestures.h"
#include "platform/input/Input.h"
#include "platform/input/StandaloneInputModule.h"
#include "platform/math/Rotation.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/EngineUpdates.h"
#include "platform/scene/Scene.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Graphics.h"

namespace Testing {

// A headless world that takes posted input: the frame loop with the engine's updates, a scene
// with an event system (the standard pointer module and the gesture component) and a camera
// that looks straight down from (0, 20, 0) with orthographic size 10 at the phone's 1080 × 1920,
// so the world point (x, 0, z) is at the screen pixel (540 + 96 x, 960 + 96 z). Header-only.
class InputWorld {
public:
    static constexpr float PixelsPerUnit = 96;

    InputWorld() {
        Platform::Engine::Screen::Reset();
        Platform::Input::Input::Reset();
        scene = &Platform::Engine::SceneManager::CreateScene("InputWorld");
        eventSystemObject = &scene->CreateObject("EventSystem");
        eventSystem = &eventSystemObject->AddBehaviour<Platform::Input::EventSystem>();
        module = &eventSystemObject->AddBehaviour<Platform::Input::StandaloneInputModule>();
        gestures = &eventSystemObject->AddBehaviour<Platform::Input::GestureInput>();
        cameraObject = &scene->CreateObject("Main Camera");
        cameraObject->localPosition = {0, 20, 0};
        cameraObject->localRotation = Platform::Rotation::Euler({90, 0, 0});
        camera = &cameraObject->AddBehaviour<Platform::Engine::Camera>();
        camera->orthographicSize = 10;
        camera->nearClipPlane = 0.3f;
        camera->farClipPlane = 100;
        camera->mainCamera = true;
        cameraObject->AddBehaviour<Platform::Input::PhysicsRaycaster>();
    }
    ~InputWorld() {
        Platform::Input::InputEvents::Clear();
        Platform::Input::Input::Reset();
        Platform::Engine::SceneManager::Reset();
        Platform::Engine::Screen::Reset();
    }
    InputWorld(const InputWorld&) = delete;
    InputWorld& operator=(const InputWorld&) = delete;

    static Platform::Vector2 ScreenOf(float x, float z) {
        return {540 + PixelsPerUnit * x, 960 + PixelsPerUnit * z};
    }

    // A world object: a one-unit box collider at (x, 0, z).
    Platform::Engine::SceneObject& Box(const std::string& name, float x, float z,
                                       Platform::Engine::SceneObject* parent = nullptr) {
        auto& object = parent ? parent->AddChild(name) : scene->CreateObject(name);
        object.localPosition =
            parent ? Platform::Vector3{x, 0, z} - parent->Position() : Platform::Vector3{x, 0, z};
        object.AddBehaviour<Platform::Engine::BoxCollider>();
        return object;
    }

    // A screen-space canvas with a raycast-target image over the pixel rectangle.
    Platform::Engine::SceneObject& Panel(const std::string& name, Platform::Vector2 min,
                                         Platform::Vector2 size, int sortingOrder = 0) {
        auto& canvasObject = scene->CreateObject(name + "Canvas");
        auto& canvas = canvasObject.AddBehaviour<Platform::Ui::Canvas>();
        canvas.size = {1080, 1920};
        canvas.sortingOrder = sortingOrder;
        canvasObject.AddBehaviour<Platform::Ui::GraphicRaycaster>();
        auto& object = canvasObject.AddChild(name);
        auto& rect = object.AddBehaviour<Platform::Ui::RectTransform>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {0, 0};
        rect.pivot = {0, 0};
        rect.anchoredPosition = min;
        rect.sizeDelta = size;
        object.AddBehaviour<Platform::Ui::Image>();
        return object;
    }

    void Frames(int count = 1) { loop.RunFrames(count); }
    // Runs frames until every posted event has been applied, then one more.
    void Drain() {
        for (int i = 0; i < 1000 && Platform::Input::InputEvents::Pending() > 0; ++i)
            loop.RunFrame();
        loop.RunFrame();
    }

    Platform::Engine::HeadlessLoop loop;
    Platform::Engine::FrameRegistration engine = Platform::Engine::AttachEngineUpdates();
    Platform::Engine::Scene* scene = nullptr;
    Platform::Engine::SceneObject* eventSystemObject = nullptr;
    Platform::Input::EventSystem* eventSystem = nullptr;
    Platform::Input::StandaloneInputModule* module = nullptr;
    Platform::Input::GestureInput* gestures = nullptr;
    Platform::Engine::SceneObject* cameraObject = nullptr;
    Platform::Engine::Camera* camera = nullptr;
};

}  // namespace Testing
