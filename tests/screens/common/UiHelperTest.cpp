/*
 * Checks UiHelper's lookups and formatters against the configs, texts and template in the data
 * folder: icons, delta texts and colours, money, stat names, the top offset, room cameras and the
 * stat widget. The fixture prepares content, English texts and a scene, but not the helper; a test
 * that needs the configs calls MakeHelper first, after which UiHelper::Instance() answers. The
 * current center, the screen and the content folder are shared by the process, so TearDown resets
 * them after each test. The facility conversion at the end needs none of this and runs without the
 * fixture.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "framework/assets/AddressablesHelper.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/game/Game.h"
#include "platform/assets/Addressables.h"
#include "platform/assets/ContentLoader.h"
#include "platform/assets/Resources.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/engine/Screen.h"
#include "platform/runtime/EngineUpdates.h"
#include "platform/scene/Scene.h"
#include "presentation/ui/widgets/ProgressBars.h"
#include "screens/ScreensContent.h"
#include "screens/common/UiHelper.h"
#include "studio_library/localization/CommonLocalizationKeys.h"
#include "studio_library/localization/Localization.h"
#include "studio_library/services/ServicesRegistry.h"

namespace {

using Platform::Engine::Color;
using Project::Currency;
using Project::FacilityType;
using Project::Stat;
using Project::UiHelper;
namespace Localization = Larkspire::Utilities::Localization;
namespace Services = Larkspire::Utilities::Services;

// A center that carries nothing but a type, which is what decides between event icons and common
// ones. The other members give fixed answers, with null for each controller.
class CenterOfType final : public Project::ICenterController {
public:
    explicit CenterOfType(Project::CenterType type) : type(type) {}
    Project::CenterType CenterType() const override { return type; }
    Project::CenterStatus CurrentStatus() const override { return {}; }
    void SetCurrentStatus(Project::CenterStatus) override {}
    bool EverLoaded() const override { return true; }
    Project::IBlockController* GetBlock(int) override { return nullptr; }
    Project::IObeliskController* Obelisk() override { return nullptr; }
    Project::IntradayTimeController* CenterTimeController() override { return nullptr; }

private:
    Project::CenterType type;
};

// The shipped UI helper with the shipped configs and texts.
class ShippedUiHelper : public ::testing::Test {
protected:
    void SetUp() override {
        // Content is redirected and the catalogues are emptied first, because the registration and
        // the localization that follow work on top of them.
        Platform::Engine::ContentFolder::Override(std::string(PARAVAULT_SOURCE_DIR) + "/data");
        Platform::Engine::Addressables::Reset();
        Core::AddressablesHelper::Reset();
        Project::RegisterScreensContent();
        Localization::ForceDeviceLanguage(Localization::SystemLanguage::English);
        Services::ServiceInitializer::OnBeforeSceneLoad();
        engine = Platform::Engine::AttachEngineUpdates();
        scene = &Platform::Engine::SceneManager::CreateScene("Project");
        localization = std::make_unique<Localization::LocalizationController>();
        localization->Initialize().Forget();
        // Initialize is started without being awaited, so frames are run until the controller
        // reports ready. The limit of 10 turns a load that never ends into a failed assert instead
        // of a hang.
        for (int frame = 0; frame < 10 && !localization->IsReady(); ++frame)
            loop.RunFrames(1);
        ASSERT_TRUE(localization->IsReady());
    }
    // GoogleTest calls this even when the assert in SetUp fails, so the process-wide state is
    // reset in that case too.
    void TearDown() override {
        Project::Game::SetCurrentCenter(nullptr);
        Platform::Engine::Screen::Reset();
        Platform::Engine::SceneManager::Reset();
        // The services are unregistered and the static texts are reset while the controller is
        // still alive; only then does localization.reset() destroy it.
        Services::ServicesRegistry::Unregister<Localization::LocalizationController>();
        Services::ServicesRegistry::Unregister<Localization::CommonLocalizationKeys>();
        Localization::Localization::Reset();
        localization.reset();
        Services::ServiceInitializer::ClearDeclarations();
        Localization::ForceDeviceLanguage(std::nullopt);
        Core::AddressablesHelper::Reset();
        Platform::Engine::Addressables::Reset();
        Platform::Engine::Resources::UnloadAll();
        Platform::Engine::ContentFolder::Override({});
    }
    // Builds the helper from its template and returns the root of the new instance, which a test
    // can destroy to end the helper's life. The template stays in the fixture; a second call
    // within one test would replace it.
    Platform::Engine::SceneObject& MakeHelper() {
        const auto json = Platform::Engine::ReadContentJson("templates/UiHelper.json");
        helperTemplate = Platform::Engine::ContentTypes::MakeTemplate(
            json, Platform::Engine::ContentContext{"templates/UiHelper.json", ""});
        return Platform::Engine::SceneManager::Instantiate(*helperTemplate, nullptr);
    }

    Platform::Engine::HeadlessLoop loop;
    Platform::Engine::FrameRegistration engine;
    std::unique_ptr<Localization::LocalizationController> localization;
    std::unique_ptr<Platform::Engine::SceneObject> helperTemplate;
    Platform::Engine::Scene* scene = nullptr;
};

// Compares the channels exactly, without a tolerance, because the expected colours are values
// taken from the config and not results of arithmetic.
bool SameColor(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST_F(ShippedUiHelper, TheShippedHelperIsTheCurrencyIconSourceWhileItLives) {
    Platform::Engine::SceneObject& root = MakeHelper();
    UiHelper* helper = UiHelper::Instance();
    ASSERT_NE(helper, nullptr);
    ASSERT_NE(helper->statsUiConfig, nullptr);
    // Goes through the full currency list, so a currency without a picture in the config fails
    // here under its own name.
    for (Currency currency : Project::AllCurrencies)
        EXPECT_NE(Project::CurrencyExtensions::Icon(currency), nullptr)
            << Project::CurrencyName(currency);
    EXPECT_EQ(Project::CurrencyExtensions::Icon(Currency::Gems),
              helper->statsUiConfig->GetCurrencyPicture(Currency::Gems));

    // A frame is run after Destroy so that the helper is gone before the lookup is asked again.
    // From then on an icon is null, not a stale pointer.
    Platform::Engine::SceneManager::Destroy(root);
    loop.RunFrames(1);
    EXPECT_EQ(Project::CurrencyExtensions::Icon(Currency::Cash), nullptr);
}

TEST_F(ShippedUiHelper, AnEventCenterPrefersItsOwnIconsAndFallsBackToTheCommonOnes) {
    MakeHelper();
    const Project::StatsUiConfig& config = *UiHelper::Instance()->statsUiConfig;
    CenterOfType regular(Project::CenterType::Center1);
    CenterOfType event(Project::CenterType::Event1);

    // The same two lookups run under both centers, so the current center is the one thing that
    // changes between the blocks.
    Project::Game::SetCurrentCenter(&regular);
    EXPECT_EQ(UiHelper::StatIcon(Stat::Health), config.GetStatPicture(Stat::Health));
    EXPECT_EQ(UiHelper::CurrencyIconOf(Currency::Paraenergy_C1),
              config.GetCurrencyPicture(Currency::Paraenergy_C1));

    Project::Game::SetCurrentCenter(&event);
    // Without an entry in the event table, the next check would compare the common fallback with
    // null. This assert makes sure that the event table is what gets tested.
    ASSERT_NE(config.GetEventStatPicture(Stat::Health), nullptr);
    EXPECT_EQ(UiHelper::StatIcon(Stat::Health), config.GetEventStatPicture(Stat::Health));
    EXPECT_EQ(UiHelper::CurrencyIconOf(Currency::Paraenergy_C1),
              config.GetEventCurrencyPicture(Currency::Paraenergy_C1));
    // No event entry: the common table answers.
    EXPECT_EQ(config.GetEventStatPicture(Stat::Damage), nullptr);
    // Checked separately, since two null pointers would also pass the equality below.
    EXPECT_NE(UiHelper::StatIcon(Stat::Damage), nullptr);
    EXPECT_EQ(UiHelper::StatIcon(Stat::Damage), config.GetStatPicture(Stat::Damage));
    // A stat that neither table knows gives null instead of an error.
    EXPECT_EQ(UiHelper::StatIcon(Stat::MaxEggNumberFit), nullptr);
}

TEST_F(ShippedUiHelper, DeltasTakeTheirSignAndTheColourOfWhatIsFavourable) {
    MakeHelper();
    // The expected texts are built from Format, so the test fixes the sign and not the way a time
    // is written. For -90 the text is a minus followed by the text of 90, which shows that the
    // size is formatted without its sign.
    const std::string ninety = UiHelper::Format(Stat::Time, 90);
    ASSERT_FALSE(ninety.empty());
    EXPECT_EQ(UiHelper::DeltaFormat(Stat::Time, -90), "-" + ninety);
    EXPECT_EQ(UiHelper::DeltaFormat(Stat::Time, 90), "+" + ninety);
    // Zero takes no sign at all, although the positive values below get a plus.
    EXPECT_EQ(UiHelper::DeltaFormat(0.0f), "0");
    EXPECT_EQ(UiHelper::DeltaFormat(2.5f), "+2.5");
    EXPECT_EQ(UiHelper::DeltaFormat(-2.5f), "-2.5");
    EXPECT_EQ(UiHelper::DeltaFormat(Stat::Health, Core::BigNumber(1500)), "+1,500");

    const Color positive = UiHelper::PositiveDeltaColor();
    const Color negative = UiHelper::NegativeDeltaColor();
    // With two equal colours the table below would pass whatever DeltaColor returned.
    ASSERT_FALSE(SameColor(positive, negative));
    // The last member is the expected answer, not an input. Time with -5 expects the positive
    // colour and Health with -5 the negative one, so the sign alone does not decide. A delta of 0
    // is not favourable, and Health with 0 expects the negative colour.
    struct Case {
        Stat stat;
        float delta;
        bool favourable;
    };
    // Time is authored as a stat where less is better; a stat without an entry is not.
    for (const Case& c : {Case{Stat::Time, -5, true}, Case{Stat::Time, 5, false},
                          Case{Stat::Health, 5, true}, Case{Stat::Health, -5, false},
                          Case{Stat::MaxEggNumberFit, 1, true}, Case{Stat::Health, 0, false}})
        EXPECT_TRUE(
            SameColor(UiHelper::DeltaColor(c.stat, c.delta), c.favourable ? positive : negative))
            << static_cast<int>(c.stat) << " " << c.delta;
}

TEST_F(ShippedUiHelper, MoneyIntegersRoundAndColourBySign) {
    MakeHelper();
    const Project::StatsUiConfig& config = *UiHelper::Instance()->statsUiConfig;
    // The first three members are passed to AsMoneyInteger as they stand; text and color are what
    // it must return.
    struct Case {
        float amount;
        bool plus;
        bool discardMinus;
        const char* text;
        Color color;
    };
    // Amounts round to the nearest whole number: 1234.6 becomes 1,235 and 1234.4 becomes 1,234.
    // The colour follows the sign of the amount even where the text drops its minus, so the first
    // case reads "1,235" in the negative colour. Zero has a colour of its own and no plus,
    // although the last case asks for one.
    for (const Case& c : {Case{-1234.6f, false, true, "1,235", config.negativeDeltaColor},
                          Case{-1234.6f, true, false, "-1,235", config.negativeDeltaColor},
                          Case{1234.4f, true, false, "+1,234", config.positiveDeltaColor},
                          Case{1234.4f, false, false, "1,234", config.positiveDeltaColor},
                          Case{0.0f, true, true, "0", config.zeroColor}}) {
        const auto info = UiHelper::AsMoneyInteger(c.amount, c.plus, c.discardMinus);
        EXPECT_EQ(info.text, c.text) << c.amount;
        EXPECT_TRUE(SameColor(info.color, c.color)) << c.amount;
    }
}

TEST_F(ShippedUiHelper, StatNamesComeFromTheConfigAndLocalize) {
    MakeHelper();
    // The second check shows that a name need not match its enumerator: DamagePerSecond reads
    // "Damage".
    EXPECT_EQ(UiHelper::StatName(Stat::Health), "Health");
    EXPECT_EQ(UiHelper::StatName(Stat::DamagePerSecond), "Damage");
    EXPECT_EQ(UiHelper::StatName(Stat::CashCap), "CashCap");
    EXPECT_EQ(UiHelper::Colorize("x", "#FF0000"), "<color=#FF0000>x</color>");
}

TEST_F(ShippedUiHelper, TheTopOffsetIsTheInsetAboveTheSafeArea) {
    // No helper exists yet, so the first two checks also show that ComputeTopOffset works without
    // an instance.
    Platform::Engine::Screen::SetResolution(1080, 1920);
    EXPECT_EQ(UiHelper::ComputeTopOffset(), 0);
    // The safe area starts at 0 and is 1876 high on a screen of 1920, which leaves 1920 - 1876 =
    // 44 above it.
    Platform::Engine::Screen::SetSafeArea({0, 0, 1080, 1876});
    EXPECT_EQ(UiHelper::ComputeTopOffset(), 44);
    MakeHelper();
    // The helper is made after the safe area is set and must carry the same 44 in its own field.
    EXPECT_EQ(UiHelper::Instance()->TopOffset, 44);
}

TEST_F(ShippedUiHelper, RoomsTakeTheirZoomAndOffsetOrTheDefaults) {
    MakeHelper();
    // One room type is put to three sources: the module config for zoom, the cluster config for
    // clusterZoom and CameraOffset for offset. Laboratory, for example, must give 14, 22 and (-2,
    // 0, 2).
    struct Case {
        Project::ModuleType type;
        float zoom;
        Platform::Vector3 offset;
        float clusterZoom;
    };
    for (const Case& c : {Case{Project::ModuleType::Laboratory, 14, {-2, 0, 2}, 22},
                          Case{Project::ModuleType::Obelisk, 18, {-3, 0, 3}, 30},
                          Case{Project::ModuleType::Canteen, 30, {-30, 0, 30}, 30}}) {
        const UiHelper* helper = UiHelper::Instance();
        ASSERT_NE(helper->modulesUiConfig, nullptr);
        ASSERT_NE(helper->modulesClusterUiConfig, nullptr);
        EXPECT_FLOAT_EQ(helper->modulesUiConfig->GetZoom(c.type), c.zoom);
        EXPECT_FLOAT_EQ(helper->modulesClusterUiConfig->GetZoom(c.type), c.clusterZoom);
        const Platform::Vector3 offset = UiHelper::CameraOffset(c.type);
        EXPECT_FLOAT_EQ(offset.x, c.offset.x);
        EXPECT_FLOAT_EQ(offset.y, 0);
        EXPECT_FLOAT_EQ(offset.z, c.offset.z);
    }
}

// The stat widget rounds up to whole numbers before it shows or fills anything.
TEST_F(ShippedUiHelper, AStatWidgetShowsTheCeilingsAndTheirRatio) {
    MakeHelper();
    // The widget and the parts it drives sit on one object made by hand and are joined by pointer,
    // so no template takes part in this test beyond the helper's.
    Platform::Engine::SceneObject& object = scene->CreateObject("Stat");
    auto& info = object.AddBehaviour<Project::StaffStatInfo>();
    auto& image = object.AddBehaviour<Platform::Ui::Image>();
    auto& text = object.AddBehaviour<Platform::Ui::Text>();
    auto& bar = object.AddBehaviour<Core::UI::FillImageProgressBar>();
    info.icon = &image;
    info.label = &text;
    info.bar = &bar;
    struct Case {
        float current, max;
        bool withMax;
        const char* text;
        float ratio;
    };
    // A current value of 12.2 is shown as 13 and fills 13/30 of the bar, not 12.2/30. In the last
    // case 29.01 and 29.5 both round up to 30, so the bar is full. A maximum of 0 must give a
    // ratio of 0 and not the result of a division by zero.
    for (const Case& c :
         {Case{12.2f, 30, true, "13/30", 13.0f / 30}, Case{12.2f, 30, false, "13", 13.0f / 30},
          Case{0, 0, true, "0/0", 0}, Case{29.01f, 29.5f, true, "30/30", 1}}) {
        // Both calls fill the bar against the maximum; SetupWithCurrentValue only leaves the
        // maximum out of the text. The same widget serves all cases, so each setup must fully
        // replace the one before.
        if (c.withMax)
            info.Setup(Stat::Health, c.current, c.max);
        else
            info.SetupWithCurrentValue(Stat::Health, c.current, c.max);
        EXPECT_EQ(text.text, c.text);
        EXPECT_FLOAT_EQ(bar.Progress(), c.ratio) << c.text;
        EXPECT_EQ(image.sprite, UiHelper::StatIcon(Stat::Health));
    }
}

TEST(UiHelperConversions, OnlyTheIncubatorsHaveATrophyCurrency) {
    EXPECT_EQ(
        UiHelper::ConvertFacilityTypeToCurrencyType(FacilityType::IncubatorRoom_IncubatorMinor),
        Currency::Trophey_Rare);
    EXPECT_EQ(
        UiHelper::ConvertFacilityTypeToCurrencyType(FacilityType::IncubatorRoom_IncubatorMedium),
        Currency::Trophey_Epic);
    EXPECT_EQ(
        UiHelper::ConvertFacilityTypeToCurrencyType(FacilityType::IncubatorRoom_IncubatorLarge),
        Currency::Trophey_Legendary);
    // These values must throw, not fall back to some currency. Two of them are cast from plain
    // numbers, so the conversion is also tried with values that are not named here.
    for (FacilityType other : {FacilityType::None, FacilityType::Event_Final,
                               static_cast<FacilityType>(1702), static_cast<FacilityType>(1706)})
        EXPECT_THROW(UiHelper::ConvertFacilityTypeToCurrencyType(other), std::out_of_range);
}

}  // namespace
