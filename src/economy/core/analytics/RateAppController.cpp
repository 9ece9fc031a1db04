#include "economy/core/analytics/RateAppController.h"

#include "lifecycle/application/AppConfig.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "platform/app/Application.h"
#include "platform/log/Log.h"

namespace Project {

RateAppController* RateAppController::Current() {
    GameInstanceController* instance = Game::GameInstanceController();
    if (instance == nullptr) return nullptr;
    return dynamic_cast<RateAppController*>(
        instance->GetController(Core::TypeAlias::RateAppController));
}

void RateAppController::OnSettingsRate() {
    Platform::Application::OpenURL(AppConfig::ReviewURL());
}

}  // namespace Project
