/*
 * Steps an animator by hand through a small controller with the states Idle, Walk and Hit, and
 * checks state changes, blends, timed clip events and parameters. SetUp puts a receiver and a
 * listener on the same scene object as the animator. Both write to one shared log, so the order of
 * clip events and state changes can be compared as a whole. Time moves through the tests' calls to
 * Advance, and several tests clear the log after Play to leave out the entries made by the switch
 * itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/ObservableStateMachineTrigger.h"
#include "platform/scene/Scene.h"
#include "support/LogCapture.h"

using namespace Platform;
using namespace Platform::Anim;
using Platform::Engine::SceneManager;

namespace {

// Outlives the single test, so SetUp clears it first.
std::vector<std::string> g_log;

class Receiver : public Engine::Behaviour, public IAnimationEventReceiver {
public:
    // Copies the text, because a string_view does not keep the characters it points to alive.
    void AnimationEvent(std::string_view context) override { g_log.emplace_back(context); }
};

// Logs 1 for Walk and 0 for any other state, so Idle and Hit look the same in the log.
class Listener : public Engine::Behaviour, public IAnimatorStateListener {
public:
    void OnStateEnter(Animator&, const AnimatorStateInfo& info, int) override {
        g_log.push_back("enter " + std::to_string(info.shortNameHash == StringToHash("Walk")));
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& info, int) override {
        g_log.push_back("exit " + std::to_string(info.shortNameHash == StringToHash("Walk")));
    }
};

// Hangs on Walk alone, so its counts leave out Idle and Hit.
class Counter : public StateMachineBehaviour {
public:
    int enters = 0, exits = 0;
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { ++enters; }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { ++exits; }
};

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        auto controller = std::make_shared<AnimatorController>();
        controller->states.push_back({"Idle", 2.0f, true, 1, {}, {}});
        // Walk lasts 1 s, so seconds and normalized time are equal for it: Advance(0.5f) adds 0.5.
        // Hit has the same length but does not loop.
        controller->states.push_back(
            {"Walk", 1.0f, true, 1, {{0.0f, "step0"}, {0.5f, "step"}}, {counter}});
        controller->states.push_back({"Hit", 1.0f, false, 1, {{0.25f, "hit"}}, {}});
        controller->parameters = {{"rnd", AnimatorParameterType::Int},
                                  {"Speed", AnimatorParameterType::Float}};
        // The behaviours are added before the animator is attached, so the entry into Idle is
        // logged too; the cross-fade test expects it as the first "enter 0".
        object.AddBehaviour<Receiver>();
        object.AddBehaviour<Listener>();
        animator.controller = controller;
        // Ownership passes to the scene object and `animatorOwned` becomes null. The `animator`
        // reference stays usable because the animator itself does not move.
        object.Attach(std::unique_ptr<Animator>(animatorOwned.release()));
    }
    void TearDown() override { SceneManager::Reset(); }

    std::shared_ptr<Counter> counter = std::make_shared<Counter>();
    Engine::SceneObject& object = SceneManager::CreateScene("Center1").CreateObject("Engineer");
    std::unique_ptr<Animator> animatorOwned = std::make_unique<Animator>();
    // Must be declared after `animatorOwned`, since members are initialized in order and this one
    // binds to the object it holds.
    Animator& animator = *animatorOwned;
};

}  // namespace

TEST(AnimatorHashTest, NameHashIsCrc32) {
    // The hash is kept as an int while CRC-32 is unsigned. This value is below 2^31, so it reads
    // the same either way.
    EXPECT_EQ(StringToHash("Idle"), 2081823275);
    EXPECT_NE(StringToHash("Walk"), StringToHash("Run"));
}

TEST_F(AnimatorTest, StartsInTheDefaultStateAndPlaySwitchesAtOnce) {
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName(StringToHash("Idle")));
    animator.Play(StringToHash("Walk"), 0, 0.25f);
    const AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName(StringToHash("Walk")));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    EXPECT_FALSE(animator.IsInTransition(0));
    animator.Advance(0.5f);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    // Playing the current state again without a time keeps its time.
    animator.Play(StringToHash("Walk"));
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    EXPECT_EQ(counter->enters, 1);
    // Counts both Play calls, including the second, which caused no new entry.
    EXPECT_EQ(animator.RequestCount(), 2);
    EXPECT_FLOAT_EQ(animator.ClipLength(StringToHash("Idle")), 2.0f);
}

TEST_F(AnimatorTest, CrossFadeBlendsForItsFixedTimeThenTheNextStateIsCurrent) {
    // Walk starts at 0.1 and already runs during the blend. The two steps of 0.1 s use up the 0.2
    // s fade and bring Walk to 0.1 + 0.1 + 0.1 = 0.3.
    animator.CrossFadeInFixedTime(StringToHash("Walk"), 0.2f, 0, 0.1f);
    EXPECT_TRUE(animator.IsInTransition(0));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName(StringToHash("Idle")));
    EXPECT_TRUE(animator.GetNextAnimatorStateInfo(0).IsName(StringToHash("Walk")));
    EXPECT_FLOAT_EQ(animator.GetNextAnimatorStateInfo(0).normalizedTime, 0.1f);
    animator.Advance(0.1f);
    EXPECT_TRUE(animator.IsInTransition(0));
    animator.Advance(0.1f);
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName(StringToHash("Walk")));
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-5);
    // Entered when the blend starts, the old state left when it ends.
    EXPECT_EQ(g_log, (std::vector<std::string>{"enter 0", "enter 1", "exit 0"}));
}

TEST_F(AnimatorTest, ZeroFadeCompletesOnTheNextUpdate) {
    // Even a fade of length zero is a transition until the next Advance, so code that asks right
    // after the call still sees the old state as current.
    animator.CrossFadeInFixedTime(StringToHash("Hit"), 0.0f);
    EXPECT_TRUE(animator.IsInTransition(0));
    animator.Advance(0.01f);
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName(StringToHash("Hit")));
}

TEST_F(AnimatorTest, TimedEventsFireOncePerLoopAndOnceForClipsThatDoNotLoop) {
    animator.Play(StringToHash("Walk"), 0, 0);
    g_log.clear();
    // Fires "step0" although its time is 0.0 and the state started there: the first step includes
    // its starting point.
    animator.Advance(0.4f);
    animator.Advance(0.4f);  // 0.8: "step"
    animator.Advance(0.4f);  // 1.2: next loop's "step0"
    animator.Advance(1.0f);  // 2.2: "step", "step0"
    EXPECT_EQ(g_log, (std::vector<std::string>{"step0", "step", "step0", "step", "step0"}));
    animator.Play(StringToHash("Hit"), 0, 0);
    g_log.clear();
    // Passes 0.25 once and runs on beyond the end. The normalized time keeps growing past 1
    // without wrapping, so the event does not come again.
    animator.Advance(3.0f);
    EXPECT_EQ(g_log, std::vector<std::string>{"hit"});
    EXPECT_GT(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
}

TEST_F(AnimatorTest, ParametersAreTypedAndUnknownOnesWarn) {
    Testing::LogCapture log;
    animator.SetInteger("rnd", 2);
    animator.SetFloat("Speed", 1.5f);
    EXPECT_EQ(animator.GetInteger("rnd"), 2);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1.5f);
    // A setter of the wrong type warns and leaves the value alone, so Speed is still 1.5 below.
    animator.SetInteger("Speed", 3);
    animator.SetBool("missing", true);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1.5f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Speed' is a float"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'missing' does not exist"));
}

TEST_F(AnimatorTest, UnknownStatesAndLayersChangeNothing) {
    Testing::LogCapture log;
    animator.Play(StringToHash("Fly"));
    // The state exists but layer 1 does not, so this call is refused like the unknown state above,
    // with one log entry each.
    animator.Play(StringToHash("Walk"), 1);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName(StringToHash("Idle")));
    EXPECT_EQ(log.Entries().size(), 2u);
}

TEST_F(AnimatorTest, TriggerBehaviourStreamsStateChanges) {
    auto& trigger = object.AddBehaviour<ObservableStateMachineTrigger>();
    std::vector<int> entered;
    auto sub = trigger.OnStateEnterAsObservable().Subscribe(
        [&](const ObservableStateMachineTrigger::StateEvent& e) {
            entered.push_back(e.stateInfo.shortNameHash);
        });
    animator.Play(StringToHash("Walk"));
    animator.Play(StringToHash("Hit"));
    // Idle is missing because it was entered before the subscription. Walk is left once, when Hit
    // replaces it, hence the single exit.
    EXPECT_EQ(entered, (std::vector<int>{StringToHash("Walk"), StringToHash("Hit")}));
    EXPECT_EQ(counter->exits, 1);
}
