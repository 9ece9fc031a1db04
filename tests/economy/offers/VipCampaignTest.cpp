/*
 * Tests one center's VIP campaign controller over a settings object and a saved status, in a fake
 * game whose clock the test moves. A finished ad goes through CreateOffer and ApplyEffect, which
 * lengthens the campaign up to a cap and raises the ad counter; frames of a minute let the timer
 * run out, and a day message resets the counter. Load replaces the controller but keeps the
 * status, so it shows what survives a reload. The later tests cover the chest gained by ads,
 * income managers, absences and the saved bytes.
 */
#include "economy/offers/VipCampaignController.h"

#include <gtest/gtest.h>

#include <memory>

#include "economy/cards/ChestMechanicController.h"
#include "economy/core/GoldenBytes.h"
#include "economy/store/StoreFixture.h"
#include "framework/messages/EconomyMessages.h"

namespace {

using Project::ChestType;
using Project::IncomeManagerKind;

// A center's VIP campaign in a loaded game; the day steps reach the ads controller first, as
// the session's controllers are made before the center's.
class VipCampaignTest : public ::testing::Test {
protected:
    VipCampaignTest() {
        (void)world.ads.Initialize();
        Load();
    }
    ~VipCampaignTest() override {
        // One test destroys the controller itself, so vip can be null here.
        if (vip) vip->Disable();
    }
    // The center loaded again: a new controller over the saved status.
    void Load() {
        if (vip) {
            // The old controller must stop before a new one is bound to the same status, or both
            // would react to the same timer and day messages.
            vip->Deactivate();
            vip->Disable();
        }
        vip = std::make_unique<Project::VipCampaignController>();
        vip->Bind(&settings, &status, &world.master, Project::CenterType::Center1);
        (void)vip->Initialize();
        vip->Activate();
    }
    // One finished VIP ad.
    void WatchAd() { vip->CreateOffer()->ApplyEffect(); }
    void RunMinutes(int minutes) {
        for (int i = 0; i < minutes; ++i)
            world.time.Frame(60.0);
    }
    void DayStep() { world.game.broker.Publish(Project::Messages::DayTimerCompleted{}); }

    Testing::StoreGame world;
    Project::VipCampaignSettings settings;
    Project::VipCampaignStatus status;
    // Declared last, so it is destroyed first, while the world, settings and status it was bound
    // to still exist.
    std::unique_ptr<Project::VipCampaignController> vip;
};

TEST_F(VipCampaignTest, AdsBuyFifteenMinutesEachUpToTwoHoursLeft) {
    WatchAd();
    EXPECT_TRUE(vip->IsActive().Value());
    EXPECT_EQ(vip->TimeLeft(), 15 * 60);
    EXPECT_FLOAT_EQ(vip->TotalCenterFactor.Value(), 1.5f);
    RunMinutes(5);
    WatchAd();
    EXPECT_EQ(vip->TimeLeft(), 25 * 60) << "10 minutes left + 15";

    // Up to 1 h 55 min left, then one ad only fills the cap.
    for (int i = 0; i < 6; ++i)
        WatchAd();
    // 25 minutes and six ads of 15 make 115, still 5 below the cap, so only 5 of the next ad's
    // minutes count.
    EXPECT_EQ(vip->TimeLeft(), 115 * 60);
    WatchAd();
    EXPECT_EQ(vip->TimeLeft(), 120 * 60);
    EXPECT_FLOAT_EQ(vip->Progress(), 1.0f);
    // At the cap an ad adds nothing, still counts and the campaign runs on.
    WatchAd();
    EXPECT_EQ(vip->TimeLeft(), 120 * 60);
    EXPECT_EQ(vip->CurrentAdsValue().Value(), 8) << "the counter stops at 8";
    WatchAd();
    EXPECT_EQ(vip->CurrentAdsValue().Value(), 8);
    EXPECT_TRUE(vip->IsActive().Value());

    RunMinutes(119);
    EXPECT_TRUE(vip->IsActive().Value());
    RunMinutes(1);
    EXPECT_FALSE(vip->IsActive().Value());
    EXPECT_EQ(vip->CampaignTimer(), nullptr);
    EXPECT_FLOAT_EQ(vip->TotalCenterFactor.Value(), 1.0f);
    EXPECT_EQ(vip->TimeLeft(), 0);
}

TEST_F(VipCampaignTest, TheAdRewardChestIsBlockedOnlyWhenTakenAtTheFullCounterUntilTheNextDay) {
    const auto open = [this](ChestType type) {
        // This test opens no real chest; publishing the message by hand shows the campaign's own
        // answer to it, without the checks that Open makes.
        world.game.broker.Publish(Project::Messages::ChestOpenedMessage(type, type));
    };
    for (int i = 0; i < 7; ++i)
        WatchAd();
    open(ChestType::Ads_Reward_Epic);
    EXPECT_FALSE(vip->AdsRewardBlocked().Value()) << "7 of 8 ads";
    WatchAd();
    open(ChestType::Epic);
    EXPECT_FALSE(vip->AdsRewardBlocked().Value()) << "another chest";
    open(ChestType::Ads_Reward_Epic);
    EXPECT_TRUE(vip->AdsRewardBlocked().Value());
    DayStep();
    EXPECT_FALSE(vip->AdsRewardBlocked().Value());
    EXPECT_EQ(vip->CurrentAdsValue().Value(), 0);
}

TEST_F(VipCampaignTest, TheAdRewardChestOpensOnceADayAndOnlyAtTheFullCounter) {
    Project::CardCollectionSettings cardSettings;
    cardSettings.epic.upgradeCost = {{1, {}}};
    auto card = std::make_shared<Project::MysticCardConfig>();
    card->cardID = Project::CardId::Doruv;
    card->rarity = Project::Rarity::Epic;
    cardSettings.epic.cards = {card};
    Project::MysticCollectionStatus collection;
    Project::CardCollectionController cards;
    cards.Bind(&cardSettings, &collection);
    (void)cards.Initialize();
    Project::ChestsSettings chestSettings;
    auto chest = std::make_shared<Project::ChestConfig>();
    chest->chestType = ChestType::Ads_Reward_Epic;
    chest->contents = {{Project::Rarity::Epic, {1}}};
    chestSettings.chests = {chest};
    Project::ChestsStatus chestStatus;
    Project::ChestMechanicController chests;
    chests.Bind(&chestSettings, &chestStatus);
    chests.SetCards(&cards);
    (void)chests.Initialize();

    EXPECT_FALSE(chests.Open(ChestType::Ads_Reward_Epic).has_value()) << "no ad watched yet";
    for (int i = 0; i < 8; ++i)
        WatchAd();
    EXPECT_TRUE(chests.Open(ChestType::Ads_Reward_Epic).has_value());
    // The test publishes no chest message here, so the block must follow from Open itself.
    EXPECT_TRUE(vip->AdsRewardBlocked().Value());
    EXPECT_FALSE(chests.Open(ChestType::Ads_Reward_Epic).has_value()) << "once a day";
    // The day step lifts the block but also empties the counter, so the refusal that follows comes
    // from the missing ads.
    DayStep();
    EXPECT_FALSE(chests.Open(ChestType::Ads_Reward_Epic).has_value()) << "the counter is 0 again";

    // A center whose mechanics stopped has no campaign to ask.
    vip->Deactivate();
    EXPECT_EQ(Project::VipCampaignController::OfCenter(Project::CenterType::Center1), nullptr);
    chests.Disable();
}

TEST_F(VipCampaignTest, ADayStepResetsTheCounterOnceNotAtEveryLaterLoadOfTheCenter) {
    DayStep();
    for (int i = 0; i < 3; ++i)
        WatchAd();
    Load();
    // A reload that applied the old day step again would take the 3 ads back to 0.
    EXPECT_EQ(vip->CurrentAdsValue().Value(), 3) << "the day step was applied already";
    Load();
    EXPECT_EQ(vip->CurrentAdsValue().Value(), 3);

    // A day step while the center is away is applied when it loads again, once.
    vip->Deactivate();
    vip->Disable();
    DayStep();
    Load();
    EXPECT_EQ(vip->CurrentAdsValue().Value(), 0);
    WatchAd();
    Load();
    EXPECT_EQ(vip->CurrentAdsValue().Value(), 1);
}

TEST_F(VipCampaignTest, AnIncomeManagerStopsTheCampaignAndMakesItPassive) {
    WatchAd();
    ASSERT_TRUE(vip->IsActive().Value());
    world.master.PurchaseIncomeManager(IncomeManagerKind::Doran);
    EXPECT_FALSE(vip->IsActive().Value());
    EXPECT_EQ(vip->CampaignTimer(), nullptr);
    EXPECT_TRUE(vip->IsWorkingPassively.Value());
    // One ad was watched, yet the counter reads 8: the purchase itself fills it.
    EXPECT_EQ(vip->CurrentAdsValue().Value(), 8);
    EXPECT_FLOAT_EQ(vip->TotalCenterFactor.Value(), 1.5f);
    EXPECT_FLOAT_EQ(vip->Progress(), 1.0f);
    // IncomeFactor is the part added to the base of 1, so 0.5 here matches a total factor of 1.5.
    EXPECT_FLOAT_EQ(vip->IncomeFactor(), 0.5f);
    RunMinutes(20);  // the forgotten timer's end changes nothing
    EXPECT_FLOAT_EQ(vip->TotalCenterFactor.Value(), 1.5f);
    DayStep();
    EXPECT_EQ(vip->CurrentAdsValue().Value(), 8) << "an owner starts every day at 8";
}

TEST_F(VipCampaignTest, TheOfflineFactorSharesTheCampaignOverTheAbsence) {
    // No campaign: the center factor for any absence.
    EXPECT_FLOAT_EQ(vip->EstimateOfflineTotalCenterFactor().GetFactor(10.0f), 1.0f);

    // The bonus of 0.5 counts for the share of the absence the campaign covers: 2 of 10 hours give
    // 1 + 0.5 * 0.2 = 1.1. The share stops at 1, so 5 hours against 2 give 1.5 and not 2.25, and
    // an absence of 0 hours gives the base without a division by zero.
    const struct {
        float campaignHours;
        float offlineHours;
        float factor;
    } cases[] = {{2.0f, 10.0f, 1.1f}, {2.0f, 0.0f, 1.0f}, {5.0f, 2.0f, 1.5f}};
    for (const auto& c : cases) {
        const Project::VipCampaignController::OfflineFactorInfo info(c.campaignHours, 0.5f, 1.0f);
        EXPECT_FLOAT_EQ(info.GetFactor(c.offlineHours), c.factor) << c.offlineHours;
    }
}

TEST_F(VipCampaignTest, ACampaignThatEndedWhileAwayEndsWhenTheOfflineEstimateIsTaken) {
    for (int i = 0; i < 8; ++i)
        WatchAd();  // a campaign spanning 2 hours
    // Saved before Deactivate, so the bytes hold a campaign that is still running, as when a game
    // closes without unloading its center.
    const Testing::Bytes saved = Testing::RecordOf(status);
    vip->Deactivate();
    vip->Disable();

    world.time.clock.Advance(10 * 3600.0);
    auto loaded = Testing::ReadRecord<Project::VipCampaignStatus>(saved);
    EXPECT_TRUE(loaded->isActive.Value()) << "active as saved";
    EXPECT_EQ(loaded->CurrentAdsValue.Value(), 8);
    Project::VipCampaignController later;
    later.Bind(&settings, loaded.get(), &world.master, Project::CenterType::Center1);
    (void)later.Initialize();
    EXPECT_TRUE(later.IsActive().Value());
    const auto& estimate = later.EstimateOfflineTotalCenterFactor();
    EXPECT_FLOAT_EQ(estimate.GetFactor(10.0f), 1.1f);
    EXPECT_FALSE(later.IsActive().Value()) << "the re-armed timer had passed its end";
    // The first call ended the campaign, so a second calculation would find none and give 1; the
    // kept estimate is what later readers, such as OfflineCenterFactor, must get.
    EXPECT_EQ(&later.EstimateOfflineTotalCenterFactor(), &estimate) << "one estimate per load";
    EXPECT_FLOAT_EQ(later.OfflineCenterFactor(10.0f), 1.1f);
    later.Disable();
}

TEST_F(VipCampaignTest, ACampaignWhoseCenterIsGoneEndsWithoutReachingIt) {
    WatchAd();
    vip.reset();  // the center unloaded without a deactivation
    // 20 minutes pass the end of the 15-minute timer, whose callback now has no controller to
    // reach.
    RunMinutes(20);
    EXPECT_TRUE(status.isActive.Value()) << "the saved status is left as it was";
    {
        Project::VipCampaignStatus shortLived;
        Project::VipCampaignController campaign;
        campaign.Bind(&settings, &shortLived, &world.master, Project::CenterType::Center2);
        // Here the status goes out of scope too, so the timer's end may touch neither object; the
        // test passes if the following frames run without a crash.
        campaign.AddDuration(15);
    }
    RunMinutes(20);
}

TEST(VipCampaignStatusTest, BodyIsFlagOptionalTimerCounterAndBlock) {
    Project::RegisterEconomyContent();
    Project::VipCampaignStatus status;
    status.CurrentAdsValue.SetValue(5);
    status.AdsRewardBlocked.SetValue(true);
    // Fixes the saved layout: a changed order or width of the fields fails here, and would make
    // saves already written unreadable.
    EXPECT_EQ(Testing::RecordOf(status),
              Testing::Join({{0xC6, 0x61}, {0}, {0}, {5, 0, 0, 0}, {1}}));
    // No callback is given because this timer is only written and read back, not run.
    status.campaignTimer = std::make_shared<Project::SimpleTimer>(
        Core::DateTime(2026, 1, 1, 0, 0, 0), Core::DateTime(2026, 1, 1, 0, 15, 0), nullptr);
    status.isActive.SetValue(true);
    const auto loaded = Testing::ReadRecord<Project::VipCampaignStatus>(Testing::RecordOf(status));
    ASSERT_NE(loaded->campaignTimer, nullptr);
    EXPECT_EQ(loaded->campaignTimer->FinishTime(), Core::DateTime(2026, 1, 1, 0, 15, 0));
    EXPECT_TRUE(loaded->isActive.Value());
    EXPECT_TRUE(loaded->AdsRewardBlocked.Value());
}

}  // namespace
