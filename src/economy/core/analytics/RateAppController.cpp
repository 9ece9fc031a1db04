/*
 * Finds the rate-the-app controller through the current game instance and opens the review link
 * from the application config. The lookup is repeated on each call, so no pointer to an earlier
 * game is kept here.
 */
#include "economy/core/analytics/RateAppController.h"

#include "framework/serialization/TypeAlias.h"
#include "lifecycle/application/AppConfig.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "platform/app/Application.h"
#include "platform/log/Log.h"

namespace Project {

RateAppController* RateAppController::Current() {
    GameInstanceController* instance = Game::GameInstanceController();
    if (instance == nullptr) return nullptr;
    // The cast gives null for a controller of another type too, so callers must check the result.
    return dynamic_cast<RateAppController*>(
        instance->GetController(Core::TypeAlias::RateAppController));
}

void RateAppController::OnSettingsRate() {
    Platform::Application::OpenURL(AppConfig::ReviewURL());
}

}  // namespace Project

// The keys of the saved and registered classes declared in RateAppController.h.
Core::TypeAlias Project::RateAppController::GetTypeAlias() const {
    return Core::TypeAlias::RateAppController;
}
