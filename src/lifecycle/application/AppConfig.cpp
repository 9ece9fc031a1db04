/*
 * Turns the JSON form of the settings asset into an AppConfig object and builds the store links
 * from the running package's identifier.
 */
#include "lifecycle/application/AppConfig.h"

#include <nlohmann/json.hpp>

#include "platform/app/Application.h"
#include "platform/assets/ContentLoader.h"

namespace Project {

void AppConfig::RegisterContentType() {
    using Platform::Engine::ContentContext;
    Platform::Engine::ContentTypes::RegisterAsset(
        "AppConfig", {"maxInactiveTimeBeforeReload", "appStoreId", "iOSAdMobApplicationId"},
        [](const nlohmann::json& v, const ContentContext& at) {
            auto config = std::make_unique<AppConfig>();
            // An absent key falls back to 120 seconds, the same value as the member's own default,
            // so the two must change together. Zero passes the check below; a value such as -1 is
            // refused, with the key named.
            config->maxInactiveTimeBeforeReload = at.Int32(v, "maxInactiveTimeBeforeReload", 120);
            if (config->maxInactiveTimeBeforeReload < 0)
                at.At("maxInactiveTimeBeforeReload").Fail("expected a number of seconds >= 0");
            config->appStoreId = at.Int32(v, "appStoreId", 111);
            config->iOSAdMobApplicationId = at.String(v, "iOSAdMobApplicationId", "узнать его");
            return config;
        });
}

std::string AppConfig::StoreURL() {
    return "https://play.google.com/store/apps/details?id=" + Platform::Application::Identifier();
}

std::string AppConfig::ReviewURL() {
    return StoreURL();
}

}  // namespace Project
