#pragma once

#include <exception>
#include <memory>
#include <string>

#include "framework/errors/ProjectError.h"
#include "framework/state_machines/IStackState.h"
#include "framework/state_machines/IStackStateMachine.h"
#include "platform/tasks/Task.h"

namespace Project {

// What a state keeps across a wait: whether the wait is still wanted and the machine to report
// to. A callback or routine that resumes after the state was destroyed, after its machine went
// away or after the state was entered again gets no machine and must do nothing more.
class StateWait {
public:
    class Token {
    public:
        Token() = default;
        // The machine to report to, or null when the wait is over.
        Core::IStackStateMachine* Machine() const;
        bool Alive() const { return Machine() != nullptr; }

    private:
        friend class StateWait;
        struct Shared;
        explicit Token(std::weak_ptr<Shared> shared) : shared(std::move(shared)) {}
        std::weak_ptr<Shared> shared;
    };

    StateWait() = default;
    ~StateWait() { End(); }
    StateWait(const StateWait&) = delete;
    StateWait& operator=(const StateWait&) = delete;

    // Starts a wait for the machine; an earlier wait of the same state ends.
    Token Begin(Core::IStackStateMachine& machine);
    // Ends the current wait; its tokens answer no machine from now on.
    void End();

private:
    std::shared_ptr<Token::Shared> current;
};

// An error of the code whose message is the exception's text and that carries the exception.
ProjectError ErrorFromException(ProjectErrors code, std::exception_ptr exception);
// The failure of a state that raised: StateFailed with ErrorFromException.
void FailWithException(Core::IStackStateMachine& machine, Core::IStackState& state,
                       ProjectErrors code, std::exception_ptr exception);

// Awaits `work` for `state`, whose wait behind `token` began on entering: then ends the wait
// and completes the state, or fails it with `code` and what `work` raised. Does nothing more
// when the wait is over by then (the state or its machine gone, or the state entered again):
// `wait` and `state` are touched only after the token says they are still there.
template <class T>
Platform::Tasks::Task<> CompleteAfter(StateWait& wait, StateWait::Token token,
                                      Core::IStackState& state, Platform::Tasks::Task<T> work,
                                      ProjectErrors code = ProjectErrors::Unknown) {
    std::exception_ptr raised;
    try {
        co_await work;
    } catch (...) {
        raised = std::current_exception();
    }
    Core::IStackStateMachine* machine = token.Machine();
    if (!machine) co_return;
    wait.End();
    if (raised) {
        FailWithException(*machine, state, code, raised);
        co_return;
    }
    machine->StateCompleted(&state);
}

}  // namespace Project
