/*
 * Builds a small walkable scene for world tests and puts figures into it. SetUp attaches a
 * navigation surface with a floor, then a movement system and an animation buffer that the figures
 * share. SpawnAgent assembles a figure on one object, wires its movement to its mesh agent and
 * animator, and adds the TestAgent through which other code reaches those parts. Tests move time
 * on through the loop member, and teardown empties the scenes before it releases state machines.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/state_machines/SequenceSSM.h"
#include "platform/anim/Animator.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/runtime/EngineUpdates.h"
#include "platform/scene/Scene.h"
#include "presentation/world/EquipmentController.h"
#include "presentation/world/animation/AnimationCommandBuffer.h"
#include "presentation/world/movement/IAgent.h"
#include "presentation/world/movement/MovementSystem.h"

namespace WorldTesting {

using Platform::Vector3;
using Platform::Engine::SceneManager;
using Platform::Engine::SceneObject;

// A walking figure: mesh agent, movement, animator and equipment on one object.
class TestAgent : public Platform::Engine::Behaviour, public Project::IAgent {
public:
    // WalkSpeed and RunSpeed read these on each call, so a test can change them on a figure that
    // is already spawned.
    float walk = 2.0f;
    float run = 4.0f;

    Project::AgentType AgentType() const override { return Project::AgentType::Engineer; }
    SceneObject* SceneTransform() override { return &GetSceneObject(); }
    SceneObject* EffectsRoot() override { return &GetSceneObject(); }
    Platform::Anim::Animator* AnimationController() override {
        // Looked up on each call and not cached, so TestAgent holds no pointer to its siblings
        // that could go stale.
        return GetSceneObject().GetBehaviour<Platform::Anim::Animator>();
    }
    Platform::Nav::NavMeshAgent* MeshAgent() override {
        return GetSceneObject().GetBehaviour<Platform::Nav::NavMeshAgent>();
    }
    Project::MovementBehaviour* MovementBehaviour() override {
        return GetSceneObject().GetBehaviour<Project::MovementBehaviour>();
    }
    // Brain, LastInteraction and PatrolController return null here, so code under test that asks a
    // TestAgent for one of them must accept null.
    Project::IBrainController* Brain() override { return nullptr; }
    Project::EquipmentController* EquipmentController() override {
        return GetSceneObject().GetBehaviour<Project::EquipmentController>();
    }
    float WalkSpeed() const override { return walk; }
    float RunSpeed() const override { return run; }
    Project::IInteractable* LastInteraction() const override { return nullptr; }
    void SetLastInteraction(Project::IInteractable*) override {}
    void OnInteractionStarted(float) override {}
    void OnInteractionFinished() override {}
    // Handed out by reference, so callers can both observe and write it. OnAreaEnter and
    // OnAreaExit leave it alone: it stays null until something sets it.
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
    Platform::Rx::ReactiveProperty<Project::IAgentArea*> area{nullptr};
    // Stays true until a test changes it: ReceiveDamage does nothing, and CurrentHP returns 1
    // whatever the damage.
    Platform::Rx::ReactiveProperty<bool> alive{true};
    Platform::Rx::ReactiveProperty<bool> valid{false};
};

// Makes a new controller per call, so a test can change the states of one figure without touching
// another. The order matters: a fresh figure shows Idle, and tests reach Walk as states[1].
inline std::shared_ptr<Platform::Anim::AnimatorController> FigureController() {
    auto controller = std::make_shared<Platform::Anim::AnimatorController>();
    for (const char* name : {"Idle", "Walk", "Run", "Action", "Carry"})
        controller->states.push_back({name, 1.0f, true, 1, {}, {}});
    return controller;
}

inline int Hash(const char* name) {
    return Platform::Anim::StringToHash(name);
}

// A center scene with an open 30 x 10 floor, its movement system and animation buffer.
class WorldTest : public ::testing::Test {
protected:
    // The floor is read here and not in a constructor so that a derived fixture's FloorJson is
    // used; a virtual call from a base constructor would not reach the override.
    void SetUp() override {
        auto& navigation = scene.CreateObject("Navigation");
        auto surfaceOwned = std::make_unique<Platform::Nav::NavMeshSurface>();
        surfaceOwned->geometry = std::shared_ptr<Platform::Nav::NavMeshGeometry>(
            Platform::Nav::NavMeshGeometry::FromJson(nlohmann::json::parse(FloorJson()),
                                                     {"test.json", ""}));
        // Taken before the move, which leaves surfaceOwned null. The object owns the surface from
        // then on, so this pointer ends with the scene.
        surface = surfaceOwned.get();
        navigation.Attach(std::move(surfaceOwned));
        auto& systems = scene.CreateObject("Systems");
        system = &systems.AddBehaviour<Project::MovementSystem>();
        buffer = &systems.AddBehaviour<Project::AnimationCommandBuffer>();
    }
    ~WorldTest() override {
        // The destructor body runs before the members go, so the loop and the engine registration
        // still exist while scenes are torn down. Machines dropped during the reset are covered by
        // the release that follows it.
        SceneManager::Reset();
        Core::SequenceSSM::ReleaseDroppedMachines();
    }

    // The box's top lies at y = 0, so a figure spawned at height 0 stands on the floor.
    virtual const char* FloorJson() const {
        return R"({"boxes": [{"min": [0, -0.2, 0], "max": [30, 0, 10]}],
                   "settings": {"cellSize": 0.25, "cellHeight": 0.1}})";
    }

    // The position is set before the mesh agent is added, so the agent is created where the figure
    // stands. The mesh agent and the animator come before the movement because its two references
    // need them.
    TestAgent& SpawnAgent(const std::string& name, Vector3 at) {
        auto& object = scene.CreateObject(name);
        object.localPosition = at;
        auto& mesh = object.AddBehaviour<Platform::Nav::NavMeshAgent>();
        auto& animator = object.AddBehaviour<Platform::Anim::Animator>();
        animator.controller = FigureController();
        auto& movement = object.AddBehaviour<Project::MovementBehaviour>();
        movement.navMeshAgent = Platform::Engine::Ref<Platform::Nav::NavMeshAgent>(&mesh);
        movement.animator = Platform::Engine::Ref<Platform::Anim::Animator>(&animator);
        object.AddBehaviour<Project::EquipmentController>().Bind();
        return object.AddBehaviour<TestAgent>();
    }

    Platform::Engine::HeadlessLoop loop{0.0, 7u};
    // Members are built in this order and destroyed in reverse: the registration is made after the
    // loop and gone before it.
    Platform::Engine::FrameRegistration engine = Platform::Engine::AttachEngineUpdates();
    Platform::Engine::Scene& scene = SceneManager::CreateScene("Center1");
    Platform::Nav::NavMeshSurface* surface = nullptr;
    Project::MovementSystem* system = nullptr;
    Project::AnimationCommandBuffer* buffer = nullptr;
};

}  // namespace WorldTesting
