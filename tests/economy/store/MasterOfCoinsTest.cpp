/*
 * Puts the master of coins through purchases, limited offers and saves, with the fake server clock
 * moved on by the hour. StoreGame binds the controller to statuses and settings that the tests can
 * also reach directly, so a test changes a setting or a clock on one side and reads the result on
 * the other. The tests of saved data write a status to bytes and read it into a fresh object. An
 * offers status read that way needs its Initialize call before its timer counts again.
 */
#include "economy/store/MasterOfCoins.h"

#include <gtest/gtest.h>

#include <optional>

#include "economy/core/GoldenBytes.h"
#include "economy/store/StoreFixture.h"
#include "facility/centers/OfflineController.h"
#include "framework/messages/EconomyMessages.h"

namespace {

using Project::FinancialManagerKind;
using Project::IncomeManagerKind;
using Project::LimitedOfferType;
using Testing::Bytes;
using Testing::Join;

class MasterOfCoinsTest : public ::testing::Test {
protected:
    // Must stay above the reference below: members are built in declaration order, and master
    // refers into this object.
    Testing::StoreGame world;
    Project::MasterOfCoins& master = world.master;
};

TEST_F(MasterOfCoinsTest, IncomeManagersRaiseTheGlobalFactor) {
    EXPECT_FLOAT_EQ(master.GlobalFactor().Value(), 1.0f);
    // Asserted rather than expected, because the next lines index the vector.
    ASSERT_EQ(world.incomeStatus.managers.size(), 2u) << "one inactive entry per configured kind";
    EXPECT_EQ(world.incomeStatus.managers[0]->type, 0);
    EXPECT_EQ(world.incomeStatus.managers[1]->type, 1);
    EXPECT_FALSE(master.HasAnyIncomeManager());

    master.PurchaseIncomeManager(IncomeManagerKind::Doran);
    EXPECT_FLOAT_EQ(master.GlobalFactor().Value(), 1.5f);
    master.PurchaseIncomeManager(IncomeManagerKind::Tarrowby);
    // The factors are added, not multiplied: 1 + 0.5 + 1.0 = 2.5, where multiplying the raised
    // factors would give 1.5 * 2 = 3.
    EXPECT_FLOAT_EQ(master.GlobalFactor().Value(), 2.5f);
    EXPECT_TRUE(master.HasAnyIncomeManager());
}

TEST_F(MasterOfCoinsTest, IncomeEffectIsAWholePercentWithTiesToEven) {
    // 12.5 goes down to 12 and 37.5 up to 38, each to its even neighbour; rounding halves up would
    // give 13 for the first. These factors are exact in binary, so the ties are real ones.
    const struct {
        float factor;
        int percent;
    } cases[] = {{0.25f, 25}, {0.125f, 12}, {0.375f, 38}, {0.5f, 50}, {1.0f, 100}};
    for (const auto& c : cases) {
        // The bound settings are edited in place, so the effect has to be worked out from them on
        // each call, not kept from start-up.
        world.income.managers[0].factor = c.factor;
        EXPECT_EQ(master.IncomeManagerEffect(IncomeManagerKind::Doran), c.percent) << c.factor;
    }
    world.income.managers.pop_back();
    EXPECT_EQ(master.IncomeManagerEffect(IncomeManagerKind::Tarrowby), 0) << "no config";
}

TEST_F(MasterOfCoinsTest, OfflineManagersAddTheirHoursToTheOfflineCap) {
    EXPECT_EQ(master.GetLimitOfflineHoursLimit(), 0);
    master.PurchaseOfflineManager(FinancialManagerKind::Hours_3);
    EXPECT_EQ(master.GetLimitOfflineHoursLimit(), 3);
    master.PurchaseOfflineManager(FinancialManagerKind::Hours_8);
    EXPECT_EQ(master.GetLimitOfflineHoursLimit(), 11);
    EXPECT_TRUE(master.HasOfflineManager(FinancialManagerKind::Hours_3));
    EXPECT_FALSE(master.HasOfflineManager(FinancialManagerKind::Hours_1));
    // The list holds the configured kinds, bought or not: Hours_1 is in it although it was not
    // purchased.
    EXPECT_EQ(master.OfflineManagers(),
              (std::vector{FinancialManagerKind::Hours_1, FinancialManagerKind::Hours_3,
                           FinancialManagerKind::Hours_8}));
}

TEST_F(MasterOfCoinsTest, ACentersAwayLimitGrowsByTheBoughtOfflineHours) {
    Project::OfflineController offline;
    // Read before the purchase, so the test holds whatever the center's own limit is.
    const std::int32_t base = offline.OfflineHoursLimit();
    master.PurchaseOfflineManager(FinancialManagerKind::Hours_3);
    EXPECT_EQ(offline.OfflineHoursLimit(), base + 3);
    EXPECT_EQ(offline.AwayLimit(), Core::TimeSpan::FromHours(base + 3));
}

TEST_F(MasterOfCoinsTest, AnOfferStatusThrownAwayWhileItsTimerRunsIsNotReached) {
    {
        // The inner scope destroys the status while its timer is still running. The frames after
        // it must not call back into the dead object.
        Project::LimitedOffersStatus gone;
        gone.StartTimer(LimitedOfferType::Starter, 1);
    }
    world.RunHours(25);
    EXPECT_FALSE(world.offersStatus.starterFinished.Value());
}

TEST(ManagersStatusTest, BodyKeepsEntriesInOrderWithTheirFlags) {
    // No StoreGame is built here, so its constructor has not done this registration.
    Project::RegisterEconomyContent();
    Project::IncomeManagersStatus status;
    status.SetActive(0, true);
    status.SetActive(1, false);
    const Bytes record = Testing::RecordOf(status);
    // After two leading bytes comes the entry count as four little-endian bytes, then five bytes
    // an entry: four for the type and one for the flag. Two entries make 2 + 4 + 2 * 5 = 16 bytes.
    EXPECT_EQ(record, Join({{0xD5, 0x61}, {2, 0, 0, 0}, {0, 0, 0, 0}, {1}, {1, 0, 0, 0}, {0}}));
    const auto loaded = Testing::ReadRecord<Project::IncomeManagersStatus>(record);
    ASSERT_EQ(loaded->managers.size(), 2u);
    EXPECT_TRUE(loaded->IsActive(0));
    EXPECT_FALSE(loaded->IsActive(1));
    EXPECT_EQ(loaded->ActiveManagers(), std::vector<std::int32_t>{0});

    // A count larger than the bytes left is refused before anything is allocated.
    EXPECT_THROW(Testing::ReadRecord<Project::IncomeManagersStatus>(
                     Join({{0xD5, 0x61}, {0xFF, 0xFF, 0xFF, 0x7F}})),
                 Core::SerializationError);
}

TEST_F(MasterOfCoinsTest, ANeatOfferRunsFiveDaysAndThenFinishes) {
    master.StartLimitedOffer(LimitedOfferType::Neat);
    const auto timer = master.LimitedOfferTimer(LimitedOfferType::Neat)->Value();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->FinishTime() - timer->StartTime(), Core::TimeSpan::FromDays(5));
    EXPECT_TRUE(master.LimitedOfferStarted(LimitedOfferType::Neat)->Value());
    // 119 frames of an hour leave one hour of the five days. The next frame lands exactly on the
    // end, which already counts as finished.
    world.RunHours(5 * 24 - 1);
    EXPECT_FALSE(master.LimitedOfferFinished(LimitedOfferType::Neat)->Value());
    world.RunHours(1);
    EXPECT_TRUE(master.LimitedOfferFinished(LimitedOfferType::Neat)->Value());
    EXPECT_EQ(master.LimitedOfferTimer(LimitedOfferType::Neat)->Value(), nullptr);
    // An unknown kind gives no property at all, while a known kind without a timer gives a
    // property that holds null.
    EXPECT_EQ(master.LimitedOfferTimer(static_cast<LimitedOfferType>(7)), nullptr);
}

TEST_F(MasterOfCoinsTest, ARestartedOfferIsNotEndedByItsEarlierTimer) {
    master.StartLimitedOffer(LimitedOfferType::Starter);  // 3 days
    world.RunHours(48);
    master.StartLimitedOffer(LimitedOfferType::Starter);  // 3 days from now
    // Now at hour 96: past the first timer's end at 72, before the second's at 48 + 72 = 120. A
    // first timer left running would have finished the offer by here.
    world.RunHours(48);
    EXPECT_FALSE(master.LimitedOfferFinished(LimitedOfferType::Starter)->Value());
    EXPECT_NE(master.LimitedOfferTimer(LimitedOfferType::Starter)->Value(), nullptr);
    world.RunHours(24);
    EXPECT_TRUE(master.LimitedOfferFinished(LimitedOfferType::Starter)->Value());
}

TEST_F(MasterOfCoinsTest, AnOfferBoughtByMessageNeverFinishes) {
    master.StartLimitedOffer(LimitedOfferType::Starter);
    // Goes out on the game's own broker, not on the application broker that carries purchase
    // statuses.
    world.game.broker.Publish(
        Project::Messages::LimitedOfferPurchasedMessage(LimitedOfferType::Starter));
    EXPECT_EQ(master.LimitedOfferTimer(LimitedOfferType::Starter)->Value(), nullptr);
    // 96 hours, well past the 72 at which the offer would have ended.
    world.RunHours(4 * 24);
    EXPECT_FALSE(master.LimitedOfferFinished(LimitedOfferType::Starter)->Value());
}

TEST_F(MasterOfCoinsTest, AnOfferSavedRunningAndLoadedAfterItsEndFinishesAtLoad) {
    master.StartLimitedOffer(LimitedOfferType::Starter);
    const Bytes saved = Testing::RecordOf(world.offersStatus);
    ASSERT_EQ(saved[2], 1) << "the starter timer is present";
    EXPECT_EQ(saved.back(), 0) << "no neat timer";

    // Four days put the clock a day past the end of the three-day offer.
    world.time.clock.Advance(4 * 86400.0);
    auto loaded = Testing::ReadRecord<Project::LimitedOffersStatus>(saved);
    EXPECT_FALSE(loaded->starterStarted.Value()) << "flags are not saved";
    // Reading the record alone finishes nothing; this call compares the saved end with the clock,
    // drops the timer and raises the finished flag.
    loaded->Initialize();
    EXPECT_TRUE(loaded->starterFinished.Value());
    EXPECT_FALSE(loaded->starterStarted.Value());
    EXPECT_EQ(loaded->starter.Value(), nullptr);

    // Loaded while still running: it goes on to its saved end.
    world.time.clock.Advance(-3.5 * 86400.0);
    auto running = Testing::ReadRecord<Project::LimitedOffersStatus>(saved);
    running->Initialize();
    EXPECT_FALSE(running->starterFinished.Value());
    // Four days forward and 3.5 back leave the clock 12 hours after the start, so 72 - 12 = 60
    // hours remain: 59 are not enough and the 60th ends it.
    world.RunHours(59);
    EXPECT_FALSE(running->starterFinished.Value());
    world.RunHours(1);
    EXPECT_TRUE(running->starterFinished.Value());
}

}  // namespace
