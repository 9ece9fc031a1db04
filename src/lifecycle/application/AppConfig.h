#pragma once

#include <cstdint>
#include <string>

#include "platform/assets/Asset.h"

namespace Project {

// The application's settings asset; start-up takes it from the asset system as the unique asset
// of its type. The iOS values are read by nothing in this edition.
class AppConfig : public Platform::Engine::ScriptableObject {
public:
    static constexpr const char* FullTypeName = "Project.Required.ApplicationNamespace.AppConfig";

    // Seconds without focus after which the game is reloaded when focus returns.
    int maxInactiveTimeBeforeReload = 120;
    std::int32_t appStoreId = 111;
    std::string iOSAdMobApplicationId = "узнать его";

    int MaxInactiveTimeBeforeReload() const { return maxInactiveTimeBeforeReload; }

    // The store's details page of the running package: the game's store page. Both links are
    // the same page (the technical message's update action, the rate-the-app prompt).
    static std::string StoreURL();
    static std::string ReviewURL();

    // Registers its JSON form ("AppConfig") with the content loader. Safe to call again.
    static void RegisterContentType();
};

}  // namespace Project
