/*
 * Drives the skip button from tap to controller and back on a small scene built by hand. The
 * fixture wires the panels and texts, binds a controller to its settings and status, and puts it
 * on the loaded game under its type alias. Tests show the button with a skip action that holds the
 * job's timer, so a tap can be checked at both ends: the time cut from the job, and the panel,
 * texts and budget on screen. Minute-long frames end cooldowns, and a published day message
 * refills the budget.
 */
#include "economy/skipping/PartialSkippingButton.h"

#include <gtest/gtest.h>

#include <memory>

#include "economy/core/ads/RewardedAd.h"
#include "economy/store/StoreFixture.h"
#include "framework/messages/EconomyMessages.h"
#include "framework/serialization/TypeAlias.h"
#include "platform/engine/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "presentation/ui/formatting/GameTokens.h"
#include "studio_library/localization/CommonLocalizationKeys.h"
#include "studio_library/services/ServicesRegistry.h"

namespace {

using Core::UI::TransitionMode;
using Larkspire::Utilities::Localization::LocalizableText;
using Platform::Engine::SceneManager;
using Project::EntityInfoType;

// The research panel's skip button over a running research level, in a loaded game with the
// partial-skipping controller (rows A = [0, 60 min) cooldown 5 cut 10, B = [60 min, ...)
// cooldown 30 cut 60; 2 ads a day) and the player's ads state.
class PartialSkippingButtonTest : public ::testing::Test {
protected:
    PartialSkippingButtonTest() {
        keys.minutesShort = LocalizableText{true, "m", "m"};
        keys.secondsShort = LocalizableText{true, "s", "s"};
        keys.hoursShort = LocalizableText{true, "h", "h"};
        keys.daysShort = LocalizableText{true, "d", "d"};
        // The registry is given the address of a fixture member, so the destructor has to
        // unregister it before that member goes away.
        Larkspire::Utilities::Services::ServicesRegistry::Register(&keys);
        Project::RewardedAd::Reset();
        (void)world.ads.Initialize();
        settings.adsAmount = 2;
        // The fields are minimum, has-maximum flag, maximum, cooldown and cut, with times in
        // minutes. The flag is false in the second row, so its maximum of 0 sets no limit.
        settings.entityInfos = {{0.0f, true, 60.0f, 5.0f, 10.0f},
                                {60.0f, false, 0.0f, 30.0f, 60.0f}};
        // Initialize fills the budgets in the bound status, so Bind has to come first.
        skipping.Bind(&settings, &status);
        world.game.SetController(Core::TypeAlias::PartialSkippingController, &skipping);
        (void)skipping.Initialize();

        Platform::Engine::Scene& scene = SceneManager::CreateScene("Ui");
        object = &scene.CreateObject("SkipButton");
        button = &object->AddBehaviour<Platform::Ui::Button>();
        title = &object->AddChild("Title").AddBehaviour<Platform::Ui::Text>();
        amount = &object->AddChild("Amount").AddBehaviour<Platform::Ui::Text>();
        skip = &object->AddBehaviour<Project::PartialSkippingButton>();
        skip->title = title;
        skip->adsAmount = amount;
        // `state` points into the button itself, so these writes set up the live component. Each
        // panel gets a text of its own, apart from the button's shared title.
        for (auto [state, name] : {std::pair{&skip->availableState, "Available"},
                                   std::pair{&skip->unavailableState, "Unavailable"},
                                   std::pair{&skip->cooldownState, "Cooldown"}}) {
            Platform::Engine::SceneObject& panel = object->AddChild(name);
            state->panel = &panel;
            state->title = &panel.AddBehaviour<Platform::Ui::Text>();
        }
        skip->availableText = LocalizableText{true, "skip.available", "Skip"};
        skip->unavailableText = LocalizableText{true, "skip.unavailable", "No ads left"};
        skip->cooldownText = LocalizableText{true, "skip.cooldown", "Wait"};
        skip->button = button;
        // Runs after every field is wired, with no time passing.
        Platform::Engine::FrameLoop::RunFrame(0.0f);
    }
    ~PartialSkippingButtonTest() override {
        // The controller is disabled first, while the scene and the game are still there.
        skipping.Disable();
        SceneManager::Reset();
        Platform::Engine::FrameLoop::Reset();
        Project::RewardedAd::Reset();
        Larkspire::Utilities::Services::ServicesRegistry::Unregister<
            Larkspire::Utilities::Localization::CommonLocalizationKeys>();
    }
    // Shows the button over a research of `total` minutes with `left` minutes to go.
    void ShowJob(double total, double left) {
        // Both arguments pick a row: `total` the one for the cooldown, `left` the one for the cut.
        // ShowJob(120, 45) therefore gives a 30-minute cooldown from row B and a 10-minute cut
        // from row A.
        job = world.time.system.AddTimer(static_cast<float>(left * 60.0), [](Project::ITimer&) {});
        action = std::make_shared<Project::SkipTimeAction>(
            Project::AdSource::PartialSkippingResearch, EntityInfoType::Research,
            static_cast<float>(total * 60.0), job);
        // The any holds exactly a std::shared_ptr<SkipTimeAction>; an any_cast to another type
        // would not match.
        skip->Show(std::any(action), TransitionMode::OpenOrClose);
    }
    static std::string Minutes(int minutes) {
        return Core::UI::DateTimeExtensions::Localized(Core::TimeSpan::FromMinutes(minutes), false);
    }
    void RunMinutes(int minutes) {
        for (int i = 0; i < minutes; ++i)
            world.time.Frame(60.0);
    }

    // Members are destroyed in reverse order, so the game, the settings and the status outlive the
    // controller that is bound to them by address.
    Testing::StoreGame world;
    Larkspire::Utilities::Localization::CommonLocalizationKeys keys;
    Project::PartialSkippingSettings settings;
    Project::PartialSkippingStatusComponent status;
    Project::PartialSkippingController skipping;
    Platform::Engine::SceneObject* object = nullptr;
    Platform::Ui::Button* button = nullptr;
    Platform::Ui::Text* title = nullptr;
    Platform::Ui::Text* amount = nullptr;
    Project::PartialSkippingButton* skip = nullptr;
    std::shared_ptr<Project::SimpleTimer> job;
    std::shared_ptr<Project::SkipTimeAction> action;
};

TEST_F(PartialSkippingButtonTest, AvailableThenCoolingDownThenAvailableAgain) {
    world.ads.PurchaseNoAds();
    ShowJob(120, 45);
    EXPECT_TRUE(skip->availableState.panel.Get(*skip)->ActiveSelf());
    EXPECT_FALSE(skip->cooldownState.panel.Get(*skip)->ActiveSelf());
    EXPECT_EQ(title->text, "Skip");
    EXPECT_EQ(amount->text, "2/2");
    EXPECT_EQ(skip->availableState.title.Get(*skip)->text, Minutes(10)) << "the next cut";
    EXPECT_TRUE(button->interactable);

    // With no-ads the tap cuts at once, without an ad, and still spends the budget.
    button->Click();
    // 45 minutes left less the cut of 10.
    EXPECT_NEAR(job->TimeLeft().TotalSeconds(), 35 * 60, 1e-3);
    EXPECT_EQ(amount->text, "1/2");
    EXPECT_TRUE(skip->cooldownState.panel.Get(*skip)->ActiveSelf());
    EXPECT_FALSE(skip->availableState.panel.Get(*skip)->ActiveSelf());
    EXPECT_EQ(title->text, "Wait");
    EXPECT_EQ(skip->cooldownState.title.Get(*skip)->text, Minutes(30));
    EXPECT_FALSE(button->interactable);
    button->Click();
    EXPECT_NEAR(job->TimeLeft().TotalSeconds(), 35 * 60, 1e-3) << "not tappable while cooling";

    // Exactly the cooldown's length. The job is then down to 5 minutes and still running, so there
    // is something left to skip.
    RunMinutes(30);
    EXPECT_TRUE(skip->availableState.panel.Get(*skip)->ActiveSelf());
    EXPECT_TRUE(button->interactable);
}

TEST_F(PartialSkippingButtonTest, WithoutAdsLeftItIsUnavailableUntilTheNextDay) {
    world.ads.PurchaseNoAds();
    // Both times fall in row B, so each tap cuts 60 minutes and starts a 30-minute cooldown. The
    // job goes 200, 140, 110, 50, 20 and is still running when the budget has run out.
    ShowJob(240, 200);
    button->Click();
    RunMinutes(30);
    button->Click();
    EXPECT_EQ(amount->text, "0/2");
    RunMinutes(30);  // the cooldown ended
    EXPECT_TRUE(skip->unavailableState.panel.Get(*skip)->ActiveSelf());
    EXPECT_FALSE(skip->cooldownState.panel.Get(*skip)->ActiveSelf());
    EXPECT_FALSE(skip->availableState.panel.Get(*skip)->ActiveSelf());
    EXPECT_EQ(skip->unavailableState.title.Get(*skip)->text, "No ads left");
    EXPECT_FALSE(title->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(button->interactable);
    // About 20 minutes remain, so the tap below is stopped by the empty budget and not by a
    // finished job.
    const double before = job->TimeLeft().TotalSeconds();
    button->Click();
    EXPECT_NEAR(job->TimeLeft().TotalSeconds(), before, 1e-3);

    // The cooldown is already over, so the refill alone moves the button from unavailable to
    // available.
    world.game.broker.Publish(Project::Messages::DayTimerCompleted{});
    EXPECT_EQ(amount->text, "2/2");
    EXPECT_TRUE(skip->availableState.panel.Get(*skip)->ActiveSelf());
}

TEST_F(PartialSkippingButtonTest, WithoutAReadyAdATapDoesNothingAndAFailedAdShowsTheButtonAgain) {
    ShowJob(120, 45);
    button->Click();  // no ad service: no ad is ready
    EXPECT_NEAR(job->TimeLeft().TotalSeconds(), 45 * 60, 1e-3);
    EXPECT_EQ(amount->text, "2/2");

    // Hidden first, so that IsShowing below can only come from OnFail showing the button again.
    skip->Hide(TransitionMode::OpenOrClose);
    action->OnFail();
    EXPECT_TRUE(skip->IsShowing());
    EXPECT_EQ(skip->Action(), action.get());
}

TEST_F(PartialSkippingButtonTest, ADestroyedButtonIsNotReachedByLaterChanges) {
    world.ads.PurchaseNoAds();
    ShowJob(120, 45);
    // From here on the scene pointers in the fixture must not be used; the test goes on through
    // the action, the controller and the broker.
    SceneManager::Destroy(*object);
    SceneManager::FlushDestroyed();
    action->OnFinish();
    RunMinutes(31);
    world.game.broker.Publish(Project::Messages::DayTimerCompleted{});
    action->OnFail();
    for (int i = 0; i < 3; ++i)
        Platform::Engine::FrameLoop::RunFrame(1.0f);
    // The finished ad took the budget from 2 to 1 and the day message filled it up again, so the
    // controller kept working without its button.
    EXPECT_EQ(skipping.GetEntityInfo(EntityInfoType::Research).AdsAmount.Value(), 2);
}

}  // namespace
