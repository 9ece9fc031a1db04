#include "lifecycle/application/AppConfig.h"

#include <nlohmann/json.hpp>

#include "lifecycle/ContentKeys.h"
#include "platform/app/Application.h"

namespace Project {

std::unique_ptr<AppConfig> AppConfig::FromJson(const nlohmann::json& value,
                                               const Platform::Engine::ContentContext& at) {
    RequireKnownKeys(
        value, at,
        {"type", "name", "maxInactiveTimeBeforeReload", "appStoreId", "iOSAdMobApplicationId"});
    auto config = std::make_unique<AppConfig>();
    config->maxInactiveTimeBeforeReload =
        at.Int32(value, "maxInactiveTimeBeforeReload", config->maxInactiveTimeBeforeReload);
    if (config->maxInactiveTimeBeforeReload < 0)
        at.At("maxInactiveTimeBeforeReload").Fail("expected a number of seconds, not negative");
    config->appStoreId = at.Int32(value, "appStoreId", config->appStoreId);
    config->iOSAdMobApplicationId =
        at.String(value, "iOSAdMobApplicationId", config->iOSAdMobApplicationId);
    return config;
}

std::string AppConfig::StoreURL() {
    return "https://play.google.com/store/apps/details?id=" + Platform::Application::Identifier();
}

std::string AppConfig::ReviewURL() {
    return StoreURL();
}

bool AppConfig::ValidateAdMobId() const {
    return iOSAdMobApplicationId.rfind("ca-app-pub-", 0) == 0;
}

}  // namespace Project
