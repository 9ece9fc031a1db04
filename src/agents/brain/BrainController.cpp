/*
 * Keeps one agent working on the best offer its attached sources make. A search collects an offer
 * from each live source, gets a task from the winner and passes it to SetTask, which cancels the
 * running task, then assigns and starts the new one. A task that ends reports to OnTaskFinished,
 * which starts the follow-up it was given or searches again. ForbidStartingTasks is the shared
 * gate: it is up until StartBrain, while a replaced task is being cancelled, and from Disable on.
 * FindNextTask and SetTask don't test it themselves, so their callers have to.
 */
#include "agents/brain/BrainController.h"

#include <algorithm>

#include "framework/bindings/EntityBindingsUtility.h"
#include "platform/log/Log.h"
#include "platform/rx/FrameObservables.h"

namespace Project {

BrainController* BrainController::Of(IAgent* agent) {
    if (!agent || !agent->SceneTransform()) return nullptr;
    return dynamic_cast<BrainController*>(agent->Brain());
}

Platform::Tasks::Task<bool> BrainController::Initialize() {
    agent = nullptr;
    if (e) {
        if (Core::IMainController* main = Core::EntityBindingsUtility::ExistingMainController(*e)) {
            agent = dynamic_cast<IAgent*>(main);
            if (!agent) Platform::Log::Error("BrainController: the main controller is no agent");
        }
    }
    ForbidStartingTasks = true;
    return Core::EntityController::Initialize();
}

void BrainController::SetAgent(IAgent* value) {
    agent = value;
    ForbidStartingTasks = true;
}

std::vector<std::shared_ptr<ITaskSource>> BrainController::Sources() const {
    std::vector<std::shared_ptr<ITaskSource>> alive;
    for (const auto& weak : sources)
        if (auto source = weak.lock()) alive.push_back(std::move(source));
    return alive;
}

bool BrainController::HasSource(const ITaskSource* source) const {
    for (const auto& weak : sources)
        if (auto held = weak.lock(); held && held.get() == source) return true;
    return false;
}

void BrainController::AddTaskSource(const std::shared_ptr<ITaskSource>& source) {
    if (!source || HasSource(source.get())) return;
    // Expired entries are swept out here, on each new attachment; elsewhere they are just skipped.
    std::erase_if(sources, [](const std::weak_ptr<ITaskSource>& weak) { return weak.expired(); });
    sources.push_back(source);
    source->OnAddedToAgent(agent);
    // OnAddedToAgent may already have led to a task, so the search runs only if the agent is still
    // idle.
    if (!currentTask && !ForbidStartingTasks) FindNextTask();
}

void BrainController::RemoveTaskSource(ITaskSource* source) {
    if (!source) return;
    auto it = std::find_if(sources.begin(), sources.end(), [source](const auto& weak) {
        auto held = weak.lock();
        return held && held.get() == source;
    });
    if (it == sources.end()) return;
    // The strong reference keeps the source alive for the callback, which comes after the erase so
    // that HasSource is already false by then.
    const std::shared_ptr<ITaskSource> keep = it->lock();
    sources.erase(it);
    keep->OnRemovedFromAgent(agent);
}

void BrainController::RemoveAllTaskSources() {
    // The snapshot keeps the sources alive and lets a callback change the list without breaking
    // the loop, which runs from the newest source to the oldest.
    const std::vector<std::shared_ptr<ITaskSource>> attached = Sources();
    for (auto it = attached.rbegin(); it != attached.rend(); ++it)
        (*it)->OnRemovedFromAgent(agent);
    sources.clear();
}

void BrainController::StartBrain() {
    if (brainStarted) return;
    // The gate opens before the search because a task that ends in its own start reaches
    // OnTaskFinished, which would otherwise stop there.
    ForbidStartingTasks = false;
    brainStarted = true;
    FindNextTask();
}

void BrainController::FindNextTask() {
    const std::vector<std::shared_ptr<ITaskSource>> attached = Sources();
    if (attached.empty()) return;
    std::size_t bestIndex = 0;
    TaskInfo best = attached[0]->NextTaskInfo(agent);
    for (std::size_t i = 1; i < attached.size(); ++i) {
        const TaskInfo offer = attached[i]->NextTaskInfo(agent);
        // Only a strictly higher offer replaces the best one: for (2, -1), (5, 0), (5, 0) the
        // second source wins and the third does not displace it.
        if (offer.IsPriorityHigherThan(best)) {
            best = offer;
            bestIndex = i;
        }
    }
    if (!best.HasTask()) return;
    if (currentTask && !best.IsPriorityHigherThan(currentTask->Priority())) return;
    if (AgentTaskPtr task = attached[bestIndex]->GetNextTask(agent, best))
        SetTask(task, attached[bestIndex].get());
}

bool BrainController::ReviewTaskSource(ITaskSource& source) {
    if (ForbidStartingTasks) return false;
    const TaskInfo offer = source.NextTaskInfo(agent);
    if (currentTask && !offer.IsPriorityHigherThan(currentTask->Priority())) return false;
    // With no current task the offer's rank is not tested here, so a null from GetNextTask is what
    // tells that the source has nothing.
    AgentTaskPtr task = source.GetNextTask(agent, offer);
    if (!task) return false;
    SetTask(task, &source);
    return true;
}

bool BrainController::ReviewTask(const AgentTaskPtr& task, ITaskSource* source) {
    if (!task || ForbidStartingTasks) return false;
    if (currentTask && !task->Priority().IsPriorityHigherThan(currentTask->Priority()))
        return false;
    SetTask(task, source);
    return true;
}

void BrainController::SetTask(const AgentTaskPtr& task, ITaskSource* source) {
    if (!task) return;
    // An ended task is never restarted; the brain looks further instead.
    if (task->IsEnded() || task->TaskStatus() != TaskStatus::None) {
        Platform::Log::Error("BrainController: a task is started only once");
        return;
    }
    // Cancel reports back to OnTaskFinished, which would search for a task at once; the raised
    // gate makes it return early, so nothing starts between the old task and the new one.
    ForbidStartingTasks = true;
    if (AgentTaskPtr old = currentTask) old->Cancel();
    currentTask.reset();
    ForbidStartingTasks = false;
    task->Assign(agent);
    if (source) source->OnTaskAssigned(task, agent);
    // The source may have given the agent another task meanwhile; the newer one stands.
    if (currentTask) return;
    // Set before Start, since a task that ends inside its start is recognised in OnTaskFinished
    // only if it is the current one.
    currentTask = task;
    ++startingDepth;
    task->Start();
    --startingDepth;
}

void BrainController::OnTaskFinished(AgentTask* task, const AgentTaskPtr& nextTask,
                                     ITaskSource* taskSource) {
    if (!task || task != currentTask.get()) return;
    const AgentTaskPtr ended = std::move(currentTask);
    currentTask.reset();
    if (ForbidStartingTasks) return;
    if (nextTask) {
        SetTask(nextTask, taskSource);
        return;
    }
    // Tasks that keep ending inside their own start (a source offering work that is done at
    // once) would nest without end: past a few, the search waits for the next frame.
    if (startingDepth >= MaxNestedStarts) {
        // With a limit of 4, the fourth task nested this way still starts, and its end schedules
        // the search. An already pending search is kept, not doubled.
        if (!deferredSearch.IsActive())
            deferredSearch = Platform::Rx::NextFrame().Subscribe([this](Platform::Rx::Unit) {
                deferredSearch.Dispose();
                if (!ForbidStartingTasks && !currentTask) FindNextTask();
            });
        return;
    }
    FindNextTask();
}

void BrainController::Disable() {
    // Closed before the cancel, so the report of the ending task starts no new one.
    ForbidStartingTasks = true;
    deferredSearch.Dispose();
    if (AgentTaskPtr task = currentTask) task->Cancel();
    currentTask.reset();
    RemoveAllTaskSources();
    Core::EntityController::Disable();
}

}  // namespace Project
