/*
 * Checks the static services registry and the code that fills it or reads from it. Service assets
 * reach the registry through declarations that a start-up hook loads, or by registering
 * themselves, and database references find their objects through the database registered there.
 * The tests run this on fixture content and on the project's own data folder, next to smaller
 * checks of the addressables manager and of time intervals. Registry, declarations and loaders are
 * shared by the whole process, so a test that fills them empties them again.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/assets/Addressables.h"
#include "platform/assets/ContentLoader.h"
#include "platform/assets/Resources.h"
#include "studio_library/StudioLibrary.h"
#include "studio_library/addressable_assets/AddressablesManager.h"
#include "studio_library/entities/LibraryEntities.h"
#include "studio_library/features/common/ServiceSettings.h"
#include "studio_library/localization/LocalizationControls.h"
#include "studio_library/object_database/ObjectDatabase.h"
#include "studio_library/services/ServicesRegistry.h"
#include "studio_library/time/TimeInterval.h"
#include "studio_library/ui_bubbles/Bubbles.h"
#include "support/LogCapture.h"

using namespace Larkspire::Utilities;
using Services::ServicesRegistry;

namespace {

struct IAudio : Services::IService {};
struct Audio : IAudio {};

// Registers under its own type. The start-up test loads it from content, and the last test creates
// it by hand.
struct TestServiceAsset : Platform::Engine::ScriptableObject,
                          Services::IAssetServiceOf<TestServiceAsset> {
    int value = 0;
};

struct Language : Platform::Engine::ScriptableObject {};
struct LanguageDatabase : ObjectDatabase::ObjectDatabaseOf<Language>, Services::IService {};
using LanguageRef = ObjectDatabase::ObjectDatabaseReference<LanguageDatabase, Language>;

class ContentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::ContentFolder::Override(std::string(PARAVAULT_FIXTURES_DIR) + "/content");
        // The declared type name, the field list and the factory belong together: a new field has
        // to be added to the list and read in the factory.
        Platform::Engine::ContentTypes::RegisterAsset(
            "TestServiceAsset", {"value"},
            [](const nlohmann::json& v, const Platform::Engine::ContentContext& at) {
                auto asset = std::make_unique<TestServiceAsset>();
                asset->value = static_cast<int>(at.Integer(v, "value"));
                return asset;
            });
    }
    // The registry slot is emptied before the resources are unloaded, and the manager, which
    // counts usages, is reset before the Addressables loader beneath it. The folder override goes
    // last, once nothing loaded from it is left.
    void TearDown() override {
        ServicesRegistry::Unregister<TestServiceAsset>();
        Services::ServiceInitializer::ClearDeclarations();
        Platform::Engine::Resources::UnloadAll();
        AddressableAssets::AddressablesManager::Reset();
        Platform::Engine::Addressables::Reset();
        Platform::Engine::ContentFolder::Override({});
    }
};

}  // namespace

TEST(ServicesRegistry, OneSlotPerTypeArgument) {
    Audio first, second;
    EXPECT_EQ(ServicesRegistry::Get<Audio>(), nullptr);
    ServicesRegistry::Register<Audio>(&first);
    // A second registration replaces the first without an error; the last one wins.
    ServicesRegistry::Register<Audio>(&second);
    EXPECT_EQ(ServicesRegistry::Get<Audio>(), &second);
    // Registered under its class, it is not found under the interface, and the reverse.
    EXPECT_EQ(ServicesRegistry::Get<IAudio>(), nullptr);
    ServicesRegistry::Register<IAudio>(&first);
    EXPECT_EQ(ServicesRegistry::Get<IAudio>(), &first);
    // The slot holds &second at this point, yet passing &first still clears it.
    ServicesRegistry::Unregister<Audio>(&first);  // any object empties the slot
    EXPECT_EQ(ServicesRegistry::Get<Audio>(), nullptr);
    ServicesRegistry::Unregister<IAudio>();
}

TEST_F(ContentFixture, StartUpHookRegistersServiceAssetsAndSkipsOthers) {
    using Services::ServiceAttribute;
    using Services::ServiceLoadingMode;
    // The two entries that yield no service are declared ahead of the good one, so the test also
    // shows that they do not stop the hook from going on.
    Services::ServiceInitializer::Declare("NotAService",
                                          {ServiceLoadingMode::Resources, "NotAService"});
    Services::ServiceInitializer::Declare("Missing", {ServiceLoadingMode::Resources, "Missing"});
    Services::ServiceInitializer::Declare("TestServiceAsset",
                                          {ServiceLoadingMode::Resources, "TestService"});
    Services::ServiceInitializer::OnBeforeSceneLoad();
    ASSERT_NE(ServicesRegistry::Get<TestServiceAsset>(), nullptr);
    // The 7 comes from the fixture content; the member's default is 0.
    EXPECT_EQ(ServicesRegistry::Get<TestServiceAsset>()->value, 7);
}

TEST_F(ContentFixture, AddressablesManagerLoadsOncePerKey) {
    using AddressableAssets::AddressablesManager;
    // Two separate references with equal keys: sharing goes by key, not by reference object.
    Platform::Engine::AssetReference a{"cash-icon", ""}, b{"cash-icon", ""};
    auto* first = AddressablesManager::Load<Platform::Engine::Sprite>(a);
    auto* second = AddressablesManager::Load<Platform::Engine::Sprite>(b);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    // Both calls are counted as usages, but only one of them reached the loader.
    EXPECT_EQ(AddressablesManager::Assets().at("cash-icon").usages, 2);
    EXPECT_EQ(Platform::Engine::Addressables::LoadsOf("cash-icon"), 1);
    // Asking for a loaded key as the wrong type throws, while an unknown key gives null, so
    // callers have to handle the two failures differently.
    EXPECT_THROW(AddressablesManager::Load<Platform::Engine::TextAsset>(a), std::bad_cast);
    EXPECT_EQ(AddressablesManager::Load<Platform::Engine::Sprite>(std::string("unknown")), nullptr);
}

TEST(ObjectDatabase, LookupsAndReferences) {
    Language english, russian, unlisted;
    LanguageDatabase database;
    // Rows are name, id and object. The third row repeats id 11 to test lookup with duplicates.
    database.table = {{"en", 11, &english}, {"ru", 12, &russian}, {"dup", 11, &unlisted}};
    EXPECT_EQ(database.Get(11), &english);  // the earlier of two equal ids
    EXPECT_EQ(database.Get(99), nullptr);
    EXPECT_EQ(database.Get(&russian), 12);
    // The row with the repeated id is still listed, although a lookup by id 11 never returns it.
    EXPECT_EQ(database.Objects().size(), 3u);
    // A reference holds only an id after Set(12) and finds the object through the registered
    // database, so this must come before Config().
    ServicesRegistry::Register<LanguageDatabase>(&database);
    LanguageRef ref;
    ref.Set(12);
    EXPECT_EQ(ref.Config(), &russian);
    LanguageRef byAsset;
    Language stranger;
    // An object outside the table has no id, so ID() is 0, but the reference keeps the object
    // itself and Config() still returns it.
    byAsset.Set(&stranger);
    EXPECT_EQ(byAsset.ID(), 0);
    EXPECT_EQ(byAsset.Config(), &stranger);
    // Setting an id also drops the object that was set directly.
    byAsset.Set(0);
    EXPECT_EQ(byAsset.Config(), nullptr);
    LanguageRef same;
    same.Set(12);
    // Only ref has been resolved through Config() so far; equality and hash do not depend on that.
    EXPECT_TRUE(same == ref);
    EXPECT_EQ(same.GetHashCode(), ref.GetHashCode());
    ServicesRegistry::Unregister<LanguageDatabase>();
}

TEST(TimeInterval, TotalSeconds) {
    struct Case {
        Time::TimeInterval interval;
        std::int32_t total;
    };
    // Fields are days, hours, minutes and seconds, summed without range checks. 86400 + 7200 + 180
    // + 4 = 93784; minus one minute plus 30 seconds is -30; 25 hours count as 90000 and are not
    // wrapped into a day.
    for (auto c : {Case{{1, 2, 3, 4}, 93784}, Case{{0, 0, -1, 30}, -30}, Case{{0, 25, 0, 0}, 90000},
                   Case{{}, 0}})
        EXPECT_EQ(c.interval.TotalSeconds(), c.total);
}

TEST(ShippedServices, ServiceAssetsOfTheDataFolderLoadBeforeTheFirstScene) {
    using namespace Larkspire::Utilities;
    namespace Features = Larkspire::Utilities::Features;
    // Reads the project's real data, so an edit to those assets can fail this test.
    Platform::Engine::ContentFolder::Override(std::string(PARAVAULT_SOURCE_DIR) + "/data");
    // Capturing starts before the load, so the empty-log check below covers errors logged while
    // loading.
    Testing::LogCapture log;
    RegisterStudioLibraryContent();
    Services::ServiceInitializer::OnBeforeSceneLoad();
    // ASSERT rather than EXPECT, because the next check dereferences the pointer.
    ASSERT_NE(ServicesRegistry::Get<UI::Bubbles::BubbleService>(), nullptr);
    EXPECT_EQ(ServicesRegistry::Get<UI::Bubbles::BubbleService>()->anchorOffset, 12);
    EXPECT_NE(ServicesRegistry::Get<Entities::BlueprintDatabase>(), nullptr);
    EXPECT_NE(ServicesRegistry::Get<Localization::LocalizationSettings>(), nullptr);
    EXPECT_NE(ServicesRegistry::Get<Localization::LocalizationSourcesDatabase>(), nullptr);
    EXPECT_NE(ServicesRegistry::Get<Features::CloudSaves::CloudSavesSettings>(), nullptr);
    ASSERT_NE(ServicesRegistry::Get<Features::Advertising::AppLovin::AppLovinMAXSettings>(),
              nullptr);
    EXPECT_EQ(ServicesRegistry::Get<Features::Advertising::AppLovin::AppLovinMAXSettings>()
                  ->AdUnits()
                  .rewardedAdId,
              "local-rewarded");
    EXPECT_NE(ServicesRegistry::Get<Features::Analytics::AppsFlyer::AppsFlyerSettings>(), nullptr);
    EXPECT_NE(ServicesRegistry::Get<Features::Analytics::DevToDev::DevToDevSettings>(), nullptr);
    EXPECT_NE(ServicesRegistry::Get<Features::Purchasing::YandexPaySettings>(), nullptr);
    EXPECT_TRUE(log.Errors().empty());
    // No fixture cleans up here, so the slots are emptied by hand, again before the assets behind
    // them are unloaded.
    ServicesRegistry::Unregister<UI::Bubbles::BubbleService>();
    ServicesRegistry::Unregister<Entities::BlueprintDatabase>();
    ServicesRegistry::Unregister<Localization::LocalizationSettings>();
    ServicesRegistry::Unregister<Localization::LocalizationSourcesDatabase>();
    ServicesRegistry::Unregister<Features::CloudSaves::CloudSavesSettings>();
    ServicesRegistry::Unregister<Features::Advertising::AppLovin::AppLovinMAXSettings>();
    ServicesRegistry::Unregister<Features::Analytics::AppsFlyer::AppsFlyerSettings>();
    ServicesRegistry::Unregister<Features::Analytics::DevToDev::DevToDevSettings>();
    ServicesRegistry::Unregister<Features::Purchasing::YandexPaySettings>();
    Services::ServiceInitializer::ClearDeclarations();
    Platform::Engine::Resources::UnloadAll();
    Platform::Engine::ContentFolder::Override({});
}

TEST(ServicesRegistry, AFreedServiceAssetIsNoLongerHandedOut) {
    auto asset = std::make_unique<TestServiceAsset>();
    asset->Register();
    EXPECT_EQ(ServicesRegistry::Get<TestServiceAsset>(), asset.get());
    // No Unregister call is made: destroying the asset is enough to empty its slot.
    asset.reset();
    EXPECT_EQ(ServicesRegistry::Get<TestServiceAsset>(), nullptr);
}
