#pragma once

#include <cstdint>
#include <string>

#include "platform/assets/Asset.h"
#include "studio_library/services/ServicesRegistry.h"

// The config assets of the service facades. Each registers itself in the services registry under
// its own class when loaded; a facade that finds none registered uses the built-in values (the
// values an asset has when it is created, and local ad unit ids for the local ad service).

namespace Larkspire::Utilities::Features::Advertising::AppLovin {

struct AdUnitInfo {
    std::string interstitialAdId;  // empty: the unit is not used
    std::string rewardedAdId;
};

class AppLovinMAXSettings : public Platform::Engine::ScriptableObject,
                            public Services::IAssetServiceOf<AppLovinMAXSettings> {
public:
    AdUnitInfo androidAdUnits{"local-interstitial", "local-rewarded"};
    AdUnitInfo iOSAdUnits;
    // Debug mode: the wrapper shows no ads; a show only tells the handler it began (View), and
    // the game stands in for the ad (its debug ad screen reports the end).
    bool debugMode = false;

    const AdUnitInfo& AdUnits() const { return androidAdUnits; }
};

}  // namespace Larkspire::Utilities::Features::Advertising::AppLovin

namespace Larkspire::Utilities::Features::Analytics::AppsFlyer {

class AppsFlyerSettings : public Platform::Engine::ScriptableObject,
                          public Services::IAssetServiceOf<AppsFlyerSettings> {
public:
    std::string devKey;
    std::int64_t appStoreId = 111;

    // An authoring check of the asset; nothing calls it at run time.
    static bool ValidateAppStoreId(std::int64_t id) { return id > 100000000; }
};

}  // namespace Larkspire::Utilities::Features::Analytics::AppsFlyer

namespace Larkspire::Utilities::Features::Analytics::DevToDev {

// No code reads it: the game-analytics back-end has no real service here.
class DevToDevSettings : public Platform::Engine::ScriptableObject,
                         public Services::IAssetServiceOf<DevToDevSettings> {
public:
    std::string androidAppId;
    std::string iosAppId;
};

}  // namespace Larkspire::Utilities::Features::Analytics::DevToDev

namespace Larkspire::Utilities::Features::CloudSaves {

class CloudSavesSettings : public Platform::Engine::ScriptableObject,
                           public Services::IAssetServiceOf<CloudSavesSettings> {
public:
    float minSaveInterval = 40.0f;  // seconds between the dates of two cloud writes
};

}  // namespace Larkspire::Utilities::Features::CloudSaves

namespace Larkspire::Utilities::Features::Purchasing {

// No code reads it: there is no payment processor for this provider.
class YandexPaySettings : public Platform::Engine::ScriptableObject,
                          public Services::IAssetServiceOf<YandexPaySettings> {
public:
    std::string merchantID;
    std::string merchantName;
    std::string merchantUrl;
    std::string sandboxBackendUrl;
    std::string backendUrl;
};

}  // namespace Larkspire::Utilities::Features::Purchasing

namespace Larkspire::Utilities::Features {

// The registered settings of type T, else one built-in instance with the default values.
template <typename T>
const T& SettingsOrDefault() {
    if (const T* registered = Services::ServicesRegistry::Get<T>()) return *registered;
    static const T defaults;
    return defaults;
}

// Registers the JSON forms of the settings assets with the content loader (type names as the
// class names; fields as in the classes). Declaring them for loading before the first scene
// is start-up's business, once their files are authored.
void RegisterServiceSettingsContent();

}  // namespace Larkspire::Utilities::Features
