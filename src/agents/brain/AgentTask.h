#pragma once

#include <cstdint>
#include <memory>

#include "framework/state_machines/IStackState.h"
#include "framework/state_machines/SequenceSSM.h"
#include "platform/scene/SceneObject.h"
#include "presentation/world/movement/IAgent.h"

namespace Project {

// The rank of an offer or a task; a priority of 0 or more means there is something to do.
struct TaskInfo {
    std::int32_t Priority = -1;
    std::int32_t InnerPriority = -1;

    constexpr TaskInfo() = default;
    constexpr TaskInfo(std::int32_t priority, std::int32_t innerPriority)
        : Priority(priority), InnerPriority(innerPriority) {}

    static constexpr TaskInfo ByPriority(std::int32_t priority, std::int32_t innerPriority = -1) {
        return {priority, innerPriority};
    }
    static constexpr TaskInfo NoTask() { return {-1, -1}; }
    constexpr bool HasTask() const { return Priority >= 0; }
    // Strict: equal infos are never higher than each other.
    constexpr bool IsPriorityHigherThan(const TaskInfo& other) const {
        return Priority > other.Priority ||
               (Priority == other.Priority && InnerPriority > other.InnerPriority);
    }
    constexpr bool operator==(const TaskInfo&) const = default;
};

enum class TaskStatus : std::int32_t {
    None = 0,
    NotStarted = 1,
    Assigned = 5,
    Performing = 10,
    MarkedForCompletion = 15,
    Finished = 20,
    Canceled = 25,
};

class AgentTask;
class BrainController;
using AgentTaskPtr = std::shared_ptr<AgentTask>;

// Offers work to the agents whose brains it is attached to. Owned by its room, block, fight or
// guild through a shared_ptr; brains and tasks refer to it weakly, so a source whose owner went
// away is simply no longer asked.
class ITaskSource {
public:
    virtual ~ITaskSource() = default;
    virtual TaskInfo NextTaskInfo(IAgent* agent) = 0;
    virtual AgentTaskPtr GetNextTask(IAgent* agent, TaskInfo info) = 0;
    virtual void OnAddedToAgent(IAgent* agent) {}
    virtual void OnRemovedFromAgent(IAgent* agent) {}
    virtual void OnTaskAssigned(const AgentTaskPtr& task, IAgent* agent) {}
    virtual void OnTaskCanceled(AgentTask& task) {}
    virtual void OnTaskFinished(AgentTask& task) {}
};

// One piece of work of one agent. Tasks are always made with std::make_shared: the brain holds
// the current one, creators and the transport list may hold it too. Each end happens once: a
// second Cancel or Finish, or one after the other, does nothing.
class AgentTask : public std::enable_shared_from_this<AgentTask> {
public:
    virtual ~AgentTask() = default;
    AgentTask() = default;
    AgentTask(const AgentTask&) = delete;
    AgentTask& operator=(const AgentTask&) = delete;

    virtual void Start();
    virtual void MarkForCompletion();

    AgentTask& SetPriority(TaskInfo info) {
        priority = info;
        return *this;
    }
    AgentTask& SetSource(std::weak_ptr<ITaskSource> value) {
        source = std::move(value);
        return *this;
    }
    AgentTask& Assign(IAgent* value);

    void Cancel();
    void Finish();

    TaskInfo Priority() const { return priority; }
    Project::TaskStatus TaskStatus() const { return status; }
    bool IsEnded() const {
        return status == TaskStatus::Finished || status == TaskStatus::Canceled;
    }
    IAgent* Agent() const { return AgentAlive() ? agent : nullptr; }
    std::shared_ptr<ITaskSource> Source() const { return source.lock(); }
    // The agent's brain, or null when the agent has none or is gone.
    BrainController* AgentBrain() const;

protected:
    virtual void OnStart() = 0;
    virtual void OnCancel() = 0;
    virtual void OnFinish() = 0;

    bool AgentAlive() const { return agent != nullptr && static_cast<bool>(agentObject); }

    Project::TaskStatus status = TaskStatus::None;
    TaskInfo priority;
    std::weak_ptr<ITaskSource> source;
    IAgent* agent = nullptr;
    Platform::Engine::Ref<Platform::Engine::SceneObject> agentObject;

private:
    void End(Project::TaskStatus endStatus);
};

// A task run as a sequence of states built when it starts.
class StackTask : public AgentTask {
public:
    void Start() override;
    const std::shared_ptr<Core::SequenceSSM>& Machine() const { return ssm; }

protected:
    virtual Core::StackStates States() = 0;
    void OnStart() override {}
    void OnCancel() override { CancelSequence(); }
    void OnFinish() override { CancelSequence(); }
    void CancelSequence();

    std::shared_ptr<Core::SequenceSSM> ssm;

private:
    void OnFinished(Core::SequenceSSM& machine);
};

}  // namespace Project
