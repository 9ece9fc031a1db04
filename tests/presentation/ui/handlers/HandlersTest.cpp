/*
 * Drives show and hide handlers through UI elements in a test world whose time the tests move
 * forward by seconds or frames. A test builds a screen, adds handlers to its object and calls Show
 * or Hide with a mode; the element then runs the handlers that accept that mode. Many checks
 * concern time: a delayed switch or a running tween has to give way when the opposite call comes
 * or its object is destroyed. Camera and back-button services are global, so a fake registered
 * there has to be taken out before it goes out of scope.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/assets/AddressableWrappers.h"
#include "platform/app/Application.h"
#include "platform/assets/Addressables.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Graphics.h"
#include "presentation/ui/UiTestWorld.h"
#include "presentation/ui/elements/GenericUIElement.h"
#include "presentation/ui/handlers/AnchorAndGroupHandlers.h"
#include "presentation/ui/handlers/BackButtonHandlers.h"
#include "presentation/ui/handlers/CameraHandlers.h"
#include "presentation/ui/handlers/OverlapShowHideHandler.h"
#include "presentation/ui/handlers/ReleaseHideHandler.h"
#include "presentation/ui/handlers/SimpleHandlers.h"
#include "presentation/ui/handlers/TransitionHandlers.h"
#include "presentation/ui/services/UiServices.h"
#include "support/LogCapture.h"

namespace Core::UI::EventHandlers {
namespace {

using Platform::Engine::Ref;
using Platform::Engine::SceneManager;
using Platform::Engine::SceneObject;
using Platform::Ui::Canvas;
using Platform::Ui::CanvasGroup;
using Platform::Ui::GraphicRaycaster;
using Platform::Ui::RectTransform;

class HandlersTest : public ::testing::Test {
protected:
    // A full-screen element under the safe canvas parent, with a full-size image.
    GenericUIElement& MakeScreen(const char* name) {
        // The test world must contain this path, as the result is used unchecked.
        SceneObject* parent = world.GetScene().Find("UI/Expanded/Safe");
        SceneObject& object = parent->AddChild(name);
        Stretch(object.AddBehaviour<RectTransform>());
        auto& element = object.AddBehaviour<GenericUIElement>();
        // With this on, the element runs the handlers found on its own object. Tests add them
        // after this function returns, so they have to be in place before the first Show.
        element.useElementHandlers = true;
        // The image gives a raycast something to hit; the element itself has no graphic.
        SceneObject& image = object.AddChild("Image");
        Stretch(image.AddBehaviour<RectTransform>());
        image.AddBehaviour<Platform::Ui::Image>();
        return element;
    }
    static void Stretch(RectTransform& rect) {
        // Anchors on opposite corners with no size difference make the rectangle equal to its
        // parent's.
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
    }
    // Casts a ray at the centre of the screen. A hit counts when the graphic is a direct child of
    // the given screen, which fits the image MakeScreen adds; a graphic nested deeper would not be
    // recognised.
    static bool Hit(const SceneObject& screen) {
        std::vector<Platform::Ui::RaycastResult> hits;
        GraphicRaycaster::RaycastAll({540, 960}, hits);
        for (const auto& hit : hits)
            if (hit.sceneObject->Parent() == &screen) return true;
        return false;
    }

    Testing::UiTestWorld world;
};

TEST_F(HandlersTest, AScreenClosedWithinItsShowDelayStaysHiddenAndUntouchable) {
    GenericUIElement& screen = MakeScreen("Popup");
    SceneObject& object = screen.GetSceneObject();
    auto& canvas = object.AddBehaviour<Canvas>();
    auto& raycaster = object.AddBehaviour<GraphicRaycaster>();
    // Canvas and raycaster start switched off, as for a closed screen, so that finding them on
    // later proves the show handler did it.
    canvas.SetEnabled(false);
    raycaster.SetEnabled(false);
    auto& show = object.AddBehaviour<CanvasShowHandler>();
    show.canvas = &canvas;
    show.raycaster = &raycaster;
    show.delay = 0.5f;
    auto& hide = object.AddBehaviour<CanvasHideHandler>();
    hide.canvas = &canvas;
    hide.raycaster = &raycaster;
    hide.delay = 0.5f;

    screen.Show(TransitionMode::OpenOrClose);
    // At 0.2 s of the 0.5 s delay the switch-on is still pending, and the hide below has to cancel
    // it.
    world.Seconds(0.2);
    screen.Hide(TransitionMode::OpenOrClose);
    // One second passes the deadlines of both the show and the hide, so a timer left alive would
    // have fired by now.
    world.Seconds(1);
    EXPECT_FALSE(canvas.Enabled());
    EXPECT_FALSE(raycaster.Enabled());
    EXPECT_FALSE(Hit(object));

    screen.Show(TransitionMode::OpenOrClose);
    world.Seconds(0.6);
    EXPECT_TRUE(canvas.Enabled());
    EXPECT_TRUE(Hit(object));
    // Opened again within the delayed switch-off: it stays visible.
    screen.Hide(TransitionMode::OpenOrClose);
    EXPECT_FALSE(Hit(object));  // the raycaster goes at once
    world.Seconds(0.2);
    screen.Show(TransitionMode::OpenOrClose);
    // The canvas was due to go off 0.5 s after the hide, which is 0.3 s into this wait. It stays
    // on only if the second show dropped that timer.
    world.Seconds(1);
    EXPECT_TRUE(canvas.Enabled());
    EXPECT_TRUE(Hit(object));
}

TEST_F(HandlersTest, DelayedObjectSwitchesAreCancelledByTheOppositeTransition) {
    // Shown, then closed within the delay: the object stays off.
    GenericUIElement& shown = MakeScreen("Shown");
    shown.GetSceneObject().AddBehaviour<SceneObjectShowHandler>().delay = 0.5f;
    shown.Show(TransitionMode::OpenOrClose);
    // The show switches the object off at once and on again when the delay ends, so the pending
    // timer has to keep running while its object is inactive.
    EXPECT_FALSE(shown.GetSceneObject().ActiveSelf());
    world.Seconds(0.2);
    shown.Hide(TransitionMode::OpenOrClose);
    // The show's deadline was 0.3 s away when the hide came; waiting well past it proves that it
    // was cancelled.
    world.Seconds(1);
    EXPECT_FALSE(shown.GetSceneObject().ActiveSelf());
    shown.Show(TransitionMode::OpenOrClose);
    world.Seconds(0.6);
    EXPECT_TRUE(shown.GetSceneObject().ActiveSelf());

    // Closed, then opened within the delay: the object stays on.
    GenericUIElement& closed = MakeScreen("Closed");
    SceneObject& glow = closed.GetSceneObject().AddChild("Glow");
    glow.AddBehaviour<SceneObjectHideHandler>().delay = 0.5f;
    // The handler sits on a child, so the element runs it through a second element there.
    auto& glowElement = glow.AddBehaviour<GenericUIElement>();
    // A handler is run by the element on its own object, so the child needs its own element with
    // this switch on.
    glowElement.useElementHandlers = true;
    glowElement.Show(TransitionMode::OpenOrClose);
    glowElement.Hide(TransitionMode::OpenOrClose);
    world.Seconds(0.2);
    EXPECT_TRUE(glow.ActiveSelf());
    glowElement.Show(TransitionMode::OpenOrClose);
    // The first hide would have switched the object off 0.3 s into this wait.
    world.Seconds(1);
    EXPECT_TRUE(glow.ActiveSelf());
    glowElement.Hide(TransitionMode::OpenOrClose);
    // This time nothing interrupts the hide, so its 0.5 s delay runs out and the object goes off.
    world.Seconds(0.6);
    EXPECT_FALSE(glow.ActiveSelf());
}

// Puts three things in flight on one object, a delayed canvas switch, a running fade and a delayed
// object toggle, and then destroys the object under them.
TEST_F(HandlersTest, AScreenDestroyedWhileItsTimerAndTweenArePendingLeavesNothingRunning) {
    GenericUIElement& screen = MakeScreen("Doomed");
    SceneObject& object = screen.GetSceneObject();
    auto& canvas = object.AddBehaviour<Canvas>();
    canvas.SetEnabled(false);
    auto& show = object.AddBehaviour<CanvasShowHandler>();
    show.canvas = &canvas;
    show.delay = 0.5f;
    auto& fade = object.AddBehaviour<AlphaShowHideHandler>();
    AlphaShowTransition t;
    // Looked up by name among the children; MakeScreen has created it.
    t.picture = object.Find("Image")->GetBehaviour<Platform::Ui::Image>();
    t.info.duration = 1;
    fade.showTransitions.push_back(t);
    auto& toggles = object.AddBehaviour<SceneObjectsShowHideHandlerV2>();
    toggles.targets = {object.Find("Image")};
    SceneObjectsToggleTransition later;
    later.enable = true;
    later.delay = 0.5f;
    toggles.showTransitions.push_back(std::move(later));
    screen.Show(TransitionMode::OpenOrClose);
    world.Seconds(0.1);
    // The one-second fade is the single tween playing; the two delayed switches, with 0.4 s still
    // to go, do not count as tweens.
    EXPECT_EQ(Platform::Tweening::Tweens::TotalPlaying(), 1);
    SceneManager::Destroy(object);
    world.Seconds(1);  // the timers would fire and the tween would write here
    EXPECT_EQ(Platform::Tweening::Tweens::TotalActive(), 0);
}

TEST_F(HandlersTest, TransitionSetsPlayTheLastAcceptingTransitionAndLeaveTheRestPaused) {
    GenericUIElement& screen = MakeScreen("Panel");
    SceneObject& object = screen.GetSceneObject();
    auto& group = object.AddBehaviour<CanvasGroup>();
    auto& handler = object.AddBehaviour<CanvasGroupShowHideHandlerV2>();
    // The two show transitions accept different modes, so the mode passed to Show decides between
    // the one-second fade and the instant one.
    CanvasGroupShowTransition slow, instant;
    slow.canvasGroup = instant.canvasGroup = &group;
    slow.info.duration = 1;
    slow.info.mode = TransitionMode::OpenOrClose;
    instant.info.duration = 0;
    instant.info.mode = TransitionMode::Force;
    // The list takes copies, so the transitions have to be complete before this line.
    handler.showTransitions = {slow, instant};
    CanvasGroupHideTransition out;
    out.canvasGroup = &group;
    out.info.duration = 0.5f;
    out.info.mode = TransitionMode::OpenOrClose;
    handler.hideTransitions = {out};

    screen.Show(TransitionMode::OpenOrClose);
    world.Seconds(0.5);
    // The bounds are wide because the fade uses its default ease, which need not be at 0.5 halfway
    // through.
    EXPECT_GT(group.alpha, 0.4f);
    EXPECT_LT(group.alpha, 1);
    // The group takes input from the start of the fade, not from its end.
    EXPECT_TRUE(group.interactable);
    screen.Hide(TransitionMode::OpenOrClose);  // the show is paused, the fade out starts from 1
    // Input is refused as soon as the hide begins, while the group is still visible.
    EXPECT_FALSE(group.interactable);
    EXPECT_FALSE(group.blocksRaycasts);
    world.Seconds(0.6);
    EXPECT_EQ(group.alpha, 0);
    // Calls the handler directly, since the element is already hidden. Alpha is 0 here, so there
    // is nothing to fade.
    handler.OnHide(screen, TransitionMode::OpenOrClose);  // a transparent group starts no fade
    EXPECT_EQ(group.alpha, 0);
    // The interrupted show must not have resumed after the fade out either.
    EXPECT_EQ(Platform::Tweening::Tweens::TotalPlaying(), 0);
    screen.Show(TransitionMode::Force);  // no delay, no duration: at once
    EXPECT_EQ(group.alpha, 1);
    // A mode no hide transition takes: the set is not called, the group stays as it is.
    EXPECT_FALSE(handler.CanHandleHide(TransitionMode::Next));
    // The one hide transition accepts OpenOrClose alone. 0.3 s is more than half of its duration,
    // so a fade started by mistake would show in the alpha.
    screen.Hide(TransitionMode::Next);
    world.Seconds(0.3);
    EXPECT_EQ(group.alpha, 1);
}

TEST_F(HandlersTest, AlphaFadesRunInUnscaledTimeAndKeepTheGraphicsColour) {
    GenericUIElement& screen = MakeScreen("Fade");
    auto* image = screen.GetSceneObject().Find("Image")->GetBehaviour<Platform::Ui::Image>();
    // The starting alpha of 0.3 is neither the start nor the end of the fade, which runs from 0 to
    // 1; red stays as it is.
    image->color = {1, 0, 0, 0.3f};
    auto& handler = screen.GetSceneObject().AddBehaviour<AlphaShowHideHandler>();
    AlphaShowTransition in;
    in.picture = image;
    in.info.duration = 0.5f;
    handler.showTransitions = {in};
    // With time stopped, a tween on scaled time would stay at 0 for good.
    Platform::Engine::Time::SetTimeScale(0);
    screen.Show(TransitionMode::OpenOrClose);
    // The start value is written within the Show call, so the image does not flash at its old
    // alpha for a frame.
    EXPECT_EQ(image->color.a, 0);
    world.Seconds(0.6);
    EXPECT_EQ(image->color, (Platform::Engine::Color{1, 0, 0, 1}));
    // The time scale is global and would otherwise stay at zero for the tests that follow.
    Platform::Engine::Time::SetTimeScale(1);
}

TEST_F(HandlersTest, AnchorSlidesCompleteTheOtherDirectionBeforeTheyStart) {
    GenericUIElement& screen = MakeScreen("Drawer");
    auto* rect = screen.GetSceneObject().GetBehaviour<RectTransform>();
    auto& handler = screen.GetSceneObject().AddBehaviour<AnchorsTransitionShowHideHandler>();
    handler.rectTransform = rect;
    // Each pair holds the minimum and maximum anchors. The show slides from one screen below to
    // full screen, and the hide goes from full screen to one screen to the right, so the two
    // directions use different off-screen places.
    handler.hideAnchors = {{0, -1}, {1, 0}};
    handler.showAnchors = {{0, 0}, {1, 1}};
    handler.showToHide = {{1, 0}, {2, 1}};
    handler.showTransition.enable = handler.hideTransition.enable = true;
    handler.showTransition.duration = handler.hideTransition.duration = 1;
    // Linear easing makes the halfway point predictable: from -1 to 0 over one second, y is -0.5
    // after half of it. The tolerance allows for the size of a frame step.
    handler.showTransition.ease = handler.hideTransition.ease = Platform::Tweening::Ease::Linear;
    screen.Show(TransitionMode::OpenOrClose);
    EXPECT_EQ(rect->anchorMin, (Platform::Vector2{0, -1}));
    world.Seconds(0.5);
    EXPECT_NEAR(rect->anchorMin.y, -0.5f, 0.05f);
    screen.Hide(TransitionMode::OpenOrClose);
    // If the show were merely stopped, the slide out would start from a half-open drawer.
    EXPECT_EQ(rect->anchorMax, (Platform::Vector2{1, 1}));  // the show completed at once
    world.Seconds(1.1);
    EXPECT_EQ(rect->anchorMin, (Platform::Vector2{1, 0}));
    handler.showTransition.enable = false;
    // A handler whose show transition is off declines the call.
    EXPECT_FALSE(handler.CanHandleShow(TransitionMode::OpenOrClose));
}

// Stands in for the world camera and records the switching and zoom calls as text, so that a test
// can compare their order, number and arguments at once.
class FakeCamera : public IWorldCamera {
public:
    bool enabled = true;
    // The two values differ on purpose for the zoom test: the number in a recorded call tells
    // which of them it came from.
    float targetZoom = 10, size = 12;
    std::vector<std::string> calls;
    bool IsCameraEnabled() const override { return enabled; }
    void TurnOff() override {
        enabled = false;
        calls.push_back("off");
    }
    void TurnOn() override {
        enabled = true;
        calls.push_back("on");
    }
    float TargetZoom() const override { return targetZoom; }
    float OrthographicSize() const override { return size; }
    void SetZoomSpeedBased(float zoom, float speed) override {
        // Zoom and speed are cut to whole numbers in the text, so tests should use whole values.
        calls.push_back("zoom " + std::to_string(static_cast<int>(zoom)) + " at " +
                        std::to_string(static_cast<int>(speed)));
        // Later reads of the target see the new zoom. A handler that wants to go back must
        // therefore have kept the old value before it zoomed.
        targetZoom = zoom;
    }
};

TEST_F(HandlersTest, FullScreenElementsSwitchTheCameraOffLateAndOnlyBackOnWhenItWasOn) {
    FakeCamera camera;
    // The service keeps a pointer to this local object, so it is cleared at the end of the test.
    UiServices::SetCamera(&camera);
    GenericUIElement& screen = MakeScreen("Full");
    screen.GetSceneObject().AddBehaviour<CameraToggleShowHideHandler>();
    screen.Show(TransitionMode::OpenOrClose);
    world.Seconds(0.2);
    // The switch-off is still pending after 0.2 s. The hide cancels it and turns the camera on
    // even though it never went off, which explains the single "on" below.
    screen.Hide(TransitionMode::OpenOrClose);
    world.Seconds(1);
    EXPECT_EQ(camera.calls, (std::vector<std::string>{"on"}));  // never switched off
    camera.calls.clear();
    screen.Show(TransitionMode::OpenOrClose);
    // Half a second is longer than the handler's default delay, so the camera is off by now.
    world.Seconds(0.5);
    EXPECT_FALSE(camera.enabled);
    screen.Hide(TransitionMode::OpenOrClose);
    EXPECT_TRUE(camera.enabled);
    camera.enabled = false;  // off when the next show comes: stays off
    camera.calls.clear();
    screen.Show(TransitionMode::OpenOrClose);
    screen.Hide(TransitionMode::OpenOrClose);
    // The handler goes by the camera's state when the show began: it was off, so the hide has
    // nothing to restore and neither call is made.
    EXPECT_TRUE(camera.calls.empty());

    GenericUIElement& zoomed = MakeScreen("Zoomed");
    auto& zoom = zoomed.GetSceneObject().AddBehaviour<ZoomShowHideHandler>();
    zoom.targetZoom = 4;
    zoom.showZoomSpeed = 2;
    zoom.hideZoomSpeed = 3;
    zoomed.GetSceneObject().AddBehaviour<RestoreZoomHideHandler>().zoomSpeed = 5;
    zoomed.Show(TransitionMode::OpenOrClose);
    zoomed.Hide(TransitionMode::OpenOrClose);
    // The show zooms to 4. On hide the first handler returns to 10, the target kept from before
    // the show, and the second goes to 12, the camera's orthographic size.
    EXPECT_EQ(camera.calls,
              (std::vector<std::string>{"zoom 4 at 2", "zoom 10 at 3", "zoom 12 at 5"}));
    // The camera is destroyed when this function ends, and the service must not keep pointing at
    // it.
    UiServices::SetCamera(nullptr);
}

// Takes the place of the confirmation screen. Show does not ask anything: it keeps the action for
// the test to run later and notes how many back-button handlers are registered at that moment.
class FakeConfirmation : public IConfirmationScreenInfo {
public:
    std::function<void()> action;
    std::vector<std::size_t> registeredAtShow;
    void Show(std::function<void()> a) override {
        registeredAtShow.push_back(UiServices::DefaultBackButtons().Handlers().size());
        action = std::move(a);
    }
};

TEST_F(HandlersTest, TheQuitHandlerStaysRegisteredAndAsksBeforeQuitting) {
    GenericUIElement& view = MakeScreen("View");
    auto& quit = view.GetSceneObject().AddBehaviour<QuitOnBackButton>();
    // The test shares ownership with the handler, so it can still read what was recorded.
    auto confirmation = std::make_shared<FakeConfirmation>();
    quit.quitConfirmation = confirmation;
    view.Show(TransitionMode::OpenOrClose);
    int quits = 0;
    auto sub = Platform::Application::Quitting().Subscribe([&] { ++quits; });
    UiServices::BackButtons().InvokeBackButton();
    // One registered handler means the quit handler did not leave the stack before asking. The
    // check has to stop the test on failure, because the action would then be empty and calling it
    // would throw.
    ASSERT_EQ(confirmation->registeredAtShow, (std::vector<std::size_t>{1}));
    EXPECT_EQ(quits, 0);
    // Running the stored action is the user's consent; until then no quit has been raised.
    confirmation->action();
    EXPECT_EQ(quits, 1);
    // Destroyed while registered: the stack lets go of it.
    SceneManager::Destroy(view.GetSceneObject());
    EXPECT_TRUE(UiServices::DefaultBackButtons().Handlers().empty());
    // A back press on the empty stack must do nothing and must not reach the destroyed handler.
    UiServices::BackButtons().InvokeBackButton();
}

TEST_F(HandlersTest, SimpleHandlersSwitchObjectsBehavioursAndColours) {
    GenericUIElement& screen = MakeScreen("Simple");
    SceneObject& object = screen.GetSceneObject();
    SceneObject& a = object.AddChild("A");
    SceneObject& sparks = object.AddChild("Sparks");
    auto& objects = object.AddBehaviour<SceneObjectsShowHideHandler>();
    objects.sceneObjects = {&a};
    auto& particles = object.AddBehaviour<UiParticlesShowHideHandler>();
    sparks.AddBehaviour<Platform::Ui::UIParticle>();
    // Collects the particles that exist at this moment, so the child needs its component first.
    particles.FindUiParticles();
    auto* image = object.Find("Image")->GetBehaviour<Platform::Ui::Image>();
    auto& enabler = object.AddBehaviour<BehavioursEnablerShowHandler>();
    enabler.components = {image};
    auto& disabler = object.AddBehaviour<BehavioursDisablerHideHandler>();
    disabler.components = {image};
    auto& gradient = object.AddBehaviour<Platform::Ui::UIGradient>();
    auto& tint = object.AddBehaviour<UiGradientShowHandler>();
    tint.gradient = &gradient;
    tint.color1 = {1, 0, 0, 1};
    // Switched off beforehand, so that the check after the show proves the enabler ran.
    image->SetEnabled(false);
    screen.Show(TransitionMode::OpenOrClose);
    EXPECT_TRUE(a.ActiveSelf() && sparks.ActiveSelf() && image->Enabled());
    EXPECT_EQ(gradient.color1, (Platform::Engine::Color{1, 0, 0, 1}));
    screen.Hide(TransitionMode::OpenOrClose);
    // The disabler undoes the enabler's work on the same image, and all of these switches act
    // without a delay.
    EXPECT_FALSE(a.ActiveSelf() || sparks.ActiveSelf() || image->Enabled());

    SceneObject& dying = object.AddChild("Dying");
    auto& dyingElement = dying.AddBehaviour<GenericUIElement>();
    dyingElement.useElementHandlers = true;
    dying.AddBehaviour<DestroyHideHandler>().delay = 0.5f;
    // The reference turns false once its object is destroyed, so it can still be asked when the
    // plain reference to the object is no longer valid.
    Ref<SceneObject> dyingRef(&dying);
    dyingElement.Hide(TransitionMode::OpenOrClose);
    // 0.3 s is short of the 0.5 s delay, and the second wait brings the total to 0.6 s.
    world.Seconds(0.3);
    EXPECT_TRUE(dyingRef);
    world.Seconds(0.3);
    EXPECT_FALSE(dyingRef);
}

TEST_F(HandlersTest, OverlapTargetsShowWhileTheirTriggerOverlapsTheFrame) {
    GenericUIElement& screen = MakeScreen("Scroll");
    SceneObject& object = screen.GetSceneObject();
    SceneObject& frameObject = object.AddChild("Frame");
    auto& frame = frameObject.AddBehaviour<RectTransform>();
    frame.sizeDelta = {100, 100};  // centred at (540, 960)
    SceneObject& itemObject = object.AddChild("Item");
    auto& item = itemObject.AddBehaviour<RectTransform>();
    item.sizeDelta = {50, 50};
    SceneObject& glow = itemObject.AddChild("Glow");
    auto& target = itemObject.AddBehaviour<OverlapTarget>();
    // No trigger is assigned by hand. After Reset the item's own rectangle acts as one, as the
    // moves further down show.
    target.Reset();
    target.targets = {&glow};
    auto& handler = object.AddBehaviour<OverlapShowHideHandler>();
    handler.frame = &frame;
    // Gathers the overlap targets below the handler's object, so the item must already carry its
    // component.
    handler.FillTargetsFromChildren();
    ASSERT_EQ(handler.targets.size(), 1u);
    // Starts switched off, so that the first check proves the overlap turned it on.
    glow.SetActive(false);
    screen.Show(TransitionMode::OpenOrClose);
    // The overlap is checked frame by frame, so a change needs time to take effect.
    world.Frames(2);
    EXPECT_TRUE(glow.ActiveSelf());
    // Half the frame's width plus half the item's is 50 + 25 = 75, so at this distance the edges
    // just meet.
    item.anchoredPosition = {75, 0};  // edges touch: no overlap
    world.Frames(2);
    EXPECT_FALSE(glow.ActiveSelf());
    // One unit closer leaves a strip one unit wide, which is enough to count.
    item.anchoredPosition = {74, 0};
    world.Frames(2);
    EXPECT_TRUE(glow.ActiveSelf());
    screen.Hide(TransitionMode::OpenOrClose);
    // The item still overlaps the frame here; the hide switches the target off itself, without
    // waiting for a frame.
    EXPECT_FALSE(glow.ActiveSelf());
    screen.Show(TransitionMode::OpenOrClose);
    SceneManager::Destroy(object);  // destroyed while checking every frame
    // The check started by the show must end with its object instead of running on in these
    // frames.
    world.Frames(3);
}

TEST_F(HandlersTest, OlderFadesScalesAndTheOnScreenBackButton) {
    GenericUIElement& screen = MakeScreen("Old");
    SceneObject& object = screen.GetSceneObject();
    auto& group = object.AddBehaviour<CanvasGroup>();
    auto& fade = object.AddBehaviour<CanvasGroupShowHideHandler>();
    fade.canvasGroup = &group;
    // The hide transition below gets a duration but is never enabled, so this handler fades in and
    // leaves hides alone.
    fade.showTransition.enable = true;
    fade.showTransition.duration = 0.4f;
    fade.hideTransition.duration = 0.4f;  // switched off
    auto& scale = object.AddBehaviour<ScaleShowHideHandler>();
    ScaleTransition grow;
    grow.transform = &object;
    grow.from = 0.5f;
    grow.to = 1.5f;
    grow.info.duration = 0.4f;
    grow.info.ease = Platform::Tweening::Ease::Linear;
    scale.show = {grow};
    object.AddBehaviour<HideOnBackButton>();
    auto& buttonObject = object.AddChild("Back");
    auto& button = buttonObject.AddBehaviour<Platform::Ui::Button>();
    buttonObject.AddBehaviour<BackButton>().button = &button;
    world.Frames();  // the back button hooks itself up when it starts

    screen.Show(TransitionMode::OpenOrClose);
    EXPECT_EQ(group.alpha, 0);
    // The start value is in place as soon as Show returns. It covers x and y and leaves z at 1,
    // while the finished tween has 1.5 on all three axes.
    EXPECT_EQ(object.localScale, (Platform::Vector3{0.5f, 0.5f, 1}));
    // Longer than the 0.4 s of both the fade and the scaling, so both have finished.
    world.Seconds(0.5);
    EXPECT_EQ(group.alpha, 1);
    EXPECT_EQ(object.localScale, (Platform::Vector3{1.5f, 1.5f, 1.5f}));
    EXPECT_FALSE(fade.CanHandleHide(TransitionMode::OpenOrClose));
    button.Click();  // as the key: the newest handler closes the screen
    EXPECT_FALSE(screen.IsShowing());
    EXPECT_EQ(group.alpha, 1);  // no fade out: that transition is off
}

TEST_F(HandlersTest, AScreensSpriteHandlerLoadsOnShowAndReleasesOnHide) {
    GenericUIElement& screen = MakeScreen("Shop");
    SceneObject& iconObject = screen.GetSceneObject().AddChild("Icon");
    auto& image = iconObject.AddBehaviour<Platform::Ui::Image>();
    auto& wrapper = iconObject.AddBehaviour<Core::SpriteWrapper>();
    wrapper.image = &image;
    wrapper.asset = Platform::Engine::AssetReference("icon");
    // The handler sits on the screen while the wrapper is on a child, so it has to look through
    // the objects below its own.
    screen.GetSceneObject().AddBehaviour<Core::AddressableSpritesHandler>();
    screen.Show(TransitionMode::OpenOrClose);
    // Loading is not finished when Show returns; the sprite arrives within these frames.
    world.Frames(2);
    // Stops the test on failure, since the next line reads through the pointer.
    ASSERT_NE(image.sprite, nullptr);
    EXPECT_EQ(image.sprite->width, 8);
    screen.Hide(TransitionMode::OpenOrClose);
    // The wrapper held the last use of the asset, so the hide unloads it and does not merely clear
    // the image.
    EXPECT_FALSE(Platform::Engine::Addressables::IsLoaded("icon"));
}

// Compares three ways of accepting a mode. The mask and the transition take a mode that shares a
// flag with their own, so OpenOrClose with Next suits both. The release handler wants OpenOrClose
// alone and refuses that combination.
TEST_F(HandlersTest, ModeRulesOfTheHandlerFamilies) {
    GenericUIElement& screen = MakeScreen("Rules");
    auto& masked = screen.GetSceneObject().AddBehaviour<SimpleShowHandler>();
    masked.mode = TransitionMode::OpenOrClose | TransitionMode::Store;
    Transition switched;
    // The transition listens for Next and the mask does not, so the combined mode tests a
    // different shared flag in each.
    switched.mode = TransitionMode::Next;
    struct Case {
        TransitionMode mode;
        bool mask, transition, transitionOn, release;
    } cases[] = {
        {TransitionMode::OpenOrClose, true, false, false, true},
        {TransitionMode::Store, true, false, false, false},
        {TransitionMode::Next, false, false, true, false},
        {TransitionMode::OpenOrClose | TransitionMode::Next, true, false, true, false},
        {TransitionMode::Force, false, false, false, false},
    };
    // Needs no scene object, because the answer depends on the mode alone.
    ReleaseHideHandler release;
    for (const auto& c : cases) {
        EXPECT_EQ(masked.CanHandleShow(c.mode), c.mask) << ToString(c.mode);
        // The same transition is asked twice per case: switched off it refuses every mode, even
        // its own, and switched on it goes by the flags.
        switched.enable = false;
        EXPECT_EQ(switched.CanHandle(c.mode), c.transition) << ToString(c.mode);
        switched.enable = true;
        EXPECT_EQ(switched.CanHandle(c.mode), c.transitionOn) << ToString(c.mode);
        EXPECT_EQ(release.CanHandleHide(c.mode), c.release) << ToString(c.mode);
    }
}

}  // namespace
}  // namespace Core::UI::EventHandlers
