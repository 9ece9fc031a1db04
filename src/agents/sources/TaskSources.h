#pragma once

#include <map>
#include <memory>
#include <vector>

#include "agents/brain/AgentTask.h"
#include "agents/brain/ReservableCollection.h"
#include "agents/tasks/AgentRoles.h"
#include "agents/tasks/AgentTasks.h"
#include "facility/contracts/AgentWorkContracts.h"
#include "platform/rx/ReactiveCollection.h"
#include "platform/rx/Subject.h"

namespace Project {

// Sources are owned through shared_ptr by their room, block, fight or guild (they attach
// themselves to brains, which hold them weakly) and hand out tasks that refer back weakly.
class TaskSourceBase : public ITaskSource, public std::enable_shared_from_this<TaskSourceBase> {
protected:
    std::weak_ptr<ITaskSource> Self() { return weak_from_this(); }
    // Gives the task the offered rank and, for sources that hear of their tasks, this source.
    AgentTaskPtr Prepare(AgentTaskPtr task, TaskInfo info, bool own);
};

class HangAroundTaskSource final : public TaskSourceBase {
public:
    HangAroundTaskSource(IHangAroundBehaviour* hangAroundBehaviour, int maxCycles, int priority)
        : hangAroundBehaviour(hangAroundBehaviour), maxCycles(maxCycles), priority(priority) {}
    TaskInfo NextTaskInfo(IAgent*) override { return TaskInfo::ByPriority(priority); }
    AgentTaskPtr GetNextTask(IAgent* agent, TaskInfo info) override;
    void OnAddedToAgent(IAgent* agent) override;
    // A running hang-around ends after its current activity.
    void OnRemovedFromAgent(IAgent* agent) override;

private:
    IHangAroundBehaviour* hangAroundBehaviour;
    int maxCycles;
    int priority;
};

class RestTaskSource final : public TaskSourceBase {
public:
    explicit RestTaskSource(IRestRoute* route = nullptr) : route(route) {}
    // Without a route there is nowhere to rest: nothing is offered.
    TaskInfo NextTaskInfo(IAgent*) override {
        return route ? TaskInfo::ByPriority(20) : TaskInfo::NoTask();
    }
    AgentTaskPtr GetNextTask(IAgent* agent, TaskInfo info) override;
    void OnRemovedFromAgent(IAgent* agent) override;
    IRestRoute* route;
};

class ResearchTaskSource final : public TaskSourceBase {
public:
    explicit ResearchTaskSource(ILaboratoryWork* laboratory) : laboratory(laboratory) {}
    TaskInfo NextTaskInfo(IAgent*) override { return TaskInfo::ByPriority(500); }
    AgentTaskPtr GetNextTask(IAgent* agent, TaskInfo info) override;
    void OnAddedToAgent(IAgent* agent) override;
    void OnRemovedFromAgent(IAgent* agent) override;

private:
    ILaboratoryWork* laboratory;
};

class CollectParaenergyTaskSource final : public TaskSourceBase {
public:
    explicit CollectParaenergyTaskSource(IContainmentCellWork* cell) : cell(cell) {}
    // 500 while the cell is built and its prisoner inside.
    TaskInfo NextTaskInfo(IAgent* agent) override;
    AgentTaskPtr GetNextTask(IAgent* agent, TaskInfo info) override;
    void OnRemovedFromAgent(IAgent* agent) override;

private:
    IContainmentCellWork* cell;
};

// Gathers the mystics sent to a block fight: each walks in, then hangs around once inside;
// every finish with all of them inside announces OnComplete.
class GatherAtTheBlockTaskSource final : public TaskSourceBase {
public:
    GatherAtTheBlockTaskSource(IBlockWork* block, int priority)
        : block(block), priority(priority) {}
    TaskInfo NextTaskInfo(IAgent*) override { return TaskInfo::ByPriority(priority); }
    AgentTaskPtr GetNextTask(IAgent* agent, TaskInfo info) override;
    // Attaching it twice to one agent is a programming error.
    void OnAddedToAgent(IAgent* agent) override;
    void OnRemovedFromAgent(IAgent* agent) override;
    void OnTaskFinished(AgentTask& task) override;
    void SetStatus(IAgent* agent, bool inside);
    bool Status(IAgent* agent) const;
    Platform::Rx::Observable<Platform::Rx::Unit> OnComplete() const { return onComplete; }

private:
    IBlockWork* block;
    int priority;
    std::map<IAgent*, bool> status;
    Platform::Rx::Subject<Platform::Rx::Unit> onComplete;
};

// The mystics of a block fight chase its valid-target monsters, spreading over them.
class FollowMonsterTaskSource final : public TaskSourceBase {
public:
    explicit FollowMonsterTaskSource(int priority = 501) : priority(priority) {}
    TaskInfo NextTaskInfo(IAgent* agent) override;
    // Nearest unreserved valid target, else nearest reserved one; null when none.
    AgentTaskPtr GetNextTask(IAgent* agent, TaskInfo info) override;
    void OnAddedToAgent(IAgent* agent) override;
    void OnRemovedFromAgent(IAgent* agent) override;

    void RegisterMystic(IAgent* mystic);
    void UnregisterMystic(IAgent* mystic);
    void RegisterMonster(IAgent* monster);
    void UnregisterMonster(IAgent* monster);
    const MonsterCollection& Monsters() const { return *monsters; }

private:
    int priority;
    Platform::Rx::ReactiveCollection<IAgent*> mystics;
    std::shared_ptr<MonsterCollection> monsters = std::make_shared<MonsterCollection>();
};

class GetRidEggsTaskSource final : public TaskSourceBase {
public:
    explicit GetRidEggsTaskSource(IIncubatorRoomWork* room) : room(room) {}
    // 501 while the agent's bag holds an egg; a count of 0 or less is empty.
    TaskInfo NextTaskInfo(IAgent* agent) override;
    AgentTaskPtr GetNextTask(IAgent* agent, TaskInfo info) override;
    void OnAddedToAgent(IAgent* agent) override;
    void OnRemovedFromAgent(IAgent* agent) override;

private:
    IIncubatorRoomWork* room;
    std::vector<IAgent*> engineers;
};

// Carries the caught monsters to their cells: the nearest free mystic takes a monster, and a
// mystic at least as near as the carrier takes a transport over.
class TransportMonsterTaskSource final : public TaskSourceBase {
public:
    TaskInfo NextTaskInfo(IAgent* agent) override;
    AgentTaskPtr GetNextTask(IAgent* agent, TaskInfo info) override;
    void OnAddedToAgent(IAgent* agent) override;
    void OnRemovedFromAgent(IAgent* agent) override;
    void OnTaskAssigned(const AgentTaskPtr& task, IAgent* agent) override;
    void OnTaskCanceled(AgentTask& task) override;

    void RequestTransport(IAgent* monster);
    void CancelTransport(IAgent* monster);
    void SendToTransport(IAgent* monster);
    const MonsterCollection& Monsters() const { return monsters; }

private:
    // The reserved monster this agent should take over (see NextTaskInfo), or none.
    std::shared_ptr<TransportTask_Mystic> FindTakeOver(IAgent* agent) const;

    std::vector<IAgent*> mystics;
    MonsterCollection monsters;
};

}  // namespace Project
