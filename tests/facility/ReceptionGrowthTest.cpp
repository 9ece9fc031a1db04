/*
 * Drives a waiting line of agents and a center's growth counter through their public calls and
 * checks what they leave behind. The queue tests get a fresh scene each, put agents in line
 * through one helper that also starts the agent's state on a machine of its own, and then meet the
 * same state objects again in the queue's slots, in the results of dequeues and on the machines.
 * The growth test creates a center in the game state instead, sets its counter and passes it
 * through a binary writer and reader.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FacilityFixture.h"
#include "facility/centers/CenterController.h"
#include "facility/growth/GrowthController.h"
#include "facility/reception/QueueController.h"
#include "framework/bindings/EntityBindingsUtility.h"
#include "framework/entities/Dimension.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/state_machines/SequenceSSM.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/saves/GameState.h"
#include "platform/scene/Scene.h"
#include "presentation/world/animation/AnimationCommandBuffer.h"
#include "presentation/world/movement/IAgent.h"

namespace {

using Project::AgentInQueue;
using Project::QueueController;

// An agent with no body: the scene, animation, navigation and brain getters return null, so what
// the queue tests check cannot depend on them.
class Walker final : public Project::IAgent {
public:
    Project::AgentType AgentType() const override { return Project::AgentType::Engineer; }
    Platform::Engine::SceneObject* SceneTransform() override { return nullptr; }
    Platform::Engine::SceneObject* EffectsRoot() override { return nullptr; }
    Platform::Anim::Animator* AnimationController() override { return nullptr; }
    Platform::Nav::NavMeshAgent* MeshAgent() override { return nullptr; }
    Project::MovementBehaviour* MovementBehaviour() override { return nullptr; }
    Project::IBrainController* Brain() override { return nullptr; }
    Project::EquipmentController* EquipmentController() override { return nullptr; }
    float WalkSpeed() const override { return 1; }
    float RunSpeed() const override { return 2; }
    Project::IInteractable* LastInteraction() const override { return nullptr; }
    void SetLastInteraction(Project::IInteractable*) override {}
    void OnInteractionStarted(float) override {}
    void OnInteractionFinished() override {}
    Platform::Rx::ReactiveProperty<Project::IAgentArea*>& CurrentArea() override { return area; }
    void OnAreaEnter(Project::IAgentArea*) override {}
    void OnAreaExit(Project::IAgentArea*) override {}
    void OnAgentEnter(IAgent*) override {}
    void OnAgentExit(IAgent*) override {}
    float CurrentHP() const override { return 1; }
    Platform::Rx::ReactiveProperty<bool>& Alive() override { return alive; }
    void ReceiveDamage(Project::StatDamage, IAgent*) override {}
    Platform::Rx::ReactiveProperty<bool>& ValidTarget() override { return valid; }
    Project::IPatrolController* PatrolController() override { return nullptr; }

private:
    // These are members because the overrides return references, which have to stay valid as long
    // as the agent does.
    Platform::Rx::ReactiveProperty<Project::IAgentArea*> area{nullptr};
    Platform::Rx::ReactiveProperty<bool> alive{true};
    Platform::Rx::ReactiveProperty<bool> valid{false};
};

// The queue works in vector mode with five places and its head at the origin, which gives the z
// values the tests expect: 0, 2, 4, 6 and 8. The pointers to scene, head and queue are plain ones
// into the scene and are dead after TearDown unloads it by the name used in SetUp.
class QueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = &Platform::Engine::SceneManager::CreateScene("QueueScene");
        scene->CreateObject("Animations").AddBehaviour<Project::AnimationCommandBuffer>();
        Platform::Engine::SceneObject& root = scene->CreateObject("Queue");
        first = &scene->CreateObject("Head");
        queue = &root.AddBehaviour<QueueController>();
        queue->vectorsMode = true;
        queue->firstPosition = first;
        queue->maxQueueLength = 5;
        queue->SetEntity(nullptr);
    }
    void TearDown() override { Platform::Engine::SceneManager::UnloadScene("QueueScene"); }
    // Enqueues and runs the agent's state, as the caller does on the agent's machine.
    std::shared_ptr<AgentInQueue> Line(Walker& agent) {
        std::shared_ptr<AgentInQueue> state = queue->EnqueueAgent(&agent);
        // The slot in the queue and the machine share one state object, so a test can change the
        // line and see the effect on a running state.
        machines.push_back(Core::SequenceSSM::CreateAndRun({state}));
        return state;
    }
    Platform::Engine::Scene* scene = nullptr;
    Platform::Engine::SceneObject* first = nullptr;
    QueueController* queue = nullptr;
    // Declared before the machines and so destroyed after them, which keeps the agents alive while
    // a machine still holds a state made for one.
    Walker a, b, c, d, e, f;
    // In order of the calls to Line: machines[0] runs the first agent's state, machines[1] the
    // second's.
    std::vector<std::shared_ptr<Core::SequenceSSM>> machines;
};

TEST_F(QueueTest, VectorPlacesStepFromTheHeadAndLatecomersShareTheLast) {
    // Places are 2 apart along z, so index 3 lies at 3 * 2 = 6. Index 9 is past the last of the
    // five places and is held at index 4, which is 4 * 2 = 8.
    EXPECT_EQ(queue->GetPosition(3), (Platform::Vector3{0, 0, 6}));
    EXPECT_EQ(queue->GetPosition(9), (Platform::Vector3{0, 0, 8}));
    for (Walker* agent : {&a, &b, &c, &d, &e})
        Line(*agent);
    EXPECT_FALSE(queue->HasSpaceForAgent());
    auto sixth = Line(f);  // the queue does not check its capacity itself
    EXPECT_EQ(queue->Length(), 6);
    // The sixth agent has index 5 and is held at index 4 too, so it shares the fifth agent's
    // point.
    EXPECT_EQ(sixth->Target(), (Platform::Vector3{0, 0, 8}));
    EXPECT_EQ(queue->Destinations().size(), 1u);
    // One destination with a point for each of the five places, not for each of the six agents.
    EXPECT_EQ(queue->Destinations()[0].points.size(), 5u);
}

TEST_F(QueueTest, DequeuesMoveTheRestUpAndAnEmptyOrZeroDequeueChangesNothing) {
    // Nobody is in line yet: a single dequeue answers null and a dequeue of several an empty list.
    EXPECT_EQ(queue->DequeueAgent(), nullptr);
    EXPECT_TRUE(queue->DequeueAgents(0).empty());
    auto sa = Line(a);
    auto sb = Line(b);
    auto sc = Line(c);
    int lengthChanges = 0;
    // A subscription delivers the current value at once; Skip(1) drops it, so the counter holds
    // later changes only.
    auto watch = queue->LengthReactive().Skip(1).Subscribe([&](int) { ++lengthChanges; });
    // A move-up of none keeps every place.
    EXPECT_TRUE(queue->DequeueAgents(0).empty());
    EXPECT_TRUE(queue->DequeueAgents(-2).empty());
    EXPECT_EQ(queue->Length(), 3);
    EXPECT_EQ(lengthChanges, 0);
    EXPECT_EQ(queue->Slots()[0], sa);
    EXPECT_EQ(queue->DequeueAgent(), sa);
    EXPECT_EQ(queue->Length(), 2);
    EXPECT_EQ(queue->Slots()[0], sb);
    // The second agent moves from index 1 to 0, z 2 to 0, and the third from index 2 to 1, z 4 to
    // 2.
    EXPECT_EQ(sb->Target(), (Platform::Vector3{0, 0, 0}));
    EXPECT_EQ(sc->Target(), (Platform::Vector3{0, 0, 2}));
    // One walk to the place it got on joining and one to the place it moved up to.
    EXPECT_EQ(sb->Walks(), 2) << "moved up: walks again";
    // More than there are: all of them, and no slot keeps one.
    const auto all = queue->DequeueAgents(5);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], sb);
    EXPECT_EQ(all[1], sc);
    EXPECT_EQ(queue->Length(), 0);
    for (const auto& slot : queue->Slots())
        EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(queue->LengthReactive().Value(), 0);
}

TEST_F(QueueTest, AMoveToTheSamePlaceDoesNotRestartTheWalkAndTheOwnerEndsTheState) {
    auto sa = Line(a);
    EXPECT_TRUE(sa->IsActive());
    EXPECT_EQ(sa->Walks(), 1);
    sa->MoveToPositionInQueue(sa->Target());
    // The target is unchanged, so the count stays at the one walk begun on joining.
    EXPECT_EQ(sa->Walks(), 1);
    // The state never ends by itself; the owner completes or cancels it.
    EXPECT_FALSE(machines[0]->IsCompleted());
    auto sb = Line(b);
    // The two ways to end a state differ on the machine: this interruption leaves it completed,
    // while Cancel below leaves it failed.
    machines[0]->Interrupt(Core::InterruptionMode::Complete);
    EXPECT_TRUE(machines[0]->IsCompleted());
    EXPECT_FALSE(sa->IsActive());
    machines[1]->Cancel();
    EXPECT_TRUE(machines[1]->IsFailed());
    // PurgeQueue empties the line and leaves the states as they are.
    queue->PurgeQueue();
    EXPECT_EQ(queue->Length(), 0);
    EXPECT_EQ(queue->DequeueAgent(), nullptr);
}

class GrowthTest : public Testing::FacilityFixture {};

TEST_F(GrowthTest, Center2sGrowthCounterSurvivesASaveAndItsSwitchingDoesNothing) {
    Core::Entity* entity = Project::Game::GameState()->General().CreateEntity(9002);
    auto* second = Core::EntityBindingsUtility::MainController<Project::CenterController>(*entity);
    auto init = second->Initialize();
    // Stops here if the center did not initialize, since the mechanic read next is expected from
    // an initialized center.
    ASSERT_TRUE(init.IsCompleted() && init.Result());
    auto* growth = dynamic_cast<Project::GrowthController*>(second->UniqueMechanic);
    ASSERT_NE(growth, nullptr);
    // The typed field and the general mechanic slot lead to the same object.
    EXPECT_EQ(second->GrowthController, growth);
    ASSERT_NE(growth->Status(), nullptr);
    EXPECT_EQ(growth->Status()->growths.Value(), 0);
    growth->Status()->growths.SetValue(17);
    // Switching on and off must leave the 17 alone; a reset on either call would show up in the
    // next check.
    second->ActivateMechanics();
    second->DeactivateMechanics();
    EXPECT_EQ(growth->Status()->growths.Value(), 17);
    Core::BinaryWriter writer;
    growth->Status()->SaveBinary(writer, nullptr);
    const std::vector<std::uint8_t> bytes = writer.TakeBytes();
    // The saved form is one 32-bit number, low byte first and without a header: 17 becomes 17, 0,
    // 0, 0.
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{17, 0, 0, 0}));
    Project::GrowthStatus read;
    Core::BinaryReader reader(bytes);
    read.LoadBinary(reader, nullptr);
    EXPECT_EQ(read.growths.Value(), 17);
}

}  // namespace
