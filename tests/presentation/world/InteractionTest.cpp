/*
 * Runs a whole interaction between an agent and a desk: the agent walks up, takes its place, holds
 * a tool, plays an animation, waits and puts everything back. InteractionBuilder turns the shared
 * InteractionInfo into a state, a SequenceSSM runs it, and the loop moves time forward. Two
 * handlers write to one log, so the tests can compare the order of notifications. The flow is
 * ended by completing, by a cancel, by dropping its machine and after the figure is destroyed, and
 * the point has to be free afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/state_machines/SequenceSSM.h"
#include "platform/math/Rotation.h"
#include "presentation/world/Interactions.h"
#include "presentation/world/WorldFixture.h"

using namespace WorldTesting;
using Project::IAgent;
using Project::InteractionBuilder;
using Project::InteractionInfo;

namespace {

// Notes whether the point is occupied at the moment of the call. The log thus also shows whether
// the point was freed before or after the handlers were told.
class Recorder : public Project::IInteractionHandler {
public:
    explicit Recorder(std::vector<std::string>& log, std::string name)
        : log(log), name(std::move(name)) {}
    // Optional. It runs after the entry is written, so whatever it sets off appears later in the
    // log.
    std::function<void()> onCompleted;
    void OnStarted(IAgent*, InteractionInfo* info) override {
        log.push_back(name + " started " + (info->IsOccupied ? "occupied" : "free"));
    }
    void OnCompleted(IAgent*, InteractionInfo*) override {
        log.push_back(name + " completed");
        if (onCompleted) onCompleted();
    }
    void OnInterrupted(IAgent*, InteractionInfo* info) override {
        log.push_back(name + " interrupted " + (info->IsOccupied ? "occupied" : "free"));
    }

private:
    std::vector<std::string>& log;
    std::string name;
};

// Completes when interrupted in any way, so the flow goes on in its interrupted mode.
class YieldsOnInterrupt : public Core::IStackState, public Core::IInterruptibleState {
public:
    // Does nothing on entry, so the machine stays in this state until it is interrupted.
    void Enter(Core::IStackStateMachine&) override {}
    void HandleMessage(Core::IStackStateMachine&, std::string_view) override {}
    void Interrupt(Core::IStackStateMachine& machine, Core::InterruptionMode) override {
        machine.StateCompleted(this);
    }
};

class InteractionTest : public WorldTest {
protected:
    InteractionTest() {
        auto& desk = scene.CreateObject("Desk");
        // With the desk at x 12, the approach point is at x 11 and the seat at x 11.5.
        desk.localPosition = {12, 0, 5};
        auto& approach = desk.AddChild("Approach");
        approach.localPosition = {-1, 0, 0};
        auto& warp = desk.AddChild("Seat");
        warp.localPosition = {-0.5f, 0, 0};
        // A quarter turn about the vertical axis makes the seat face +x, which differs from the
        // default facing and so shows up in a check.
        warp.localRotation = Platform::Rotation::AngleAxis(90, {0, 1, 0});
        deskAnimator = &desk.AddBehaviour<Platform::Anim::Animator>();
        deskAnimator->controller = FigureController();
        info->approach = Platform::Engine::Ref<SceneObject>(&approach);
        info->warp = Platform::Engine::Ref<SceneObject>(&warp);
        info->targetAnimator = Platform::Engine::Ref<Platform::Anim::Animator>(deskAnimator);
        info->agentState = Hash("Action");
        // Handlers are called in the order they are added, which the expected logs rely on.
        info->AddHandler(&first);
        info->AddHandler(&second);

        auto& tool = scene.CreateObject("Wrench");
        tool.SetActive(false);
        tool.AddBehaviour<Project::Item>().slotType = Project::SlotType::RightHand;
        wrench = std::make_shared<Core::SceneObjectSource>();
        wrench->sourceType = Core::SourceType::Project;
        wrench->sceneObject = Platform::Engine::Ref<SceneObject>(&tool);
    }

    // The caller holds the machine and with it the flow: letting go of the pointer ends the
    // interaction. A wait of 0 sets no time limit, so the flow then stays until it is ended from
    // outside.
    std::shared_ptr<Core::SequenceSSM> Start(TestAgent& agent, float wait) {
        return Core::SequenceSSM::CreateAndRun(
            {InteractionBuilder::FromInfo(info).Build(&agent, wait)});
    }
    // The hand is added after the agent is spawned, so the equipment has to be bound here for the
    // right-hand slot to find it.
    TestAgent& Engineer() {
        TestAgent& agent = SpawnAgent("Engineer", {3, 0, 5});
        auto& hand = agent.GetSceneObject().AddChild("hand.R");
        hand.localPosition = {0.3f, 1, 0};
        agent.EquipmentController()->Bind();
        return agent;
    }
    int AgentState(TestAgent& agent) {
        return agent.AnimationController()->GetCurrentAnimatorStateInfo(0).shortNameHash;
    }

    std::shared_ptr<InteractionInfo> info = std::make_shared<InteractionInfo>();
    Platform::Anim::Animator* deskAnimator = nullptr;
    std::shared_ptr<Core::SceneObjectSource> wrench;
    // Declared before the two recorders, which keep a reference to it and so must be destroyed
    // first.
    std::vector<std::string> log;
    Recorder first{log, "first"};
    Recorder second{log, "second"};
};

}  // namespace

TEST_F(InteractionTest, RunsItsStepsWhileThePointIsOccupied) {
    info->warpOnApproach = true;
    info->items = {wrench};
    TestAgent& agent = Engineer();
    auto machine = Start(agent, 2.0f);
    // The point is taken as soon as the flow starts, not on arrival, so others see it as occupied
    // during the walk.
    EXPECT_TRUE(info->IsOccupied);
    loop.RunFor(4.5);  // the walk: about 8 units at 2 per second
    EXPECT_EQ(log, (std::vector<std::string>{"first started occupied", "second started occupied"}));
    // Snapped onto the seat, facing it, holding the wrench, both animations playing.
    EXPECT_NEAR(agent.GetSceneObject().Position().x, 11.5f, 1e-3);
    // The forward direction has turned to +x, so the agent took over the rotation of the seat as
    // well as its position.
    EXPECT_NEAR(Platform::Rotation::Forward(agent.GetSceneObject().localRotation).x, 1, 1e-3);
    ASSERT_EQ(agent.EquipmentController()->EquippedItems().size(), 1u);
    EXPECT_EQ(AgentState(agent), Hash("Action"));
    EXPECT_EQ(deskAnimator->GetCurrentAnimatorStateInfo(0).shortNameHash, Hash("Action"));
    EXPECT_TRUE(info->IsOccupied);
    EXPECT_FALSE(machine->IsFinished());
    // The walk from x 3 to x 11 takes about 4 seconds, so roughly 1.5 of the 2 seconds of waiting
    // are left and 2.1 are enough.
    loop.RunFor(2.1);
    EXPECT_TRUE(machine->IsCompleted());
    EXPECT_FALSE(info->IsOccupied);
    EXPECT_EQ(log.back(), "second completed");
    EXPECT_TRUE(agent.EquipmentController()->EquippedItems().empty());
    // The flow is already complete, but the animators need one more frame to be back in Idle.
    loop.RunFrame();
    EXPECT_EQ(AgentState(agent), Hash("Idle"));
    EXPECT_EQ(deskAnimator->GetCurrentAnimatorStateInfo(0).shortNameHash, Hash("Idle"));
}

// A task dropped without a cancel (its brain cleared, its owner gone) must not leave the point
// taken for ever nor the tool in the agent's hand.
TEST_F(InteractionTest, AFlowDroppedWhileItRunsFreesThePointAndPutsTheItemsAway) {
    info->items = {wrench};
    TestAgent& agent = Engineer();
    // Without a time limit the flow cannot end by itself, so what is undone below comes from
    // dropping the machine.
    auto machine = Start(agent, 0);
    loop.RunFor(1);  // still walking
    ASSERT_TRUE(agent.MovementBehaviour()->PerformingMovement.Value());
    // Drops the last hold on the flow without a cancel; its cleanup has to free the point and stop
    // the walk.
    machine.reset();
    EXPECT_FALSE(info->IsOccupied);
    EXPECT_FALSE(agent.MovementBehaviour()->PerformingMovement.Value());
    const Platform::Vector3 stopped = agent.GetSceneObject().Position();
    loop.RunFor(1);
    EXPECT_NEAR(agent.GetSceneObject().Position().x, stopped.x, 1e-4);

    // A new walk of the figure started before the old flow goes is left alone.
    machine = Start(agent, 0);
    // One frame lets the flow start its own walk, which the MoveTo below then replaces.
    loop.RunFrame();
    bool arrived = false;
    agent.MovementBehaviour()->MoveTo(
        {4, 0, 8}, 2, [&] { arrived = true; }, false, 0);
    machine.reset();
    EXPECT_FALSE(info->IsOccupied);
    EXPECT_TRUE(agent.MovementBehaviour()->PerformingMovement.Value());
    loop.RunFor(10);
    // The callback proves that the new walk reached its goal and was not just left running.
    EXPECT_TRUE(arrived);

    machine = Start(agent, 0);
    // The third case is a drop during the interaction itself. The walk from (4, 0, 8) is under 8
    // units, so after 30 seconds the agent has long arrived and holds the wrench.
    loop.RunFor(30);
    ASSERT_EQ(agent.EquipmentController()->EquippedItems().size(), 1u);
    ASSERT_TRUE(info->IsOccupied);
    machine.reset();
    EXPECT_FALSE(info->IsOccupied);
    EXPECT_TRUE(agent.EquipmentController()->EquippedItems().empty());
}

TEST_F(InteractionTest, WithoutAWaitTimeItWaitsUntilCancelledThenResets) {
    info->items = {wrench};
    TestAgent& agent = Engineer();
    auto machine = Start(agent, 0);
    // The walk takes about 4 seconds, and the remaining 26 pass without the flow ending.
    loop.RunFor(30);
    EXPECT_FALSE(machine->IsFinished());
    EXPECT_EQ(agent.EquipmentController()->EquippedItems().size(), 1u);
    machine->Cancel();
    // A cancelled flow counts as failed, not completed.
    EXPECT_TRUE(machine->IsFailed());
    EXPECT_FALSE(info->IsOccupied);
    EXPECT_TRUE(agent.EquipmentController()->EquippedItems().empty());
    // The interruptions are logged as free: the point is released before the handlers hear of it,
    // so a handler can already see it as available.
    EXPECT_EQ(log, (std::vector<std::string>{"first started occupied", "second started occupied",
                                             "first interrupted free", "second interrupted free"}));
}

TEST_F(InteractionTest, ACancelMidWalkStopsTheWalkAndReportsTheInterruption) {
    TestAgent& agent = Engineer();
    auto machine = Start(agent, 1.0f);
    // After one second the agent has covered about 2 of the 8 units.
    loop.RunFor(1);
    EXPECT_TRUE(agent.MovementBehaviour()->PerformingMovement.Value());
    machine->Cancel();
    EXPECT_TRUE(machine->IsFailed());
    EXPECT_FALSE(agent.MovementBehaviour()->PerformingMovement.Value());
    EXPECT_FALSE(info->IsOccupied);
    // There is no started entry, as the agent never arrived. Handlers must therefore cope with an
    // interruption that no start came before.
    EXPECT_EQ(log, (std::vector<std::string>{"first interrupted free", "second interrupted free"}));
    const float x = agent.GetSceneObject().Position().x;
    loop.RunFor(1);
    EXPECT_FLOAT_EQ(agent.GetSceneObject().Position().x, x);
}

TEST_F(InteractionTest, WithoutAnAgentStateTheAgentKeepsItsWalkingAnimations) {
    // A state of 0 means that the agent has no animation of its own for this interaction.
    info->agentState = 0;
    TestAgent& agent = Engineer();
    auto machine = Start(agent, 1.0f);
    loop.RunFor(4.5);
    EXPECT_EQ(AgentState(agent), Hash("Idle"));  // from the arrival, nothing after it
    // Counted after the arrival. The same number at the end shows that neither the waiting nor the
    // finish asked the agent for an animation.
    const int requests = agent.AnimationController()->RequestCount();
    loop.RunFor(1.2);
    EXPECT_TRUE(machine->IsCompleted());
    loop.RunFrame();
    EXPECT_EQ(agent.AnimationController()->RequestCount(), requests);
}

TEST_F(InteractionTest, OnlyCancelInterruptsIt) {
    TestAgent& agent = Engineer();
    auto machine = Start(agent, 1.0f);
    // Completing the interaction early is refused with an exception, which passes through the
    // machine to the caller.
    EXPECT_THROW(machine->Interrupt(Core::InterruptionMode::Complete), Core::NotImplementedError);
    machine->Cancel();
}

TEST_F(InteractionTest, AHandlerCancellingOnCompletionStillLetsTheOthersHearIt) {
    TestAgent& agent = Engineer();
    std::shared_ptr<Core::SequenceSSM> machine = Start(agent, 0.5f);
    // The cancel happens inside the first handler's notification, while the second has not yet
    // been told of the completion.
    first.onCompleted = [&] { machine->Cancel(); };
    loop.RunFor(6);
    EXPECT_TRUE(machine->IsFailed());
    // The cancel runs to its end inside that call, so both interruptions come before the second
    // completion. The second handler hears of both, and the flow still ends as failed.
    EXPECT_EQ(log, (std::vector<std::string>{"first started occupied", "second started occupied",
                                             "first completed", "first interrupted free",
                                             "second interrupted free", "second completed"}));
    EXPECT_FALSE(info->IsOccupied);
}

TEST_F(InteractionTest, EnteredInACancelledFlowItFailsAtOnce) {
    TestAgent& agent = Engineer();
    auto machine = std::make_shared<Core::SequenceSSM>();
    // The first state completes when it is cancelled, so the machine moves on and enters the
    // interaction in a flow that is already interrupted. It has to fail there without keeping the
    // point.
    machine->PushStates({std::make_shared<YieldsOnInterrupt>(),
                         InteractionBuilder::FromInfo(info).Build(&agent, 1.0f)});
    machine->Start();
    machine->Cancel();
    EXPECT_TRUE(machine->IsFailed());
    EXPECT_FALSE(info->IsOccupied);
}

TEST_F(InteractionTest, TheFigureDestroyedDuringTheInteractionIsNeverTouchedAgain) {
    info->items = {wrench};
    TestAgent& agent = Engineer();
    auto machine = Start(agent, 0);
    // By now the walk is over and the agent is holding the wrench, so there is something on the
    // figure to undo.
    loop.RunFor(5);
    // From here on the agent reference must not be used. The cancel below still has to free the
    // point and tell the handlers, without reaching for the figure.
    SceneManager::Destroy(agent.GetSceneObject());
    loop.RunFor(1);
    machine->Cancel();
    EXPECT_TRUE(machine->IsFailed());
    EXPECT_FALSE(info->IsOccupied);
    EXPECT_EQ(log.back(), "second interrupted free");
}
