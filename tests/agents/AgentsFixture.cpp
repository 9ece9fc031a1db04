#include "AgentsFixture.h"

namespace AgentsTesting {

Core::StackStates RecordingTask::States() {
    ++statesCalls;
    if (states.empty()) return {std::make_shared<Project::WaitForCancellationState>()};
    return states;
}

AgentTaskPtr OfferSource::GetNextTask(Project::IAgent*, TaskInfo info) {
    if (giveNothing) return nullptr;
    auto task = std::make_shared<RecordingTask>(name + "#" + std::to_string(++made), *journal);
    task->onStart = onStart;
    task->SetPriority(info);
    if (own) task->SetSource(weak_from_this());
    last = task;
    return task;
}

}  // namespace AgentsTesting
