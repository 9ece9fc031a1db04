/*
 * Opens chests through the mechanic controller and checks what comes out, what it costs and what
 * is remembered. The fixture sets up a small card collection and three basic chests; a test adds
 * its own, calls world.Load() and then opens by type. Each opening is watched from three sides:
 * the returned shard, the ChestOpenedMessage types gathered in opened, and the autosaves recorded
 * by world.cycle. Statistics, streaks and the day's stock live in world.chestStatus, which a
 * reload keeps, and a published DayTimerCompleted renews the stock.
 */
#include "economy/cards/ChestMechanicController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "economy/cards/CardsFixture.h"
#include "economy/core/GoldenBytes.h"
#include "framework/messages/EconomyMessages.h"
#include "support/LogCapture.h"

namespace {

using Project::AgentFactionType;
using Project::CardId;
using Project::ChestType;
using Project::Rarity;

// The steps set the chance of this content: 1 hits at every try, 0 never does, and 10 starts at
// ten percent and gains ten with each miss.
Project::ChestContentInfo Content(Rarity rarity, std::int32_t steps) {
    Project::ChestContentInfo content;
    content.shardRarity = rarity;
    content.chanceSettings.stepsToGetLucky = steps;
    return content;
}

// The config is shared, so a test can keep its pointer after Add and pass the same object to Cost,
// IsAvailable or IsNextLucky.
std::shared_ptr<Project::ChestConfig> Chest(ChestType type,
                                            std::vector<Project::ChestContentInfo> contents) {
    auto chest = std::make_shared<Project::ChestConfig>();
    chest->chestType = type;
    chest->contents = std::move(contents);
    return chest;
}

class ChestsTest : public ::testing::Test {
protected:
    // Runs before the test body and does not load, which leaves the test free to change the
    // settings first.
    ChestsTest() {
        auto& settings = world.cardSettings;
        settings.factions = {AgentFactionType::Brood, AgentFactionType::Cohort};
        // One shard unlocks any card here, so a single opening can turn a locked card into an
        // unlocked one.
        for (auto* group : {&settings.rare, &settings.epic, &settings.legendary})
            group->upgradeCost = {{1, {}}, {10, {}}};
        settings.rare.cards = {
            Testing::MakeCard(CardId::TomasVellin, Rarity::Rare, AgentFactionType::Brood),
            Testing::MakeCard(CardId::OdaKrenn, Rarity::Rare, AgentFactionType::Cohort)};
        // Epic and legendary hold one card each, so the rolled rarity alone decides which card
        // gets the shard.
        settings.epic.cards = {
            Testing::MakeCard(CardId::Doruv, Rarity::Epic, AgentFactionType::Brood)};
        settings.legendary.cards = {
            Testing::MakeCard(CardId::Lumo, Rarity::Legendary, AgentFactionType::Cohort)};
        world.chestSettings.adsChests = 3;
        world.chestSettings.chests = {Chest(ChestType::Free, {Content(Rarity::Rare, 1)}),
                                      Chest(ChestType::Free_Epic, {Content(Rarity::Epic, 1)}),
                                      Chest(ChestType::Rare, {Content(Rarity::Rare, 1)})};
        sub = world.game.broker.Receive<Project::Messages::ChestOpenedMessage>().Subscribe(
            [this](const Project::Messages::ChestOpenedMessage& message) {
                // Keeps the type that was really opened, which differs from the requested one when
                // a chest is replaced.
                opened.push_back(message.chestReallyOpened);
            });
    }
    void Add(std::shared_ptr<Project::ChestConfig> chest) {
        world.chestSettings.chests.push_back(std::move(chest));
    }

    Testing::CardsGame world;
    std::vector<ChestType> opened;
    // Declared last and so destroyed first, before the vector its callback writes to and the game
    // whose broker it came from.
    Platform::Rx::Subscription sub;
};

TEST_F(ChestsTest, TheDayOpensTheFreeChestThenTheAdChestsTheLastOneEpicThenNoMore) {
    world.Load();
    auto& chests = world.chests;
    EXPECT_TRUE(chests.FreeChestAvailable().Value());
    // The ad chests are not on offer until the free chest is taken; that opening raises the count
    // from 0 to 3.
    EXPECT_EQ(chests.AdsChestsAvailable().Value(), 0);
    const ChestType expected[] = {ChestType::Free, ChestType::Free, ChestType::Free,
                                  ChestType::Free_Epic};
    const int adsLeft[] = {3, 2, 1, 0};
    // All four openings ask for Free. The first uses the free chest and leaves 3 ad chests, the
    // next two leave 2 and 1, and the last is swapped for Free_Epic and leaves 0.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Asking for the config shows what the next opening will give without using it up, so Open
        // must agree with it.
        EXPECT_EQ(chests.ChestOverridenConfig(ChestType::Free).chestType, expected[i]);
        const auto result = chests.Open(ChestType::Free);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->chestConfig->chestType, expected[i]);
        EXPECT_EQ(result->shard.Amount, 1);
        EXPECT_EQ(chests.AdsChestsAvailable().Value(), adsLeft[i]);
    }
    EXPECT_EQ(opened, std::vector<ChestType>(std::begin(expected), std::end(expected)));
    // One autosave for each opening, each recorded as true.
    EXPECT_EQ(world.cycle.autosaves, std::vector<bool>(4, true));

    // The day's stock is used up: a fifth opening is refused and nothing goes below zero.
    {
        // The refusal logs an error, which the capture collects so that the test can check for it.
        Testing::LogCapture logs;
        EXPECT_FALSE(chests.Open(ChestType::Free).has_value());
        EXPECT_FALSE(logs.Errors().empty());
    }
    EXPECT_EQ(chests.AdsChestsAvailable().Value(), 0);
    EXPECT_EQ(opened.size(), 4u);

    world.game.broker.Publish(Project::Messages::DayTimerCompleted{});
    EXPECT_TRUE(chests.FreeChestAvailable().Value());
    // After the day step the ad count is 3 at once, even though the new free chest has not been
    // opened yet.
    EXPECT_EQ(chests.AdsChestsAvailable().Value(), 3);
    EXPECT_TRUE(chests.Open(ChestType::Free).has_value());
}

TEST_F(ChestsTest, EveryTenthOpeningRaisesTheRarityOneStep) {
    for (Rarity rolled : {Rarity::Rare, Rarity::Legendary}) {
        SCOPED_TRACE(static_cast<int>(rolled));
        world.chestSettings.chests.clear();
        auto chest = Chest(ChestType::Epic, {Content(rolled, 1)});
        chest->luckMechanic = true;
        chest->amountToGetLucky = 10;
        Add(chest);
        // Load keeps the saved statistics, so they are cleared to let the second rarity count from
        // zero.
        world.chestStatus.statistics.clear();
        world.Load();
        for (int i = 1; i <= 10; ++i) {
            const auto result = world.chests.Open(ChestType::Epic);
            ASSERT_TRUE(result.has_value());
            // Openings 1 to 9 keep the rolled rarity; the tenth moves a rare roll to epic and sets
            // the streak back to 0.
            const Rarity expected = i < 10 ? rolled : Project::RarityExtensions::NextRarity(rolled);
            EXPECT_EQ(result->shard.rarity, expected) << i;
            EXPECT_EQ(world.chests.ChestStatistic(ChestType::Epic).badLuckStreak, i < 10 ? i : 0);
            // Asked after the opening, so it is true after the ninth, when the tenth is due, and
            // false again after the tenth.
            EXPECT_EQ(world.chests.IsNextLucky(*chest), i == 9);
        }
    }
}

TEST_F(ChestsTest, AMissedContentGainsTenPercentPerMissAndOnlyItsOwnStreakResets) {
    // The chance grows with the streak: ten steps after 9 misses give 10 x 10 = 100 percent, and
    // one step gives 100 percent with no misses. Zero steps stay at no chance however long the
    // streak.
    const struct {
        std::int32_t steps;
        std::int32_t streak;
        bool always;
        bool never;
    } chances[] = {{10, 9, true, false},
                   {1, 0, true, false},
                   {0, 50, false, true},
                   {3, 2, false, false}};  // 33 x 3 = 99: a draw of 100 misses
    for (const auto& c : chances) {
        Project::ChanceSettings settings{c.steps};
        int hits = 0;
        for (int i = 0; i < 1000; ++i)
            hits += settings.RollChance(c.streak) ? 1 : 0;
        if (c.always) {
            EXPECT_EQ(hits, 1000) << c.steps;
        } else if (c.never) {
            EXPECT_EQ(hits, 0) << c.steps;
        } else {
            // A chance of 99 percent gives about 990 hits in 1000 draws, so 950 leaves room for
            // the spread of the draws.
            EXPECT_GT(hits, 950) << c.steps;
        }
    }

    // The rare content hits at every try and serves as the fallback; when the epic content hits
    // too, the shard is epic. The order matters, as streaks are kept by index: 0 for rare, 1 for
    // epic.
    Add(Chest(ChestType::Epic, {Content(Rarity::Rare, 1), Content(Rarity::Epic, 10)}));
    world.Load();
    int epics = 0;
    std::uint8_t previous = 0;
    for (int i = 0; i < 200; ++i) {
        const auto result = world.chests.Open(ChestType::Epic);
        ASSERT_TRUE(result.has_value());
        // Taken afresh after each opening, so the streak read here already includes that opening's
        // hit or miss.
        Project::ChestStatistic& statistic = world.chests.ChestStatistic(ChestType::Epic);
        const std::uint8_t epicStreak = statistic.ContentStreak(1);
        if (result->shard.rarity == Rarity::Epic) {
            ++epics;
            EXPECT_EQ(epicStreak, 0);
        } else {
            // A miss adds exactly one to the epic streak, even though the rare content hit in the
            // same opening.
            EXPECT_EQ(epicStreak, previous + 1);
            EXPECT_EQ(statistic.ContentStreak(0), 0) << "the rare content hit and reset";
        }
        // Nine misses bring the chance to 100 percent, so the next try hits and the streak never
        // gets to 10.
        EXPECT_LT(epicStreak, 10) << "the tenth try of the epic content always hits";
        previous = epicStreak;
    }
    // The guaranteed tenth try alone would give 200 / 10 = 20 epics, so more than 20 shows that
    // earlier tries hit as well.
    EXPECT_GT(epics, 20);
}

TEST_F(ChestsTest, ARareShardGoesToALockedRareCardOfAnyFaction) {
    world.Load();
    world.cards->GetCard(CardId::TomasVellin)->AddShards(1);  // the Brood rare is unlocked
    for (int i = 0; i < 20; ++i) {
        auto chest = world.chests.Open(ChestType::Rare);
        ASSERT_TRUE(chest.has_value());
        // Only the first shard has a certain target, the one rare card still locked. It costs one
        // shard to unlock, so from then on both rare cards are open and either may be drawn.
        if (i == 0) {
            EXPECT_EQ(chest->shard.CardId, CardId::OdaKrenn);
        }
    }
    EXPECT_TRUE(world.cards->GetCard(CardId::OdaKrenn)->IsUnlocked());
}

TEST_F(ChestsTest, PricesGrowWithOpeningsOrFollowTheDaysSeries) {
    auto growing = Chest(ChestType::Epic, {Content(Rarity::Epic, 1)});
    growing->costProgression = true;
    // Each earlier opening adds half the base price: 10 x (1 + 0.5 x 4) = 30 after four openings.
    // The growth is linear; compounding would give about 50.
    growing->costMultiplier = 0.5f;
    growing->cost.currencies = {{Project::Currency::Gems, 10}};
    Add(growing);
    auto series = Chest(ChestType::Rare_Gems, {Content(Rarity::Rare, 1)});
    // A chest with its own series takes one price per opening, and the length of the series is
    // also the number of openings in a day.
    series->specificCost = true;
    for (int price : {20, 40, 80})
        series->costs.push_back({{{Project::Currency::Gems, price}}});
    Add(series);
    world.Load();

    for (int i = 0; i < 4; ++i)
        world.chests.Open(ChestType::Epic);
    EXPECT_EQ(world.chests.Cost(*growing).gems, Core::BigNumber(30.0f));

    for (int price : {20, 40, 80}) {
        EXPECT_TRUE(world.chests.IsAvailable(*series));
        EXPECT_EQ(world.chests.Cost(*series).gems, Core::BigNumber(static_cast<float>(price)));
        EXPECT_TRUE(world.chests.Open(ChestType::Rare_Gems).has_value());
    }
    // Three prices, three openings: with the series spent, the chest is refused instead of
    // repeating the last price.
    EXPECT_FALSE(world.chests.IsAvailable(*series));
    EXPECT_FALSE(world.chests.Open(ChestType::Rare_Gems).has_value());
    EXPECT_EQ(world.chests.GetSpecificChestAvailableSettings(ChestType::Rare_Gems)
                  .avalableChestCount.Value(),
              0);

    // A reload keeps the day's series; the day step restarts it at the first price.
    world.Load();
    EXPECT_FALSE(world.chests.IsAvailable(*series));
    world.game.broker.Publish(Project::Messages::DayTimerCompleted{});
    EXPECT_TRUE(world.chests.IsAvailable(*series));
    EXPECT_EQ(world.chests.Cost(*series).gems, Core::BigNumber(20.0f));
}

TEST_F(ChestsTest, AnOverrideIsUsedUpByTheNextOpeningOfAnyType) {
    auto tutorial = std::make_shared<Project::TutorialChestConfig>();
    tutorial->chestType = ChestType::Tutorial_Doruv;
    tutorial->card = CardId::Doruv;
    // The content is rare while Doruv is an epic card, so the result shows that the chest's fixed
    // card wins over the roll.
    tutorial->contents = {Content(Rarity::Rare, 1)};
    Add(tutorial);
    world.Load();

    // The first type is the one asked for, the second the one opened in its place.
    world.chests.OverrideNextChest(ChestType::Rare, ChestType::Tutorial_Doruv);
    EXPECT_EQ(world.chests.ChestOverridenConfig(ChestType::Rare).chestType,
              ChestType::Tutorial_Doruv);
    const auto result = world.chests.Open(ChestType::Rare);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->shard.CardId, CardId::Doruv) << "the tutorial chest's card, whatever rolled";
    EXPECT_EQ(world.chests.ChestStatistic(ChestType::Rare).chestsOpened, 1)
        << "statistics go by the asked type";

    // A tutorial chest whose card the collection lacks grants nothing, yet saves and tells.
    auto missing = std::make_shared<Project::TutorialChestConfig>();
    missing->chestType = ChestType::Tutorial_Thessa;
    missing->card = CardId::Thessa;
    missing->contents = {Content(Rarity::Rare, 1)};
    // Added after the load and still found, because the mechanic looks configs up in the settings
    // it was bound to.
    Add(missing);
    {
        Testing::LogCapture logs;
        // The opening still counts as done: it returns a result with card None and amount 0, sends
        // the message and makes the second autosave.
        const auto none = world.chests.Open(ChestType::Tutorial_Thessa);
        ASSERT_TRUE(none.has_value());
        EXPECT_EQ(none->shard.CardId, CardId::None);
        EXPECT_EQ(none->shard.Amount, 0);
    }
    EXPECT_EQ(opened.back(), ChestType::Tutorial_Thessa);
    EXPECT_EQ(world.cycle.autosaves.size(), 2u);

    // The override is set for Free but spent by opening Rare, so a later Free is an ordinary Free
    // again.
    world.chests.OverrideNextChest(ChestType::Free, ChestType::Tutorial_Doruv);
    world.chests.Open(ChestType::Rare);
    EXPECT_EQ(world.chests.ChestOverridenConfig(ChestType::Free).chestType, ChestType::Free);
    EXPECT_THROW(world.chests.ChestConfig(ChestType::Event_Drifter), std::out_of_range);
}

TEST_F(ChestsTest, TheStatusRoundTripsWithoutThePerContentStreaks) {
    world.Load();
    world.chests.Open(ChestType::Free);
    // Written through the returned reference, so there is a streak to lose. The record leaves it
    // out, and the loaded list is empty.
    world.chests.ChestStatistic(ChestType::Free).ContentStreak(2) = 4;
    const Testing::Bytes record = Testing::RecordOf(world.chestStatus);
    const auto loaded = Testing::ReadRecord<Project::ChestsStatus>(record);
    EXPECT_FALSE(loaded->FreeChestAvailable.Value());
    EXPECT_EQ(loaded->AdsChestsAvailable.Value(), 3);
    EXPECT_EQ(loaded->GetStatistic(ChestType::Free).chestsOpened, 1);
    EXPECT_TRUE(loaded->GetStatistic(ChestType::Free).chestContentBadLuckStreak.empty());
    // Writing the loaded status gives the same bytes, so the fields that are saved survive both
    // directions.
    EXPECT_EQ(Testing::RecordOf(*loaded), record);
}

TEST_F(ChestsTest, TheShippedChestsCoverEveryTypeAndBadConfigsAreRefused) {
    // Replaces the fixture's small settings with the shipped ones. Chests and cards are loaded
    // together because each chest needs cards to give its shard to.
    world.chestSettings.FromJson(
        Testing::ShippedComponent("GameInstanceProgression.json", "ChestsSettings"));
    world.cardSettings.FromJson(
        Testing::ShippedComponent("GameInstanceProgression.json", "CardCollectionSettings"));
    world.Load();
    EXPECT_EQ(world.chests.DefaultAdsChestsCount(), 3);
    for (ChestType type :
         {ChestType::Rare, ChestType::Epic, ChestType::Rare_Gems, ChestType::Epic_Gems,
          ChestType::Free, ChestType::Free_Epic, ChestType::Ads_Reward_Epic,
          ChestType::Tutorial_Doruv, ChestType::Tutorial_Thessa, ChestType::Event_Drifter}) {
        SCOPED_TRACE(static_cast<int>(type));
        const auto result = world.chests.Open(type);
        ASSERT_TRUE(result.has_value());
        // Rules out the empty grant that a tutorial chest makes when the collection lacks its
        // card.
        EXPECT_NE(result->shard.CardId, CardId::None);
    }
    // One case each for a bare chest of type 5, a chest without contents, a specificCost chest
    // without its prices, and the same type listed twice.
    for (const char* json : {R"({"chests": [{"chestType": 5, "contents": [{}]}]})",
                             R"({"chests": [{"chestType": 0}]})",
                             R"({"chests": [{"chestType": 10, "specificCost": true,
                                 "contents": [{}]}]})",
                             R"({"chests": [{"chestType": 0, "contents": [{}]},
                                            {"chestType": 0, "contents": [{}]}]})"}) {
        Project::ChestsSettings settings;
        EXPECT_THROW(settings.FromJson(nlohmann::json::parse(json)), std::invalid_argument) << json;
    }
}

}  // namespace
