/*
 * Plays a chain of contracts through the contracts widget and the contracts screen: published
 * breach messages complete quests, button clicks claim them, and balances, texts and visible looks
 * are checked after each step. The fixture joins a real ContractsController to a fake game and
 * fake centers, so a message passes from the game's broker through the quests to the UI. A claimed
 * quest leaves the active list and the later ones move up, which is why the tests keep asking for
 * Running(0). Loading and unloading a center are signalled by hand, and showing or hiding a screen
 * needs frames to run.
 */
#include <gtest/gtest.h>

#include "screens/ShippedUiTest.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/contracts/ContractsController.h"
#include "economy/core/EconomyFakes.h"
#include "economy/quests/QuestKinds.h"
#include "framework/assets/AddressablesHelper.h"
#include "framework/messages/AgentMessages.h"
#include "lifecycle/contracts/UiManagerView.h"
#include "lifecycle/game/Game.h"
#include "platform/assets/Addressables.h"
#include "platform/assets/ContentLoader.h"
#include "platform/assets/Resources.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/log/Log.h"
#include "platform/runtime/EngineUpdates.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "presentation/ui/manager/UiManager.h"
#include "presentation/ui/manager/UiManagerViewAdapter.h"
#include "presentation/ui/services/UiServices.h"
#include "screens/ScreensContent.h"
#include "screens/contracts/ContractsScreen.h"
#include "screens/contracts/ContractsWidget.h"
#include "screens/hud/GameViewScreen.h"
#include "studio_library/localization/CommonLocalizationKeys.h"
#include "studio_library/localization/Localization.h"
#include "studio_library/services/ServicesRegistry.h"

namespace {

using Core::BigNumber;
using Core::UI::TransitionMode;
using Core::UI::UiElementType;
using Platform::Rx::Unit;
using Project::ContractsWidget;
using Project::Currency;
using Project::QuestState;
namespace Localization = Larkspire::Utilities::Localization;
namespace Services = Larkspire::Utilities::Services;

// Makes a quest that is done once target breaches have closed since it was taken. The quests of a
// contract are taken together and count side by side, so one breach finishes a target of 1 and
// also brings a target of 2 to 1/2.
std::unique_ptr<Project::CloseBreachesQuest> Breaches(std::string name, std::int32_t target,
                                                      std::int32_t gems) {
    auto quest = std::make_unique<Project::CloseBreachesQuest>();
    quest->name = std::move(name);
    quest->conditionInfo.RequiredQuantity = target;
    quest->conditionInfo.ObservingSpan = Project::ObservingSpan::SinceQuestTaken;
    quest->reward.currency = Currency::Gems;
    quest->reward.amount = gems;
    return quest;
}

// The shipped UI root with the shipped game view and contracts screen over a game whose chain
// is the test's: one contract of three breach quests (1, 2 and 3 more breaches; 5, 7 and 9
// gems) paying 100 gems and 50 data, and a second one of a single quest.
class ShippedContractsScreens : public Testing::ShippedUiTest {
protected:
    void SetUp() override {
        StartShippedUi();

        game = std::make_unique<Testing::FakeEconomyGame>();
        // The regular center shares the game's wallet, so rewards paid there can be read back
        // through Gems().
        center.wallet = &game->center1;
        event.type = Project::CenterType::Event1;
        // The vector owns the quests and the contracts below hold plain pointers to them. Those
        // stay valid while the vector grows, because only the unique_ptrs move and not the quests.
        quests.push_back(Breaches("Q_One", 1, 5));
        quests.push_back(Breaches("Q_Two", 2, 7));
        quests.push_back(Breaches("Q_Three", 3, 9));
        quests.push_back(Breaches("Q_Last", 1, 1));
        first.name = "Contract_First";
        first.quests = {quests[0].get(), quests[1].get(), quests[2].get()};
        first.rewards = {{Project::RewardType::Currency, Currency::Gems, 100},
                         {Project::RewardType::Currency, Currency::Data, 50}};
        second.name = "Contract_Second";
        second.quests = {quests[3].get()};
        second.rewards = {{Project::RewardType::Currency, Currency::Gems, 10}};
        // Starting from 0 lets each later balance be read as a plain sum of the rewards claimed so
        // far.
        game->SetBalance(Currency::Gems, BigNumber(0));
        // The controller gets its chain and status before it initializes, and the center is
        // entered only after that, since the load signal is what makes the contract's quests.
        controller.Bind({&first, &second}, &status);
        game->SetController(Core::TypeAlias::ContractsController, &controller);
        ASSERT_TRUE(controller.Initialize().Result());
        Enter(center);
    }
    // The controller is disabled while the game and its broker still exist, and the game lets go
    // of it before being destroyed. The UI is stopped last.
    void TearDown() override {
        controller.Disable();
        game->ClearControllers();
        game.reset();
        StopShippedUi();
    }
    // The current center is set before the signal is sent, so whoever reacts to the load already
    // finds the new center.
    void Enter(Testing::FakeCenter& where) {
        Project::Game::SetCurrentCenter(&where);
        Project::Game::OnCenterLoad()->OnNext(Unit{});
    }
    // Sends the signal only; the current center stays set until the next Enter replaces it.
    void Leave() { Project::Game::OnCenterUnload()->OnNext(Unit{}); }
    // Runs no frame. The tests read quests and looks straight afterwards, so they rely on the
    // messages being handled within Publish.
    void CloseBreaches(int count) {
        for (int i = 0; i < count; ++i)
            game->broker.Publish(Project::Messages::BreachClosedMessage{});
    }
    template <typename T>
    T* ShowScreen(UiElementType type) {
        // The result of the show is dropped, and frames are run until the manager reports the
        // screen, 10 at most. If it does not appear in time, the caller notices through its own
        // check of the returned pointer.
        manager->ShowUiElement(type, std::any(), TransitionMode::OpenOrClose).Forget();
        for (int frame = 0; frame < 10 && !manager->IsShowing(type); ++frame)
            loop.RunFrames(1);
        return manager->GetActiveUiElement<T>();
    }
    // The widget is part of the game view, so that screen is shown first. Returns null when the
    // view, the object or the behaviour is not found.
    ContractsWidget* Widget() {
        auto* view = ShowScreen<Project::GameViewScreen>(UiElementType::GameView);
        if (view == nullptr) return nullptr;
        Platform::Engine::SceneObject* object = view->GetSceneObject().Find("Top/Contracts");
        return object != nullptr ? object->GetBehaviour<ContractsWidget>() : nullptr;
    }
    static Platform::Ui::Button* ButtonOf(Core::UI::UIElement& element, const char* path) {
        // An empty path means the element's own object, for looks that are a button as a whole.
        Platform::Engine::SceneObject* found =
            path[0] == 0 ? &element.GetSceneObject() : element.GetSceneObject().Find(path);
        return found != nullptr ? found->GetBehaviour<Platform::Ui::Button>() : nullptr;
    }
    static std::string TextOf(Core::UI::UIElement& element, const char* path) {
        Platform::Engine::SceneObject* found = element.GetSceneObject().Find(path);
        auto* text = found != nullptr ? found->GetBehaviour<Platform::Ui::Text>() : nullptr;
        // A missing label gives a text that matches no expected value, so the comparison fails and
        // the test does not crash.
        return text != nullptr ? text->text : "<none>";
    }
    // The index counts the quests that are still active, so after a claim the same index names the
    // next quest. Gives null when no contract is active or the index is past the end.
    Project::Quest* Running(int index) {
        Project::Contract* active = controller.ActiveContract.Value();
        return active != nullptr && index < active->ActiveQuests.Count()
                   ? active->ActiveQuests[index]
                   : nullptr;
    }
    BigNumber Gems() const { return game->Balance(Currency::Gems); }

    std::unique_ptr<Testing::FakeEconomyGame> game;
    Testing::FakeCenter center;
    Testing::FakeCenter event;
    std::vector<std::unique_ptr<Project::CloseBreachesQuest>> quests;
    Project::ContractInfo first;
    Project::ContractInfo second;
    // Lives in the fixture and not in the controller, which gets its address through Bind.
    Project::ContractsStatusComponent status;
    Project::ContractsController controller;
};

TEST_F(ShippedContractsScreens, TheWidgetFollowsTheQuestsAndClaimsFromItsRewardLook) {
    ContractsWidget* widget = Widget();
    ASSERT_NE(widget, nullptr);
    ASSERT_EQ(widget->ShownState(), ContractsWidget::ActiveState);
    auto* active = dynamic_cast<Project::ContractsWidgetActiveState*>(
        widget->State(ContractsWidget::ActiveState));
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->ShownQuest(), Running(0));
    // Progress is written with the current count in bold, then the target; the claim look on the
    // contracts screen writes it plainly, as "1/1".
    EXPECT_EQ(TextOf(*active, "Bar/Value"), "<b>0</b>/1");
    EXPECT_TRUE(active->GetSceneObject().ActiveSelf());

    // One breach is enough for Q_One, whose target is 1, and the widget changes its look without a
    // frame being run.
    CloseBreaches(1);
    ASSERT_EQ(widget->ShownState(), ContractsWidget::RewardState);
    Core::UI::UIElement* reward = widget->State(ContractsWidget::RewardState);
    EXPECT_FALSE(active->GetSceneObject().ActiveSelf()) << "one look at a time";
    Platform::Ui::Button* tap = ButtonOf(*reward, "");
    ASSERT_NE(tap, nullptr);
    tap->Click();
    EXPECT_EQ(Gems(), BigNumber(5));
    EXPECT_EQ(widget->ShownState(), ContractsWidget::ActiveState);
    EXPECT_EQ(active->ShownQuest(), Running(0)) << "the next open quest";
    // Q_Two already counted the breach that finished Q_One, so it starts at 1 of 2.
    EXPECT_EQ(TextOf(*active, "Bar/Value"), "<b>1</b>/2");
    // The button belongs to the reward look, which is now hidden. The click must neither pay again
    // nor claim Q_Two, which is still unfinished.
    tap->Click();
    EXPECT_EQ(Gems(), BigNumber(5)) << "a hidden reward look pays nothing";

    // Only the first shown quests offer their reward: the third awaits, the first is open.
    first.maxShownQuests = 1;
    // Q_Three is set to awaiting by hand while Q_Two is still open at index 0. With a limit of one
    // shown quest the widget must not look past Q_Two.
    Running(1)->SetAwaitingForClaim();
    EXPECT_EQ(widget->ShownState(), ContractsWidget::ActiveState);
    first.maxShownQuests = 100;

    // A completed contract shows its look even with a quest still awaiting its claim.
    CloseBreaches(3);
    // The first claim takes Q_Two and leaves Q_Three awaiting, so the reward look stays. The
    // second takes Q_Three, and with no quest left the widget turns to the completed contract.
    ASSERT_TRUE(controller.Claim(*Running(0)));
    ASSERT_EQ(widget->ShownState(), ContractsWidget::RewardState);
    ASSERT_TRUE(controller.Claim(*Running(0)));
    EXPECT_EQ(widget->ShownState(), ContractsWidget::ContractComplectedState);
    Platform::Ui::Button* open =
        ButtonOf(*widget->State(ContractsWidget::ContractComplectedState), "");
    ASSERT_NE(open, nullptr);
    // The completed look pays nothing itself; its click opens the contracts screen, which takes
    // some frames to appear.
    open->Click();
    for (int frame = 0; frame < 10 && !manager->IsShowing(UiElementType::Contracts); ++frame)
        loop.RunFrames(1);
    EXPECT_TRUE(manager->IsShowing(UiElementType::Contracts));
}

TEST_F(ShippedContractsScreens,
       TheWidgetHasNoContractLookWithoutACenterFollowsTheNewQuestsAfterAndHidesInTheEventCenter) {
    ContractsWidget* widget = Widget();
    ASSERT_NE(widget, nullptr);
    Leave();
    EXPECT_EQ(widget->ShownState(), ContractsWidget::NoQuestsState);
    // Back in the center the contract's quests are made anew; the old ones are gone.
    Enter(center);
    // The active look must have moved on to the new quest objects, so its quest is compared with a
    // fresh Running(0) and not with a pointer from before the unload.
    ASSERT_EQ(widget->ShownState(), ContractsWidget::ActiveState);
    EXPECT_EQ(dynamic_cast<Project::ContractsWidgetActiveState*>(
                  widget->State(ContractsWidget::ActiveState))
                  ->ShownQuest(),
              Running(0));
    // A single breach brings back the reward look, which shows that the widget listens to the new
    // quests as well.
    CloseBreaches(1);
    EXPECT_EQ(widget->ShownState(), ContractsWidget::RewardState);
    Leave();
    Enter(event);
    widget = Widget();
    ASSERT_NE(widget, nullptr);
    // The game view shows its children again with the next show.
    manager->HideUiElement(UiElementType::GameView, TransitionMode::OpenOrClose);
    // The hide is given time to finish, so that the following call is a real second show and not a
    // request for a screen that is still open.
    loop.RunFrames(3);
    widget = Widget();
    ASSERT_NE(widget, nullptr);
    EXPECT_FALSE(widget->GetSceneObject().ActiveSelf()) << "hidden in the event center";
}

TEST_F(ShippedContractsScreens, TheScreenListsTheShownQuestsClaimsThemAndThenTheContractOnce) {
    // Set before the screen is shown, so the first fill of the panels already keeps to the limit.
    first.maxShownQuests = 2;
    auto* screen = ShowScreen<Project::ContractsScreen>(UiElementType::Contracts);
    ASSERT_NE(screen, nullptr);
    auto* questsPanel = screen->contractQuests.Get(*screen);
    ASSERT_NE(questsPanel, nullptr);
    ASSERT_EQ(questsPanel->questPanels.size(), 3u);
    // Looks the panel up anew on each call; the references are resolved against the element that
    // holds them.
    auto panel = [&](int i) {
        return questsPanel->questPanels[static_cast<std::size_t>(i)].Get(*questsPanel);
    };
    EXPECT_TRUE(panel(0)->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(panel(1)->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(panel(2)->GetSceneObject().ActiveSelf()) << "two shown of three";
    EXPECT_EQ(panel(0)->ShownQuest(), Running(0));

    // The reward toggle shows and hides the contract's rewards on alternate taps.
    auto* info = screen->contractInfo.Get(*screen);
    ASSERT_NE(info, nullptr);
    auto* rewards = info->contractRewardPanel.Get(*info);
    Platform::Ui::Button* switcher = info->rewardPanelSwitcher.Get(*info);
    ASSERT_NE(switcher, nullptr);
    switcher->Click();
    EXPECT_TRUE(rewards->IsShowing());
    // The second reward of the contract, 50 data, lands in the second group. The contract has only
    // two rewards, so the third group is hidden.
    EXPECT_EQ(rewards->rewardGroups[1].Get(*rewards)->ShownCurrency(), Currency::Data);
    EXPECT_FALSE(rewards->rewardGroups[2].Get(*rewards)->GetSceneObject().ActiveSelf());
    switcher->Click();
    EXPECT_FALSE(rewards->IsShowing());

    CloseBreaches(1);
    // State 1 is the look with the claim button; state 0, used in a later test, is the one for a
    // quest still in progress.
    Project::QuestPanelState* claimLook = panel(0)->states[1].Get(*panel(0));
    ASSERT_TRUE(claimLook->GetSceneObject().ActiveSelf());
    EXPECT_EQ(TextOf(*claimLook, "Bar/Value"), "1/1");
    ASSERT_NE(claimLook->button.Get(*claimLook), nullptr);
    claimLook->button.Get(*claimLook)->Click();
    EXPECT_EQ(Gems(), BigNumber(5));
    // Q_Two takes the first panel and Q_Three the second. Two quests remain, so both panels stay
    // visible.
    EXPECT_EQ(panel(0)->ShownQuest(), Running(0)) << "the later quests move up";
    EXPECT_TRUE(panel(1)->GetSceneObject().ActiveSelf());

    // With the breach from before, Q_Two stands at 4 closed for a target of 2 and Q_Three at 4 for
    // 3, so both can be claimed. Each click claims the quest in panel 0 and the next one moves in,
    // so the button is looked up again for the second click.
    CloseBreaches(3);
    for (int i = 0; i < 2; ++i)
        panel(0)
            ->states[1]
            .Get(*panel(0))
            ->button.Get(*panel(0)->states[1].Get(*panel(0)))
            ->Click();
    // The three quests paid 5 + 7 + 9 = 21.
    EXPECT_EQ(Gems(), BigNumber(21));
    auto* completed = screen->contractCompleted.Get(*screen);
    ASSERT_NE(completed, nullptr);
    EXPECT_FALSE(completed->IsShowing()) << "a frame later";
    loop.RunFrames(2);
    ASSERT_TRUE(completed->IsShowing());
    EXPECT_TRUE(screen->chestOpen.Get(*screen)->ActiveSelf());
    EXPECT_EQ(completed->pedestalCurrencyGroups[0].Get(*completed)->ShownAmount(), BigNumber(100));

    Platform::Ui::Button* claim = completed->claimButton.Get(*completed);
    ASSERT_NE(claim, nullptr);
    // The second click comes before any frame has run, while the panel is still there. It must not
    // claim again: 21 + 100 gives 121, and a second payment would show in the balance.
    claim->Click();
    claim->Click();
    EXPECT_EQ(Gems(), BigNumber(121)) << "one claim";
    // The chain moves on within the claim itself, before the panel has been hidden.
    EXPECT_EQ(controller.ActiveContract.Value()->Info.Name(), "Contract_Second");
    loop.RunFrames(2);
    EXPECT_FALSE(completed->IsShowing());
    EXPECT_FALSE(screen->chestOpen.Get(*screen)->ActiveSelf());
    EXPECT_TRUE(panel(0)->GetSceneObject().ActiveSelf());

    // Past the chain's end: the no-contract label, the bar at 0, no completed panel.
    CloseBreaches(1);
    // Q_Last needs one breach. Its quest must be claimed before the contract can be, and claiming
    // that contract ends the chain.
    ASSERT_TRUE(controller.Claim(*Running(0)));
    ASSERT_TRUE(controller.Claim(*controller.ActiveContract.Value()));
    loop.RunFrames(2);
    EXPECT_TRUE(info->noContractLabel.Get(*info)->ActiveSelf());
    EXPECT_FLOAT_EQ(info->progressBar.Get(*info)->Progress(), 0.0f);
    EXPECT_FALSE(completed->IsShowing());
    EXPECT_FALSE(panel(0)->GetSceneObject().ActiveSelf());
}

TEST_F(ShippedContractsScreens, MoreRewardsThanGroupsShowWhatFitsAndTheObjectiveClosesTheScreen) {
    // The contract now has four rewards: 100, 50, 1 and 2. The group at index 2 must show the
    // third, with the amount 1, and the fourth finds no group.
    first.rewards.push_back({Project::RewardType::Currency, Currency::Gems, 1});
    first.rewards.push_back({Project::RewardType::Currency, Currency::Gems, 2});
    auto* screen = ShowScreen<Project::ContractsScreen>(UiElementType::Contracts);
    ASSERT_NE(screen, nullptr);
    auto* info = screen->contractInfo.Get(*screen);
    info->rewardPanelSwitcher.Get(*info)->Click();
    auto* rewards = info->contractRewardPanel.Get(*info);
    EXPECT_TRUE(rewards->IsShowing());
    EXPECT_EQ(rewards->rewardGroups[2].Get(*rewards)->ShownAmount(), BigNumber(1));

    auto* questsPanel = screen->contractQuests.Get(*screen);
    auto* quest = questsPanel->questPanels[0].Get(*questsPanel);
    // No breach has closed, so the first quest is in progress and shows the look whose button
    // leads to the objective and closes the screen.
    Project::QuestPanelState* go = quest->states[0].Get(*quest);
    ASSERT_TRUE(go->GetSceneObject().ActiveSelf());
    go->button.Get(*go)->Click();
    loop.RunFrames(5);
    EXPECT_FALSE(manager->IsShowing(UiElementType::Contracts));
}

}  // namespace

namespace {

// The completed panel waits a frame after the last claim: a hide, or the contract's end by an
// unload, during that frame leaves nothing to show.
TEST_F(ShippedContractsScreens, AHideOrAnUnloadDuringTheFramesWaitShowsNoCompletedPanel) {
    auto* screen = ShowScreen<Project::ContractsScreen>(UiElementType::Contracts);
    ASSERT_NE(screen, nullptr);
    auto* completed = screen->contractCompleted.Get(*screen);
    // Three breaches cover the targets 1, 2 and 3 at once, so the same index can be claimed three
    // times in a row.
    CloseBreaches(3);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(controller.Claim(*Running(0)));
    // Hidden before any frame has run since the last claim, so the panel's wait is still pending.
    // When frames do run, the panel must stay away.
    screen->Hide(TransitionMode::OpenOrClose);
    loop.RunFrames(3);
    EXPECT_FALSE(completed->IsShowing());

    screen = ShowScreen<Project::ContractsScreen>(UiElementType::Contracts);
    ASSERT_NE(screen, nullptr);
    // This time the screen stays open and the contract goes away under it, so the no-contract
    // label must appear instead of the panel.
    Leave();
    loop.RunFrames(3);
    EXPECT_FALSE(completed->IsShowing()) << "no contract after the unload";
    EXPECT_TRUE(screen->contractInfo.Get(*screen)
                    ->noContractLabel.Get(*screen->contractInfo.Get(*screen))
                    ->ActiveSelf());
    // The claims made before the unload still count after the load, so the contract has no open
    // quest left and the screen goes on to the completed panel without a new breach.
    Enter(center);
    loop.RunFrames(3);
    EXPECT_TRUE(completed->IsShowing()) << "the same contract, still awaiting its claim";
}

}  // namespace
