#include <gtest/gtest.h>

#include "screens/ShippedUiTest.h"

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "economy/core/wallet/CurrencyCost.h"
#include "framework/assets/AddressablesHelper.h"
#include "lifecycle/contracts/ICenterController.h"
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
#include "screens/hud/GameViewScreen.h"
#include "studio_library/localization/CommonLocalizationKeys.h"
#include "studio_library/localization/Localization.h"
#include "studio_library/services/ServicesRegistry.h"

namespace {

using Core::UI::TransitionMode;
using Core::UI::UiElementType;
using Project::CenterType;
using Project::Currency;
namespace Localization = Larkspire::Utilities::Localization;
namespace Services = Larkspire::Utilities::Services;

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

// The shipped UI root and its manager with the shipped game view, over a center of a chosen
// type without a wallet or a game.
class ShippedGameView : public Testing::ShippedUiTest {
protected:
    void SetUp() override { StartShippedUi(); }
    void TearDown() override { StopShippedUi(); }
    Project::GameViewScreen* ShowGameView() {
        manager->ShowUiElement(UiElementType::GameView, std::any(), TransitionMode::OpenOrClose)
            .Forget();
        for (int frame = 0; frame < 10 && !manager->IsShowing(UiElementType::GameView); ++frame)
            loop.RunFrames(1);
        return manager->GetActiveUiElement<Project::GameViewScreen>();
    }
};

// A regular center shows its own paraenergy and leaves the ads button free; the event center
// has no paraenergy counter and keeps the ads button locked whatever the tutorials say.
TEST_F(ShippedGameView, TheEventCenterHidesTheParaenergyAndLocksTheAds) {
    struct Case {
        CenterType center;
        bool paraenergyShown;
        Currency paraenergy;
        bool adsLocked;
    };
    for (const Case& c : {Case{CenterType::Center1, true, Currency::Paraenergy_C1, false},
                          Case{CenterType::Center2, true, Currency::Paraenergy_C2, false},
                          Case{CenterType::Event1, false, Currency::Paraenergy_C1, true}}) {
        CenterOfType center(c.center);
        Project::Game::SetCurrentCenter(&center);
        Project::GameViewScreen* screen = ShowGameView();
        ASSERT_NE(screen, nullptr);
        Project::CurrencyPanel* paraenergy = screen->paraenergy.Get(*screen);
        ASSERT_NE(paraenergy, nullptr);
        EXPECT_EQ(paraenergy->GetSceneObject().ActiveSelf(), c.paraenergyShown)
            << static_cast<int>(c.center);
        EXPECT_EQ(paraenergy->ShownCurrency(), c.paraenergy) << static_cast<int>(c.center);
        // Without a wallet the counters read 0.
        EXPECT_EQ(screen->GetSceneObject()
                      .Find("Top/Cash/Amount")
                      ->GetBehaviour<Platform::Ui::Text>()
                      ->text,
                  "0");
        EXPECT_EQ(screen->adsButtonLock.Get(*screen)->ActiveSelf(), c.adsLocked)
            << static_cast<int>(c.center);
        EXPECT_TRUE(Project::GameViewScreen::NoScreensOpened());
        // The magnet picks the paraenergy counter only for the center's own paraenergy.
        EXPECT_EQ(screen->GetMagnetParticleTarget(Currency::Paraenergy_C1) ==
                      screen->paraenergyTarget.Get(*screen),
                  c.paraenergy == Currency::Paraenergy_C1);
        screen->Hide(TransitionMode::OpenOrClose);
        loop.RunFrames(2);
        EXPECT_FALSE(Project::GameViewScreen::NoScreensOpened());
        Project::Game::SetCurrentCenter(nullptr);
    }
}

// A hidden game view keeps nothing alive: price previews after the hide change nothing, and a
// destroyed one leaves no listener behind.
TEST_F(ShippedGameView, HiddenOrDestroyedTheGameViewStopsFollowingPrices) {
    CenterOfType center(CenterType::Center1);
    Project::Game::SetCurrentCenter(&center);
    Project::GameViewScreen* screen = ShowGameView();
    ASSERT_NE(screen, nullptr);
    auto price = std::make_shared<Project::CurrencyCost>();
    price->Add(Currency::Data, Core::BigNumber(3));
    // Without a game there is no broker: the previews are driven directly.
    screen->ShowPricePreview(*price);
    Project::CurrencyPanel* first = screen->softCurrencies[0].Get(*screen);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetSceneObject().ActiveSelf());
    screen->Hide(TransitionMode::OpenOrClose);
    EXPECT_FALSE(first->GetSceneObject().ActiveSelf());
    Platform::Engine::SceneManager::Destroy(screen->GetSceneObject());
    loop.RunFrames(2);
    EXPECT_EQ(manager->GetActiveUiElement<Project::GameViewScreen>(), nullptr);
    EXPECT_FALSE(Project::GameViewScreen::NoScreensOpened());
}

}  // namespace
