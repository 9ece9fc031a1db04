#include "agents/brain/AgentTask.h"

#include "agents/brain/BrainController.h"

namespace Project {

AgentTask& AgentTask::Assign(IAgent* value) {
    agent = value;
    agentObject = Platform::Engine::Ref<Platform::Engine::SceneObject>(
        value ? value->SceneTransform() : nullptr);
    return *this;
}

BrainController* AgentTask::AgentBrain() const {
    if (!AgentAlive()) return nullptr;
    return dynamic_cast<BrainController*>(agent->Brain());
}

void AgentTask::Start() {
    status = TaskStatus::Performing;
    OnStart();
}

void AgentTask::MarkForCompletion() {
    if (IsEnded()) return;
    status = TaskStatus::MarkedForCompletion;
}

void AgentTask::Cancel() {
    End(TaskStatus::Canceled);
}

void AgentTask::Finish() {
    End(TaskStatus::Finished);
}

void AgentTask::End(Project::TaskStatus endStatus) {
    if (IsEnded()) return;
    // The brain and the source may drop their references while they hear of the end.
    const AgentTaskPtr keep = weak_from_this().lock();
    status = endStatus;
    if (endStatus == TaskStatus::Canceled)
        OnCancel();
    else
        OnFinish();
    if (BrainController* brain = AgentBrain()) brain->OnTaskFinished(this, nullptr, nullptr);
    if (std::shared_ptr<ITaskSource> from = source.lock()) {
        if (endStatus == TaskStatus::Canceled)
            from->OnTaskCanceled(*this);
        else
            from->OnTaskFinished(*this);
    }
}

void StackTask::Start() {
    status = TaskStatus::Performing;
    OnStart();
    // A task that ended in its own start runs no states.
    if (IsEnded()) return;
    Core::StackStates states = States();
    if (IsEnded()) return;
    std::weak_ptr<AgentTask> self = weak_from_this();
    // Held before it starts, so a state that ends the task can interrupt it.
    ssm = std::make_shared<Core::SequenceSSM>([self](Core::SequenceSSM& machine) {
        if (auto task = std::static_pointer_cast<StackTask>(self.lock())) task->OnFinished(machine);
    });
    auto machine = ssm;
    machine->PushStates(std::move(states));
    machine->Start();
}

void StackTask::CancelSequence() {
    if (ssm && !ssm->IsFinished()) ssm->Cancel();
}

void StackTask::OnFinished(Core::SequenceSSM& machine) {
    if (machine.IsCompleted()) {
        Finish();
        return;
    }
    // A sequence that failed by itself would leave the agent stuck on a dead task.
    Cancel();
}

}  // namespace Project
