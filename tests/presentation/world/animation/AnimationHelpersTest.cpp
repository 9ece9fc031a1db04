/*
 * Checks the path of an animation request from a caller or a state machine into the command
 * buffer, and from there to the animator on a flush. Tests of the buffer alone call Flush by hand;
 * others attach the engine updates and let the loop's frames carry requests, clip events and timed
 * behaviours. The rest cover the helpers around animators: name lookup by hash, reactors to events
 * and state changes, random parameters, idle loops and posed figures. All share the fixture's
 * scene, buffer and loop.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/state_machines/SequenceSSM.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/runtime/EngineUpdates.h"
#include "presentation/world/WorldFixture.h"
#include "presentation/world/animation/AnimationCommandBuffer.h"
#include "presentation/world/animation/AnimationHelpers.h"

using namespace Project;
using Platform::Anim::Animator;
using Platform::Engine::SceneManager;
using WorldTesting::FigureController;
using WorldTesting::Hash;

namespace {

// No engine updates are attached here. A test that needs them holds the registration in a local,
// which ends with the test body and so before the scenes are reset.
class AnimationHelpersTest : public ::testing::Test {
protected:
    ~AnimationHelpersTest() override {
        SceneManager::Reset();
        Core::SequenceSSM::ReleaseDroppedMachines();
    }
    Animator& Figure(const char* name) {
        auto& animator = scene.CreateObject(name).AddBehaviour<Animator>();
        animator.controller = FigureController();
        return animator;
    }
    // During a cross-fade this is still the state being left; the one being entered comes from
    // GetNextAnimatorStateInfo.
    int Current(Animator& a) { return a.GetCurrentAnimatorStateInfo(0).shortNameHash; }

    Platform::Engine::HeadlessLoop loop{0.0, 3u};
    Platform::Engine::Scene& scene = SceneManager::CreateScene("Center1");
    AnimationCommandBuffer& buffer =
        scene.CreateObject("Buffer").AddBehaviour<AnimationCommandBuffer>();
};

}  // namespace

TEST_F(AnimationHelpersTest, TheLastRequestPerAnimatorWinsAndKeepsItsPlace) {
    Animator& a = Figure("A");
    Animator& b = Figure("B");
    buffer.PlayState(&a, Hash("Walk"), false, -1);
    buffer.PlayState(&b, Hash("Run"), false, -1);
    // Overwrites the Walk request in slot 0 and does not append. With the null animator below
    // ignored, four calls leave two entries: Action for a, then Run for b.
    buffer.PlayState(&a, Hash("Action"), true, 0.3f);
    buffer.PlayState(nullptr, Hash("Run"), false, -1);
    ASSERT_EQ(buffer.Infos().size(), 2u);
    EXPECT_EQ(buffer.Infos()[0].animator.Get(), &a);
    EXPECT_EQ(buffer.Infos()[0].stateHash, Hash("Action"));
    EXPECT_TRUE(buffer.Infos()[0].randomizeNormalizedTime);
    buffer.Flush();
    EXPECT_EQ(a.RequestCount(), 1);  // one cross-fade reached the animator, whatever was asked
    // No time passes after the flush, so the 0.3 fade of a is still under way, while b, asked with
    // -1, is already in Run.
    EXPECT_TRUE(a.IsInTransition(0));
    EXPECT_EQ(a.GetNextAnimatorStateInfo(0).shortNameHash, Hash("Action"));
    EXPECT_EQ(Current(b), Hash("Run"));
    EXPECT_TRUE(buffer.Infos().empty());
}

TEST_F(AnimationHelpersTest, NegativeFadePlaysAtOnceZeroFadeCrossFades) {
    Animator& a = Figure("A");
    Animator& b = Figure("B");
    buffer.PlayState(&a, Hash("Walk"), false, -1);
    // Zero still goes through a transition. As no frame has run, b reports Idle as its current
    // state, unlike a, which is in Walk at once.
    buffer.PlayState(&b, Hash("Walk"), false, 0);
    buffer.Flush();
    EXPECT_EQ(Current(a), Hash("Walk"));
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_EQ(Current(b), Hash("Idle"));
    EXPECT_TRUE(b.IsInTransition(0));
}

TEST_F(AnimationHelpersTest, AnAnimatorDestroyedBeforeTheFlushIsSkipped) {
    Animator& a = Figure("A");
    Animator& b = Figure("B");
    buffer.PlayState(&a, Hash("Walk"), false, -1);
    buffer.PlayState(&b, Hash("Walk"), false, -1);
    // The entry for a now refers to a destroyed object. The flush must pass over it and still play
    // the entry behind it; the reference a is not used again.
    SceneManager::Destroy(a.GetSceneObject());
    SceneManager::FlushDestroyed();
    buffer.Flush();
    EXPECT_TRUE(buffer.Infos().empty());
    EXPECT_EQ(Current(b), Hash("Walk"));
}

TEST_F(AnimationHelpersTest, RandomStartsAreSpreadOverTheClip) {
    std::set<int> tenths;
    for (int i = 0; i < 20; ++i) {
        Animator& a = Figure("A");
        buffer.PlayState(&a, Hash("Walk"), true, -1);
        buffer.Flush();
        // Sorts each start into a tenth of the clip: 0.37 goes to bucket 3. Twenty starts must
        // fill at least five buckets, which a fixed start or a narrow range would not do.
        tenths.insert(static_cast<int>(a.GetCurrentAnimatorStateInfo(0).normalizedTime * 10));
    }
    EXPECT_GT(tenths.size(), 4u);
}

TEST_F(AnimationHelpersTest, AnimationStatesQueueFromStateMachinesInOneFlush) {
    auto frames = Platform::Engine::AttachEngineUpdates();
    Animator& agent = Figure("Agent");
    Animator& desk = Figure("Desk");
    // Neither state waits for its animation, so the machine completes inside this call, before any
    // frame. The states are given no buffer, yet their requests arrive in the fixture's.
    auto machine = Core::SequenceSSM::CreateAndRun(
        {std::make_shared<SetAnimationsState>(&agent, Hash("Walk"), false, -1.0f),
         std::make_shared<StartSyncedAnimations>(&agent, Hash("Action"), false, &desk,
                                                 Hash("Action"), false)});
    EXPECT_TRUE(machine->IsCompleted());
    // Three requests for two animators: the agent's Action replaces its Walk, and the desk's
    // follows.
    ASSERT_EQ(buffer.Infos().size(), 2u);
    // No fade was passed to StartSyncedAnimations, so 0.2 is its default; it has also replaced the
    // -1 of the earlier Walk request.
    EXPECT_FLOAT_EQ(buffer.Infos()[0].fadeTime, 0.2f);
    // Enough frames for the buffer to be flushed and the 0.2 fade to finish, so both figures
    // report Action as current.
    loop.RunFrames(20);
    EXPECT_EQ(Current(agent), Hash("Action"));
    EXPECT_EQ(Current(desk), Hash("Action"));
}

TEST_F(AnimationHelpersTest, StatesConfigFindsNamesByHash) {
    AnimationStatesConfig config;
    config.statesNames = {"Walk", "Idle"};
    EXPECT_EQ(config.GetStateNameByHash(Hash("Idle")), "Idle");
    // An unknown hash gives an empty name, not an error.
    EXPECT_EQ(config.GetStateNameByHash(Hash("Fly")), "");
    config.statesNames.push_back("Action");  // the hashes follow the names
    EXPECT_EQ(config.GetStateNameByHash(Hash("Action")), "Action");
    // Sorting puts Action ahead of Idle and Walk. The hash list must lead with the same state, or
    // a lookup would pair names with the wrong hashes.
    config.Order();
    EXPECT_EQ(config.statesNames.front(), "Action");
    EXPECT_EQ(config.StatesHashes().front(), Hash("Action"));
}

TEST_F(AnimationHelpersTest, EventReactorsRunOnTheirContextOnly) {
    auto frames = Platform::Engine::AttachEngineUpdates();
    auto controller = FigureController();
    // Index 1 is Walk, the state played below.
    controller->states[1].events = {{0.1f, "hit"}, {0.2f, "step"}};
    auto& object = scene.CreateObject("Figure");
    auto& receiver = object.AddBehaviour<AnimationsCallbackReceiver>();
    auto& animator = object.AddBehaviour<Animator>();
    animator.controller = controller;
    auto& reactor = object.AddBehaviour<AnimationEventReactor>();
    reactor.context = "hit";
    reactor.callbackReceiver = Platform::Engine::Ref<AnimationsCallbackReceiver>(&receiver);
    int hits = 0;
    reactor.callback = [&] { ++hits; };
    std::vector<std::string> contexts;
    auto all =
        receiver.OnCallback().Subscribe([&](const std::string& c) { contexts.push_back(c); });
    loop.RunFrame();  // the reactor starts
    animator.Play(Hash("Walk"), 0, 0);
    // Walk lasts one second and loops, so its events fall at about 0.1, 0.2, 1.1 and 1.2, all
    // within 1.25: two hits and two steps. The reactor counts the hits alone.
    loop.RunFor(1.25);
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(contexts, (std::vector<std::string>{"hit", "step", "hit", "step"}));
    // Disabled, the receiver drops its stream; a later request makes a new one.
    receiver.SetEnabled(false);
    // Both subscriptions belonged to the dropped stream. Walk goes on looping for another second,
    // but the counts stay at 4 and 2.
    receiver.SetEnabled(true);
    loop.RunFor(1);
    EXPECT_EQ(contexts.size(), 4u);
    EXPECT_EQ(hits, 2);
}

TEST_F(AnimationHelpersTest, StateReactorFollowsTheTriggerOfItsAnimator) {
    auto& object = scene.CreateObject("Figure");
    auto& animator = object.AddBehaviour<Animator>();
    animator.controller = FigureController();
    object.AddBehaviour<Platform::Anim::ObservableStateMachineTrigger>();
    auto& reactorObject = scene.CreateObject("Reactor");
    // Kept inactive while its fields are filled, so that the reactor is switched on with its
    // animator, states and callbacks in place.
    reactorObject.SetActive(false);
    auto& reactor = reactorObject.AddBehaviour<AnimationStateReactor>();
    reactor.animator = Platform::Engine::Ref<Animator>(&animator);
    reactor.states = {Hash("Action")};
    reactor.handleEnter = reactor.handleExit = true;
    std::vector<std::string> log;
    reactor.onEnter = [&] { log.push_back("enter"); };
    reactor.onExit = [&] { log.push_back("exit"); };
    reactorObject.SetActive(true);
    // Walk is not among the watched states and logs nothing. Action then logs the enter and Idle
    // the exit, within the Play calls, as no frame runs here.
    animator.Play(Hash("Walk"));
    animator.Play(Hash("Action"));
    animator.Play(Hash("Idle"));
    reactorObject.SetActive(false);
    // The reactor's object is inactive by now, so this entry into Action must not be logged.
    animator.Play(Hash("Action"));
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(AnimationHelpersTest, RandomizersDrawTheirWholeInclusiveRange) {
    auto controller = std::make_shared<Platform::Anim::AnimatorController>();
    controller->parameters = {
        {"rnd_zero_one_inclusive", Platform::Anim::AnimatorParameterType::Int},
        {"rnd_zero_two_inclusive", Platform::Anim::AnimatorParameterType::Int}};
    controller->states.push_back({"Idle", 1, true, 1, {}, {}});
    // The randomizers hang on Rest, so a new draw needs a new entry into it; the loop below plays
    // Idle in between for that.
    controller->states.push_back({"Rest",
                                  1,
                                  true,
                                  1,
                                  {},
                                  {std::make_shared<RandomizerZeroOneInclusive>(),
                                   std::make_shared<RandomizerZeroTwoInclusive>()}});
    Animator& animator = scene.CreateObject("F").AddBehaviour<Animator>();
    animator.controller = controller;
    std::set<int> one, two;
    // With even draws, the chance that one of three values is missing after 60 rounds is about 3 ×
    // (2/3)^60, far below one in a billion.
    for (int i = 0; i < 60; ++i) {
        animator.Play(Hash("Idle"));
        animator.Play(Hash("Rest"));
        one.insert(animator.GetInteger("rnd_zero_one_inclusive"));
        two.insert(animator.GetInteger("rnd_zero_two_inclusive"));
    }
    EXPECT_EQ(one, (std::set<int>{0, 1}));
    EXPECT_EQ(two, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(RandomizerZeroOneInclusive::Rnd(), Hash("rnd_zero_one_inclusive"));
}

TEST_F(AnimationHelpersTest, RandomIdleLoopsPickANewStateWhenOneEnds) {
    auto frames = Platform::Engine::AttachEngineUpdates();
    Animator& animator = Figure("F");
    auto& idle = animator.GetSceneObject().AddBehaviour<SimpleRandomAgentAnimation>();
    idle.animator = Platform::Engine::Ref<Animator>(&animator);
    idle.states = {Hash("Walk"), Hash("Action")};
    loop.RunFrame();
    const int started = animator.RequestCount();
    EXPECT_EQ(started, 1);
    // Still inside the one-second clip, so no new request. The next 0.3 brings the total to about
    // 1.2, past its end, and the second state is asked for.
    loop.RunFor(0.9);
    EXPECT_EQ(animator.RequestCount(), 1);
    loop.RunFor(0.3);
    EXPECT_EQ(animator.RequestCount(), 2);
    idle.Pause();
    // Pausing freezes the animator through its speed.
    EXPECT_FLOAT_EQ(animator.speed, 0);
}

TEST_F(AnimationHelpersTest, AManipulatedFigureStandsStillAndPosesAfterASecond) {
    auto frames = Platform::Engine::AttachEngineUpdates();
    auto& object = scene.CreateObject("Placed");
    auto& mesh = object.AddBehaviour<Platform::Nav::NavMeshAgent>();
    auto& animator = object.AddBehaviour<Animator>();
    animator.controller = FigureController();
    auto& manipulator = object.AddBehaviour<AgentManipulator>();
    manipulator.state = Hash("Action");
    // The first frame switches the mesh agent off and fills in the animator reference, which this
    // test never sets.
    loop.RunFrame();
    EXPECT_FALSE(mesh.Enabled());
    EXPECT_EQ(manipulator.animator.Get(), &animator);
    loop.RunFor(0.9);
    EXPECT_EQ(Current(animator), Hash("Idle"));
    // About 1.1 seconds in all, just past the one-second wait.
    loop.RunFor(0.2);
    EXPECT_EQ(Current(animator), Hash("Action"));
    // Destroyed before its second is up, it never poses.
    auto& early = scene.CreateObject("Early");
    auto& earlyAnimator = early.AddBehaviour<Animator>();
    earlyAnimator.controller = FigureController();
    early.AddBehaviour<AgentManipulator>().state = Hash("Action");
    loop.RunFrame();
    SceneManager::Destroy(early);
    // Runs well past the moment the pose would fall due. The early figure is gone by then, so its
    // animator cannot be read; the run itself must simply get through.
    loop.RunFor(2);
}
