#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include "framework/state_machines/IStackStateMachine.h"

namespace Core {

// Runs a flow as a stack of states: the top is the current state; completing it pops it and
// enters the next. The end is reported once to the callback, as completed or failed.
//
// Lifetime: the owner of a flow holds the machine while it runs; dropping it ends the flow
// silently with its states (RunDetached makes a flow without an owner). The callback, or a state's
// report, may drop the last reference: a machine made with CreateAndRun (or std::make_shared) then
// stays alive until the next outside call into a machine, as do the states removed from its stack,
// so the state that reported may go on running.
//
// Reports are synchronous: a state completing inside its Enter enters the next state before the
// report returns. Past MaxNestedEnters nested Enters the next Enter is run by the innermost
// running Enter loop once the current Enter returns, so long chains of instant states run in
// the same order without growing the stack.
class SequenceSSM final : public IStackStateMachine,
                          public std::enable_shared_from_this<SequenceSSM> {
public:
    using Callback = std::function<void(SequenceSSM&)>;

    static constexpr int MaxNestedEnters = 64;

    explicit SequenceSSM(Callback callback = nullptr);
    ~SequenceSSM() override;

    SequenceSSM(const SequenceSSM&) = delete;
    SequenceSSM& operator=(const SequenceSSM&) = delete;

    // A new machine with the callback, the states pushed (the first on top) and started. The
    // caller holds it while it runs; a flow nobody holds is one that runs to its end only when
    // made with RunDetached.
    [[nodiscard(
        "hold the machine while it runs, or use RunDetached")]] static std::shared_ptr<SequenceSSM>
    CreateAndRun(Callback callback, StackStates states);
    [[nodiscard(
        "hold the machine while it runs, or use RunDetached")]] static std::shared_ptr<SequenceSSM>
    CreateAndRun(StackStates states);

    // As CreateAndRun, for flows without an owner (start-up, fire-and-forget sequences): the
    // machine keeps itself alive until it finishes. The result may be ignored.
    static std::shared_ptr<SequenceSSM> RunDetached(Callback callback, StackStates states);
    static std::shared_ptr<SequenceSSM> RunDetached(StackStates states);
    // How many detached machines are still running.
    static std::size_t DetachedCount();

    // Releases the machines whose last reference went away inside one of their calls now,
    // rather than at the next call into a machine. Call it outside every flow (between frames,
    // at the end of a test), never from a state or a callback.
    static void ReleaseDroppedMachines();

    // Nothing when started or finished already; an empty stack completes the machine at once.
    void Start();

    void PushState(StackStatePtr state) override;
    void PushStates(StackStates states) override;
    void ReplaceState(StackStatePtr state) override;
    void ReplaceState(StackStates states) override;
    void StateCompleted(IStackState* state) override;
    void StateFailed(IStackState* state,
                     std::optional<Project::ProjectError> error = std::nullopt) override;

    // Asks the current state to finish early (Complete) or to cancel (Cancel). Finished: nothing;
    // not started or no current state: the machine completes. The current state must be
    // interruptible (std::bad_cast otherwise); other modes throw std::out_of_range.
    void Interrupt(Core::InterruptionMode mode);
    void Cancel() { Interrupt(Core::InterruptionMode::Cancel); }

    // Told of every state just before it is entered, a trace of the flow. Set it before Start.
    using EnterObserver = std::function<void(const IStackState&)>;
    void SetEnterObserver(EnterObserver observer) { enterObserver = std::move(observer); }

    // Top of the stack while started; null before the start and after the end.
    IStackState* CurrentState() const;

    bool IsStarted() const { return isStarted; }
    bool IsFinished() const { return isFinished; }
    Core::InterruptionMode InterruptionMode() const override { return interruptionMode; }
    bool IsCompleted() const override { return isFinished && completed; }
    bool IsFailed() const override { return isFinished && !completed; }
    bool HasError() const override { return error.has_value(); }
    const Project::ProjectError* Error() const override { return error ? &*error : nullptr; }

private:
    class CallScope;

    void EnterTop();
    bool CanEnter() const { return isStarted && !isFinished && !stackStates.empty(); }
    void PopTop();
    void ReleaseRetired();
    std::size_t PushInOrder(StackStates& states);
    void Finish(bool byCompleting);

    StackStates stackStates;
    Callback callback;
    EnterObserver enterObserver;
    bool isStarted = false;
    bool isFinished = false;
    bool completed = false;
    std::optional<Project::ProjectError> error;
    Core::InterruptionMode interruptionMode = Core::InterruptionMode::NotInterrupted;

    // States popped or cleared while a call may still run inside one of them.
    StackStates retired;
    bool detached = false;
    int callDepth = 0;
    int enterDepth = 0;
    bool enterPending = false;
};

}  // namespace Core
