/*
 * Settles what is due on leaving the welcome-back screen: first the income, then the state change.
 */
#include "lifecycle/game/WelcomeBack.h"

#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/contracts/IOfflineController.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"

namespace Project {

void WelcomeBack::Continue() {
    GameInstanceController* session = Game::GameInstanceController();
    if (session == nullptr) return;
    if (session->TakeOfflineIncomeDue()) {
        ICenterController* center = Game::CurrentCenter();
        if (IOfflineController* offline = center != nullptr ? center->OfflineController() : nullptr)
            offline->AddIncome();
    }
    // The state is tested apart from the income, so a session already in Relocation keeps that
    // state even when income was paid just now.
    if (session->SessionState() == SessionState::WelcomeBack)
        session->SetSessionState(SessionState::InGame);
}

}  // namespace Project
