#include "framework/state_machines/SequenceSSM.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/state_machines/IInterruptibleState.h"
#include "platform/log/Log.h"

namespace Core {

namespace {

// Machines whose last reference went away at the end of a call into them. The state that made
// the call may still be running (a timer callback that reported and goes on), so they are
// released at the start of the next outside call into any machine instead. Never destroyed:
// it must outlive every machine, and what it holds at exit stays reachable.
std::vector<std::shared_ptr<SequenceSSM>>& Graveyard() {
    static auto* machines = new std::vector<std::shared_ptr<SequenceSSM>>();
    return *machines;
}

// Running machines without an owner. Never destroyed, like the graveyard.
std::vector<std::shared_ptr<SequenceSSM>>& Detached() {
    static auto* machines = new std::vector<std::shared_ptr<SequenceSSM>>();
    return *machines;
}

// Room for `more` elements, growing at least geometrically so that repeated small pushes stay
// amortised constant.
void ReserveFor(StackStates& states, std::size_t more) {
    const std::size_t needed = states.size() + more;
    if (needed > states.capacity()) states.reserve(std::max(needed, states.capacity() * 2));
}

void ReleaseGraveyard() {
    if (Graveyard().empty()) return;
    std::vector<std::shared_ptr<SequenceSSM>> released;
    released.swap(Graveyard());
}

}  // namespace

// Marks a call into the machine. The outermost call releases what earlier calls retired and
// holds the machine alive until it returns, even if the callback drops it.
class SequenceSSM::CallScope {
public:
    explicit CallScope(SequenceSSM& machine) : machine(machine) {
        if (machine.callDepth++ == 0) {
            keepAlive = machine.weak_from_this().lock();
            ReleaseGraveyard();
            if (!machine.retired.empty()) machine.ReleaseRetired();
        }
    }
    ~CallScope() {
        if (--machine.callDepth == 0 && keepAlive && keepAlive.use_count() == 1) {
            Graveyard().push_back(std::move(keepAlive));
        }
    }

    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

private:
    SequenceSSM& machine;
    std::shared_ptr<SequenceSSM> keepAlive;
};

void SequenceSSM::ReleaseRetired() {
    // Moved out first: a state's destructor may call back into the machine.
    StackStates released;
    released.swap(retired);
    released.clear();
    if (retired.empty()) retired.swap(released);
}

void SequenceSSM::ReleaseDroppedMachines() {
    ReleaseGraveyard();
}

SequenceSSM::SequenceSSM(Callback callback) : callback(std::move(callback)) {}

SequenceSSM::~SequenceSSM() = default;

std::shared_ptr<SequenceSSM> SequenceSSM::CreateAndRun(Callback callback, StackStates states) {
    auto machine = std::make_shared<SequenceSSM>(std::move(callback));
    machine->PushStates(std::move(states));
    machine->Start();
    return machine;
}

std::shared_ptr<SequenceSSM> SequenceSSM::CreateAndRun(StackStates states) {
    return CreateAndRun(nullptr, std::move(states));
}

std::shared_ptr<SequenceSSM> SequenceSSM::RunDetached(Callback callback, StackStates states) {
    auto machine = std::make_shared<SequenceSSM>(std::move(callback));
    machine->detached = true;
    Detached().push_back(machine);
    machine->PushStates(std::move(states));
    machine->Start();
    return machine;
}

std::shared_ptr<SequenceSSM> SequenceSSM::RunDetached(StackStates states) {
    return RunDetached(nullptr, std::move(states));
}

std::size_t SequenceSSM::DetachedCount() {
    return Detached().size();
}

void SequenceSSM::Start() {
    if (isStarted || isFinished) return;
    CallScope scope(*this);
    if (stackStates.empty()) {
        Finish(true);
        return;
    }
    isStarted = true;
    EnterTop();
}

void SequenceSSM::PushState(StackStatePtr state) {
    if (!state) {
        Platform::Log::Error("SequenceSSM: null state pushed");
        return;
    }
    if (isFinished) {
        Platform::Log::Error("SequenceSSM: state pushed after the machine finished");
        return;
    }
    CallScope scope(*this);
    stackStates.push_back(std::move(state));
    if (isStarted) EnterTop();
}

void SequenceSSM::PushStates(StackStates states) {
    if (isFinished) {
        Platform::Log::Error("SequenceSSM: states pushed after the machine finished");
        return;
    }
    CallScope scope(*this);
    if (PushInOrder(states) > 0 && isStarted) EnterTop();
}

void SequenceSSM::ReplaceState(StackStatePtr state) {
    StackStates states;
    if (state) states.push_back(std::move(state));
    ReplaceState(std::move(states));
}

void SequenceSSM::ReplaceState(StackStates states) {
    if (isFinished) return;
    CallScope scope(*this);
    PopTop();
    PushInOrder(states);
    if (!isStarted) return;
    // Replacing the last state by nothing ends the flow as if it had completed.
    if (stackStates.empty()) {
        Finish(true);
    } else {
        EnterTop();
    }
}

void SequenceSSM::StateCompleted(IStackState* state) {
    if (state == nullptr || state != CurrentState()) return;
    CallScope scope(*this);
    PopTop();
    if (stackStates.empty()) {
        Finish(true);
    } else if (isStarted) {
        EnterTop();
    }
}

void SequenceSSM::StateFailed(IStackState* state, std::optional<Project::ProjectError> error) {
    if (state == nullptr || state != CurrentState()) return;
    CallScope scope(*this);
    this->error = std::move(error);
    Finish(false);
}

void SequenceSSM::Interrupt(Core::InterruptionMode mode) {
    if (isFinished) return;
    CallScope scope(*this);
    IStackState* current = CurrentState();
    if (current == nullptr) {
        Finish(true);
        return;
    }
    interruptionMode = mode;
    auto* interruptible = dynamic_cast<IInterruptibleState*>(current);
    if (interruptible == nullptr) throw std::bad_cast();
    interruptible->Interrupt(*this, mode);
}

IStackState* SequenceSSM::CurrentState() const {
    if (!isStarted || stackStates.empty()) return nullptr;
    return stackStates.back().get();
}

void SequenceSSM::EnterTop() {
    if (enterDepth >= MaxNestedEnters) {
        // The loop of the Enter running at the limit picks this up when that Enter returns.
        enterPending = true;
        return;
    }
    struct DepthGuard {
        int& depth;
        explicit DepthGuard(int& depth) : depth(depth) { ++depth; }
        ~DepthGuard() { --depth; }
    } guard(enterDepth);
    do {
        enterPending = false;
        StackStatePtr state = stackStates.back();
        if (enterObserver) enterObserver(*state);
        state->Enter(*this);
    } while (enterPending && CanEnter());
    enterPending = false;
}

void SequenceSSM::PopTop() {
    if (stackStates.empty()) return;
    // A long flow retires most of its stack: grow once (the room is kept between calls).
    ReserveFor(retired, stackStates.size());
    retired.push_back(std::move(stackStates.back()));
    stackStates.pop_back();
}

std::size_t SequenceSSM::PushInOrder(StackStates& states) {
    // The first state ends on top.
    std::size_t pushed = 0;
    ReserveFor(stackStates, states.size());
    for (auto it = states.rbegin(); it != states.rend(); ++it) {
        if (*it) {
            stackStates.push_back(std::move(*it));
            ++pushed;
        } else {
            Platform::Log::Error("SequenceSSM: null state pushed");
        }
    }
    return pushed;
}

void SequenceSSM::Finish(bool byCompleting) {
    isFinished = true;
    completed = byCompleting;
    for (auto& state : stackStates)
        retired.push_back(std::move(state));
    stackStates.clear();
    enterPending = false;
    if (detached) {
        detached = false;
        // The outermost CallScope keeps the machine alive for the rest of this call.
        auto& running = Detached();
        std::erase_if(running, [this](const auto& machine) { return machine.get() == this; });
    }
    Callback finished = std::move(callback);
    callback = nullptr;
    // The outermost CallScope holds the machine while the callback runs, even if it drops it.
    if (finished) finished(*this);
}

}  // namespace Core
