/*
 * Runs a TweenConstructor on a headless engine loop and checks the sequences it makes from its
 * list of steps. A test fills the steps with the fixture's builders, asks for TotalDuration or for
 * a tween, lets time pass with Seconds, and then reads alphas, scales and the shared calls log.
 * GetTween hands out one kept tween, while GetBrandNewTween builds a sequence from the steps as
 * they stand. The tests that play a tween themselves call Restart on it before time passes.
 */
#include "presentation/ui/tweens/TweenConstructor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/HeadlessLoop.h"
#include "platform/runtime/EngineUpdates.h"
#include "platform/scene/Scene.h"
#include "presentation/ui/elements/GenericUIElement.h"

namespace Core::UI {
namespace {

namespace Tw = Platform::Tweening;
using Platform::Engine::SceneManager;
using Platform::Engine::SceneObject;
using Platform::Ui::CanvasGroup;

class TweenConstructorTest : public ::testing::Test {
protected:
    // This body runs before the members are destroyed, so the loop and the engine registration
    // still exist while the scene and the tweens go. Tweens are global state: without KillAll one
    // test's tweens could run on into the next and upset its TotalActive count.
    ~TweenConstructorTest() override {
        SceneManager::Reset();
        Tw::Tweens::KillAll();
    }

    static SequenceStep Interval(float seconds, TweenMode mode = TweenMode::Append) {
        SequenceStep s;
        s.stepType = StepType::Interval;
        s.interval = seconds;
        s.mode = mode;
        return s;
    }
    // The listener keeps the bare name pointer and the fixture's this, so pass a string literal
    // and play the tween only while the fixture lives. Each run of the step adds one entry to
    // calls, which shows both order and repeats.
    SequenceStep Callback(const char* name, TweenMode mode = TweenMode::Append) {
        SequenceStep s;
        s.stepType = StepType::Callback;
        s.mode = mode;
        s.callback.listeners.push_back([this, name] { calls.push_back(name); });
        return s;
    }
    // The linear ease lets a test work out alpha by proportion: from 1 to 0 in 1 s gives 0.5 after
    // 0.5 s. The group may be null, which is how the test of missing targets makes its orphan
    // step.
    static SequenceStep Fade(CanvasGroup* group, float to, float duration, TweenMode mode,
                             float delay = 0) {
        SequenceStep s;
        s.stepType = StepType::Tween;
        s.mode = mode;
        s.tweenInfo.type = TweenType::CanvasGroup;
        s.tweenInfo.canvasGroup = group;
        s.tweenInfo.floatValue = to;
        s.tweenInfo.duration = duration;
        s.tweenInfo.delay = delay;
        s.tweenInfo.ease = Tw::Ease::Linear;
        return s;
    }
    static SequenceStep Component(TweenComponent* component, TweenMode mode) {
        SequenceStep s;
        s.stepType = StepType::Component;
        s.mode = mode;
        s.tweenComponent = component;
        return s;
    }
    // The new object is a child of holder, so destroying holder takes the group with it. Names may
    // repeat, as in the loop that asks for "G" once per case.
    CanvasGroup& Group(const char* name) {
        return holder.AddChild(name).AddBehaviour<CanvasGroup>();
    }
    // Steps of 0.01 s mean that a value read in mid-fade can be about a frame off, hence the 0.02
    // tolerances on alphas.
    void Seconds(double seconds) { loop.RunFor(seconds, 0.01); }

    // The order of these members matters, as they are initialised from top to bottom: the scene
    // gives the holder, the holder the behaviour, and the behaviour the constructor. The
    // references own nothing; the scene's objects do not outlive SceneManager::Reset.
    Platform::Engine::HeadlessLoop loop;
    Platform::Engine::FrameRegistration engine = Platform::Engine::AttachEngineUpdates();
    Platform::Engine::Scene& scene = SceneManager::CreateScene("Tweens");
    SceneObject& holder = scene.CreateObject("Holder");
    TweenConstructorBehaviour& behaviour = holder.AddBehaviour<TweenConstructorBehaviour>();
    TweenConstructor& constructor = behaviour.tweenConstructor;
    std::vector<std::string> calls;
};

TEST_F(TweenConstructorTest, TheGroupsOfTheStepsMakeOneTimelineOfOnePointEightSeconds) {
    CanvasGroup& a = Group("A");
    SceneObject& b = holder.AddChild("B");
    CanvasGroup& c = Group("C");
    auto& component = holder.AddChild("Fader").AddBehaviour<CanvasGroupTweenComponent>();
    component.canvasGroup = &c;
    component.targetAlpha = 0.3f;  // between 0.1 and 0.5: no interactivity change
    component.duration = 0.4f;
    component.delay = 0.1f;
    component.ease = Tw::Ease::Linear;
    SequenceStep scale;
    scale.stepType = StepType::Tween;
    scale.mode = TweenMode::Join;
    scale.tweenInfo.type = TweenType::Scale;
    scale.tweenInfo.transform = &b;
    scale.tweenInfo.floatValue = 2;
    scale.tweenInfo.duration = 0.5f;
    // The first two steps share a group as long as its longest member, max(1, 0.5) = 1 s. The
    // interval brings the time to 1.3 s, the callback adds nothing, and the component adds 0.1 s
    // of delay and 0.4 s of fade, which makes 1.8 s.
    constructor.steps = {Fade(&a, 0, 1, TweenMode::Append), scale, Interval(0.3f),
                         Callback("callback"), Component(&component, TweenMode::Join)};
    EXPECT_FLOAT_EQ(constructor.TotalDuration(), 1.8f);
    Tw::Tween kept = behaviour.GetTween(0);
    EXPECT_FLOAT_EQ(kept.Duration(), 1.8f);
    EXPECT_EQ(behaviour.GetTween(0), kept);  // built once
    EXPECT_FALSE(kept.IsPlaying());          // and paused
    // Set by hand so that the last check means something: a fade to 0.3 must leave the flag as it
    // found it.
    c.interactable = false;

    kept.Restart();
    Seconds(0.5);
    EXPECT_NEAR(a.alpha, 0.5f, 0.02f);
    // The scale lasts 0.5 s and starts together with the first fade, so it has just arrived while
    // the fade is at its middle.
    EXPECT_FLOAT_EQ(b.localScale.x, 2);
    Seconds(0.85);  // 1.35 s: the callback ran at 1.3, the component waits out its delay
    EXPECT_EQ(calls, (std::vector<std::string>{"callback"}));
    EXPECT_FLOAT_EQ(c.alpha, 1);
    Seconds(0.25);  // 1.6 s: halfway through the component
    // The component's fade starts at 1.3 + 0.1 = 1.4 s, so at 1.6 s half of its 0.4 s is over: 1 -
    // 0.5 * 0.7 = 0.65.
    EXPECT_NEAR(c.alpha, 0.65f, 0.02f);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(c.alpha, 0.3f);
    EXPECT_TRUE(kept.IsComplete());
    EXPECT_FALSE(c.interactable);
}

TEST_F(TweenConstructorTest, TotalDurationsByTheTable) {
    CanvasGroup& g = Group("G");
    const float inf = std::numeric_limits<float>::infinity();
    // Each row gives the steps, the loop flag, the cycle count and the expected seconds. The cycle
    // count matters only with the loop flag set: -1 then means without end, 0 still plays one
    // pass, and 3 multiplies the length by three.
    struct Case {
        const char* name;
        std::vector<SequenceStep> steps;
        bool loop;
        int cycles;
        float expected;
    } cases[] = {
        {"nothing", {}, false, -1, 0},
        {"join on an interval and a callback counts as appended",
         {Interval(0.3f, TweenMode::Join), Callback("c", TweenMode::Join),
          Interval(0.2f, TweenMode::Join)},
         false,
         -1,
         0.5f},
        {"an interval after a tween",
         {Fade(&g, 0, 1, TweenMode::Append), Interval(0.5f, TweenMode::Join)},
         false,
         -1,
         1.5f},
        {"the longest of a group",
         {Fade(&g, 0, 0.2f, TweenMode::Append), Fade(&g, 0, 0.7f, TweenMode::Join)},
         false,
         -1,
         0.7f},
        {"a positive delay counts", {Fade(&g, 0, 1, TweenMode::Append, 0.25f)}, false, -1, 1.25f},
        {"a negative delay does not", {Fade(&g, 0, 1, TweenMode::Append, -0.5f)}, false, -1, 1},
        {"endless loops", {Interval(1)}, true, -1, inf},
        {"zero cycles is one pass", {Interval(1)}, true, 0, 1},
        {"three cycles", {Interval(1)}, true, 3, 3},
        {"no loop ignores the cycles", {Interval(1)}, false, 3, 1},
    };
    for (const auto& c : cases) {
        constructor.steps = c.steps;
        constructor.loop = c.loop;
        constructor.loopCycles = c.cycles;
        EXPECT_FLOAT_EQ(constructor.TotalDuration(), c.expected) << c.name;
        // Only the rows without a loop compare the estimate with the length of a sequence that was
        // really built. Here the two must agree, so a change to how steps are timed has to be made
        // in both.
        if (std::isfinite(c.expected) && !c.loop) {
            EXPECT_NEAR(constructor.GetBrandNewTween(0).Duration(), c.expected, 1e-5f) << c.name;
        }
    }
}

TEST_F(TweenConstructorTest, TypesOutsideTheListsAreRefused) {
    SequenceStep bad = Interval(1);
    // A cast can put a value into the enum that names no step type. Both the estimate and the
    // build must throw on it instead of skipping the step.
    bad.stepType = static_cast<StepType>(7);
    constructor.steps = {bad};
    EXPECT_THROW(constructor.TotalDuration(), std::out_of_range);
    EXPECT_THROW(constructor.GetBrandNewTween(0), std::out_of_range);
    SequenceStep badTween = Fade(&Group("G"), 0, 1, TweenMode::Append);
    badTween.tweenInfo.type = static_cast<TweenType>(2);
    constructor.steps = {badTween};
    EXPECT_THROW(constructor.GetBrandNewTween(0), std::out_of_range);
    // The question about join mode answers false for an unknown type, where the calls above throw.
    EXPECT_FALSE(TweenConstructorExtensions::IsJoinModeAvailable(static_cast<StepType>(9)));
}

TEST_F(TweenConstructorTest, FadeComponentsSwitchInteractivityOnlyOutsideTheMiddleBand) {
    struct Case {
        float target;
        // Two targets lie outside the band from 0.1 to 0.5 and flip the flags: 0.8 turns them on,
        // 0.05 turns them off. The target 0.3 lies inside, so it is tried from both starting
        // states and must keep either one.
        bool startsInteractable, expected;
    } cases[] = {
        {0.8f, false, true}, {0.05f, true, false}, {0.3f, true, true}, {0.3f, false, false}};
    for (const auto& c : cases) {
        CanvasGroup& group = Group("G");
        group.interactable = group.blocksRaycasts = c.startsInteractable;
        auto& component = holder.AddChild("F").AddBehaviour<CanvasGroupTweenComponent>();
        component.canvasGroup = &group;
        component.targetAlpha = c.target;
        constructor.steps = {Component(&component, TweenMode::Append)};
        Tw::Sequence sequence = constructor.GetBrandNewTween(0);
        sequence.Restart();
        // The component keeps the duration it was created with, and 0.3 s is enough for it to
        // finish, as the exact alpha check shows.
        Seconds(0.3);
        EXPECT_EQ(group.interactable, c.expected) << c.target;
        EXPECT_EQ(group.blocksRaycasts, c.expected) << c.target;
        EXPECT_FLOAT_EQ(group.alpha, c.target);
    }
}

TEST_F(TweenConstructorTest, ARestartReplaysFromTheStartStatesOfItsComponentsAndOtherSequences) {
    SceneObject& panel = holder.AddChild("Panel");
    auto& scale = panel.AddBehaviour<ScaleTweenComponent>();
    scale.Reset();  // its own object
    scale.setStartScale = true;
    scale.startScale = {0, 0, 0};
    scale.targetScale = {1, 1, 1};
    scale.duration = 0.2f;
    // Another constructor on its own object, referred to by a step.
    CanvasGroup& group = Group("Glow");
    auto& other = holder.AddChild("Other").AddBehaviour<TweenConstructorBehaviour>();
    other.tweenConstructor.steps = {Fade(&group, 0, 0.2f, TweenMode::Append)};
    SequenceStep otherStep;
    otherStep.stepType = StepType::OtherSequence;
    otherStep.otherSequence = &other;
    otherStep.mode = TweenMode::Join;
    constructor.steps = {Component(&scale, TweenMode::Append), otherStep};
    constructor.onRewind.listeners.push_back([this] { calls.push_back("rewind"); });
    // The joined sequence runs beside the scale, so two lengths of 0.2 s still make 0.2 s and not
    // 0.4 s.
    EXPECT_FLOAT_EQ(constructor.TotalDuration(), 0.2f);

    Tw::Tween kept = constructor.GetTween(0);
    kept.Restart();
    Seconds(0.05);
    EXPECT_GT(panel.localScale.x, 0);
    EXPECT_LT(panel.localScale.x, 1);
    Seconds(0.3);
    EXPECT_EQ(panel.localScale, (Platform::Vector3{1, 1, 1}));
    EXPECT_EQ(group.alpha, 0);
    // The first Restart starts from the beginning, so there is nothing to rewind and onRewind
    // stays silent. The second one comes after a full run and logs "rewind" exactly once.
    EXPECT_TRUE(calls.empty());
    // Values that neither tween would leave behind. If the replay started from the current state,
    // the scale would still be near 5 and the alpha below 0.7 after 0.01 s.
    panel.localScale = {5, 5, 5};
    group.alpha = 0.7f;
    kept.Restart();  // the start state again, and the other sequence from its start value
    Seconds(0.01);
    EXPECT_LT(panel.localScale.x, 0.5f);
    // One step of 0.01 s is a twentieth of the 0.2 s fade, so an alpha replayed from 1 is near
    // 0.95.
    EXPECT_GT(group.alpha, 0.9f);
    EXPECT_EQ(calls, (std::vector<std::string>{"rewind"}));
}

TEST_F(TweenConstructorTest, TheShowHideHandlerRestartsOnShowAndPausesOnTheOtherDirection) {
    auto& element = holder.AddBehaviour<GenericUIElement>();
    element.useElementHandlers = true;
    auto& handler = holder.AddBehaviour<EventHandlers::TweenConstructorShowHideHandler>();
    CanvasGroup& group = Group("Body");
    EventHandlers::TweenConstructorTransition in, out;
    in.tweenConstructor.steps = {Fade(&group, 1, 1, TweenMode::Append)};
    out.tweenConstructor.steps = {Fade(&group, 0, 1, TweenMode::Append)};
    in.mode = TransitionMode::OpenOrClose;
    // The handler's lists are filled with copies, so in and out must be complete before they are
    // pushed; later edits to them would not reach the handler.
    handler.showTransitions.push_back(in);
    handler.hideTransitions.push_back(out);
    group.alpha = 0;
    element.Show(TransitionMode::OpenOrClose);
    Seconds(0.5);
    EXPECT_NEAR(group.alpha, 0.5f, 0.02f);
    element.Hide(TransitionMode::OpenOrClose);
    Seconds(0.25);
    // A quarter of the way from 0.5 to 0 is 0.5 - 0.25 * 0.5 = 0.375. A fade in that kept playing
    // would pull the alpha up at the same time.
    EXPECT_NEAR(group.alpha, 0.375f, 0.02f);  // the fade in paused, the fade out from 0.5
    // The one show transition is meant for OpenOrClose, so the handler turns down a show in
    // another mode.
    EXPECT_FALSE(handler.CanHandleShow(TransitionMode::Next));
    // Destroyed mid-play: its sequences go with it.
    element.Show(TransitionMode::OpenOrClose);
    // The holder owns the handler, the faded group and the fixture's own behaviour, so holder,
    // behaviour and constructor must not be used after this.
    SceneManager::Destroy(holder);
    Seconds(1);
    EXPECT_EQ(Tw::Tweens::TotalActive(), 0);
}

TEST_F(TweenConstructorTest, TheEditorPreviewRestoresWhatItAnimated) {
    SceneObject& panel = holder.AddChild("Panel");
    panel.localScale = {3, 3, 3};
    auto& scale = panel.AddBehaviour<ScaleTweenComponent>();
    scale.Reset();
    scale.targetScale = {1, 1, 1};
    CanvasGroup& group = Group("G");
    group.alpha = 0.4f;
    auto& fade = group.GetSceneObject().AddBehaviour<CanvasGroupTweenComponent>();
    fade.Reset();
    fade.setStartAlpha = true;
    fade.targetAlpha = 1;
    constructor.steps = {Component(&scale, TweenMode::Append), Component(&fade, TweenMode::Join)};
    // Must come before the preview plays, since it is the state of this moment, scale 3 and alpha
    // 0.4, that OnBeforeEditorRewind brings back.
    constructor.OnBeforeEditorPlay();
    Tw::Sequence preview = constructor.GetBrandNewTween(0);
    preview.Restart();
    Seconds(0.5);
    EXPECT_EQ(panel.localScale, (Platform::Vector3{1, 1, 1}));
    constructor.OnBeforeEditorRewind();
    EXPECT_EQ(panel.localScale, (Platform::Vector3{3, 3, 3}));
    EXPECT_FLOAT_EQ(group.alpha, 0.4f);
    // No group was assigned to the fade by hand: Reset found the one on its own object, so the
    // text can name G, along with the target and the duration.
    EXPECT_EQ(fade.Description(), "CanvasGroup G – 1 за 0.2с");
}

TEST_F(TweenConstructorTest, AMissingTargetAddsNothingAndATargetDestroyedMidPlayIsLeftAlone) {
    SequenceStep orphan = Fade(nullptr, 0, 1, TweenMode::Append);
    SequenceStep missingComponent = Component(nullptr, TweenMode::Append);
    SequenceStep notASource;
    notASource.stepType = StepType::OtherSequence;
    // A step can point to any behaviour here, and a CanvasGroup has no sequence to offer. Like the
    // null component, it counts as zero seconds and does not throw.
    notASource.otherSequence = &holder.AddChild("Plain").AddBehaviour<CanvasGroup>();
    constructor.steps = {missingComponent, notASource};
    EXPECT_FLOAT_EQ(constructor.TotalDuration(), 0);
    constructor.steps = {orphan};
    // The step asks for 1 s, but without a group no fade is added, so the built sequence is empty
    // and has length 0.
    EXPECT_FLOAT_EQ(constructor.GetBrandNewTween(0).Duration(), 0);

    CanvasGroup& doomed = Group("Doomed");
    constructor.steps = {Fade(&doomed, 0, 1, TweenMode::Append), Callback("end")};
    Tw::Tween kept = constructor.GetTween(0);
    kept.Restart();
    Seconds(0.3);
    // The fade is at 0.3 of its 1 s when its group goes. The callback is due at 1 s and must still
    // run, so the total of 1.3 s leaves room for it.
    SceneManager::Destroy(doomed.GetSceneObject());
    Seconds(1);  // its fade writes nothing more; the rest of the sequence goes on
    EXPECT_EQ(calls, (std::vector<std::string>{"end"}));
}

}  // namespace
}  // namespace Core::UI
