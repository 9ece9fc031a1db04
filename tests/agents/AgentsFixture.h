/*
 * Puts walking figures that own real brains on the test floor and feeds them scripted task
 * sources, so that a test can see which task a brain picks and in what order the hooks run. A
 * brain asks an OfferSource for its offer, takes a RecordingTask from it and reports back what
 * became of the task. Sources and tasks write to one Journal through bare pointers, so the journal
 * must outlive them. SpawnBrainAgent() builds the figure, and its brain does nothing until the
 * test calls StartBrain().
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "agents/AgentsContent.h"
#include "agents/brain/AgentTask.h"
#include "agents/brain/BrainController.h"
#include "agents/tasks/AgentRoles.h"
#include "agents/tasks/AgentTasks.h"
#include "facility/contracts/AgentWorkContracts.h"
#include "framework/state_machines/SequenceSSM.h"
#include "lifecycle/time/WaitStates.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/runtime/EngineUpdates.h"
#include "platform/scene/Scene.h"
#include "presentation/world/WorldFixture.h"

namespace AgentsTesting {

using Platform::Vector3;
using Project::AgentTask;
using Project::AgentTaskPtr;
using Project::BrainController;
using Project::ITaskSource;
using Project::TaskInfo;
using Project::TaskStatus;

// A walking figure with its own brain (the brain of a real agent lives in its entity's
// bindings; here the figure owns it).
class BrainAgent : public WorldTesting::TestAgent,
                   public Project::IAgentTaskEffects,
                   public Project::IEggCarrier {
public:
    // The brain comes from its member initializer, which runs before this body, so it can be told
    // its agent here.
    BrainAgent() { brain->SetAgent(this); }
    Project::AgentType AgentType() const override { return type; }
    Project::IBrainController* Brain() override { return brain.get(); }
    BrainController& TheBrain() { return *brain; }

    void ToggleStunEffect(bool active) override { stunEffect = active; }
    void TogglePanicEffect(bool value) override { panicEffect = value; }
    void SetStunned(bool stun) override { stunned = stun; }
    std::int32_t EggsNumber() const override { return eggs; }
    // Stops at zero: with two eggs, three calls leave 1, 0 and 0.
    void PutEgg() override { eggs = eggs > 0 ? eggs - 1 : 0; }

    Project::AgentType type = Project::AgentType::Engineer;
    bool stunEffect = false;
    bool panicEffect = false;
    bool stunned = false;
    std::int32_t eggs = 0;

private:
    // Brain() and TheBrain() hand out this one object as a bare pointer and a reference, so
    // callers must not keep them past the figure's life.
    std::shared_ptr<BrainController> brain = std::make_shared<BrainController>();
};

// A cell with an entrance and a prisoner slot.
class TestCell : public Project::IContainmentCellWork {
public:
    bool IsBuilt() const override { return true; }
    Project::IAgent* Occupant() const override { return occupant.Value(); }
    Platform::Rx::Observable<Project::IAgent*> OccupantStream() override { return occupant; }
    // Read from the same property as Occupant(), so an occupant counts as inside from the moment
    // it is set; this cell has no "still on the way" state.
    bool OccupantInside() const override { return occupant.Value() != nullptr; }
    Project::IWorkFacility* CellFacility() override { return facility; }
    Platform::Vector3 EntrancePosition() const override { return entrance; }

    Platform::Vector3 entrance{25, 0, 5};
    Platform::Rx::ReactiveProperty<Project::IAgent*> occupant{nullptr};
    Project::IWorkFacility* facility = nullptr;
};

// A caught monster: stuns through its brain and records its arrival.
class MonsterAgent : public BrainAgent, public Project::ITransportedMonster {
public:
    MonsterAgent() { type = Project::AgentType::C1_Monster1; }
    Project::IContainmentCellWork* Cell() override { return cell; }
    // The count rises even when the brain refuses the task; only the return value tells whether it
    // was taken. A brain that was not started refuses, so Stun() then returns false.
    bool Stun() override {
        ++stuns;
        return TheBrain().ReviewTask(std::make_shared<Project::StunTask>(), nullptr);
    }
    void RestoreHealth() override { ++restored; }
    void OnArrivedToCell() override { ++arrivals; }

    Project::IContainmentCellWork* cell = nullptr;
    int stuns = 0;
    int restored = 0;
    int arrivals = 0;
};

// A place whose every activity is one counted wait of a second.
class TestHangAround : public Project::IHangAroundBehaviour {
public:
    Core::StackStatePtr FindSomethingToDo(Project::IAgent*, Project::MoveMode) override;
    Platform::Vector3 NothingToDoPoint() override { return {15, 0, 5}; }
    int activities = 0;
};

// What the test tasks and sources did, in order.
using Journal = std::vector<std::string>;

// A task that records its hooks and runs the states it is given (none: it waits for ever).
class RecordingTask : public Project::StackTask {
public:
    // Inside the initializers both names mean the parameters, so &journal is the address of the
    // caller's vector, not of the member.
    RecordingTask(std::string name, Journal& journal) : name(std::move(name)), journal(&journal) {}
    // Runs within the task's start, before its states are asked for, so it may still fill in
    // states or end the task.
    std::function<void(RecordingTask&)> onStart;
    Core::StackStates states;
    int statesCalls = 0;
    const std::string name;

protected:
    // The entry is written before the hook runs, so whatever the hook sets off is listed after the
    // start.
    void OnStart() override {
        journal->push_back(name + " start");
        if (onStart) onStart(*this);
    }
    Core::StackStates States() override;
    // The task's own entry goes in ahead of anything the base call may lead to.
    void OnCancel() override {
        journal->push_back(name + " cancel");
        StackTask::OnCancel();
    }
    void OnFinish() override {
        journal->push_back(name + " finish");
        StackTask::OnFinish();
    }

private:
    Journal* journal;
};

// A source with a fixed offer that makes recording tasks.
class OfferSource : public ITaskSource, public std::enable_shared_from_this<OfferSource> {
public:
    // Make it with std::make_shared, as Source() does: shared_from_this() throws on an object that
    // no shared_ptr owns.
    OfferSource(std::string name, TaskInfo offer, Journal& journal)
        : name(std::move(name)), offer(offer), journal(&journal) {}
    // The offer does not wear out. After its task ends the source offers the same again, and the
    // brain may take another task, until the test changes offer.
    TaskInfo NextTaskInfo(Project::IAgent*) override { return offer; }
    AgentTaskPtr GetNextTask(Project::IAgent*, TaskInfo info) override;
    void OnAddedToAgent(Project::IAgent*) override { journal->push_back(name + " added"); }
    void OnRemovedFromAgent(Project::IAgent*) override { journal->push_back(name + " removed"); }
    void OnTaskAssigned(const AgentTaskPtr&, Project::IAgent*) override {
        journal->push_back(name + " assigned");
    }
    // Source entries carry the plain name and task entries a numbered one, as in "work#1 cancel"
    // followed by "work heard cancel".
    void OnTaskCanceled(AgentTask&) override { journal->push_back(name + " heard cancel"); }
    void OnTaskFinished(AgentTask&) override { journal->push_back(name + " heard finish"); }

    std::string name;
    TaskInfo offer;
    bool giveNothing = false;
    bool own = true;
    // The newest task made, null until the brain first takes one. Sharing it lets a test read the
    // status after the brain has let the task go.
    std::shared_ptr<RecordingTask> last;
    std::function<void(RecordingTask&)> onStart;

private:
    Journal* journal;
    int made = 0;
};

// A center floor with figures that have brains.
class AgentsTest : public WorldTesting::WorldTest {
protected:
    // The position is set before any behaviour is added, and the mesh agent and animator exist
    // before the movement refers to them. The agent type T comes last, when the rest of the figure
    // is in place. The scene object keeps the behaviour; the caller gets a reference only.
    template <typename T = BrainAgent>
    T& SpawnBrainAgent(const std::string& name, Vector3 at) {
        auto& object = scene.CreateObject(name);
        object.localPosition = at;
        auto& mesh = object.AddBehaviour<Platform::Nav::NavMeshAgent>();
        auto& animator = object.AddBehaviour<Platform::Anim::Animator>();
        animator.controller = AgentController();
        auto& movement = object.AddBehaviour<Project::MovementBehaviour>();
        movement.navMeshAgent = Platform::Engine::Ref<Platform::Nav::NavMeshAgent>(&mesh);
        movement.animator = Platform::Engine::Ref<Platform::Anim::Animator>(&animator);
        object.AddBehaviour<Project::EquipmentController>().Bind();
        return object.AddBehaviour<T>();
    }
    // A derived fixture that overrides this must call it, or the agents' session carries over into
    // the next test.
    void TearDown() override { Project::ResetAgentsSession(); }
    static std::shared_ptr<Platform::Anim::AnimatorController> AgentController();
    // The caller must hold on to the pointer, as a brain stops asking a source whose last owner
    // let it go. A priority of -1 makes an offer without a task.
    std::shared_ptr<OfferSource> Source(const std::string& name, int priority) {
        return std::make_shared<OfferSource>(name, TaskInfo::ByPriority(priority), journal);
    }
    Journal journal;
};

}  // namespace AgentsTesting
