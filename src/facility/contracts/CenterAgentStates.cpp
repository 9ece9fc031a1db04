/*
 * Holds three function pointers in one program-wide slot and calls them on demand to build the
 * agents' states. Register replaces the whole set and Clear nulls it. Each getter reads the slot
 * at the moment of the call, so a new registration changes only the states built after it.
 */
#include "facility/contracts/CenterAgentStates.h"

#include <memory>

#include "framework/state_machines/InstantState.h"

namespace Project {

namespace {

struct Registered {
    CenterAgentStates::Make init = nullptr;
    CenterAgentStates::Make startBrains = nullptr;
    CenterAgentStates::Make deactivate = nullptr;
};

Registered& Steps() {
    static Registered steps;
    return steps;
}

Core::StackStatePtr MakeOrEmpty(CenterAgentStates::Make make) {
    // A maker may itself return an empty pointer; that also ends in an EmptyState, so callers need
    // no null check.
    if (make != nullptr)
        if (Core::StackStatePtr state = make()) return state;
    return std::make_shared<Core::EmptyState>();
}

}  // namespace

void CenterAgentStates::Register(Make init, Make startBrains, Make deactivate) {
    Steps() = Registered{init, startBrains, deactivate};
}

void CenterAgentStates::Clear() {
    Steps() = Registered{};
}

Core::StackStatePtr CenterAgentStates::Init() {
    return MakeOrEmpty(Steps().init);
}
Core::StackStatePtr CenterAgentStates::StartBrains() {
    return MakeOrEmpty(Steps().startBrains);
}
Core::StackStatePtr CenterAgentStates::Deactivate() {
    return MakeOrEmpty(Steps().deactivate);
}

}  // namespace Project
