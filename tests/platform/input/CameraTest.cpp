/*
 * Checks how cameras map between world, viewport and screen, which camera counts as the main one,
 * how a frame notifies around each camera's pass, and how rays meet box colliders. Scenes and the
 * screen size are global state, so the fixture resets both when a test ends; otherwise cameras and
 * resolutions would carry over into the next test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/camera/RenderPipeline.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/engine/Screen.h"
#include "platform/math/Rotation.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Scene.h"

using namespace Platform;
using Platform::Engine::Camera;
using Platform::Engine::SceneManager;

namespace {

// Compares part by part with an absolute tolerance, since float vectors that went through a
// rotation seldom come back exact.
void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraTest : public ::testing::Test {
protected:
    ~CameraTest() override {
        SceneManager::Reset();
        Engine::Screen::Reset();
    }
    // SceneManager keeps the scene and the fixture holds just a reference, so it must not be used
    // once the destructor has called Reset.
    Engine::Scene& scene = SceneManager::CreateScene("Cameras");
};

TEST_F(CameraTest, ProjectsBetweenWorldViewportAndScreen) {
    Engine::Screen::SetResolution(1000, 500);
    auto& object = scene.CreateObject("Camera");
    object.localPosition = {10, 30, -20};
    object.localRotation = Rotation::Euler({50, 30, 0});
    auto& camera = object.AddBehaviour<Camera>();
    // The size is half the height of the view: 8 units up from the centre and, at an aspect of 2,
    // 16 units to the right.
    camera.orthographicSize = 8;
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);

    // The viewport's corners are size × aspect and size away from the centre, along the
    // camera's right and up.
    ExpectNear(camera.ViewportToWorldPoint({1, 0.5f, 0}),
               object.localPosition + camera.Right() * 16);
    ExpectNear(camera.ViewportToWorldPoint({0.5f, 1, 5}),
               object.localPosition + camera.Up() * 8 + camera.Forward() * 5);
    const Vector3 world{3, -1, 7};
    // Going out and back has to return the same point, which also requires the depth to be kept in
    // z.
    ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(world)), world);
    ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world);

    // A viewport on the right half of the screen.
    camera.rect = {0.5f, 0, 0.5f, 1};
    // Half of 1000 pixels by the full 500 is a square, so the aspect follows the camera's own
    // rectangle and not the whole screen.
    EXPECT_FLOAT_EQ(camera.Aspect(), 1.0f);
    const Vector3 screen = camera.WorldToScreenPoint(object.localPosition + camera.Forward());
    // The right half starts at 500 and is 500 wide, so its centre is at 500 + 250 = 750. The z
    // value is the distance along the view, here 1.
    EXPECT_FLOAT_EQ(screen.x, 750);
    EXPECT_FLOAT_EQ(screen.y, 250);
    EXPECT_NEAR(screen.z, 1, 1e-4f);

    // The screen point's ray starts on the near plane and runs along the view.
    const Ray ray = camera.ScreenPointToRay({750, 250});
    ExpectNear(ray.origin, object.localPosition + camera.Forward() * camera.nearClipPlane);
    ExpectNear(ray.direction, camera.Forward());
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneMarkedMain) {
    auto& a = scene.CreateObject("A").AddBehaviour<Camera>();
    auto& b = scene.CreateObject("B").AddBehaviour<Camera>();
    EXPECT_EQ(Camera::Main(), nullptr);
    b.mainCamera = true;
    EXPECT_EQ(Camera::Main(), &b);
    // AllCameras is ordered by depth, lowest first, so A moves behind B although it was created
    // earlier.
    a.depth = 2;
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&b, &a}));
    b.SetEnabled(false);
    // A is still enabled but not marked, and it does not step in for the disabled B.
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&a}));
}

TEST_F(CameraTest, FramesDrawEveryEnabledCameraBetweenItsNotifications) {
    Engine::HeadlessLoop loop;
    auto& camera = scene.CreateObject("Camera").AddBehaviour<Camera>();
    std::vector<std::string> seen;
    auto begin = Engine::RenderPipeline::BeginCameraRendering().Subscribe([&](Camera* c) {
        seen.push_back("begin");
        // Has to be set in every frame, because the end callback leaves the mask at 8.
        c->cullingMask = 0;  // the pass draws nothing
    });
    auto end = Engine::RenderPipeline::EndCameraRendering().Subscribe([&](Camera* c) {
        seen.push_back("end");
        c->cullingMask = 8;
        // The single render raises no notifications of its own. If it did, this callback would
        // call itself again, and seen would hold more than one pair per frame.
        Engine::RenderPipeline::RenderSingleCamera(*c);
    });
    loop.RunFrames(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"begin", "end", "begin", "end"}));
    EXPECT_EQ(camera.DrawCount(), 2);  // only the single renders drew something
    EXPECT_EQ(camera.LastDrawnMask(), 8);
    // A disabled camera gets neither a pass nor notifications, so the count stays at the 4 entries
    // of the first two frames.
    camera.SetEnabled(false);
    loop.RunFrame();
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(CameraTest, BoxCollidersTurnAndScaleWithTheirObject) {
    auto& parent = scene.CreateObject("Parent");
    parent.localScale = {2, 2, 2};
    auto& object = parent.AddChild("Box");
    object.localPosition = {5, 0, 0};  // at x = 10 in the world
    object.localRotation = Rotation::Euler({0, 45, 0});
    auto& box = object.AddBehaviour<Engine::BoxCollider>();
    box.size = {1, 1, 1};  // 2 × 2 × 2 in the world, turned 45° about y
    object.layer = Engine::LayerMask::NameToLayer("Agent");

    struct Case {
        Vector3 origin, direction;
        float maxDistance;
        bool hit;
        float distance;
    };
    // The turned box points an edge at the ray. Its sides are 2 long, the half diagonal is √2 ≈
    // 1.414, and a ray from the origin meets it at 10 - 1.414 ≈ 8.586.
    const float corner = std::sqrt(2.0f);  // half the diagonal of the turned box
    // The limit of 5 ends before 8.586, so that ray misses. The ray at height 1.1 passes over the
    // top at 1. The one falling from 5 meets the top after 4, and the last points away from the
    // box.
    const Case cases[] = {
        {{0, 0, 0}, {1, 0, 0}, 100, true, 10 - corner}, {{0, 0, 0}, {1, 0, 0}, 5, false, 0},
        {{10, 0, 0}, {0, 0, 1}, 100, true, 0},  // from inside
        {{0, 1.1f, 0}, {1, 0, 0}, 100, false, 0},       {{10, 5, 0.9f}, {0, -1, 0}, 100, true, 4},
        {{0, 0, 0}, {-1, 0, 0}, 100, false, 0},
    };
    for (const Case& c : cases) {
        const auto hit = box.Raycast(Ray(c.origin, c.direction), c.maxDistance);
        // ASSERT, so that hit is not dereferenced below when it is empty.
        ASSERT_EQ(hit.has_value(), c.hit) << c.origin.x << "," << c.origin.y << "," << c.origin.z;
        if (c.hit) {
            EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        }
    }
    // Physics queries keep to the mask.
    const Ray ray({0, 0, 0}, {1, 0, 0});
    // Without a mask the box is found; the query after it asks for "Default" alone and passes over
    // the box on "Agent".
    EXPECT_TRUE(Engine::Physics::Raycast(ray, 100).has_value());
    EXPECT_FALSE(
        Engine::Physics::Raycast(ray, 100, Engine::LayerMask::GetMask({"Default"})).has_value());
    box.SetEnabled(false);
    EXPECT_FALSE(Engine::Physics::Raycast(ray, 100).has_value());
}

}  // namespace
