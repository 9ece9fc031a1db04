/*
 * Drives the research screen in a headless engine over four small research configs and checks tab
 * and tile selection, requirements, the price button, the running timer and the finished state.
 * The fixture builds the UI root from its template and fills a research game; each test opens the
 * screen with an optional research as data, clicks real buttons or changes the game, then reads
 * the panel back by scene path. Expectations compare against the same research objects the game
 * holds. Frames on the loop move the UI, while world.time moves research clocks, and the two are
 * advanced separately.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "economy/research/ResearchFixture.h"
#include "facility/facilities/FacilityTier.h"
#include "framework/assets/AddressablesHelper.h"
#include "framework/messages/FacilityMessages.h"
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
#include "screens/common/UiHelper.h"
#include "screens/economy/ResearchScreen.h"
#include "screens/hud/GameViewScreen.h"
#include "studio_library/localization/CommonLocalizationKeys.h"
#include "studio_library/localization/Localization.h"
#include "studio_library/services/ServicesRegistry.h"

namespace {

using Core::UI::TransitionMode;
using Core::UI::UiElementType;
using Project::Currency;
using Project::ResearchData;
using Project::ResearchScreen;
using Testing::Level;
namespace Localization = Larkspire::Utilities::Localization;
namespace Services = Larkspire::Utilities::Services;

// These ids tie the configs added in SetUp to the lookups through world.Research(id), and Lab's
// config names Staff by the same id.
constexpr std::int32_t Arctic = 1;  // Obelisk tab, first
constexpr std::int32_t Marsh = 2;   // Obelisk tab, needs track level 1
constexpr std::int32_t Staff = 3;   // Staff tab, one level
constexpr std::int32_t Lab = 4;     // Facility tab, needs Staff at level 1

// The shipped UI root and research screen over four test researches, one game in Center1 with
// obelisk level 1, 999 Cash and 100 gems.
class ShippedResearchScreen : public ::testing::Test {
protected:
    void SetUp() override {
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
        // The load finishes over frames, so the loop is pumped here; after 10 frames without
        // success the assertion below ends the setup.
        for (int frame = 0; frame < 10 && !localization->IsReady(); ++frame)
            loop.RunFrames(1);
        ASSERT_TRUE(localization->IsReady());
        const auto json = Platform::Engine::ReadContentJson("templates/UiRoot.json");
        uiRoot = Platform::Engine::ContentTypes::MakeTemplate(
            json, Platform::Engine::ContentContext{"templates/UiRoot.json", ""});
        manager = Platform::Engine::SceneManager::Instantiate(*uiRoot, nullptr)
                      .GetBehaviour<Core::UI::UiManager>();
        manager->Initialize();
        Project::UiManagerView::SetCurrent(&Core::UI::UiManagerViewAdapter::Instance());

        using namespace Project;
        // Level takes the Cash cost, the duration in seconds and optionally the track level
        // needed. Each returned reference is finished with before the next AddConfig, so none is
        // kept across a call that adds another config.
        auto& arctic = world.AddConfig<OpenLocationResearchInfo>(
            Arctic, {Level<OpenLocationEffectInfo>(10, 60)});
        arctic.subType = ResearchSubType::Obelisk_Arctic;
        arctic.center = CenterType::Center1;
        // The third argument is the requirement that keeps Marsh blocked: it is unmet at obelisk
        // level 1 and met at level 2.
        auto& marsh = world.AddConfig<OpenLocationResearchInfo>(
            Marsh, {Level<OpenLocationEffectInfo>(10, 3600, 1)});
        marsh.subType = ResearchSubType::Obelisk_Marsh;
        marsh.center = CenterType::Center2;
        // A single level, so one completed run takes this research to its maximum.
        auto& staff = world.AddConfig<StaffUpgradeResearchInfo>(
            Staff, {Level<StaffUpgradeEffectInfo>(50, 60)});
        staff.subType = ResearchSubType::Staff_CommonUpgrade;
        staff.agent = AgentType::Scientist;
        staff.effectsByLevel[0].level = 3;
        auto& lab = world.AddConfig<FacilityUpgradeResearchInfo>(
            Lab, {Level<FacilityUpgradeEffectInfo>(100, 600),
                  Level<FacilityUpgradeEffectInfo>(300, 1200)});
        lab.subType = ResearchSubType::Facilities_Lab;
        // Index 0 holds the step from level 0 to level 1, so the very first Lab upgrade waits for
        // Staff. No required level is set here; the screen shows it as 1.
        lab.effectsByLevel[0].requireResearch = true;
        lab.effectsByLevel[0].requiredResearch = Staff;
        world.RegisterCenters();
        world.game.SetBalance(Currency::Cash, Core::BigNumber(999));
        world.game.SetBalance(Currency::Gems, Core::BigNumber(100));
        // Comes last, when the configs, centers and balances are all in place; a further research
        // config belongs above this block.
        world.Load(false);
    }
    void TearDown() override {
        // Lets pending UI work finish while the view, scene and localization are still there.
        loop.RunFrames(2);
        Project::UiManagerView::SetCurrent(nullptr);
        Platform::Engine::SceneManager::Reset();
        Platform::Tweening::Tweens::KillAll();
        // Registrations are dropped ahead of localization.reset(), so the registry does not
        // outlast the controller with an entry for it.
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
    // Waits up to 10 frames for the screen to show. The loop ends at once if a research screen is
    // already showing, so a test that opens it again hides it first and runs frames.
    ResearchScreen* Show(std::any data) {
        manager
            ->ShowUiElement(UiElementType::Research, std::move(data), TransitionMode::OpenOrClose)
            .Forget();
        for (int frame = 0; frame < 10 && !manager->IsShowing(UiElementType::Research); ++frame)
            loop.RunFrames(1);
        // One more frame after the screen counts as showing, before the tests read its content.
        loop.RunFrames(1);
        return manager->GetActiveUiElement<ResearchScreen>();
    }
    // Paths are relative to the full panel under the window. The result is null for an unknown
    // path, and some checks dereference it directly, so a renamed object in the template can crash
    // a test instead of failing it.
    static Platform::Engine::SceneObject* Find(ResearchScreen& screen, const std::string& path) {
        return screen.GetSceneObject().Find("Window/Full/" + path);
    }
    static bool Active(ResearchScreen& screen, const std::string& path) {
        Platform::Engine::SceneObject* found = Find(screen, path);
        return found != nullptr && found->ActiveSelf();
    }
    static std::string TextOf(ResearchScreen& screen, const std::string& path) {
        Platform::Engine::SceneObject* found = Find(screen, path);
        auto* text = found != nullptr ? found->GetBehaviour<Platform::Ui::Text>() : nullptr;
        return text != nullptr ? text->text : "<none>";
    }
    // Null when there is no Start object or it carries no PriceButton. A hidden Start is still
    // returned, as the lookup does not check whether it is active.
    static Core::UI::PriceButton* Price(ResearchScreen& screen) {
        Platform::Engine::SceneObject* found = Find(screen, "Start");
        return found != nullptr ? found->GetBehaviour<Core::UI::PriceButton>() : nullptr;
    }
    // Counts links that resolve to a tile whose object is active, so spare tiles that the current
    // tab leaves hidden are not included.
    static int ShownTiles(ResearchScreen& screen) {
        int shown = 0;
        for (const auto& link : screen.tiles)
            if (auto* tile = Core::UI::Get(screen, link);
                tile && tile->GetSceneObject().ActiveSelf())
                ++shown;
        return shown;
    }

    // Declared first and therefore destroyed last, after the loop, the template and the
    // localization controller.
    Testing::ResearchGame world;
    Platform::Engine::HeadlessLoop loop;
    Platform::Engine::FrameRegistration engine;
    std::unique_ptr<Platform::Engine::SceneObject> uiRoot;
    // Not owned: it points into the instantiated copy of the root, which the scene reset in
    // TearDown takes away.
    Core::UI::UiManager* manager = nullptr;
    std::unique_ptr<Localization::LocalizationController> localization;
};

TEST_F(ShippedResearchScreen, OpensOnTheObeliskTabWithItsFirstResearchUnlessGivenOne) {
    // A quest opens it with a boxed research type, which picks nothing.
    for (const std::any& data : {std::any(), std::any(Project::ResearchType::Staff)}) {
        ResearchScreen* screen = Show(data);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->CurrentTab(), screen->TabTypeToIndex(Project::ResearchType::Obelisk));
        // Compares addresses, so the screen must hold the game's own research object and not an
        // equal copy.
        EXPECT_EQ(screen->SelectedResearch(), &world.Research(Arctic));
        EXPECT_EQ(ShownTiles(*screen), 2) << "the two obelisk researches";
        ASSERT_NE(screen->TileOf(&world.Research(Arctic)), nullptr);
        EXPECT_TRUE(screen->TileOf(&world.Research(Arctic))->Selected());
        EXPECT_EQ(TextOf(*screen, "Title"), world.Research(Arctic).research->Title());
        // Closed, with frames to settle, so that the next Show performs a real opening with its
        // own data.
        screen->Hide(TransitionMode::OpenOrClose);
        loop.RunFrames(2);
    }

    // Opened with a research, it opens that research's tab; a tap on another tile picks it.
    ResearchScreen* screen = Show(std::any(&world.Research(Lab)));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->CurrentTab(), screen->TabTypeToIndex(Project::ResearchType::Facility));
    // Lab is the only config of the Facility type, so its tab has one tile.
    EXPECT_EQ(ShownTiles(*screen), 1);
    screen->Hide(TransitionMode::OpenOrClose);
    loop.RunFrames(2);
    // Marsh shares the Obelisk tab with Arctic, which is what puts an Arctic tile on screen to
    // tap.
    screen = Show(std::any(&world.Research(Marsh)));
    ASSERT_NE(screen, nullptr);
    Project::SelectableResearchPanel* arctic = screen->TileOf(&world.Research(Arctic));
    ASSERT_NE(arctic, nullptr);
    // The link is resolved against the tile that owns it, not against the screen.
    Core::UI::Get(*arctic, arctic->button)->Click();
    EXPECT_EQ(screen->SelectedResearch(), &world.Research(Arctic));
    EXPECT_TRUE(arctic->Selected());
    // Selection is exclusive: picking Arctic has to clear the mark on Marsh.
    EXPECT_FALSE(screen->TileOf(&world.Research(Marsh))->Selected());
}

TEST_F(ShippedResearchScreen, AMissingObeliskLevelBlocksThePriceUntilTheObeliskRises) {
    ResearchScreen* screen = Show(std::any(&world.Research(Marsh)));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Active(*screen, "Requirements"));
    EXPECT_TRUE(Active(*screen, "Requirements/Track"));
    EXPECT_FALSE(Active(*screen, "Requirements/Research"));
    EXPECT_EQ(TextOf(*screen, "Requirements/Track/Value"), "1");
    EXPECT_FALSE(Active(*screen, "Duration"));
    ASSERT_NE(Price(*screen), nullptr);
    EXPECT_TRUE(Price(*screen)->IsBlocked());
    // Marsh costs 10 and the game has 999 Cash, so only the missing level can stop this click from
    // starting it.
    Core::UI::Get(*Price(*screen), Price(*screen)->button)->Click();
    EXPECT_FALSE(world.Research(Marsh).IsRunning());

    // An upgrade of the obelisk's facilities raises its level while the screen is open.
    world.center1.obeliskLevel = 2;
    const Project::FacilityTier tier;
    // The level is changed before publishing because the message carries null pointers and the
    // same tier twice, so the new value can only come from the center. The checks follow without a
    // frame, so the screen must refresh during Publish.
    world.game.broker.Publish(
        Project::Messages::FacilityUpgradeMessage(nullptr, nullptr, 0, tier, tier));
    EXPECT_FALSE(Price(*screen)->IsBlocked());
    EXPECT_FALSE(Active(*screen, "Requirements"));
    EXPECT_TRUE(Active(*screen, "Duration"));
    // The wallet row shows what the next level costs (Cash) beside the gems.
    ASSERT_FALSE(screen->resources.empty());
    auto* resource = Core::UI::Get(*screen, screen->resources[0]);
    ASSERT_NE(resource, nullptr);
    EXPECT_TRUE(resource->GetSceneObject().ActiveSelf());
    EXPECT_EQ(resource->ShownCurrency(), Currency::Cash);
    // The cost is in one currency, so the second slot of the row stays hidden.
    EXPECT_FALSE(Core::UI::Get(*screen, screen->resources[1])->GetSceneObject().ActiveSelf());
    // 3600 is the duration given to Marsh's first level. The expected text comes from the shared
    // formatter, so the check does not depend on how times are worded.
    EXPECT_EQ(TextOf(*screen, "Duration/Value"),
              Project::UiHelper::Format(Project::Stat::Time, 3600.0f));
}

TEST_F(ShippedResearchScreen, ATapOnTheMissingResearchOpensItInItsOwnTab) {
    ResearchScreen* screen = Show(std::any(&world.Research(Lab)));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Active(*screen, "Requirements/Research"));
    EXPECT_EQ(TextOf(*screen, "Requirements/Research/Name"),
              world.Research(Staff).research->Title());
    EXPECT_EQ(TextOf(*screen, "Requirements/Research/Level"), "1");
    EXPECT_TRUE(Price(*screen)->IsBlocked());
    auto* requirement =
        Find(*screen, "Requirements/Research")->GetBehaviour<Platform::Ui::Button>();
    ASSERT_NE(requirement, nullptr);
    requirement->Click();
    // The jump to another tab is given three frames before the selection is read.
    loop.RunFrames(3);
    EXPECT_EQ(screen->CurrentTab(), screen->TabTypeToIndex(Project::ResearchType::Staff));
    EXPECT_EQ(screen->SelectedResearch(), &world.Research(Staff));
    ASSERT_NE(screen->TileOf(&world.Research(Staff)), nullptr);
    EXPECT_TRUE(screen->TileOf(&world.Research(Staff))->Selected());
    // Staff has no requirement of its own, so the block shown for Lab must vanish with the switch.
    EXPECT_FALSE(Active(*screen, "Requirements"));

    // Researched to its last level: no price, duration or requirement, the max panel instead.
    Core::UI::Get(*Price(*screen), Price(*screen)->button)->Click();
    ASSERT_TRUE(world.Research(Staff).IsRunning());
    // The price is taken at the start of the run: 999 - 50 = 949.
    EXPECT_EQ(world.Cash(), Core::BigNumber(949));
    EXPECT_TRUE(Active(*screen, "Running"));
    EXPECT_FALSE(Find(*screen, "Start")->ActiveSelf());
    // Staff takes 60 seconds, so a single step of 61 completes it. The UI loop is not run
    // afterwards, so the panel has to follow the completion itself.
    world.time.Frame(61.0);
    EXPECT_TRUE(world.Research(Staff).IsMaxLevel());
    EXPECT_TRUE(Active(*screen, "MaxLevel"));
    EXPECT_FALSE(Active(*screen, "Running"));
    EXPECT_FALSE(Active(*screen, "Duration"));
    EXPECT_FALSE(Active(*screen, "Requirements"));
    EXPECT_FALSE(Find(*screen, "Start")->ActiveSelf());
    Project::SelectableResearchPanel* tile = screen->TileOf(&world.Research(Staff));
    // A tile at its last level is recognised by its frame taking the final background colour.
    EXPECT_EQ(Core::UI::Get(*tile, tile->panelFrame)->color, tile->finalBackground);
}

TEST_F(ShippedResearchScreen, TheTimeLeftRoundsHalfSecondsToEven) {
    struct Case {
        float left;
        float shown;
    };
    // Guards the cases below: if 0 and 1 second were formatted alike, a wrongly rounded 0.5 would
    // pass unnoticed.
    EXPECT_NE(Project::UiHelper::Format(Project::Stat::Time, 0.0f),
              Project::UiHelper::Format(Project::Stat::Time, 1.0f));
    // Halves go to the even neighbour: 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2, where rounding
    // halves up would give 1, 2 and 3. 59.4 simply rounds down to 59, and a negative time is shown
    // as 0.
    for (const Case& c : {Case{0.5f, 0.0f}, Case{1.5f, 2.0f}, Case{2.5f, 2.0f}, Case{59.4f, 59.0f},
                          Case{-3.0f, 0.0f}})
        EXPECT_EQ(Project::ResearchFullPanel::TimeLeftText(c.left),
                  Project::UiHelper::Format(Project::Stat::Time, c.shown))
            << c.left;

    // The running panel of the screen: 0.5 s left of a minute reads as 0 seconds.
    ResearchScreen* screen = Show(std::any(&world.Research(Arctic)));
    ASSERT_NE(screen, nullptr);
    Core::UI::Get(*Price(*screen), Price(*screen)->button)->Click();
    ASSERT_TRUE(world.Research(Arctic).IsRunning());
    // Arctic runs for 60 seconds, so 0.5 is left, a value that floats hold exactly and hence a
    // true tie.
    world.time.Frame(59.5);
    auto* full = Core::UI::Get(*screen, screen->researchFullPanel);
    // Called by hand so that the label is current without depending on the panel's own refresh.
    full->UpdateInfo();
    EXPECT_EQ(TextOf(*screen, "Running/TimeLeft"),
              Project::UiHelper::Format(Project::Stat::Time, 0.0f));
    // The gem speed-up finishes it at once.
    Platform::Engine::SceneObject* speedUp = Find(*screen, "Running/SpeedUp");
    ASSERT_TRUE(speedUp != nullptr && speedUp->ActiveSelf());
    auto* button = speedUp->GetBehaviour<Core::UI::PriceButton>();
    Core::UI::Get(*button, button->button)->Click();
    // The level goes from 0 to 1 on the click alone, with no further time step for the remaining
    // half second. The fixture's 100 gems are there to pay for it.
    EXPECT_EQ(world.Research(Arctic).Level(), 1);
}

}  // namespace
