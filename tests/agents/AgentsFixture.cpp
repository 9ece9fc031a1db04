/*
 * Supplies the scripted parts of agent tests: sources that hand out recording tasks, an idle state
 * that counts its starts, and an animator controller with the states and parameters the agents
 * use.
 */
#include "AgentsFixture.h"

namespace AgentsTesting {

Core::StackStates RecordingTask::States() {
    ++statesCalls;
    // Without scripted states the task waits until it is cancelled, so it does not end by itself.
    if (states.empty()) return {std::make_shared<Project::WaitForCancellationState>()};
    return states;
}

AgentTaskPtr OfferSource::GetNextTask(Project::IAgent*, TaskInfo info) {
    if (giveNothing) return nullptr;
    // The number grows with each task made, so journal entries from one source can be told apart,
    // as in "name#1" and "name#2".
    auto task = std::make_shared<RecordingTask>(name + "#" + std::to_string(++made), *journal);
    task->onStart = onStart;
    task->SetPriority(info);
    if (own) task->SetSource(weak_from_this());
    last = task;
    return task;
}

namespace {

// One frame of idling, counted when it begins.
class CountedIdle : public Project::WaitForFramesState {
public:
    explicit CountedIdle(int& count) : WaitForFramesState(1), count(&count) {}

protected:
    void PerformState(Core::IStackStateMachine& machine) override {
        // Counted before the wait, so an idle frame that is interrupted still counts.
        ++*count;
        WaitForFramesState::PerformState(machine);
    }

private:
    int* count;
};

}  // namespace

Core::StackStatePtr TestHangAround::FindSomethingToDo(Project::IAgent*, Project::MoveMode) {
    return std::make_shared<CountedIdle>(activities);
}

std::shared_ptr<Platform::Anim::AnimatorController> AgentsTest::AgentController() {
    auto controller = std::make_shared<Platform::Anim::AnimatorController>();
    for (const char* name : {"Idle", "Walk", "Run", "Fall", "Spawn", "Complaint"})
        controller->states.push_back({name, 1.0f, true, 1, {}, {}});
    controller->states.push_back({"monster_appearance", 2.0f, false, 1, {}, {}});
    for (const char* name : {"Stun", "Panic"})
        controller->parameters.emplace_back(name, Platform::Anim::AnimatorParameterType::Bool);
    controller->parameters.emplace_back("Complaint_Body",
                                        Platform::Anim::AnimatorParameterType::Trigger);
    return controller;
}

}  // namespace AgentsTesting
