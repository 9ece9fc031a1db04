/*
 * Teaches the content loader to build the settings assets of the service facades from JSON. One
 * registration call hands the loader, for each asset, its type name, its field names and a reader
 * that creates the object and fills it from the JSON value. A field left out gets the fallback
 * written in its reader, which replaces whatever the class initializer had set.
 */
#include "studio_library/features/common/ServiceSettings.h"

#include "platform/assets/ContentLoader.h"

#include <nlohmann/json.hpp>

namespace Larkspire::Utilities::Features {

namespace {

using Platform::Engine::ContentContext;
using Platform::Engine::ContentTypes;

// Reads one platform's pair of ad unit ids from the object under key. An absent key gives two
// empty ids, so an AppLovinMAXSettings asset loaded without androidAdUnits ends up with empty ids
// rather than the local ones its class starts with.
Advertising::AppLovin::AdUnitInfo ReadUnits(const nlohmann::json& v, std::string_view key,
                                            const ContentContext& at) {
    Advertising::AppLovin::AdUnitInfo units;
    if (!v.contains(key)) return units;
    const nlohmann::json& object = v.at(std::string(key));
    const ContentContext here = at.At(key);
    // An explicit null counts as present, so it lands here and is refused, unlike a key left out.
    if (!object.is_object()) here.Fail("expected an object");
    here.Fields(object, {"interstitialAdId", "rewardedAdId"});
    units.interstitialAdId = here.String(object, "interstitialAdId", "");
    units.rewardedAdId = here.String(object, "rewardedAdId", "");
    return units;
}

}  // namespace

void RegisterServiceSettingsContent() {
    ContentTypes::RegisterAsset(
        "AppLovinMAXSettings", {"androidAdUnits", "iOSAdUnits", "debugMode"},
        [](const nlohmann::json& v, const ContentContext& at) {
            auto asset = std::make_unique<Advertising::AppLovin::AppLovinMAXSettings>();
            asset->androidAdUnits = ReadUnits(v, "androidAdUnits", at);
            asset->iOSAdUnits = ReadUnits(v, "iOSAdUnits", at);
            asset->debugMode = at.Bool(v, "debugMode", false);
            return asset;
        });
    ContentTypes::RegisterAsset("AppsFlyerSettings", {"devKey", "appStoreId"},
                                [](const nlohmann::json& v, const ContentContext& at) {
                                    auto asset =
                                        std::make_unique<Analytics::AppsFlyer::AppsFlyerSettings>();
                                    asset->devKey = at.String(v, "devKey", "");
                                    // The fallback repeats the class's own initial value, as does
                                    // the 40 seconds of minSaveInterval below; change both places
                                    // together, or a loaded asset and a built-in one will differ.
                                    asset->appStoreId = at.Integer(v, "appStoreId", 111);
                                    return asset;
                                });
    ContentTypes::RegisterAsset("DevToDevSettings", {"androidAppId", "iosAppId"},
                                [](const nlohmann::json& v, const ContentContext& at) {
                                    auto asset =
                                        std::make_unique<Analytics::DevToDev::DevToDevSettings>();
                                    asset->androidAppId = at.String(v, "androidAppId", "");
                                    asset->iosAppId = at.String(v, "iosAppId", "");
                                    return asset;
                                });
    ContentTypes::RegisterAsset(
        "CloudSavesSettings", {"minSaveInterval"},
        [](const nlohmann::json& v, const ContentContext& at) {
            auto asset = std::make_unique<CloudSaves::CloudSavesSettings>();
            const float interval = at.Float(v, "minSaveInterval", 40.0f);
            // Zero is accepted and negative values are refused: a minSaveInterval of 0 is stored
            // as 0, -1 fails, and an absent field becomes 40, which passes.
            if (interval < 0.0f) at.At("minSaveInterval").Fail("expected a number of seconds >= 0");
            asset->minSaveInterval = interval;
            return asset;
        });
    ContentTypes::RegisterAsset(
        "YandexPaySettings",
        {"merchantID", "merchantName", "merchantUrl", "sandboxBackendUrl", "backendUrl"},
        [](const nlohmann::json& v, const ContentContext& at) {
            auto asset = std::make_unique<Purchasing::YandexPaySettings>();
            asset->merchantID = at.String(v, "merchantID", "");
            asset->merchantName = at.String(v, "merchantName", "");
            asset->merchantUrl = at.String(v, "merchantUrl", "");
            asset->sandboxBackendUrl = at.String(v, "sandboxBackendUrl", "");
            asset->backendUrl = at.String(v, "backendUrl", "");
            return asset;
        });
}

}  // namespace Larkspire::Utilities::Features
