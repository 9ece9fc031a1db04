/*
 * Each state here begins its wait in PerformState with a callback that holds the state and the
 * machine, and that callback reports StateCompleted when the delay, frame or game timer arrives.
 * InterruptAndComplete and CompleteOnStart end the wait early with StateCompleted, while Cancel
 * ends it with StateFailed. Whatever could still fire is silenced before the machine is told, by a
 * flag, by disposing the subscription or by cancelling the timer.
 */
#include "lifecycle/time/WaitStates.h"

#include "framework/system/TimeSpan.h"
#include "lifecycle/time/SimpleTimer.h"
#include "lifecycle/time/TimeSystem.h"
#include "platform/log/Log.h"
#include "platform/rx/FrameObservables.h"

namespace Project {

// WaitState

void WaitState::PerformState(Core::IStackStateMachine& machine) {
    const double seconds = Core::TimeSpan::FromSeconds(time).TotalSeconds();
    const auto kind =
        ignoreTimeScale ? Platform::Rx::TimeKind::Unscaled : Platform::Rx::TimeKind::Scaled;
    delay = Platform::Rx::Timer(seconds, kind).Subscribe([this, &machine] {
        // The flag is read when the delay fires, not when it is subscribed, so a delay that runs
        // out after the state was ended early reports nothing.
        if (!interrupted) machine.StateCompleted(this);
    });
}

void WaitState::InterruptAndComplete(Core::IStackStateMachine& machine) {
    interrupted = true;
    machine.StateCompleted(this);
}

void WaitState::Cancel(Core::IStackStateMachine& machine) {
    interrupted = true;
    machine.StateFailed(this);
}

void WaitState::CompleteOnStart(Core::IStackStateMachine& machine) {
    interrupted = true;
    machine.StateCompleted(this);
}

// WaitForFramesState

void WaitForFramesState::PerformState(Core::IStackStateMachine& machine) {
    // The interval repeats, so First() limits it to one tick and the state completes once.
    sub = Platform::Rx::IntervalFrame(frames).First().Subscribe(
        [this, &machine] { machine.StateCompleted(this); });
}

void WaitForFramesState::InterruptAndComplete(Core::IStackStateMachine& machine) {
    // Disposed before the report, so a pending tick cannot complete the state a second time.
    sub.Dispose();
    machine.StateCompleted(this);
}

void WaitForFramesState::Cancel(Core::IStackStateMachine& machine) {
    sub.Dispose();
    machine.StateFailed(this);
}

void WaitForFramesState::CompleteOnStart(Core::IStackStateMachine& machine) {
    sub.Dispose();
    machine.StateCompleted(this);
}

// WaitForNextFrameState

void WaitForNextFrameState::PerformState(Core::IStackStateMachine& machine) {
    sub = Platform::Rx::NextFrame().Subscribe([this, &machine] { machine.StateCompleted(this); });
}

void WaitForNextFrameState::InterruptAndComplete(Core::IStackStateMachine& machine) {
    sub.Dispose();
    machine.StateCompleted(this);
}

void WaitForNextFrameState::Cancel(Core::IStackStateMachine& machine) {
    sub.Dispose();
    machine.StateFailed(this);
}

void WaitForNextFrameState::CompleteOnStart(Core::IStackStateMachine& machine) {
    sub.Dispose();
    machine.StateCompleted(this);
}

// WaitForCancellationState

void WaitForCancellationState::InterruptAndComplete(Core::IStackStateMachine& machine) {
    // This state holds no subscription or timer, so there is nothing to stop first.
    machine.StateCompleted(this);
}

void WaitForCancellationState::Cancel(Core::IStackStateMachine& machine) {
    machine.StateFailed(this);
}

void WaitForCancellationState::CompleteOnStart(Core::IStackStateMachine& machine) {
    machine.StateCompleted(this);
}

// Timer waits

TimerWaitState::~TimerWaitState() {
    // The timer's callback captures this state, so it must not outlive it.
    CancelTimer();
}

void TimerWaitState::CancelTimer() {
    // Empty until StartTimer succeeds. The pointer is kept after cancelling, so an interrupted
    // state cancels the same timer again in its destructor.
    if (timer) timer->Cancel();
}

void TimerWaitState::InterruptAndComplete(Core::IStackStateMachine& machine) {
    CancelTimer();
    machine.StateCompleted(this);
}

void TimerWaitState::Cancel(Core::IStackStateMachine& machine) {
    CancelTimer();
    machine.StateFailed(this);
}

void TimerWaitState::CompleteOnStart(Core::IStackStateMachine& machine) {
    CancelTimer();
    machine.StateCompleted(this);
}

// `byDate` chooses between `finish` and `seconds`, and the other value is ignored. On false no
// timer was added and the machine has not been told, so the caller must report the failure.
bool TimerWaitState::StartTimer(Core::IStackStateMachine& machine, bool byDate,
                                Core::DateTime finish, float seconds) {
    TimeSystem* system = TimeSystem::Current();
    if (system == nullptr) {
        Platform::Log::Error("Timer wait without a game time system");
        return false;
    }
    TimerCallback done = [this, &machine](ITimer&) { machine.StateCompleted(this); };
    timer = byDate ? system->AddTimer(finish, std::move(done))
                   : system->AddTimer(seconds, std::move(done));
    return true;
}

void WaitDateTimeState::PerformState(Core::IStackStateMachine& machine) {
    if (!StartTimer(machine, true, dateTime, 0.0f)) machine.StateFailed(this);
}

void WaitTimerState::PerformState(Core::IStackStateMachine& machine) {
    if (!StartTimer(machine, false, Core::DateTime{}, seconds)) {
        machine.StateFailed(this);
        return;
    }
    // Reached only once StartTimer has stored the timer, which the receiver gets by reference.
    if (callbackReceiver != nullptr) callbackReceiver->OnTimerSet(*timer);
}

}  // namespace Project
