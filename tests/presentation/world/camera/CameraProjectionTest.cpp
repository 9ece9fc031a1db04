/*
 * Checks that markers and camera-facing decor follow the world camera through WorldProjection, one
 * global pointer that a camera controller sets in Initialize. The first test moves and zooms the
 * rig and compares each marker's anchor with the camera's own projection. The second passes the
 * pointer between controllers and destroys them, using a marker's age to tell whether it is still
 * being updated.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CameraRig.h"
#include "platform/ui/RectTransform.h"
#include "presentation/world/effects/Effects.h"
#include "presentation/world/effects/IWorldProjection.h"
#include "presentation/world/effects/SceneEffects.h"

namespace {

using CameraTesting::ExpectNear;
using Platform::Vector3;
using Platform::Engine::SceneManager;
using Platform::Engine::SceneObject;
using Project::WorldProjection;

// Markers and camera-facing decor read the world camera only through the projection the camera
// controller installs.
class CameraProjectionTest : public CameraTesting::CameraRig {
protected:
    // Runs before the base fixture destroys its controller, so the global pointer is cleared while
    // its target still exists.
    ~CameraProjectionTest() override { WorldProjection::Set(nullptr); }

    Project::CanvasEffect& Marker(SceneObject& target) {
        SceneObject& object = world.scene->CreateObject("Marker");
        object.AddBehaviour<Platform::Ui::RectTransform>();
        auto& marker = object.AddBehaviour<Project::CanvasEffect>();
        marker.SetTarget(&target).Play(nullptr, {});
        return marker;
    }
    // Compares x and y alone; the viewport's z is a depth and has no anchor.
    static void ExpectAnchoredAt(const Project::CanvasEffect& marker, Vector3 viewport) {
        const auto* rect = marker.GetSceneObject().GetBehaviour<Platform::Ui::RectTransform>();
        EXPECT_NEAR(rect->anchorMin.x, viewport.x, 1e-4f);
        EXPECT_NEAR(rect->anchorMin.y, viewport.y, 1e-4f);
    }
};

TEST_F(CameraProjectionTest, MarkersAndDecorFollowTheRigsCameraAsItMovesAndZooms) {
    ASSERT_EQ(WorldProjection::Current(), &controller);
    SceneObject& figure = world.scene->CreateObject("Figure");
    figure.localPosition = {3, 0, -2};
    Project::CanvasEffect& marker = Marker(figure);
    SceneObject& sign = world.scene->CreateObject("Sign");
    sign.AddBehaviour<Project::LookAtCamera>();

    world.Frames();
    // Taken straight from the camera, not from the projection under test, so the two are worked
    // out separately.
    const Vector3 before = camera->WorldToViewportPoint(figure.Position());
    ExpectAnchoredAt(marker, before);
    EXPECT_FLOAT_EQ(marker.GetSceneObject().localScale.x, 3);  // 30 / size 10
    const Platform::Quaternion turn = camera->Rotation();
    // The rig is tilted 60° about x alone, so the turn is fully described by x = 0.5 and w ≈
    // 0.866. The sign has no parent, so its local rotation can be compared with the camera's world
    // rotation.
    EXPECT_NEAR(sign.localRotation.x, turn.x, 1e-5f);
    EXPECT_NEAR(sign.localRotation.w, turn.w, 1e-5f);

    controller.FocusOn({6, 0, 4});
    camera->orthographicSize = 15;
    world.Frames();
    const Vector3 after = camera->WorldToViewportPoint(figure.Position());
    // Shows that the view really changed, so a marker left at its old place would fail the next
    // check. On the 1080 by 1920 screen, x goes from about 0.77 to 0.32.
    EXPECT_GT(std::abs(after.x - before.x), 0.05f);
    ExpectAnchoredAt(marker, after);
    // 30 / 15: the scale shrinks as the view grows.
    EXPECT_FLOAT_EQ(marker.GetSceneObject().localScale.x, 2);
    ExpectNear(WorldProjection::Current()->CameraPosition(), camera->Position());
    EXPECT_TRUE(WorldProjection::Current()->PositionIsVisible({6, 0, 4}));
    // The view reaches about 8.4 units to each side of its centre at x = 6, so x = 60 is far
    // outside.
    EXPECT_FALSE(WorldProjection::Current()->PositionIsVisible({60, 0, 4}));
}

TEST_F(CameraProjectionTest, AControllerThatGoesTakesItsProjectionAlongAndLeavesOthersInPlace) {
    SceneObject& figure = world.scene->CreateObject("Figure");
    Project::CanvasEffect& marker = Marker(figure);
    world.Frames();
    const float aged = marker.elapsedTime;
    EXPECT_GT(aged, 0);

    // A later controller takes over; the first one, started again, takes it back; the later one
    // going then leaves the first installed.
    auto later = std::make_unique<Project::CameraController>();
    later->Initialize();
    EXPECT_EQ(WorldProjection::Current(), later.get());
    // Must come before the reset below: a controller that goes clears the pointer only while it is
    // the installed one.
    controller.Initialize();
    later.reset();
    EXPECT_EQ(WorldProjection::Current(), &controller);

    // The installed one going leaves no camera: markers keep still (and under ASan nothing reads
    // the freed controller).
    auto only = std::make_unique<Project::CameraController>();
    only->Initialize();
    only.reset();
    // The pointer becomes null and does not fall back to the fixture's controller, although that
    // one is still alive.
    EXPECT_EQ(WorldProjection::Current(), nullptr);
    world.Frames(3);
    EXPECT_FLOAT_EQ(marker.elapsedTime, aged);

    // A controller whose camera was destroyed answers as a switched-off camera.
    controller.Initialize();
    world.Frames();
    EXPECT_GT(marker.elapsedTime, aged);
    const float lastAge = marker.elapsedTime;
    // The fixture's camera pointer dangles from here on, so the checks below go through the
    // controller.
    SceneManager::Destroy(camera->GetSceneObject());
    world.Frames(2);
    EXPECT_FALSE(controller.IsCameraEnabled());
    EXPECT_FALSE(controller.PositionIsVisible(figure.Position()));
    EXPECT_FLOAT_EQ(marker.elapsedTime, lastAge);
}

}  // namespace
