#pragma once

#include <memory>
#include <vector>

#include "agents/brain/AgentTask.h"
#include "framework/controllers/EntityController.h"
#include "framework/serialization/TypeAlias.h"
#include "platform/rx/Subscription.h"
#include "presentation/world/movement/AgentContracts.h"

namespace Project {

// Runs at most one task of its agent: the best offer of its attached sources, earlier sources
// winning ties; a higher offer pre-empts the running task. Sources are held weakly.
class BrainController : public Core::EntityController, public IBrainController {
public:
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::BrainController; }
    // The agent's brain; null for none, a figure whose object is gone, or another kind of brain.
    static BrainController* Of(IAgent* agent);
    // Takes the entity's main controller as the agent and forbids tasks until StartBrain.
    Platform::Tasks::Task<bool> Initialize() override;
    // The agent without an entity (figures outside any dimension); forbids tasks too.
    void SetAgent(IAgent* value);

    void AddTaskSource(const std::shared_ptr<ITaskSource>& source);
    void RemoveTaskSource(ITaskSource* source);
    void RemoveAllTaskSources();
    void StartBrain();
    void FindNextTask();
    bool ReviewTaskSource(ITaskSource& source);
    bool ReviewTask(const AgentTaskPtr& task, ITaskSource* source);
    void SetTask(const AgentTaskPtr& task, ITaskSource* source);
    // A report of a task that is not the current one is ignored.
    void OnTaskFinished(AgentTask* task, const AgentTaskPtr& nextTask, ITaskSource* taskSource);
    void Disable() override;

    AgentTask* CurrentTask() const { return currentTask.get(); }
    const AgentTaskPtr& CurrentTaskPtr() const { return currentTask; }
    bool ForbidStartingTasks = false;
    bool BrainStarted() const { return brainStarted; }
    IAgent* Agent() const { return agent; }
    // The attached sources still alive, in the order they were added.
    std::vector<std::shared_ptr<ITaskSource>> Sources() const;
    bool HasSource(const ITaskSource* source) const;

    static constexpr int MaxNestedStarts = 4;

private:
    bool brainStarted = false;
    int startingDepth = 0;
    Platform::Rx::Subscription deferredSearch;
    AgentTaskPtr currentTask;
    IAgent* agent = nullptr;
    std::vector<std::weak_ptr<ITaskSource>> sources;
};

}  // namespace Project
