/*
 * Opens the VIP campaign screen and the ad-offer screen in a headless engine, drives them through
 * their ad callbacks and buttons, and checks both the visible scene objects and the game state
 * behind them. The fixture loads localization, builds the UI root from its JSON template and binds
 * a VIP controller to the store game's master. Opening and closing need frames, so the tests pump
 * the loop around them. Much of the engine and service state is static, which is why setup resets
 * it first and teardown unwinds it again.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "economy/offers/AdsOffersController.h"
#include "economy/offers/VipCampaignController.h"
#include "economy/store/StoreFixture.h"
#include "framework/assets/AddressablesHelper.h"
#include "lifecycle/contracts/UiManagerView.h"
#include "lifecycle/game/Game.h"
#include "platform/assets/Addressables.h"
#include "platform/assets/ContentLoader.h"
#include "platform/assets/Resources.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/runtime/EngineUpdates.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "presentation/ui/manager/UiManager.h"
#include "presentation/ui/manager/UiManagerViewAdapter.h"
#include "presentation/ui/services/UiServices.h"
#include "screens/ScreensContent.h"
#include "screens/economy/OfferScreens.h"
#include "studio_library/localization/CommonLocalizationKeys.h"
#include "studio_library/localization/Localization.h"
#include "studio_library/services/ServicesRegistry.h"

namespace {

using Core::UI::TransitionMode;
using Core::UI::UiElementType;
using Project::Currency;
using Project::IncomeManagerKind;
namespace Localization = Larkspire::Utilities::Localization;
namespace Services = Larkspire::Utilities::Services;

// The shipped UI root with the shipped VIP and ad-offer screens, over a store game in Center1
// whose VIP campaign runs.
class ShippedOfferScreens : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before anything reads content, since the template below is named by a path relative
        // to this folder.
        Platform::Engine::ContentFolder::Override(std::string(PARAVAULT_SOURCE_DIR) + "/data");
        Platform::Engine::Addressables::Reset();
        Core::AddressablesHelper::Reset();
        Project::RegisterScreensContent();
        Localization::ForceDeviceLanguage(Localization::SystemLanguage::English);
        Services::ServiceInitializer::OnBeforeSceneLoad();
        engine = Platform::Engine::AttachEngineUpdates();
        Platform::Engine::SceneManager::CreateScene("Project");
        localization = std::make_unique<Localization::LocalizationController>();
        localization->Initialize().Forget();
        // Initialize() is started and its task dropped, so frames have to run until the controller
        // reports ready. The limit of 10 turns a load that never ends into a failed assertion
        // instead of a hang.
        for (int frame = 0; frame < 10 && !localization->IsReady(); ++frame)
            loop.RunFrames(1);
        // A failure here skips the test body, but gtest still calls TearDown.
        ASSERT_TRUE(localization->IsReady());
        const auto json = Platform::Engine::ReadContentJson("templates/UiRoot.json");
        // The fixture keeps the template in uiRoot and works with the copy that Instantiate makes
        // from it; manager points into that copy.
        uiRoot = Platform::Engine::ContentTypes::MakeTemplate(
            json, Platform::Engine::ContentContext{"templates/UiRoot.json", ""});
        manager = Platform::Engine::SceneManager::Instantiate(*uiRoot, nullptr)
                      .GetBehaviour<Core::UI::UiManager>();
        manager->Initialize();
        Project::UiManagerView::SetCurrent(&Core::UI::UiManagerViewAdapter::Instance());

        // Bind comes first because it hands the controller the settings, status and master that
        // the next two calls work with.
        vip.Bind(&settings, &status, &world.master, Project::CenterType::Center1);
        (void)vip.Initialize();
        vip.Activate();
    }
    void TearDown() override {
        // The campaign is stopped while the scene, the UI manager and localization still exist,
        // and two frames run before any of them is taken down.
        vip.Deactivate();
        vip.Disable();
        loop.RunFrames(2);
        Project::UiManagerView::SetCurrent(nullptr);
        Platform::Engine::SceneManager::Reset();
        Platform::Tweening::Tweens::KillAll();
        // Both registrations go before localization.reset() below, so no entry is left for a
        // controller that has been destroyed.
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
        Core::UI::UiServices::DefaultBackButtons().Clear();
    }
    // Starts the opening, runs up to 10 frames until the manager reports the type as showing, then
    // fetches the element by its class. T and type are passed separately and must name the same
    // screen; callers assert on the pointer before using it.
    template <typename T>
    T* Show(UiElementType type, std::any data) {
        manager->ShowUiElement(type, std::move(data), TransitionMode::OpenOrClose).Forget();
        for (int frame = 0; frame < 10 && !manager->IsShowing(type); ++frame)
            loop.RunFrames(1);
        return manager->GetActiveUiElement<T>();
    }
    // A path that finds nothing counts as inactive, so a false result means either hidden or
    // absent.
    static bool Active(Core::UI::UIElement& screen, const std::string& path) {
        Platform::Engine::SceneObject* found = screen.GetSceneObject().Find("Window/" + path);
        return found != nullptr && found->ActiveSelf();
    }
    static std::string TextOf(Core::UI::UIElement& screen, const std::string& path) {
        Platform::Engine::SceneObject* found = screen.GetSceneObject().Find("Window/" + path);
        auto* text = found != nullptr ? found->GetBehaviour<Platform::Ui::Text>() : nullptr;
        return text != nullptr ? text->text : "<none>";
    }

    Testing::StoreGame world;
    Platform::Engine::HeadlessLoop loop;
    Platform::Engine::FrameRegistration engine;
    std::unique_ptr<Platform::Engine::SceneObject> uiRoot;
    Core::UI::UiManager* manager = nullptr;
    std::unique_ptr<Localization::LocalizationController> localization;
    // Left at its defaults; the fixture changes no field before binding it.
    Project::VipCampaignSettings settings;
    Project::VipCampaignStatus status;
    // Declared last so that it is destroyed first, before the settings, status and world whose
    // addresses it was given.
    Project::VipCampaignController vip;
};

TEST_F(ShippedOfferScreens, TheVipScreenSwitchesToThePassiveViewWhenAManagerIsBought) {
    auto* screen = Show<Project::VipCampaignScreen>(UiElementType::VipCampaign, std::any());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextOf(*screen, "Factor"), "+50%");
    EXPECT_TRUE(Active(*screen, "Ads"));
    EXPECT_TRUE(Active(*screen, "Timer/TimeLeft"));
    EXPECT_TRUE(Active(*screen, "Duration"));
    EXPECT_FALSE(Active(*screen, "Purchased"));
    EXPECT_TRUE(Active(*screen, "Effect"));
    EXPECT_NE(TextOf(*screen, "Duration/Value"), "");

    // A finished ad runs the campaign for the offer's minutes; the screen stays open.
    screen->OnFinish();
    EXPECT_TRUE(vip.IsActive().Value());
    // 15 minutes is 900 seconds. No frame runs between the callback and this check, so the full
    // time is still left.
    EXPECT_EQ(vip.TimeLeft(), 15 * 60);
    EXPECT_TRUE(manager->IsShowing(UiElementType::VipCampaign));
    // A failed one changes nothing.
    screen->OnFail();
    EXPECT_EQ(vip.TimeLeft(), 15 * 60);

    // The purchase goes straight to the master while the screen is open. The checks below run no
    // frame first, so the screen has to switch views within this call.
    world.master.PurchaseIncomeManager(IncomeManagerKind::Doran);
    EXPECT_FALSE(Active(*screen, "Ads"));
    EXPECT_FALSE(Active(*screen, "Timer/TimeLeft"));
    EXPECT_FALSE(Active(*screen, "Duration"));
    EXPECT_TRUE(Active(*screen, "Purchased"));
    // Only the bought manager's object may appear, hence the pair of checks on Doran and Tarrowby.
    EXPECT_TRUE(Active(*screen, "Managers/Doran"));
    EXPECT_FALSE(Active(*screen, "Managers/Tarrowby"));
    auto* bar =
        screen->GetSceneObject().Find("Window/Bar/Fill")->GetBehaviour<Platform::Ui::Image>();
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
    EXPECT_EQ(TextOf(*screen, "Factor"), "+50%") << "the manager's share";

    // Declining closes it.
    screen->GetSceneObject().Find("Window/Close")->GetBehaviour<Platform::Ui::Button>()->Click();
    loop.RunFrames(2);
    EXPECT_FALSE(manager->IsShowing(UiElementType::VipCampaign));
    // The pointer is read after closing, which relies on a closed screen being hidden and not
    // destroyed.
    EXPECT_FALSE(Active(*screen, "Effect"));
}

TEST_F(ShippedOfferScreens, TheAdOfferScreenClosesWhenItsOfferIsUsed) {
    world.game.SetBalance(Currency::Cash, Core::BigNumber(100));
    enum class End { Finished, Failed, Declined };
    for (End end : {End::Finished, End::Failed, End::Declined}) {
        // Taken anew in each round because the balance carries over: 100 becomes 600 in the
        // Finished round and stays 600 through the Failed and Declined ones.
        const Core::BigNumber before = world.game.Balance(Currency::Cash);
        // Typed as a pointer to the base class on purpose: std::any matches the exact stored type,
        // so a shared_ptr to the derived offer would be a different content type for whoever
        // unpacks it.
        std::shared_ptr<Project::AdsOffer> offer =
            std::make_shared<Project::MoneyInstantIncomeOffer>(Project::CenterType::Center1,
                                                               Core::BigNumber(500));
        auto* screen = Show<Project::AdsOfferScreen>(UiElementType::AdsOffer, std::any(offer));
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(Active(*screen, "InstantIncome"));
        EXPECT_EQ(TextOf(*screen, "InstantIncome/Money/Amount"), "500");
        auto* panel = Core::UI::Get(*screen, screen->instantIncome);
        if (end == End::Finished) panel->OnFinish();
        if (end == End::Failed) panel->OnFail();
        if (end == End::Declined)
            screen->GetSceneObject()
                .Find("Window/Close")
                ->GetBehaviour<Platform::Ui::Button>()
                ->Click();
        loop.RunFrames(2);
        EXPECT_FALSE(manager->IsShowing(UiElementType::AdsOffer)) << static_cast<int>(end);
        // The offer is spent by all three endings, declining included. The test's own shared_ptr
        // keeps it readable after the screen has let go of it.
        EXPECT_TRUE(offer->Used.Value());
        EXPECT_EQ(screen->Offer(), nullptr);
        // A finished ad is the only ending that pays: 100 + 500 = 600.
        EXPECT_EQ(world.game.Balance(Currency::Cash),
                  end == End::Finished ? before + Core::BigNumber(500) : before)
            << static_cast<int>(end);
    }
}

}  // namespace
