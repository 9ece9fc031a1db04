#include <fmt/format.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "GameTestSupport.h"
#include "economy/contracts/ContractsController.h"
#include "economy/core/wallet/CurrencyCost.h"
#include "economy/core/wallet/CurrencyData.h"
#include "economy/offers/AdsOffersController.h"
#include "economy/offers/VipCampaignController.h"
#include "facility/centers/CenterController.h"
#include "facility/facilities/FacilityBehaviour.h"
#include "facility/modules/ModuleController.h"
#include "framework/assets/AddressablesHelper.h"
#include "framework/messages/EconomyMessages.h"
#include "framework/state_machines/SequenceSSM.h"
#include "lifecycle/application/App.h"
#include "lifecycle/consent/ConsentController.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/contracts/ITutorialObjects.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "lifecycle/server_time/NTPTime.h"
#include "lifecycle/states/ServiceStates.h"
#include "lifecycle/time/IntradayTimeController.h"
#include "platform/assets/AddressableScenes.h"
#include "platform/assets/Resources.h"
#include "platform/input/Input.h"
#include "platform/network/Reachability.h"
#include "platform/runtime/EngineUpdates.h"
#include "platform/rx/MessageBroker.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "presentation/ui/manager/UiManager.h"
#include "presentation/world/camera/CameraContracts.h"
#include "presentation/world/camera/CameraController.h"
#include "presentation/world/camera/CameraMovementController.h"
#include "screens/contracts/ContractsWidget.h"
#include "screens/hud/GameViewScreen.h"
#include "screens/lifecycle/WelcomeBackScreen.h"
#include "screens/modules/ModuleBuiltScreen.h"
#include "studio_library/features/advertising/AppLovinManager.h"
#include "support/LogCapture.h"

namespace Testing {
namespace {

using Core::UI::TransitionMode;
using Core::UI::UiElementType;
using Core::UI::UiManager;
using Project::App;
using Project::SessionState;

// The shipped game booted from the boot scene with the real UI manager and the shipped screens:
// only the time server is local, and the consent was given on an earlier run. The data folder
// lasts across processes, so Boot again is the next start of the game.
class ContinuedGameTest : public ::testing::Test {
public:
    void SetUp() override {
        Platform::PlayerPrefs::SetInt(Project::ConsentController::PreferenceKey, 1);
        Platform::PlayerPrefs::SetInt(Project::InitAppLovin::ConsentResolvedKey, 1);
        Platform::PlayerPrefs::Save();
        Boot();
    }
    void TearDown() override { Shutdown(); }

    void Boot() {
        RegisterWholeGame();
        loop.emplace(clockStart);
        engine = Platform::Engine::AttachEngineUpdates();
        Platform::Reachability::Force(Platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        const std::int64_t base =
            Core::DateTime(2030, 6, 1, 12, 0, 0, Core::DateTimeKind::Utc).Ticks();
        timeServer.emplace([base, this](std::span<const std::uint8_t> request) {
            const auto ticks = static_cast<std::int64_t>(clockNow * Core::TimeSpan::TicksPerSecond);
            return std::vector<UdpResponder::Reply>{
                {UdpResponder::SoundReply(request, base + ticks)}};
        });
        savedNtp = Project::NTPTime::Settings();
        Project::NtpSettings local;
        local.servers = {"127.0.0.1"};
        local.port = timeServer->Port();
        local.receiveTimeout = std::chrono::milliseconds(500);
        Project::NTPTime::SetSettings(local);
        App::Reset();
        bootHandle = App::Boot();
    }

    void Shutdown() {
        if (auto* cycle = Cycle()) cycle->Disable();
        ReleaseGameServices();
        Larkspire::Utilities::Features::Advertising::AppLovin::AppLovinManager::SetImplementation(
            nullptr);
        Core::AddressablesHelper::Reset();
        Platform::Engine::Resources::UnloadAll();
        Platform::PlayerPrefs::Save();
        Platform::PlayerPrefs::Reload();
        if (loop) clockStart = loop->Clock().Now();
        engine = {};
        loop.reset();
        Project::NTPTime::SetSettings(savedNtp);
        timeServer.reset();
        Platform::Reachability::Force(std::nullopt);
        Core::SequenceSSM::ReleaseDroppedMachines();
    }

    static Project::GameCycleController* Cycle() {
        return dynamic_cast<Project::GameCycleController*>(App::GameCycleController());
    }

    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(300));
            loop->RunFrame();
            clockNow = loop->Clock().Now();
            Core::SequenceSSM::ReleaseDroppedMachines();
        }
        return done();
    }
    bool RunUntilSessionActive() {
        return RunUntil([] {
            auto* cycle = Cycle();
            return cycle && cycle->LoadingFlow() && cycle->LoadingFlow()->IsFinished() &&
                   cycle->GameCycleState() == Project::GameCycleState::SessionActive;
        });
    }
    static bool Showing(UiElementType type) {
        const UiManager* manager = UiManager::Instance();
        return manager != nullptr && manager->IsShowing(type);
    }
    static SessionState Session() {
        const auto* session = Project::Game::GameInstanceController();
        return session ? session->SessionState() : SessionState::None;
    }

    TempDataFolder folder;
    std::optional<Platform::Engine::HeadlessLoop> loop;
    Platform::Engine::FrameRegistration engine;
    Platform::Engine::SceneHandle bootHandle;
    std::optional<UdpResponder> timeServer;
    Project::NtpSettings savedNtp;
    double clockStart = 0.0;
    std::atomic<double> clockNow = 0.0;
};

TEST_F(ContinuedGameTest, AContinuedGameShowsTheWelcomeBackScreenAndLeavingItGoesInGame) {
    // The first start: a new game, a first visit of its center, no welcome back.
    ASSERT_TRUE(RunUntilSessionActive());
    ASSERT_NE(UiManager::Instance(), nullptr);
    EXPECT_EQ(Session(), SessionState::InGame);
    EXPECT_FALSE(Showing(UiElementType::WelcomeBack));
    EXPECT_FALSE(Showing(UiElementType::Loading));
    Cycle()->TryCreateAutoSave(false);
    Shutdown();

    // The next start continues the save: the welcome-back screen is up over the game and the
    // loading screen is gone.
    Boot();
    ASSERT_TRUE(RunUntilSessionActive());
    ASSERT_TRUE(RunUntil([] { return Showing(UiElementType::WelcomeBack); }, 120))
        << "the loading screen's hide must not drop the welcome-back screen";
    EXPECT_FALSE(Showing(UiElementType::Loading));
    EXPECT_TRUE(Showing(UiElementType::GameView));
    EXPECT_EQ(Session(), SessionState::WelcomeBack);
    EXPECT_FALSE(UiManager::Instance()->IsPreparingElement().Value());

    // The player leaves it with the back key: the session goes in game.
    Platform::Input::InputEvents::PostKeyPress(Platform::Input::KeyCode::Escape);
    ASSERT_TRUE(RunUntil([] { return !Showing(UiElementType::WelcomeBack); }, 120));
    EXPECT_EQ(Session(), SessionState::InGame);
}

// The camera through the whole game: the center's preparation sets it up from the center's
// camera settings (or tells that its scene has none), a new game's flow plays the intro through
// it, and a follow of a figure ends when its center unloads for a reload.
TEST_F(ContinuedGameTest, TheCameraServesTheCurrentCenterAndTheNewGamesIntro) {
    LogCapture log;
    ASSERT_TRUE(RunUntilSessionActive());
    ASSERT_NE(Project::CameraGame::Current(), nullptr);
    EXPECT_FALSE(log.Contains(Platform::LogLevel::Error, "PrepareCameraState"));
    // The shipped center's scene answers the camera settings: its bounds and focus point.
    Project::ICameraCenter* settings = Project::CameraGame::Current()->CurrentCenterBehaviour();
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(settings->CameraLeftBottomBound(), nullptr);
    ASSERT_NE(settings->CameraRightTopBound(), nullptr);
    EXPECT_EQ(settings->CameraLeftBottomBound()->Name(), "CameraLeftBottom");
    EXPECT_EQ(settings->CameraRightTopBound()->Name(), "CameraRightTop");
    const Platform::Vector3 focus = settings->CameraFocusPosition();
    EXPECT_FLOAT_EQ(focus.x, 12);
    EXPECT_FLOAT_EQ(focus.z, 10);
    const Project::CameraController* prepared = Project::CameraController::Current();
    ASSERT_NE(prepared, nullptr);
    EXPECT_EQ(prepared->MovementController()->leftBottomBound.Get(),
              settings->CameraLeftBottomBound());
    EXPECT_EQ(prepared->MovementController()->rightTopBound.Get(), settings->CameraRightTopBound());
    EXPECT_FLOAT_EQ(prepared->TargetZoom(), prepared->MinZoom());
    EXPECT_FALSE(log.Contains(Platform::LogLevel::Warning, "PrepareCameraState"));

    Project::ITutorial::SkipCenterScenarios = false;
    int intros = 0;
    for (const auto& state : Cycle()->LoadingGameStates(nullptr))
        if (dynamic_cast<const Project::CameraController::PlayVideoState*>(state.get())) ++intros;
    EXPECT_EQ(intros, 1);

    Project::CameraController* camera = Project::CameraController::Current();
    ASSERT_NE(camera, nullptr);
    camera->FocusEveryFrame([] { return Platform::Vector3{3, 0, 4}; });
    RunUntil([] { return false; }, 3);
    ASSERT_TRUE(camera->IsFollowing());
    Cycle()->Continue();
    EXPECT_TRUE(RunUntil([camera] { return !camera->IsFollowing(); }, 300));
    ASSERT_TRUE(RunUntilSessionActive());
}

// The head-up display over the shipped center: the wallet counters follow the wallet, a price
// previews only what the HUD does not always show (and no more than it has room for), the
// currency magnet lands on the matching counter, and the bare HUD tells that no screen is open.
TEST_F(ContinuedGameTest, TheGameViewFollowsTheCentersWalletAndPreviewsPrices) {
    using Project::Currency;
    using Project::CurrencyCost;
    ASSERT_TRUE(RunUntilSessionActive());
    ASSERT_TRUE(RunUntil([] { return Showing(UiElementType::GameView); }, 120));
    auto* screen = UiManager::Instance()->GetActiveUiElement<Project::GameViewScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->softCurrencies.size(), 2u);
    auto text = [screen](const char* path) {
        auto* object = screen->GetSceneObject().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? object->GetBehaviour<Platform::Ui::Text>()->text : std::string();
    };
    auto panel = [screen](const Core::UI::Target<Project::CurrencyPanel>& target) {
        return target.Get(*screen);
    };

    Project::CurrencyData* cash = CurrencyCost::GetCurrency(Currency::Cash);
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(text("Top/Cash/Amount"), cash->Value().ToString());
    cash->Add(Core::BigNumber(15500));
    EXPECT_EQ(text("Top/Cash/Amount"), cash->Value().ToString());
    ASSERT_NE(panel(screen->paraenergy), nullptr);
    EXPECT_TRUE(panel(screen->paraenergy)->GetSceneObject().ActiveSelf());
    EXPECT_EQ(panel(screen->paraenergy)->ShownCurrency(), Currency::Paraenergy_C1);
    EXPECT_NE(panel(screen->gems)
                  ->GetSceneObject()
                  .Find("Icon")
                  ->GetBehaviour<Platform::Ui::Image>()
                  ->sprite,
              nullptr);

    // The clock shows the center's time of day with two digits each.
    Project::ICenterController* center = Project::Game::CurrentCenter();
    ASSERT_NE(center, nullptr);
    ASSERT_NE(center->CenterTimeController(), nullptr);
    screen->timePanel.Get(*screen)->Refresh();
    const Core::TimeSpan now = center->CenterTimeController()->CenterTimeOfDay();
    EXPECT_EQ(text("Top/Clock/Hours"), fmt::format("{:02}", now.Hours()));
    EXPECT_EQ(text("Top/Clock/Minutes"), fmt::format("{:02}", now.Minutes()));

    auto preview = [](std::initializer_list<Currency> currencies) {
        auto price = std::make_shared<CurrencyCost>();
        for (Currency c : currencies)
            price->Add(c, Core::BigNumber(10));
        Project::Game::MessageBroker()->Publish(Project::Messages::ShowSoftCurrencyMessage(price));
    };
    auto shown = [&]() {
        std::vector<Currency> out;
        for (const auto& target : screen->softCurrencies)
            if (panel(target)->GetSceneObject().ActiveSelf())
                out.push_back(panel(target)->ShownCurrency());
        return out;
    };
    struct Case {
        std::initializer_list<Currency> price;
        std::vector<Currency> previews;
        bool surplus;
    };
    const Case cases[] = {
        {{Currency::Cash, Currency::Gems}, {}, false},
        {{Currency::Paraenergy_C1, Currency::Trophey_Rare, Currency::Data},
         {Currency::Data, Currency::Trophey_Rare},
         false},
        {{Currency::Cash, Currency::Paraenergy_C2}, {Currency::Paraenergy_C2}, false},
        // More than the HUD has room for: the panels it has, and an authoring error.
        {{Currency::Data, Currency::Trophey_Rare, Currency::Trophey_Epic},
         {Currency::Data, Currency::Trophey_Rare},
         true},
    };
    for (const Case& c : cases) {
        LogCapture log;
        preview(c.price);
        EXPECT_EQ(shown(), c.previews);
        EXPECT_EQ(log.Contains(Platform::LogLevel::Error, "GameViewScreen"), c.surplus);
    }
    Project::Game::MessageBroker()->Publish(Project::Messages::HideSoftCurrencyMessage());
    EXPECT_TRUE(shown().empty());

    struct Landing {
        Currency currency;
        const Core::UI::Target<Project::MagnetParticlesTarget>* target;
    };
    for (const Landing& l : {Landing{Currency::Cash, &screen->cashTarget},
                             Landing{Currency::Data, &screen->dataTarget},
                             Landing{Currency::Gems, &screen->gemsTarget},
                             Landing{Currency::Paraenergy_C1, &screen->paraenergyTarget},
                             Landing{Currency::Paraenergy_C2, &screen->storeTarget},
                             Landing{Currency::Trophey_Epic, &screen->storeTarget}}) {
        ASSERT_NE(l.target->Get(*screen), nullptr);
        EXPECT_EQ(screen->GetMagnetParticleTarget(l.currency), l.target->Get(*screen))
            << Project::CurrencyName(l.currency);
    }

    // The world shows through the middle of the HUD (taps reach it); the counters take theirs.
    std::vector<Platform::Ui::RaycastResult> hits;
    Platform::Ui::GraphicRaycaster::RaycastAll({540, 960}, hits);
    EXPECT_TRUE(hits.empty()) << hits.front().sceneObject->Name();
    hits.clear();
    const auto cashRect = screen->GetSceneObject()
                              .Find("Top/Cash")
                              ->GetBehaviour<Platform::Ui::RectTransform>()
                              ->ScaledWorldRect();
    Platform::Ui::GraphicRaycaster::RaycastAll(cashRect.Center(), hits);
    ASSERT_FALSE(hits.empty());

    EXPECT_TRUE(Project::GameViewScreen::NoScreensOpened());
    UiManager::Instance()
        ->ShowUiElement(UiElementType::Settings, std::any(), Core::UI::TransitionMode::OpenOrClose)
        .Forget();
    ASSERT_TRUE(RunUntil([] { return Showing(UiElementType::Settings); }, 120));
    EXPECT_FALSE(Project::GameViewScreen::NoScreensOpened());
}

// The VIP bonus of the game view: hidden while the campaign neither runs nor works passively,
// its percentage rounded halves to even, and the time left only while it runs on its timer.
TEST_F(ContinuedGameTest, TheGameViewShowsTheVipBonusWhileTheCampaignWorks) {
    struct Rounding {
        float factor;
        const char* text;
    };
    for (const Rounding& r : {Rounding{0.5f, "+ 50%"}, Rounding{0.125f, "+ 12%"},
                              Rounding{0.375f, "+ 38%"}, Rounding{0.625f, "+ 62%"}})
        EXPECT_EQ(Project::VipCampaignInfoPanel::BonusText(r.factor), r.text);

    ASSERT_TRUE(RunUntilSessionActive());
    ASSERT_TRUE(RunUntil([] { return Showing(UiElementType::GameView); }, 120));
    auto* screen = UiManager::Instance()->GetActiveUiElement<Project::GameViewScreen>();
    ASSERT_NE(screen, nullptr);
    Project::VipCampaignInfoPanel* panel = screen->vipCampaignInfo.Get(*screen);
    ASSERT_NE(panel, nullptr);
    Project::VipCampaignController* campaign = Project::VipCampaignInfoPanel::CurrentCampaign();
    ASSERT_NE(campaign, nullptr);
    ASSERT_FALSE(campaign->IsActive().Value());
    EXPECT_FALSE(panel->GetSceneObject().ActiveSelf());

    campaign->TotalCenterFactor.SetValue(1.125f);
    campaign->IsWorkingPassively.SetValue(true);
    EXPECT_TRUE(panel->GetSceneObject().ActiveSelf());
    EXPECT_EQ(panel->GetSceneObject().Find("Bonus")->GetBehaviour<Platform::Ui::Text>()->text,
              "+ 12%");
    EXPECT_FALSE(panel->GetSceneObject().Find("Time")->ActiveSelf());
    campaign->TotalCenterFactor.SetValue(1.5f);
    EXPECT_EQ(panel->GetSceneObject().Find("Bonus")->GetBehaviour<Platform::Ui::Text>()->text,
              "+ 50%");
    campaign->IsWorkingPassively.SetValue(false);
    EXPECT_FALSE(panel->GetSceneObject().ActiveSelf());
}

// The rewarded-ad offer of the center on the HUD: a mini panel from the template of its kind
// while there is an offer, none once it is gone or the game view hides.
TEST_F(ContinuedGameTest, TheGameViewHoldsTheCentersAdOffer) {
    ASSERT_TRUE(RunUntilSessionActive());
    ASSERT_TRUE(RunUntil([] { return Showing(UiElementType::GameView); }, 120));
    auto* screen = UiManager::Instance()->GetActiveUiElement<Project::GameViewScreen>();
    ASSERT_NE(screen, nullptr);
    Project::AdsOffersPanel* holder = screen->offers.Get(*screen);
    ASSERT_NE(holder, nullptr);
    auto* center = dynamic_cast<Project::CenterController*>(Project::Game::CurrentCenter());
    ASSERT_NE(center, nullptr);
    auto* offers = dynamic_cast<Project::AdsOffersController*>(center->AdsOffers);
    ASSERT_NE(offers, nullptr);

    offers->offer.SetValue(std::make_shared<Project::MoneyInstantIncomeOffer>(
        Project::CenterType::Center1, Core::BigNumber(250)));
    Project::AdsOfferMiniPanel* mini = holder->Instance();
    ASSERT_NE(mini, nullptr);
    EXPECT_TRUE(mini->GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(mini->GetSceneObject().Find("Amount")->GetBehaviour<Platform::Ui::Text>()->text,
              "+250");
    EXPECT_EQ(mini->Offer(), offers->offer.Value());

    offers->offer.SetValue(nullptr);
    EXPECT_EQ(holder->Instance(), nullptr);

    offers->offer.SetValue(std::make_shared<Project::MoneyInstantIncomeOffer>(
        Project::CenterType::Center1, Core::BigNumber(5)));
    ASSERT_NE(holder->Instance(), nullptr);
    screen->Hide(Core::UI::TransitionMode::OpenOrClose);
    EXPECT_EQ(holder->Instance(), nullptr);
    // Hidden, the holder no longer follows the offers.
    offers->offer.SetValue(std::make_shared<Project::MoneyInstantIncomeOffer>(
        Project::CenterType::Center1, Core::BigNumber(7)));
    EXPECT_EQ(holder->Instance(), nullptr);
    RunUntil([] { return false; }, 3);
}

// The shipped chain runs in the booted game: Center1's load activates the first contract, whose
// first open quest the game view's widget shows with its English text.
TEST_F(ContinuedGameTest, TheShippedChainStartsInCenter1AndTheWidgetShowsItsFirstQuest) {
    ASSERT_TRUE(RunUntilSessionActive());
    ASSERT_TRUE(RunUntil([] { return Showing(UiElementType::GameView); }, 120));
    auto* contracts =
        dynamic_cast<Project::ContractsController*>(Project::Game::ContractsController());
    ASSERT_NE(contracts, nullptr);
    EXPECT_EQ(contracts->Contracts().size(), 12u);
    Project::Contract* active = contracts->ActiveContract.Value();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->Info.Name(), "Contract_01");
    ASSERT_GT(active->ActiveQuests.Count(), 0);

    auto* screen = UiManager::Instance()->GetActiveUiElement<Project::GameViewScreen>();
    ASSERT_NE(screen, nullptr);
    auto* widget =
        screen->GetSceneObject().Find("Top/Contracts")->GetBehaviour<Project::ContractsWidget>();
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->GetSceneObject().ActiveInHierarchy());
    const int state = widget->ShownState();
    ASSERT_TRUE(state == Project::ContractsWidget::ActiveState ||
                state == Project::ContractsWidget::RewardState)
        << state;
    Platform::Engine::SceneObject* description =
        widget->State(state)->GetSceneObject().Find("Description");
    ASSERT_NE(description, nullptr);
    const std::string text = description->GetBehaviour<Platform::Ui::Text>()->text;
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find("{quest."), std::string::npos) << "localized: " << text;
    // The first quest builds the laboratory's biomass scanner: its token takes the title.
    EXPECT_NE(text.find("Biomass scanner"), std::string::npos) << text;

    // Its button opens the contracts screen over the game view.
    auto* open = widget->State(state)->GetSceneObject().Find("Open");
    ASSERT_NE(open, nullptr);
    open->GetBehaviour<Platform::Ui::Button>()->Click();
    EXPECT_TRUE(RunUntil([] { return Showing(UiElementType::Contracts); }, 60));
}

// A tap on a built laboratory opens the shipped built-room screen on its first facility; the
// player upgrades it, picks another tile, and pages into the room past its facility count.
TEST_F(ContinuedGameTest, ABuiltLaboratoryOpensOnItsFacilitiesAndOneIsUpgraded) {
    using Project::ModuleBuiltScreen;
    ASSERT_TRUE(RunUntilSessionActive());
    ASSERT_TRUE(RunUntil([] { return Showing(UiElementType::GameView); }, 120));
    auto* center = dynamic_cast<Project::CenterController*>(Project::Game::CurrentCenter());
    ASSERT_NE(center, nullptr);
    Project::FacilitiesModuleController* room = nullptr;
    for (Project::IModule* module : center->InnerModules()) {
        auto* facilities = dynamic_cast<Project::FacilitiesModuleController*>(module);
        if (room == nullptr && facilities != nullptr && facilities->IsBuilt() &&
            facilities->Facilities().size() >= 2)
            room = facilities;
    }
    ASSERT_NE(room, nullptr);
    const std::vector<Project::FacilityBehaviour*> facilities = room->Facilities();
    const int count = static_cast<int>(facilities.size());

    // The room's tap hands over its ModuleController.
    UiManager::Instance()
        ->ShowUiElement(UiElementType::ModuleScreen_Built,
                        std::any(static_cast<Project::ModuleController*>(room)),
                        TransitionMode::OpenOrClose)
        .Forget();
    ASSERT_TRUE(RunUntil([] { return Showing(UiElementType::ModuleScreen_Built); }, 120));
    auto* screen = UiManager::Instance()->GetActiveUiElement<ModuleBuiltScreen>();
    ASSERT_NE(screen, nullptr);
    auto find = [screen](const std::string& path) {
        auto* object = screen->GetSceneObject().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object;
    };
    auto text = [&](const std::string& path) {
        auto* object = find(path);
        return object ? object->GetBehaviour<Platform::Ui::Text>()->text : std::string();
    };
    auto active = [&](const std::string& path) {
        auto* object = find(path);
        return object != nullptr && object->ActiveSelf();
    };
    auto stroked = [&](const std::string& path) {
        auto* object = find(path + "/Stroke");
        return object != nullptr && object->GetBehaviour<Platform::Ui::Image>()->Enabled();
    };
    auto click = [&](const std::string& path) {
        if (auto* object = find(path)) object->GetBehaviour<Platform::Ui::Button>()->Click();
    };
    auto tile = [](int i) {
        return "Window/Facilities/Scroll/Content/Tile" + std::to_string(i + 1);
    };
    EXPECT_EQ(screen->ShownModule(), room);
    EXPECT_EQ(screen->SelectedIndex(), 0);
    EXPECT_EQ(text("Window/Header/Name"), room->ModuleName());
    EXPECT_EQ(text("Window/Facility/Name"), facilities[0]->FacilityInfo()->title);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(active(tile(i)), i < count) << i;
    EXPECT_TRUE(stroked(tile(0)));
    EXPECT_FALSE(stroked(tile(1)));

    Project::FacilityBehaviour& first = *facilities[0];
    ASSERT_FALSE(first.IsFinalTier());
    EXPECT_TRUE(active("Window/Facility/Upgrade"));
    EXPECT_FALSE(active("Window/Facility/Obelisk"));
    EXPECT_EQ(text("Window/Facility/Upgrade/Caption"), first.IsBuilt() ? "Upgrade" : "Build");

    // Paid, the facility rises a tier and the screen's tiles follow.
    for (Project::Currency currency :
         {Project::Currency::Cash, Project::Currency::Data, Project::Currency::Gems})
        if (auto* balance = Project::CurrencyCost::GetCurrency(currency))
            balance->Add(Core::BigNumber(1e9f));
    const int tier = first.CurrentTier();
    {
        LogCapture log;
        click("Window/Facility/Upgrade");
        ASSERT_TRUE(RunUntil(
            [&] { return log.Contains(Platform::LogLevel::Info, "upgraded to tier"); }, 300));
        EXPECT_EQ(first.CurrentTier(), tier + 1);
        loop->RunFrames(2);
        EXPECT_EQ(text(tile(0) + "/Tier/Value"), std::to_string(tier + 1));
        EXPECT_EQ(text("Window/Facility/Tile/Tier/Value"), std::to_string(tier + 1));
    }

    // A tap on another tile selects it; a tap on the selected one changes nothing.
    click(tile(1) + "/Bg");
    EXPECT_EQ(screen->SelectedIndex(), 1);
    EXPECT_EQ(text("Window/Facility/Name"), facilities[1]->FacilityInfo()->title);
    EXPECT_FALSE(stroked(tile(0)));
    EXPECT_TRUE(stroked(tile(1)));
    click(tile(1) + "/Bg");
    EXPECT_EQ(screen->SelectedIndex(), 1);
    EXPECT_TRUE(stroked(tile(1)));

    // A facility held back by the obelisk offers only the obelisk.
    facilities[1]->SetUpgradeForbidden(true);
    screen->Show(std::any(ModuleBuiltScreen::Page{room, 1}), TransitionMode::OpenOrClose);
    EXPECT_FALSE(active("Window/Facility/Upgrade"));
    EXPECT_FALSE(active("Window/Facility/Research"));
    EXPECT_TRUE(active("Window/Facility/Obelisk"));
    facilities[1]->SetUpgradeForbidden(false);

    // A page carrying an index past the room's facilities selects its last one.
    screen->Show(std::any(ModuleBuiltScreen::Page{room, count + 5}), TransitionMode::OpenOrClose);
    EXPECT_EQ(screen->SelectedIndex(), count - 1);
    EXPECT_EQ(screen->SelectedFacility(), facilities[count - 1]);
    EXPECT_EQ(text("Window/Facility/Name"), facilities[count - 1]->FacilityInfo()->title);

    // The screen hidden while an upgrade runs: the upgrade ends, nothing is reported to it.
    click("Window/Facility/Upgrade");
    screen->Hide(TransitionMode::OpenOrClose);
    loop->RunFrames(30);
    EXPECT_EQ(screen->ShownModule(), nullptr);

    // Data without a room is refused with an error and shows nothing.
    LogCapture log;
    screen->Show(std::any(42), TransitionMode::OpenOrClose);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "ModuleBuiltScreen"));
    EXPECT_EQ(screen->ShownModule(), nullptr);
}

}  // namespace
}  // namespace Testing
