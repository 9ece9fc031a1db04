#pragma once

#include <memory>

#include "framework/state_machines/InterruptibleState.h"
#include "framework/system/DateTime.h"
#include "platform/rx/Subscription.h"

namespace Project {

class SimpleTimer;

// The wait states of flows. Each is interruptible: a Complete interruption completes it at once,
// a Cancel one fails it (without an error); entered in an interrupted machine it never waits.
// A state that is destroyed while it waits stops waiting, so no callback outlives it.

// Waits `time` seconds (whole milliseconds) of scaled frame time, or unscaled time when asked.
class WaitState : public Core::InterruptibleState {
public:
    WaitState(float time, bool ignoreTimeScale) : time(time), ignoreTimeScale(ignoreTimeScale) {}

    bool Interrupted() const { return interrupted; }

protected:
    void PerformState(Core::IStackStateMachine& machine) override;
    void InterruptAndComplete(Core::IStackStateMachine& machine) override;
    void Cancel(Core::IStackStateMachine& machine) override;
    void CompleteOnStart(Core::IStackStateMachine& machine) override;

private:
    float time;
    bool ignoreTimeScale;
    // Never cleared: an interrupted wait does not complete by its delay again.
    bool interrupted = false;
    // The delay runs out after an interruption and then does nothing.
    Platform::Rx::Subscription delay;
};

// Completes after the given number of frame updates.
class WaitForFramesState : public Core::InterruptibleState {
public:
    explicit WaitForFramesState(int frames) : frames(frames) {}

    bool IsSubscribed() const { return sub.IsActive(); }

protected:
    void PerformState(Core::IStackStateMachine& machine) override;
    void InterruptAndComplete(Core::IStackStateMachine& machine) override;
    void Cancel(Core::IStackStateMachine& machine) override;
    void CompleteOnStart(Core::IStackStateMachine& machine) override;

private:
    int frames;
    Platform::Rx::Subscription sub;
};

// Completes on the next frame update.
class WaitForNextFrameState : public Core::InterruptibleState {
public:
    bool IsSubscribed() const { return sub.IsActive(); }

protected:
    void PerformState(Core::IStackStateMachine& machine) override;
    void InterruptAndComplete(Core::IStackStateMachine& machine) override;
    void Cancel(Core::IStackStateMachine& machine) override;
    void CompleteOnStart(Core::IStackStateMachine& machine) override;

private:
    Platform::Rx::Subscription sub;
};

// Waits until the flow is interrupted.
class WaitForCancellationState : public Core::InterruptibleState {
protected:
    void PerformState(Core::IStackStateMachine& machine) override {}
    void InterruptAndComplete(Core::IStackStateMachine& machine) override;
    void Cancel(Core::IStackStateMachine& machine) override;
    void CompleteOnStart(Core::IStackStateMachine& machine) override;
};

// Told about the timer a WaitTimerState has set.
class ITimerSetCallbackReceiver {
public:
    virtual ~ITimerSetCallbackReceiver() = default;
    virtual void OnTimerSet(SimpleTimer& timer) = 0;
};

// Base of the waits on a game timer of the current time system.
class TimerWaitState : public Core::InterruptibleState {
public:
    ~TimerWaitState() override;
    const std::shared_ptr<SimpleTimer>& Timer() const { return timer; }

protected:
    void InterruptAndComplete(Core::IStackStateMachine& machine) override;
    void Cancel(Core::IStackStateMachine& machine) override;
    void CompleteOnStart(Core::IStackStateMachine& machine) override;
    // Lists a timer whose callback completes this state; false without a game time system.
    bool StartTimer(Core::IStackStateMachine& machine, bool byDate, Core::DateTime finish,
                    float seconds);
    void CancelTimer();

    std::shared_ptr<SimpleTimer> timer;
};

// Waits until the server time reaches `dateTime`, on the current game's time system.
class WaitDateTimeState : public TimerWaitState {
public:
    WaitDateTimeState() = default;
    explicit WaitDateTimeState(Core::DateTime dateTime) : dateTime(dateTime) {}

    Core::DateTime dateTime;

protected:
    void PerformState(Core::IStackStateMachine& machine) override;
};

// Waits `seconds` of server time on the current game's time system.
class WaitTimerState : public TimerWaitState {
public:
    WaitTimerState() = default;
    explicit WaitTimerState(float seconds, ITimerSetCallbackReceiver* callbackReceiver = nullptr)
        : seconds(seconds), callbackReceiver(callbackReceiver) {}

    float seconds = 0.0f;
    ITimerSetCallbackReceiver* callbackReceiver = nullptr;

protected:
    void PerformState(Core::IStackStateMachine& machine) override;
};

}  // namespace Project
