#pragma once

#include <memory>

#include "framework/state_machines/IStackState.h"
#include "framework/state_machines/InstantState.h"
#include "lifecycle/states/StateWait.h"

namespace Larkspire::Utilities::Features::Analytics {
class IGlobalParameters;
}

namespace Project {

// The start-up states that bring up the platform services, one per service. Each calls the
// service's facade and completes when the facade answers, whatever the answer: a service that
// fails or is absent does not stop start-up, and every facade answers within its own time-out.
// A callback that comes after its state was dropped does nothing; a facade that raises fails
// the state with a ProjectError carrying the exception.

// Asks the in-app update service; ignores every message.
class InAppUpdateState final : public Core::IStackState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
    void HandleMessage(Core::IStackStateMachine&, std::string_view) override {}

private:
    StateWait wait;
};

// Ad mediation. On the very first run (no "consent_resolved" preference yet) it waits for the
// service's initialisation and then writes "consent_resolved" = 1; on later runs it completes
// at once and the service finishes in the background.
class InitAppLovin final : public Core::InstantState {
public:
    static constexpr const char* ConsentResolvedKey = "consent_resolved";
    void Enter(Core::IStackStateMachine& stateMachine) override;

private:
    StateWait wait;
};

// The iOS ad attribution: nothing to do on this platform.
class IosSendAdAttribution final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
};

// The crash reporter.
class InitFirebase final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;

private:
    StateWait wait;
};

// The analytics hub's global parameters, the game-analytics and attribution back-ends, then the
// social network; completes when the social network reports itself initialised.
class InitAnalyticsSystems final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
    // The global parameters the hub was given (kept for the process).
    static Larkspire::Utilities::Features::Analytics::IGlobalParameters* GlobalParameters();

private:
    StateWait wait;
};

class InitCloudSaves final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;

private:
    StateWait wait;
};

class InitOnlineServices final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;

private:
    StateWait wait;
};

// Sets up store purchasing through the economy's hook; completes at once.
class InitInApps final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override;
};

}  // namespace Project
