/*
 * Runs MoveState inside a one-state SequenceSSM and checks the animation it picks, the speed it
 * gives the agent and the way the machine ends. A test spawns an agent, hands the state to Run and
 * steps the loop by hand, since walking and timers advance only with frames. Arrival or an elapsed
 * timer ends the machine as completed, while Cancel ends it as failed. Without either, a state
 * that can no longer arrive stays unfinished.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/state_machines/SequenceSSM.h"
#include "presentation/world/WorldFixture.h"
#include "presentation/world/movement/MoveState.h"
#include "support/LogCapture.h"

using namespace WorldTesting;
using Project::MoveMode;
using Project::MoveState;

namespace {

class MoveStateTest : public WorldTest {
protected:
    // The caller must hold the returned pointer for as long as the walk matters; the last test
    // drops it on purpose. The state starts inside this call, so an exception thrown at its start
    // comes straight out of here.
    std::shared_ptr<Core::SequenceSSM> Run(Core::StackStatePtr state) {
        return Core::SequenceSSM::CreateAndRun({std::move(state)});
    }
    int Current(TestAgent& agent) {
        return agent.AnimationController()->GetCurrentAnimatorStateInfo(0).shortNameHash;
    }
};

}  // namespace

TEST_F(MoveStateTest, ModePicksTheAnimationAndTheSpeed) {
    struct Case {
        const char* name;
        std::function<MoveState::MoveStateBuilder&(MoveState::MoveStateBuilder&)> configure;
        const char* state;
        float speed;
    };
    // A custom mode with state hash 0 lets the speed decide: 2 still plays Walk, 2.5 plays Run. A
    // non-zero hash is played as given, whatever the speed.
    const Case cases[] = {{"walk", [](auto& b) -> auto& {return b;
}
, "Walk", 2
}
, {"run", [](auto& b) -> auto& {return b.Run();
}
, "Run", 4
}
, {"custom at walking speed", [](auto& b) -> auto& {return b.CustomMode(0, 2);
}
, "Walk", 2
}
, {"custom faster", [](auto& b) -> auto& {return b.CustomMode(0, 2.5f);
}
, "Run", 2.5f
}
, {"custom state", [](auto& b) -> auto& {return b.CustomMode(Hash("Carry"), 1);
}
, "Carry", 1
}
,
}
;
int n = 0;
for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int i = n++;
    // Each case gets its own lane, z = 1 to 5, and a target on the same z, so earlier agents stay
    // out of the way.
    TestAgent& agent = SpawnAgent("A" + std::to_string(i), {2, 0, 1.0f + i});
    MoveState::MoveStateBuilder builder(&agent,
                                        Vector3{20, 0, agent.GetSceneObject().Position().z});
    auto machine = Run(c.configure(builder).Build());
    loop.RunFrame();
    EXPECT_EQ(Current(agent), Hash(c.state));
    EXPECT_FLOAT_EQ(agent.MeshAgent()->speed, c.speed);
    machine->Cancel();
}
}

TEST_F(MoveStateTest, ArrivalIdlesAndCompletes) {
    TestAgent& agent = SpawnAgent("A", {2, 0, 5});
    auto machine = Run(std::make_shared<MoveState>(Vector3{5, 0, 5}, &agent));
    // Three units at walking speed 2 take 1.5 s: 1 s is too early, 2.5 s in total is enough.
    loop.RunFor(1);
    EXPECT_FALSE(machine->IsFinished());
    loop.RunFor(1.5);
    EXPECT_TRUE(machine->IsCompleted());
    loop.RunFrame();
    EXPECT_EQ(Current(agent), Hash("Idle"));
    EXPECT_NEAR(agent.GetSceneObject().Position().x, 5, 0.15);
}

TEST_F(MoveStateTest, CompleteAfterTimeWaitsForTheTimerAfterAnEarlyArrival) {
    TestAgent& agent = SpawnAgent("A", {2, 0, 5});
    auto machine =
        Run(MoveState::MoveStateBuilder(&agent, Vector3{3, 0, 5}).CompleteAfterTime(2).Build());
    loop.RunFor(1);  // arrived after half a second
    EXPECT_FALSE(agent.MovementBehaviour()->PerformingMovement.Value());
    EXPECT_EQ(Current(agent), Hash("Idle"));
    EXPECT_FALSE(machine->IsFinished());
    // Brings the total to 2.1 s, just past the 2 s timer.
    loop.RunFor(1.1);
    EXPECT_TRUE(machine->IsCompleted());
}

TEST_F(MoveStateTest, ATimerBeforeArrivalStopsTheWalkAndCompletes) {
    TestAgent& agent = SpawnAgent("A", {2, 0, 5});
    // The 23 units would take 11.5 s at speed 2, so the 1 s timer is bound to come first.
    auto machine =
        Run(MoveState::MoveStateBuilder(&agent, Vector3{25, 0, 5}).CompleteAfterTime(1).Build());
    loop.RunFor(1.05);
    EXPECT_TRUE(machine->IsCompleted());
    EXPECT_FALSE(agent.MovementBehaviour()->PerformingMovement.Value());
    const float x = agent.GetSceneObject().Position().x;
    loop.RunFor(1);
    EXPECT_FLOAT_EQ(agent.GetSceneObject().Position().x, x);
    // The state completes, yet the movement it cut short counts as canceled, not as arrived.
    EXPECT_EQ(agent.MovementBehaviour()->CurrentMovement()->status,
              Project::MovementStatus::Canceled);
}

TEST_F(MoveStateTest, CancelIdlesWithAShortFadeAndFailsWithoutError) {
    TestAgent& agent = SpawnAgent("A", {2, 0, 5});
    auto machine = Run(std::make_shared<MoveState>(Vector3{20, 0, 5}, &agent));
    loop.RunFrames(5);
    machine->Cancel();
    EXPECT_TRUE(machine->IsFailed());
    EXPECT_FALSE(machine->HasError());
    // Read before another frame runs. The single entry is the Idle request made by Cancel, so
    // nothing from the start of the walk remains beside it.
    ASSERT_EQ(buffer->Infos().size(), 1u);
    EXPECT_EQ(buffer->Infos()[0].stateHash, Hash("Idle"));
    EXPECT_FLOAT_EQ(buffer->Infos()[0].fadeTime, 0.2f);
    EXPECT_FALSE(agent.MovementBehaviour()->PerformingMovement.Value());
}

TEST_F(MoveStateTest, AnUnknownModeIsAnError) {
    TestAgent& agent = SpawnAgent("A", {2, 0, 5});
    // Built outside EXPECT_THROW on purpose: the constructor accepts the value and the error
    // appears only when the machine starts the state.
    auto state = std::make_shared<MoveState>(Vector3{20, 0, 5}, &agent, static_cast<MoveMode>(7));
    EXPECT_THROW(Run(state), std::out_of_range);
}

TEST_F(MoveStateTest, OffTheMeshItWaitsUntilCancelled) {
    Testing::LogCapture log;
    // z = 40 is off the floor, so no arrival comes, and without a timer only Cancel can end the
    // machine.
    TestAgent& agent = SpawnAgent("Lost", {2, 0, 40});
    auto machine = Run(std::make_shared<MoveState>(Vector3{5, 0, 5}, &agent));
    loop.RunFor(5);
    EXPECT_FALSE(machine->IsFinished());
    machine->Cancel();
    EXPECT_TRUE(machine->IsFailed());
}

TEST_F(MoveStateTest, TheFigureDestroyedMidWalkLeavesAStateThatCancelsSafely) {
    TestAgent& agent = SpawnAgent("A", {2, 0, 5});
    auto machine = Run(std::make_shared<MoveState>(Vector3{20, 0, 5}, &agent));
    loop.RunFrames(10);
    SceneManager::Destroy(agent.GetSceneObject());
    loop.RunFor(10);  // the figure's memory is gone now
    EXPECT_FALSE(machine->IsFinished());
    // The agent reference is dead by now, so the checks use only the machine and the buffer.
    // Cancel must not request Idle for a figure that no longer exists.
    machine->Cancel();
    EXPECT_TRUE(machine->IsFailed());
    EXPECT_TRUE(buffer->Infos().empty());
}

TEST_F(MoveStateTest, UnloadingTheSceneWhileItWaitsLeavesNothingDangling) {
    TestAgent& agent = SpawnAgent("A", {2, 0, 5});
    // The 30 s timer cannot elapse during this test, so the machine is still waiting when the
    // scene goes.
    auto machine =
        Run(MoveState::MoveStateBuilder(&agent, Vector3{20, 0, 5}).CompleteAfterTime(30).Build());
    loop.RunFrames(10);
    SceneManager::UnloadScene("Center1");
    loop.RunFor(2);
    EXPECT_EQ(Project::MovementSystem::Current(), nullptr);
    EXPECT_FALSE(machine->IsFinished());
    machine->Cancel();
    EXPECT_TRUE(machine->IsFailed());
}

TEST_F(MoveStateTest, DroppingTheFlowMidWalkSilencesTheCallback) {
    TestAgent& agent = SpawnAgent("A", {2, 0, 5});
    {
        // The only handle lives in this block. Both the 0.5 s timer and the 1 s walk are still
        // pending when it closes, and both fall within the 3 s run below.
        auto machine = Run(
            MoveState::MoveStateBuilder(&agent, Vector3{4, 0, 5}).CompleteAfterTime(0.5f).Build());
        loop.RunFrames(3);
    }
    Core::SequenceSSM::ReleaseDroppedMachines();
    loop.RunFor(3);  // the arrival and the timer find no state
    EXPECT_FALSE(agent.MovementBehaviour()->PerformingMovement.Value());
}
