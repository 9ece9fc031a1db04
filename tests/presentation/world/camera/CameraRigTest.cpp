#include <gtest/gtest.h>

#include <cmath>

#include "CameraRig.h"
#include "platform/math/Rotation.h"
#include "presentation/world/camera/CameraContracts.h"
#include "presentation/world/camera/CameraController.h"
#include "presentation/world/camera/CameraTarget.h"
#include "presentation/world/camera/MathUtil.h"
#include "support/LogCapture.h"

using namespace InputTesting;
using Platform::Vector3;
using Platform::Input::InputEvents;
using Project::CameraMovementController;
using Status = Project::CameraMovementController::enumStatus;

namespace {

using CameraRigTest = CameraTesting::CameraRig;
using CameraTesting::ExpectNear;

TEST_F(CameraRigTest, ActivationKeepsThePivotOnTheGroundPointItShows) {
    ExpectNear(rig->Position(), {0, 0, 0});
    ExpectNear(Centre(), {0, 0, 0});
    EXPECT_NEAR(movement->RigPitch(), 60, 1e-3f);
    EXPECT_TRUE(movement->ListeningEvents);
    EXPECT_FLOAT_EQ(zoom->currentZoomFactor, 1.0f / 3.0f);
    EXPECT_EQ(Core::UI::UiServices::Camera(), &controller);
    EXPECT_EQ(Project::CameraController::Current(), &controller);
    // The ground under a screen point.
    ExpectNear(Project::MathUtil::GetPointInPlane(*camera, ScreenOfGround(3, -2), movement->plane),
               {3, 0, -2});
}

TEST_F(CameraRigTest, ASwipeGoesThroughSwipeAutomoveInertiaAndNone) {
    std::vector<Status> seen;
    auto note = [&] {
        if (seen.empty() || seen.back() != movement->status) seen.push_back(movement->status);
    };
    InputEvents::PostSwipeStart(ScreenOfGround(0, 0));
    InputEvents::PostSwipe(ScreenOfGround(2, 0));
    InputEvents::PostSwipe(ScreenOfGround(4, 1));
    InputEvents::PostSwipeEnd(ScreenOfGround(4, 1));
    for (int i = 0; i < 240; ++i) {
        world.Frames();
        note();
    }
    EXPECT_EQ(seen, (std::vector<Status>{Status::SWIPE, Status::AUTOMOVE, Status::INTERTIA,
                                         Status::NONE}));
    // The ground was dragged 4 right and 1 up: the rig went the other way, a little further on
    // its inertia.
    EXPECT_NEAR(movement->targetPosition.x, -4, 1e-3f);
    EXPECT_NEAR(movement->targetPosition.z, -1, 1e-3f);
    EXPECT_NEAR(rig->Position().x, -4, 0.2f);
    EXPECT_NEAR(rig->Position().z, -1, 0.1f);

    // StopMovement ends a swipe at once; a locked rig ignores swipes.
    InputEvents::PostSwipeStart(ScreenOfGround(0, 0));
    InputEvents::PostSwipe(ScreenOfGround(1, 0));
    world.Drain();
    movement->StopMovement();
    EXPECT_EQ(movement->status, Status::NONE);
    InputEvents::PostSwipeEnd(ScreenOfGround(1, 0));
    world.Drain();
    movement->Lock();
    const Vector3 before = rig->Position();
    InputEvents::PostSwipeStart(ScreenOfGround(0, 0));
    InputEvents::PostSwipe(ScreenOfGround(5, 0));
    InputEvents::PostSwipeEnd(ScreenOfGround(5, 0));
    world.Drain();
    world.Frames(60);
    ExpectNear(rig->Position(), before);
}

TEST_F(CameraRigTest, ASwipeThatStartsOnThePanelDoesNotPanButItsEndDrawsTheRigBack) {
    InputEvents::PostSwipeStart(ScreenOfGround(0, 0));
    InputEvents::PostSwipe(ScreenOfGround(-3, 0));
    InputEvents::PostSwipeEnd(ScreenOfGround(-3, 0));
    world.Frames(240);
    const Vector3 target = movement->targetPosition;
    controller.FocusOn({8, 0, 8});
    world.Panel("Hud", {0, 0}, {1080, 300});
    InputEvents::PostSwipeStart({540, 100});
    InputEvents::PostSwipe({900, 100});
    world.Drain();
    EXPECT_EQ(movement->status, Status::NONE);
    ExpectNear(movement->targetPosition, target);
    InputEvents::PostSwipeEnd({900, 100});
    world.Frames(240);
    EXPECT_NEAR(rig->Position().x, target.x, 0.2f);
    EXPECT_NEAR(rig->Position().z, target.z, 0.2f);
}

TEST_F(CameraRigTest, ClampingKeepsTheViewInsideTheBounds) {
    auto& lb = world.scene->CreateObject("LeftBottom");
    auto& rt = world.scene->CreateObject("RightTop");
    const float w = 10 * 1080.0f / 1920.0f;  // half the view across at size 10
    struct Case {
        float pitch, yaw, size;
        Vector3 lb, rt, p, expected;
    };
    const float depth60 = 10 / std::sin(60 * 0.017453292f);
    const Case cases[] = {
        // Looking straight down: half extents w across and the size deep.
        {90, 0, 10, {-20, 0, -30}, {20, 0, 30}, {0, 0, 0}, {0, 0, 0}},
        {90, 0, 10, {-20, 0, -30}, {20, 0, 30}, {18, 0, 25}, {20 - w, 0, 20}},
        {90, 0, 10, {20, 0, 30}, {-20, 0, -30}, {-30, 0, -40}, {-20 + w, 0, -20}},
        // Tilted, the view reaches further along the ground.
        {60, 0, 10, {-20, 0, -30}, {20, 0, 30}, {0, 0, 29}, {0, 0, 30 - depth60}},
        // Turned a quarter: the depth lies along x.
        {90, 90, 10, {-20, 0, -30}, {20, 0, 30}, {19, 0, 29}, {10, 0, 30 - w}},
        // A view wider than the bounds holds the centre at their middle.
        {90, 0, 10, {-3, 0, -3}, {5, 0, 3}, {4, 0, -2}, {1, 0, 0}},
    };
    movement->leftBottomBound = &lb;
    movement->rightTopBound = &rt;
    for (const Case& c : cases) {
        rig->localRotation = Platform::Rotation::Euler({c.pitch, c.yaw, 0});
        camera->orthographicSize = c.size;
        lb.localPosition = c.lb;
        rt.localPosition = c.rt;
        ExpectNear(movement->AdjustFocusPoint(c.p), c.expected);
    }
    // A missing bound clamps nothing.
    movement->rightTopBound.Reset();
    ExpectNear(movement->AdjustFocusPoint({100, 0, 100}), {100, 0, 100});

    // Each late frame moves the rig so the centre comes back inside.
    movement->rightTopBound = &rt;
    rig->localRotation = Platform::Rotation::Euler({60, 0, 0});
    lb.localPosition = {-20, 0, -30};
    rt.localPosition = {20, 0, 30};
    controller.FocusOn({40, 0, 0});
    world.Frames();
    ExpectNear(Centre(), {20 - w, 0, 0});
    // Not while a focus tween runs.
    controller.SetPositionDurationBased({40, 0, 0}, 1);
    world.Frames(30);
    EXPECT_GT(Centre().x, 20 - w + 1);
    world.Frames(40);
    ExpectNear(Centre(), {20 - w, 0, 0});

    // A rig that looks along the ground cannot be clamped: logged once, nothing moves.
    Testing::LogCapture log;
    rig->localRotation = Platform::Rotation::Euler({0, 0, 0});
    ExpectNear(movement->AdjustFocusPoint({100, 0, 0}), {100, 0, 0});
    ExpectNear(movement->AdjustFocusPoint({100, 0, 0}), {100, 0, 0});
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(CameraRigTest, PinchesZoomWithinTheBoundsAndPauseTheSwipes) {
    const auto centre = ScreenOfGround(0, 0);
    InputEvents::PostPinch(centre, 75);  // apart: 0.1 of the range in
    world.Drain();
    EXPECT_NEAR(camera->orthographicSize, 10 - 1.5f, 1e-4f);
    EXPECT_FALSE(movement->ListeningEvents);  // no pan during a pinch
    InputEvents::PostPinch(centre, -7500);    // far together: the largest size
    world.Drain();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 20);
    InputEvents::PostPinchEnd();
    world.Drain();
    EXPECT_TRUE(movement->ListeningEvents);

    // Bounds 0 to 8: every zoom stays inside; the reset returns to the editor bounds.
    controller.SetZoomBounds(0, 8);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8);
    for (float spread : {-3000.0f, 3000.0f, 100.0f}) {
        InputEvents::PostPinch(centre, spread);
        world.Drain();
        EXPECT_GE(camera->orthographicSize, 0);
        EXPECT_LE(camera->orthographicSize, 8);
    }
    InputEvents::PostPinchEnd();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 0);
    controller.ResetZoomBounds();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5);
    EXPECT_FLOAT_EQ(controller.MinZoom(), 20);

    // A pinch over the UI changes nothing and leaves the swipes on.
    world.Panel("Hud", {0, 0}, {1080, 300});
    InputEvents::PostPinch({540, 100}, -300);
    world.Drain();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5);
    EXPECT_TRUE(movement->ListeningEvents);
    InputEvents::PostPinchEnd();
    world.Drain();
}

TEST_F(CameraRigTest, SpeedBasedZoomsAndMovesNeedAPositiveSpeed) {
    // To a size beyond the bounds: it ends at the bound, timed from the requested size (30 is
    // 20 away from 10: 2 s at 10 a second).
    controller.SetZoomSpeedBased(30, 10);
    EXPECT_FLOAT_EQ(controller.TargetZoom(), 20);
    world.loop.RunFor(1.5);
    EXPECT_LT(camera->orthographicSize, 20);
    world.loop.RunFor(0.6);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 20);
    EXPECT_FLOAT_EQ(zoom->currentZoomFactor, 1);

    Testing::LogCapture log;
    controller.SetZoomSpeedBased(5, 0);
    EXPECT_FALSE(controller.SetPositionSpeedBased({5, 0, 5}, -1).IsValid());
    world.Frames(10);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 20);
    ExpectNear(rig->Position(), {0, 0, 0});
    EXPECT_EQ(log.Errors().size(), 2u);

    // A zoom that replaces a running one tells the first caller it is over.
    int firstDone = 0, secondDone = 0;
    zoom->SetOrthographicSizeSpeedBased(
        10, 1, [&] { ++firstDone; }, Platform::Tweening::Ease::Linear);
    world.Frames(5);
    zoom->SetOrthographicSizeSpeedBased(
        12, 100, [&] { ++secondDone; }, Platform::Tweening::Ease::Linear);
    EXPECT_EQ(firstDone, 1);
    world.loop.RunFor(0.2);
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(firstDone, 1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 12);

    // The replaced zoom's caller starts the next zoom from its callback (a flow going on to its
    // next focus): that zoom replaces the new one, which is told, and only its tween runs.
    int thirdDone = 0, fourthDone = 0, fifthDone = 0;
    zoom->SetOrthographicSizeSpeedBased(
        10, 1,
        [&] {
            ++thirdDone;
            zoom->SetOrthographicSizeSpeedBased(
                15, 100, [&] { ++fifthDone; }, Platform::Tweening::Ease::Linear);
        },
        Platform::Tweening::Ease::Linear);
    world.Frames(5);
    zoom->SetOrthographicSizeSpeedBased(
        8, 100, [&] { ++fourthDone; }, Platform::Tweening::Ease::Linear);
    EXPECT_EQ(thirdDone, 1);
    EXPECT_EQ(fourthDone, 1);
    world.loop.RunFor(0.5);
    EXPECT_EQ(fifthDone, 1);
    EXPECT_EQ(fourthDone, 1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 15);

    // A speed-based move lasts distance / speed.
    controller.SetPositionSpeedBased({6, 0, 8}, 5);  // 10 away: 2 s
    world.loop.RunFor(1.9);
    EXPECT_LT(rig->Position().x, 6);
    world.loop.RunFor(0.2);
    ExpectNear(rig->Position(), {6, 0, 8});
}

TEST_F(CameraRigTest, VisibilityCountsTheViewportBorder) {
    // Straight down from the pivot, the view spans 10 × 0.5625 across and 10 deep each way.
    rig->localRotation = Platform::Rotation::Euler({90, 0, 0});
    const float w = 10 * 1080.0f / 1920.0f;
    EXPECT_TRUE(controller.PositionIsVisible({0, 0, 0}));
    EXPECT_TRUE(controller.PositionIsVisible({w, 0, 0}));
    EXPECT_TRUE(controller.PositionIsVisible({0, 0, -10}));
    EXPECT_FALSE(controller.PositionIsVisible({w + 0.01f, 0, 0}));
    EXPECT_FALSE(controller.PositionIsVisible({0, 0, 10.01f}));
    controller.TurnOff();
    EXPECT_FALSE(controller.IsCameraEnabled());
    controller.TurnOn();
    EXPECT_TRUE(controller.IsCameraEnabled());
}

// The game root as the camera sees it.
class FakeGame : public Project::ICameraGame, public Project::ICameraCenter {
public:
    Platform::Rx::Subject<Platform::Rx::Unit> unload;
    SceneObject* lb = nullptr;
    SceneObject* rt = nullptr;
    Vector3 focus;
    bool hasCenter = true;
    Project::ICameraCenter* CurrentCenterBehaviour() override { return hasCenter ? this : nullptr; }
    Platform::Rx::Observable<Platform::Rx::Unit> OnCenterUnload() override { return unload; }
    SceneObject* CameraLeftBottomBound() override { return lb; }
    SceneObject* CameraRightTopBound() override { return rt; }
    Vector3 CameraFocusPosition() override { return focus; }
};

TEST_F(CameraRigTest, FollowingEndsWithTheCenterAndPreparationUsesTheCentersBounds) {
    FakeGame game;
    Project::CameraGame::SetCurrent(&game);
    Vector3 figure{0, 0, 0};
    controller.FocusEveryFrame([&] { return figure; });
    for (int i = 0; i < 30; ++i) {
        figure.x += 0.1f;
        world.Frames();
    }
    EXPECT_TRUE(controller.IsFollowing());
    EXPECT_GT(rig->Position().x, 1);
    game.unload.OnNext();
    EXPECT_FALSE(controller.IsFollowing());
    world.Frames(60);
    const float stopped = rig->Position().x;
    figure.x += 5;
    world.Frames(10);
    EXPECT_FLOAT_EQ(rig->Position().x, stopped);

    // The center's preparation: its bounds, its focus point, then out to the largest size at 20
    // a second (10 → 20 takes 0.5 s).
    auto& lb = world.scene->CreateObject("LB");
    auto& rt = world.scene->CreateObject("RT");
    lb.localPosition = {-40, 0, -40};
    rt.localPosition = {40, 0, 40};
    game.lb = &lb;
    game.rt = &rt;
    game.focus = {7, 0, -3};
    Flow prepare(std::make_shared<Project::PrepareCameraState>());
    EXPECT_EQ(prepare.result, "completed");
    EXPECT_EQ(movement->leftBottomBound.Get(), &lb);
    EXPECT_EQ(movement->rightTopBound.Get(), &rt);
    ExpectNear(rig->Position(), {7, 0, -3});
    world.loop.RunFor(0.55);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 20);
    // Without a center's camera settings it says so and goes on; the camera stays as it is.
    game.hasCenter = false;
    Testing::LogCapture log;
    Flow none(std::make_shared<Project::PrepareCameraState>());
    EXPECT_EQ(none.result, "completed");
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "PrepareCameraState"));
    EXPECT_EQ(movement->leftBottomBound.Get(), &lb);
    Project::CameraGame::SetCurrent(nullptr);
}

TEST_F(CameraRigTest, CameraTargetsRegisterWhileTheyLive) {
    auto& a = world.scene->CreateObject("A").AddBehaviour<Project::CameraTarget>();
    a.cameraTargetTag = "obelisk";
    auto& b = world.scene->CreateObject("B").AddBehaviour<Project::CameraTarget>();
    b.cameraTargetTag = "obelisk";
    world.Frames();  // they start
    EXPECT_EQ(controller.GetCameraTarget("obelisk"), &a);
    SceneManager::Destroy(a.GetSceneObject());
    EXPECT_EQ(controller.GetCameraTarget("obelisk"), &b);
    EXPECT_EQ(controller.GetCameraTarget("lab"), nullptr);
}

}  // namespace
