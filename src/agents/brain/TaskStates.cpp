/*
 * These states end or prolong a task's wait each time they are entered. While the task should go
 * on, they push a short wait on top of themselves and are entered again when it is done, so the
 * mark for completion is noticed at the next entry and not in the middle of a wait.
 */
#include "agents/brain/TaskStates.h"

#include "lifecycle/time/WaitStates.h"

namespace Project {

void CheckCompletionState::Enter(Core::IStackStateMachine& stateMachine) {
    const std::shared_ptr<AgentTask> owner = task.lock();
    if (!owner || owner->TaskStatus() == TaskStatus::MarkedForCompletion ||
        AdditionalCompletionConditions()) {
        stateMachine.StateCompleted(this);
        return;
    }
    Continue(stateMachine);
}

void WaitForCompletionState::Enter(Core::IStackStateMachine& stateMachine) {
    const std::shared_ptr<AgentTask> owner = task.lock();
    if (!owner || owner->TaskStatus() == TaskStatus::MarkedForCompletion) {
        stateMachine.StateCompleted(this);
        return;
    }
    stateMachine.PushState(std::make_shared<WaitState>(period, false));
}

bool WaitForAnimationEndState::AdditionalCompletionConditions() {
    if (isFirstFrame) {
        isFirstFrame = false;
        return false;
    }
    // Without an animator there is nothing to wait for.
    if (!animator) return true;
    const Platform::Anim::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    // normalizedTime counts passes of the clip, so 0.99 keeps waiting and 1.02 completes, unless a
    // transition is still blending.
    return info.shortNameHash != 0 && info.normalizedTime > 1 && !animator->IsInTransition(0);
}

void WaitForAnimationEndState::Continue(Core::IStackStateMachine& stateMachine) {
    stateMachine.PushState(std::make_shared<WaitForNextFrameState>());
}

}  // namespace Project
