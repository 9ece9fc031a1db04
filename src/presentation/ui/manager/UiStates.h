#pragma once

#include <any>
#include <memory>

#include "framework/state_machines/InstantState.h"
#include "framework/state_machines/InterruptibleState.h"
#include "platform/rx/Subscription.h"
#include "platform/tasks/CancellationToken.h"
#include "presentation/ui/core/UiElementType.h"

namespace Core::UI {

// Shows a screen by id inside a flow and then waits until the UI manager is ready. A request
// that the manager would turn away because another screen is being prepared waits for its turn
// instead of being lost; a request that ends without a shown screen (cancelled by a hide of its
// screen or of every screen, a show that failed) fails the state, so a flow never goes on as if
// the screen were open. Unknown shows nothing and only waits; an id without an entry in the
// manager's list is logged as an error and waits likewise, so a missing screen never stops the
// flow. Interrupted, it cancels its request: Complete completes, Cancel fails.
class ShowUiElements : public Core::InterruptibleState {
public:
    ShowUiElements(Core::UI::UiElementType elementType, std::any obj = {})
        : elementType(elementType), obj(std::move(obj)) {}

    Core::UI::UiElementType elementType;
    std::any obj;

    bool IsWaitingForTurn() const { return turn.IsActive(); }

protected:
    void PerformState(Core::IStackStateMachine& machine) override;
    void InterruptAndComplete(Core::IStackStateMachine& machine) override;
    void Cancel(Core::IStackStateMachine& machine) override;
    void CompleteOnStart(Core::IStackStateMachine& machine) override;

private:
    void TryRequest();
    void OnShown(bool shown);
    void Stop();

    Platform::Rx::Subscription turn;
    std::unique_ptr<Platform::Tasks::CancellationTokenSource> requestToken;
    std::shared_ptr<char> life = std::make_shared<char>();
    bool done = false;
};

// Completes once no screen is being prepared. Cancelled, it fails; completing it by an
// interruption is not supported (NotImplementedError).
class WaitForUiManagerReady : public Core::InterruptibleState {
public:
    bool IsWaiting() const { return sub.IsActive(); }

protected:
    void PerformState(Core::IStackStateMachine& machine) override;
    void InterruptAndComplete(Core::IStackStateMachine& machine) override;
    void Cancel(Core::IStackStateMachine& machine) override;
    void CompleteOnStart(Core::IStackStateMachine& machine) override;

private:
    Platform::Rx::Subscription sub;
};

// Hides the screens of an id (All: every open screen) with OpenOrClose and completes.
class HideUiState : public Core::InstantState {
public:
    explicit HideUiState(Core::UI::UiElementType uiElementType) : uiElementType(uiElementType) {}
    Core::UI::UiElementType uiElementType;
    void Enter(Core::IStackStateMachine& machine) override;
};

// Hides every open screen and completes.
class HideAllUiState : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& machine) override;
};

}  // namespace Core::UI
