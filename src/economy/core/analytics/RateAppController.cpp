#include "economy/core/analytics/RateAppController.h"

#include "lifecycle/contracts/App.h"
#include "lifecycle/contracts/Game.h"
#include "lifecycle/contracts/IAppConfig.h"
#include "lifecycle/contracts/IGameInstanceController.h"
#include "platform/app/Application.h"
#include "platform/log/Log.h"

namespace Project {

RateAppController* RateAppController::Current() {
    IGameInstanceController* instance = Game::GameInstanceController();
    if (instance == nullptr) return nullptr;
    return dynamic_cast<RateAppController*>(
        instance->GetController(Core::TypeAlias::RateAppController));
}

void RateAppController::OnSettingsRate() {
    IApp* app = App::Current();
    const IAppConfig* config = app != nullptr ? app->AppConfig() : nullptr;
    if (config == nullptr) {
        Platform::Log::Error("RateAppController: no application config with the store page");
        return;
    }
    Platform::Application::OpenURL(config->ReviewURL());
}

}  // namespace Project
