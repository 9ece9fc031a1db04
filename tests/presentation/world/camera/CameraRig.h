#pragma once

#include <gtest/gtest.h>

#include "../InputTestWorld.h"
#include "platform/math/Rotation.h"
#include "presentation/world/camera/CameraController.h"

namespace CameraTesting {

using namespace InputTesting;
using Platform::Vector3;

inline void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The game's rig: a pivot on the ground tilted down 60°, the camera 50 units behind it along its
// view, size 10, clip planes 0.3 and 100 (so the ground distance is 49.85), zoom bounds 5 to 20.
class CameraRig : public ::testing::Test {
protected:
    CameraRig() {
        world.camera->mainCamera = false;
        world.camera->SetEnabled(false);
        rig = &world.scene->CreateObject("Rig");
        rig->localRotation = Platform::Rotation::Euler({60, 0, 0});
        auto& cameraObject = rig->AddChild("Camera");
        cameraObject.localPosition = {0, 0, -50};
        camera = &cameraObject.AddBehaviour<Platform::Engine::Camera>();
        camera->mainCamera = true;
        camera->orthographicSize = 10;
        camera->farClipPlane = 100;
        movement = &rig->AddBehaviour<Project::CameraMovementController>();
        zoom = &rig->AddBehaviour<Project::CameraZoomController>();
        controller.Initialize();
        controller.Activate();
    }
    // The ground point the screen centre shows.
    Vector3 Centre() const { return movement->PointInPlane(); }
    Platform::Vector2 ScreenOfGround(float x, float z) const {
        const Vector3 s = camera->WorldToScreenPoint({x, 0, z});
        return {s.x, s.y};
    }

    InputTestWorld world;
    SceneObject* rig = nullptr;
    Platform::Engine::Camera* camera = nullptr;
    Project::CameraMovementController* movement = nullptr;
    Project::CameraZoomController* zoom = nullptr;
    Project::CameraController controller;
};

}  // namespace CameraTesting
