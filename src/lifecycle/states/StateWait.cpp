#include "lifecycle/states/StateWait.h"

#include <stdexcept>

#include "framework/state_machines/SequenceSSM.h"

namespace Project {

struct StateWait::Token::Shared {
    Core::IStackStateMachine* machine = nullptr;
    // Set for a SequenceSSM, whose lifetime can be watched.
    std::weak_ptr<Core::SequenceSSM> owner;
    bool watched = false;
};

Core::IStackStateMachine* StateWait::Token::Machine() const {
    const std::shared_ptr<Shared> state = shared.lock();
    if (!state || !state->machine) return nullptr;
    if (state->watched && state->owner.expired()) return nullptr;
    return state->machine;
}

StateWait::Token StateWait::Begin(Core::IStackStateMachine& machine) {
    End();
    current = std::make_shared<Token::Shared>();
    current->machine = &machine;
    if (auto* sequence = dynamic_cast<Core::SequenceSSM*>(&machine)) {
        current->owner = sequence->weak_from_this();
        // A machine on the stack (not made by make_shared) cannot be watched; its owner keeps
        // it alive for as long as its states.
        current->watched = !current->owner.expired();
    }
    return Token(current);
}

void StateWait::End() {
    if (current) current->machine = nullptr;
    current.reset();
}

ProjectError ErrorFromException(ProjectErrors code, std::exception_ptr exception) {
    std::string message = "unknown exception";
    try {
        if (exception) std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        message = error.what();
    } catch (...) {
    }
    return ProjectError(code, std::move(message), std::move(exception));
}

void FailWithException(Core::IStackStateMachine& machine, Core::IStackState& state,
                       ProjectErrors code, std::exception_ptr exception) {
    machine.StateFailed(&state, ErrorFromException(code, std::move(exception)));
}

}  // namespace Project
