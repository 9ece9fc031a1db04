/*
 * Builds service settings from JSON through the content type registry and checks what is accepted
 * and what is refused. Registration comes first in both tests, because MakeAsset has to know the
 * name given under "type". Good input is read back from the typed object, while bad input must
 * throw an error that carries the path of the wrong field.
 */
#include "studio_library/features/common/ServiceSettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/assets/ContentLoader.h"

namespace {

using namespace Larkspire::Utilities::Features;
using Platform::Engine::ContentContext;
using Platform::Engine::ContentTypes;

// Returns null when the asset is of another type than T. Ownership is released only after the cast
// has succeeded, so a mismatched asset is still freed.
template <typename T>
std::unique_ptr<T> Make(const nlohmann::json& value) {
    auto asset = ContentTypes::MakeAsset(value, ContentContext{"resources/test.json", ""});
    auto* typed = dynamic_cast<T*>(asset.get());
    if (typed == nullptr) return nullptr;
    asset.release();
    return std::unique_ptr<T>(typed);
}

TEST(ServiceSettingsTest, JsonFormsFillTheSettingsAndDefaultsStayAsCreated) {
    RegisterServiceSettingsContent();
    const auto ads = Make<Advertising::AppLovin::AppLovinMAXSettings>(
        {{"type", "AppLovinMAXSettings"},
         {"androidAdUnits", {{"interstitialAdId", "i"}, {"rewardedAdId", "r"}}}});
    ASSERT_TRUE(ads);
    EXPECT_EQ(ads->AdUnits().rewardedAdId, "r");
    EXPECT_TRUE(ads->iOSAdUnits.rewardedAdId.empty());

    const auto attribution =
        Make<Analytics::AppsFlyer::AppsFlyerSettings>({{"type", "AppsFlyerSettings"}});
    ASSERT_TRUE(attribution);
    EXPECT_EQ(attribution->appStoreId, 111);
    // The default id of 111 does not pass validation itself, so an id left unset can be told from
    // a real one.
    EXPECT_FALSE(Analytics::AppsFlyer::AppsFlyerSettings::ValidateAppStoreId(111));
    EXPECT_TRUE(Analytics::AppsFlyer::AppsFlyerSettings::ValidateAppStoreId(100000001));

    const auto cloud = Make<CloudSaves::CloudSavesSettings>(
        {{"type", "CloudSavesSettings"}, {"minSaveInterval", 12.5}});
    ASSERT_TRUE(cloud);
    EXPECT_FLOAT_EQ(cloud->minSaveInterval, 12.5f);
    // The 12.5 belongs to the asset made above; the default stays at 40.
    EXPECT_FLOAT_EQ(SettingsOrDefault<CloudSaves::CloudSavesSettings>().minSaveInterval, 40.0f);
}

TEST(ServiceSettingsTest, BadFieldsNameTheirPlace) {
    RegisterServiceSettingsContent();
    struct Case {
        nlohmann::json value;
        const char* field;
    };
    // -1 has the right type but is out of range and "soon" has the wrong type, yet both report the
    // same path.
    const Case cases[] = {
        {{{"type", "CloudSavesSettings"}, {"minSaveInterval", -1}}, "/minSaveInterval"},
        {{{"type", "CloudSavesSettings"}, {"minSaveInterval", "soon"}}, "/minSaveInterval"},
        {{{"type", "AppLovinMAXSettings"}, {"androidAdUnits", 3}}, "/androidAdUnits"},
        {{{"type", "AppsFlyerSettings"}, {"appStoreId", "x"}}, "/appStoreId"},
    };
    for (const Case& c : cases) {
        try {
            ContentTypes::MakeAsset(c.value, ContentContext{"resources/test.json", ""});
            // Reached only when nothing was thrown.
            ADD_FAILURE() << c.value.dump();
        } catch (const Platform::Engine::ContentError& error) {
            EXPECT_EQ(error.Field(), c.field) << c.value.dump();
        }
    }
}

}  // namespace
