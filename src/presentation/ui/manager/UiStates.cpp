#include "presentation/ui/manager/UiStates.h"

#include "platform/log/Log.h"
#include "platform/tasks/Task.h"
#include "presentation/ui/manager/UiManager.h"

namespace Core::UI {

namespace {

// Waits for the request in its own frame: the state may be gone when it ends.
Platform::Tasks::Task<void> Watch(Platform::Tasks::Task<UIElement*> request,
                                  std::weak_ptr<char> life, ShowUiElements* state,
                                  void (*done)(ShowUiElements*, bool)) {
    bool shown = false;
    try {
        shown = (co_await request) != nullptr;
    } catch (...) {
        shown = false;  // the loader failed; the request has logged nothing more to add
    }
    if (life.expired()) co_return;
    done(state, shown);
}

}  // namespace

// --- ShowUiElements --------------------------------------------------------------------------

void ShowUiElements::PerformState(Core::IStackStateMachine& machine) {
    UiManager* manager = UiManager::Instance();
    if (!manager) {
        Platform::Log::Error("ShowUiElements: нет UI Manager");
        done = true;
        machine.StateFailed(this);
        return;
    }
    // Nothing to show: the flow only waits for the manager. An id without an entry is a fault of
    // the screen list, told in the log; the flow goes on, as the screen would never come.
    int index = -1;
    if (elementType == Core::UI::UiElementType::Unknown ||
        manager->GetInfo(elementType, index) == nullptr) {
        if (elementType != Core::UI::UiElementType::Unknown)
            Platform::Log::Error("ShowUiElements: в UI Manager нет экрана " +
                                 Core::UI::ToString(elementType));
        done = true;
        machine.ReplaceState(std::make_shared<WaitForUiManagerReady>());
        return;
    }
    // Cancelled by a hide of this screen or of every screen, not by hides of others.
    requestToken =
        Platform::Tasks::CancellationTokenSource::CreateLinked({manager->Token(elementType)});
    TryRequest();
}

void ShowUiElements::TryRequest() {
    if (done) return;
    UiManager* manager = UiManager::Instance();
    if (!manager) {
        OnShown(false);
        return;
    }
    if (manager->IsPreparingElement().Value()) {
        // Its turn comes when nothing is being prepared any more.
        turn = manager->IsPreparingElement()
                   .Where([](bool preparing) { return !preparing; })
                   .First()
                   .Subscribe([this] { TryRequest(); });
        return;
    }
    turn.Dispose();
    auto request = manager->ShowUiElement(elementType, obj, TransitionMode::OpenOrClose, false,
                                          requestToken->Token());
    Watch(std::move(request), life, this, [](ShowUiElements* self, bool shown) {
        self->OnShown(shown);
    }).Forget();
}

void ShowUiElements::OnShown(bool shown) {
    if (done || !stateMachine) return;
    done = true;
    turn.Dispose();
    if (shown)
        stateMachine->ReplaceState(std::make_shared<WaitForUiManagerReady>());
    else
        stateMachine->StateFailed(this);
}

void ShowUiElements::Stop() {
    done = true;
    turn.Dispose();
    if (requestToken) requestToken->Cancel();
}

void ShowUiElements::InterruptAndComplete(Core::IStackStateMachine& machine) {
    Stop();
    machine.StateCompleted(this);
}

void ShowUiElements::Cancel(Core::IStackStateMachine& machine) {
    Stop();
    machine.StateFailed(this);
}

void ShowUiElements::CompleteOnStart(Core::IStackStateMachine& machine) {
    done = true;
    machine.StateCompleted(this);
}

// --- WaitForUiManagerReady -------------------------------------------------------------------

void WaitForUiManagerReady::PerformState(Core::IStackStateMachine& machine) {
    UiManager* manager = UiManager::Instance();
    if (!manager || !manager->IsPreparingElement().Value()) {
        machine.StateCompleted(this);
        return;
    }
    sub = manager->IsPreparingElement()
              .Where([](bool preparing) { return !preparing; })
              .First()
              .Subscribe([this, &machine] { machine.StateCompleted(this); });
}

void WaitForUiManagerReady::InterruptAndComplete(Core::IStackStateMachine&) {
    throw Core::NotImplementedError("WaitForUiManagerReady cannot be completed by interruption");
}

void WaitForUiManagerReady::Cancel(Core::IStackStateMachine& machine) {
    sub.Dispose();
    machine.StateFailed(this);
}

void WaitForUiManagerReady::CompleteOnStart(Core::IStackStateMachine&) {
    throw Core::NotImplementedError("WaitForUiManagerReady cannot be completed on start");
}

// --- Hides -----------------------------------------------------------------------------------

void HideUiState::Enter(Core::IStackStateMachine& machine) {
    if (UiManager* manager = UiManager::Instance()) {
        if (uiElementType == Core::UI::UiElementType::All)
            manager->HideAllElements();
        else
            manager->HideUiElement(uiElementType, TransitionMode::OpenOrClose);
    }
    machine.StateCompleted(this);
}

void HideAllUiState::Enter(Core::IStackStateMachine& machine) {
    if (UiManager* manager = UiManager::Instance()) manager->HideAllElements();
    machine.StateCompleted(this);
}

}  // namespace Core::UI
