#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/assets/Asset.h"
#include "platform/assets/ContentLoader.h"

namespace Project {

// The application's settings (a config asset, the unique one of its type).
class AppConfig final : public Platform::Engine::ScriptableObject {
public:
    // Where the asset lies in the authored project.
    static constexpr const char* Path = "Assets/Configs/Application/AppConfig.asset";
    static constexpr const char* FullTypeName = "Project.Required.ApplicationNamespace.AppConfig";

    // {"type": "AppConfig", "maxInactiveTimeBeforeReload": 120, "appStoreId": 111,
    //  "iOSAdMobApplicationId": "..."}: every field optional (the defaults below); the number of
    // seconds must not be negative; another key is a content error naming the field.
    static std::unique_ptr<AppConfig> FromJson(const nlohmann::json& value,
                                               const Platform::Engine::ContentContext& at);

    // The store's details page of the running package: the game's store page. Both links are
    // the same page.
    static std::string StoreURL();
    static std::string ReviewURL();

    std::int32_t MaxInactiveTimeBeforeReload() const { return maxInactiveTimeBeforeReload; }
    // The editor's checks of the iOS values (nothing reads those values in this edition).
    bool ValidateAppStoreId() const { return appStoreId > 100000000; }
    bool ValidateAdMobId() const;

    // Seconds without focus after which the game is reloaded when focus returns.
    std::int32_t maxInactiveTimeBeforeReload = 120;
    std::int32_t appStoreId = 111;
    std::string iOSAdMobApplicationId = "узнать его";
};

}  // namespace Project
