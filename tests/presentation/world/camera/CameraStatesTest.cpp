#include <gtest/gtest.h>

#include <cmath>

#include "CameraRig.h"
#include "framework/assets/AddressablesHelper.h"
#include "framework/assets/AssetSources.h"
#include "platform/assets/Addressables.h"
#include "platform/assets/ContentLoader.h"
#include "platform/camera/RenderPipeline.h"
#include "presentation/world/camera/CameraContracts.h"
#include "presentation/world/camera/CameraInputHandler.h"
#include "presentation/world/camera/CameraRenderToTexture.h"
#include "presentation/world/camera/CameraVideoController.h"
#include "presentation/world/camera/UiActionViewCamera.h"
#include "support/LogCapture.h"

using namespace CameraTesting;
using Platform::Vector2;
using Platform::Input::InputEvents;
using Platform::Tweening::Ease;
using FocusState = Project::CameraController::FocusCameraOnSceneObjectState;

namespace {

// Waits until interrupted; completes when interrupted with Complete.
class Waiting : public Core::InterruptibleState {
protected:
    void PerformState(Core::IStackStateMachine&) override {}
    void InterruptAndComplete(Core::IStackStateMachine& m) override { m.StateCompleted(this); }
    void Cancel(Core::IStackStateMachine& m) override { m.StateFailed(this); }
    void CompleteOnStart(Core::IStackStateMachine& m) override { m.StateCompleted(this); }
};

// A block that the camera focuses through its view point.
class ViewPoint : public Platform::Engine::Behaviour, public Project::ICameraFocus {
public:
    SceneObject* target = nullptr;
    SceneObject* GetTarget() override { return target; }
};

class CameraStatesTest : public CameraRig {
protected:
    CameraStatesTest() {
        obelisk = &world.scene->CreateObject("Obelisk");
        obelisk->localPosition = {10, 0, 0};
    }
    // A focus with the offset (1, 2), linear eases.
    static std::shared_ptr<FocusState> Focus(SceneObject* g, bool instant, float speed,
                                             bool changeZoom = false, bool instantZoom = false,
                                             float targetZoom = 0, float zoomSpeed = 0) {
        return std::make_shared<FocusState>(g, Vector2{1, 2}, instant, speed, Ease::Linear,
                                            changeZoom, instantZoom, targetZoom, zoomSpeed,
                                            Ease::Linear);
    }
    SceneObject* obelisk = nullptr;
};

TEST_F(CameraStatesTest, AFocusMovesAndZoomsThenCompletes) {
    Flow instant(Focus(obelisk, true, 0));
    EXPECT_EQ(instant.result, "completed");  // within its start
    ExpectNear(rig->Position(), {11, 0, 2});

    controller.FocusOn({0, 0, 0});
    // 11.18 units at 5 a second, and a zoom to 15 at 10 a second.
    auto state = Focus(obelisk, false, 5, true, false, 15, 10);
    Flow moving(state);
    world.loop.RunFor(1);
    EXPECT_EQ(moving.result, "running");
    EXPECT_TRUE(state->Zoomed());
    EXPECT_FALSE(state->Focused());
    EXPECT_FLOAT_EQ(camera->orthographicSize, 15);
    world.loop.RunFor(1.3);
    EXPECT_EQ(moving.result, "completed");
    ExpectNear(rig->Position(), {11, 0, 2});

    // An instant zoom; a follow and the swipe glide are stopped first.
    controller.FocusEveryFrame([] { return Vector3{-30, 0, 0}; });
    movement->status = Project::CameraMovementController::enumStatus::AUTOMOVE;
    Flow jump(Focus(obelisk, true, 0, true, true, 6));
    EXPECT_EQ(jump.result, "completed");
    EXPECT_FALSE(controller.IsFollowing());
    EXPECT_EQ(movement->status, Project::CameraMovementController::enumStatus::NONE);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 6);
}

TEST_F(CameraStatesTest, InterruptionsLandOnTheObjectOrStopWhereTheRigIs) {
    // Interrupted with Complete: on the object's own position, without the offset.
    Flow completed(Focus(obelisk, false, 5));
    world.loop.RunFor(0.5);
    completed.machine->Interrupt(Core::InterruptionMode::Complete);
    EXPECT_EQ(completed.result, "completed");
    ExpectNear(rig->Position(), {10, 0, 0});

    // Cancelled: it stops where it is and fails.
    controller.FocusOn({0, 0, 0});
    Flow cancelled(Focus(obelisk, false, 5));
    world.loop.RunFor(0.5);
    const Vector3 there = rig->Position();
    cancelled.machine->Cancel();
    EXPECT_EQ(cancelled.result, "failed");
    world.loop.RunFor(1);
    ExpectNear(rig->Position(), there);

    // Completed on start: the focus position, with the offset.
    std::string result;
    auto machine = Core::SequenceSSM::CreateAndRun(
        [&](Core::SequenceSSM& m) { result = m.IsCompleted() ? "completed" : "failed"; },
        {std::make_shared<Waiting>(), Focus(obelisk, false, 5)});
    machine->Interrupt(Core::InterruptionMode::Complete);
    EXPECT_EQ(result, "completed");
    ExpectNear(rig->Position(), {11, 0, 2});
}

TEST_F(CameraStatesTest, MissingTargetsFailAndFocusTargetsRedirect) {
    Testing::LogCapture log;
    Flow none(Focus(nullptr, true, 0));
    EXPECT_EQ(none.result, "failed");
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"Не передан объект, на котором нужно сфокусироваться"}));

    auto& block = world.scene->CreateObject("Block");
    auto& view = block.AddBehaviour<ViewPoint>();
    auto& point = world.scene->CreateObject("ViewPoint");
    point.localPosition = {-4, 0, 6};
    view.target = &point;
    Flow redirected(Focus(&block, true, 0));
    EXPECT_EQ(redirected.result, "completed");
    ExpectNear(rig->Position(), {-3, 0, 8});
}

TEST_F(CameraStatesTest, WhatGoesAwayDuringAFocusDoesNotHoldTheFlow) {
    // The target destroyed during the move: the move ends where it was headed.
    Flow targetGone(Focus(obelisk, false, 10));
    world.loop.RunFor(0.3);
    SceneManager::Destroy(*obelisk);
    world.loop.RunFor(1);
    EXPECT_EQ(targetGone.result, "completed");
    ExpectNear(rig->Position(), {11, 0, 2});

    // ... and interrupted after it went: completed, the rig left where it is.
    auto& lab = world.scene->CreateObject("Lab");
    lab.localPosition = {-10, 0, 0};
    Flow interrupted(Focus(&lab, false, 10));
    world.loop.RunFor(0.3);
    SceneManager::Destroy(lab);
    const Vector3 there = rig->Position();
    interrupted.machine->Interrupt(Core::InterruptionMode::Complete);
    EXPECT_EQ(interrupted.result, "completed");
    ExpectNear(rig->Position(), there);

    // Another focus takes the rig over: the first one counts as done.
    auto& a = world.scene->CreateObject("A");
    a.localPosition = {20, 0, 0};
    auto& b = world.scene->CreateObject("B");
    b.localPosition = {0, 0, 20};
    Flow first(Focus(&a, false, 10));
    world.Frames(5);
    Flow second(Focus(&b, false, 10));
    EXPECT_EQ(first.result, "completed");
    world.loop.RunFor(3);
    EXPECT_EQ(second.result, "completed");
    ExpectNear(rig->Position(), {1, 0, 22});

    // A speed of 0 is refused: logged, no move, the flow goes on.
    Testing::LogCapture log;
    Flow still(Focus(&a, false, 0, true, false, 7, 0));
    EXPECT_EQ(still.result, "completed");
    ExpectNear(rig->Position(), {1, 0, 22});
    EXPECT_EQ(log.Errors().size(), 2u);

    // The whole rig destroyed mid-move and mid-zoom: the flow still ends.
    Flow rigGone(Focus(&a, false, 10, true, false, 18, 1));  // a 2.8 s move
    world.Frames(3);
    SceneManager::Destroy(*rig);
    world.loop.RunFor(2);
    EXPECT_EQ(rigGone.result, "running");
    world.loop.RunFor(1);
    EXPECT_EQ(rigGone.result, "completed");
}

// A flow of two focus states whose first zoom is replaced by another one: the first state ends,
// the second starts its own zoom from there, and that zoom, not the replacing one, runs to its
// end and lets the flow finish.
TEST_F(CameraStatesTest, TwoFocusStatesInAFlowEndWhenTheFirstZoomIsReplaced) {
    auto& b = world.scene->CreateObject("B");
    b.localPosition = {0, 0, 20};
    std::string result = "running";
    auto machine = Core::SequenceSSM::CreateAndRun(
        [&](Core::SequenceSSM& m) { result = m.IsCompleted() ? "completed" : "failed"; },
        {Focus(obelisk, true, 0, true, false, 6, 1), Focus(&b, true, 0, true, false, 15, 100)});
    world.Frames(3);
    controller.SetZoomSpeedBased(12, 100);
    world.loop.RunFor(0.5);
    EXPECT_EQ(result, "completed");
    EXPECT_FLOAT_EQ(camera->orthographicSize, 15);
    world.loop.RunFor(0.5);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 15);
}

TEST_F(CameraStatesTest, TheVideoStateCompletesAtOnceAndStopsTheVideoWhenInterrupted) {
    auto& cameraObject = camera->GetSceneObject();
    auto& player = cameraObject.AddBehaviour<Platform::Engine::VideoPlayer>();
    auto& video = cameraObject.AddBehaviour<Project::CameraVideoController>();
    video.player = &player;
    controller.Initialize();
    Flow intro(
        std::make_shared<Project::CameraController::PlayVideoState>(Project::VideoType::Intro));
    EXPECT_EQ(intro.result, "completed");
    EXPECT_TRUE(player.PlayedClips().empty());

    // Completed on start: the player is stopped; the camera, which never showed a video, keeps
    // its own settings.
    camera->cullingMask = 0x13;
    std::string result;
    auto machine = Core::SequenceSSM::CreateAndRun(
        [&](Core::SequenceSSM& m) { result = m.IsCompleted() ? "completed" : "failed"; },
        {std::make_shared<Waiting>(),
         std::make_shared<Project::CameraController::PlayVideoState>(Project::VideoType::Intro)});
    machine->Interrupt(Core::InterruptionMode::Complete);
    EXPECT_EQ(result, "completed");
    EXPECT_TRUE(video.Completed().Value());
    EXPECT_EQ(camera->cullingMask, 0x13);
}

TEST_F(CameraStatesTest, AVideoTakesTheCameraWhileItPlaysAndGivesItBack) {
    auto& cameraObject = camera->GetSceneObject();
    auto& player = cameraObject.AddBehaviour<Platform::Engine::VideoPlayer>();
    player.targetCamera = camera;
    auto& video = cameraObject.AddBehaviour<Project::CameraVideoController>();
    video.player = &player;
    Platform::Engine::VideoClip clip;
    clip.name = "Intro";
    clip.length = 3;
    Core::VideoSource source;
    source.sourceType = Core::SourceType::Project;
    source.asset = &clip;

    camera->cullingMask = 0x13;
    const Platform::Engine::Color background = camera->backgroundColor;
    video.Prepare(source).Forget();
    world.Frames();
    EXPECT_TRUE(video.Prepared().Value());
    video.Play();
    const int videoLayer = Platform::Engine::LayerMask::NameToLayer("Video");
    EXPECT_EQ(cameraObject.layer, videoLayer);
    EXPECT_EQ(camera->cullingMask, 1 << videoLayer);
    EXPECT_EQ(camera->backgroundColor, (Platform::Engine::Color{0, 0, 0, 1}));
    world.loop.RunFor(1.1);
    EXPECT_FLOAT_EQ(player.targetCameraAlpha, 1);  // faded in
    world.loop.RunFor(1.5);
    EXPECT_LT(player.targetCameraAlpha, 1);  // fading out for the clip's last second
    world.loop.RunFor(0.5);
    EXPECT_TRUE(video.Completed().Value());
    EXPECT_FALSE(video.Prepared().Value());
    EXPECT_EQ(cameraObject.layer, 0);
    EXPECT_EQ(camera->cullingMask, 0x13);
    EXPECT_EQ(camera->backgroundColor, background);
    EXPECT_EQ(player.PlayedClips(), (std::vector<std::string>{"Intro"}));
    EXPECT_EQ(player.clip, nullptr);

    // Destroyed while it plays: its fades and checks die with it.
    video.Prepare(source).Forget();
    world.Frames();
    video.Play();
    world.Frames(10);
    SceneManager::Destroy(video);
    world.loop.RunFor(4);
    EXPECT_FALSE(player.IsPlaying());

    // Destroyed while its clip loads from the addressables: the end of the load touches neither
    // it nor its player, and the clip is given back.
    Platform::Engine::ContentFolder::Override(std::string(PARAVAULT_FIXTURES_DIR) + "/assets");
    Platform::Engine::Addressables::Reset();
    auto& loading = world.scene->CreateObject("Loading");
    auto& loadingPlayer = loading.AddBehaviour<Platform::Engine::VideoPlayer>();
    auto& loadingVideo = loading.AddBehaviour<Project::CameraVideoController>();
    loadingVideo.player = &loadingPlayer;
    Core::VideoSource intro;
    intro.sourceType = Core::SourceType::Addressable;
    intro.assetRef = Platform::Engine::AssetReference{"intro-video", ""};
    loadingVideo.Prepare(intro).Forget();
    ASSERT_FALSE(Platform::Engine::Addressables::IsLoaded("intro-video")) << "still loading";
    SceneManager::Destroy(loadingVideo);
    world.Frames(3);
    EXPECT_EQ(loadingPlayer.clip, nullptr);
    EXPECT_EQ(Core::AddressablesHelper::Find("intro-video"), nullptr) << "given back";

    // A clip-less prepare is an error that completes the video.
    auto& other = world.scene->CreateObject("Other");
    auto& otherPlayer = other.AddBehaviour<Platform::Engine::VideoPlayer>();
    auto& otherVideo = other.AddBehaviour<Project::CameraVideoController>();
    otherVideo.player = &otherPlayer;
    Testing::LogCapture log;
    otherVideo.Prepare(Core::VideoSource{}).Forget();
    world.Frames();
    EXPECT_TRUE(otherVideo.Completed().Value());
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(CameraStatesTest, ARenderToTextureCameraDrawsOnlyThroughItsOwnRender) {
    auto& object = world.scene->CreateObject("ChestCamera");
    auto& secondary = object.AddBehaviour<Platform::Engine::Camera>();
    Platform::Engine::RenderTexture texture;
    secondary.targetTexture = &texture;
    secondary.cullingMask = 0x30;
    auto& rtt = object.AddBehaviour<Project::CameraRenderToTexture>();
    EXPECT_EQ(rtt.Toggle(true), &texture);
    world.Frames(3);
    EXPECT_EQ(secondary.DrawCount(), 3);
    EXPECT_EQ(secondary.LastDrawnMask(), 0x30);
    EXPECT_EQ(secondary.cullingMask, 0x30);  // between frames it keeps its mask
    rtt.Toggle(false);
    world.Frames(3);
    EXPECT_EQ(secondary.DrawCount(), 3);
    // Switched off, the component unhooks and the camera's own pass draws again.
    rtt.Toggle(true);
    rtt.SetEnabled(false);
    world.Frames(2);
    EXPECT_EQ(secondary.DrawCount(), 5);
    EXPECT_EQ(secondary.cullingMask, 0x30);
}

TEST_F(CameraStatesTest, TheUiViewCameraFramesWorldPointsFromFiftyUnitsAway) {
    auto& object = world.scene->CreateObject("ViewCamera");
    object.localPosition = {0, 10, -10};
    object.localRotation = Platform::Rotation::Euler({45, 0, 0});
    auto& view = object.AddBehaviour<Project::UiActionViewCamera>();
    auto& secondary = object.AddBehaviour<Platform::Engine::Camera>();
    secondary.SetEnabled(false);
    world.Frames();  // started
    EXPECT_NEAR(Vector3::Distance(object.Position(), view.CalculateFocusedPoint(secondary)), 50,
                1e-3f);
    view.Activate({5, 0, 7}, 3);
    EXPECT_TRUE(secondary.Enabled());
    EXPECT_FLOAT_EQ(secondary.orthographicSize, 3);
    ExpectNear(view.CalculateFocusedPoint(secondary), {5, 0, 7});
    const Vector3 placed = view.SetCameraPosition({0, 80, 0});
    EXPECT_NEAR(Vector3::Distance(placed, view.CalculateFocusedPoint(secondary)), 50, 1e-3f);
    bool finished = false;
    view.FocusOnWorldPointAnimated({-2, 0, 1}, 0.5f, [&] { finished = true; });
    world.loop.RunFor(0.6);
    EXPECT_TRUE(finished);
    ExpectNear(view.CalculateFocusedPoint(secondary), {-2, 0, 1});
    // Looking along the ground it focuses nothing.
    object.localRotation = Platform::Rotation::Euler({0, 0, 0});
    ExpectNear(view.CalculateFocusedPoint(secondary), {0, 0, 0});
    view.Deactivate();
    EXPECT_FALSE(secondary.Enabled());
}

TEST_F(CameraStatesTest, TheStandAloneHandlerMovesWithinItsPointsAndZoomsBetweenItsSizes) {
    auto& object = world.scene->CreateObject("SoloCamera");
    auto& solo = object.AddBehaviour<Platform::Engine::Camera>();
    solo.orthographicSize = 9;
    auto& handler = object.AddBehaviour<Project::CameraInputHandler>();
    auto& lb = world.scene->CreateObject("BL");
    auto& tr = world.scene->CreateObject("TR");
    lb.localPosition = {-1, 0, -1};
    tr.localPosition = {1, 0, 1};
    handler.BottomLeftPoint = &lb;
    handler.TopRightPoint = &tr;
    world.Frames();  // started
    InputEvents::PostSwipeStart({500, 500});
    InputEvents::PostSwipe({530, 500});  // 30 pixels at 2 a pixel-second over 1/60 s: -1 in x
    world.Drain();
    EXPECT_EQ(handler.CurrentStatus(), Project::CameraInputHandler::Status::Moving);
    EXPECT_NEAR(object.Position().x, -1, 1e-3f);
    InputEvents::PostSwipe({900, 500});
    InputEvents::PostSwipeEnd({900, 500});
    world.Drain();
    EXPECT_NEAR(object.Position().x, -1, 1e-3f);  // held at the corner point
    world.loop.RunFor(0.6);
    EXPECT_EQ(handler.CurrentStatus(), Project::CameraInputHandler::Status::Idle);
    InputEvents::PostPinch({500, 500}, -600);  // together: 600 × 0.01 × 1/60 = 0.1 further out
    world.Drain();
    EXPECT_NEAR(solo.orthographicSize, 9 + 0.1f * 27, 1e-3f);
    world.Frames(6);  // no end came: it lets go by itself
    EXPECT_EQ(handler.CurrentStatus(), Project::CameraInputHandler::Status::Idle);
}

}  // namespace
