/*
 * Drives a card collection built over in-memory settings and saved records, and checks how shards,
 * levels, Body and config loading behave. Each test first fills the card settings, and the records
 * where it needs a saved state, then calls world.Load(), which builds a new controller over the
 * same records. State therefore passes from one load to the next through world.collection alone.
 * Tests read results from the card interface and from the record behind it, since Body is kept in
 * the record. Gtest makes a fresh fixture for each test, so settings and records do not leak
 * between them.
 */
#include "economy/cards/CardCollectionController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "economy/cards/CardsFixture.h"
#include "economy/core/GoldenBytes.h"

namespace {

using Project::AgentFactionType;
using Project::CardId;
using Project::Rarity;
using Testing::Bytes;
using Testing::Join;

class CardCollectionTest : public ::testing::Test {
protected:
    // A rare group whose unlock costs `unlock` shards and then 10, 20, 30, 40.
    void RareGroup(std::int32_t unlock) {
        // Indexed by current level: entry 0 is the unlock, entry 1 the step from level 1 to 2, and
        // so on up to entry 4.
        world.cardSettings.rare.upgradeCost = {
            {unlock, {}}, {10, {}}, {20, {}}, {30, {}}, {40, {}}};
        // MakeCard gives Body 100 with a factor of 1.2, hence the maximum of 100 at level 1 and
        // 120 at level 2 in the tests.
        world.cardSettings.rare.cards = {
            Testing::MakeCard(CardId::TomasVellin, Rarity::Rare, AgentFactionType::Brood),
            Testing::MakeCard(CardId::OdaKrenn, Rarity::Rare, AgentFactionType::Cohort)};
    }
    // Throws on an unknown id, so the test fails by exception instead of following a null pointer.
    // Ask again after each Load, which replaces the controller.
    Project::ICard& Card(CardId id) {
        Project::ICard* card = world.cards->GetCard(id);
        if (card == nullptr) throw std::logic_error("no card");
        return *card;
    }

    Testing::CardsGame world;
};

TEST_F(CardCollectionTest, ShardsUnlockALockedCardButNeverLevelAnUnlockedOne) {
    RareGroup(5);
    world.Load();
    Project::ICard& card = Card(CardId::TomasVellin);
    card.AddShards(4);
    EXPECT_FALSE(card.IsUnlocked());
    // 4 + 3 = 7 shards pass the unlock cost of 5; the unlock takes 5 and leaves 2.
    card.AddShards(3);
    EXPECT_EQ(card.Level().Value(), 1);
    EXPECT_EQ(card.Shards().Value(), 2);
    EXPECT_FLOAT_EQ(world.collection.GetData(CardId::TomasVellin)->body, 100.0f);

    // 2 + 50 = 52 shards would pay for several levels, yet the level waits for LevelUp, which
    // takes 10 and leaves 42.
    card.AddShards(50);
    EXPECT_EQ(card.Level().Value(), 1) << "only a locked card levels up by itself";
    EXPECT_TRUE(card.CanLevelUp());
    card.LevelUp();
    EXPECT_EQ(card.Level().Value(), 2);
    EXPECT_EQ(card.Shards().Value(), 42);
    EXPECT_FLOAT_EQ(world.collection.GetData(CardId::TomasVellin)->body, 120.0f);
}

TEST_F(CardCollectionTest, TimeAwayHealsEveryMysticUpToItsMaximumBody) {
    RareGroup(1);
    world.Load();
    Card(CardId::TomasVellin).AddShards(1);
    Card(CardId::OdaKrenn).AddShards(1);
    // Set after the unlock, which fills Body to the maximum and would overwrite these wounds.
    world.collection.GetData(CardId::TomasVellin)->body = 30.0f;
    world.collection.GetData(CardId::OdaKrenn)->body = 95.0f;
    auto* healing = dynamic_cast<Project::IOfflineMysticHealth*>(world.cards.get());
    ASSERT_NE(healing, nullptr);
    // 30 + 20 gives 50, while 95 + 20 would be 115 and stops at 100.
    healing->RegainBody(20.0f);
    EXPECT_FLOAT_EQ(world.collection.GetData(CardId::TomasVellin)->body, 50.0f);
    EXPECT_FLOAT_EQ(world.collection.GetData(CardId::OdaKrenn)->body, 100.0f);  // its maximum
    // A negative amount is ignored; it must not wound anyone.
    healing->RegainBody(-5.0f);
    EXPECT_FLOAT_EQ(world.collection.GetData(CardId::TomasVellin)->body, 50.0f);
}

TEST_F(CardCollectionTest, ALevelAboveTheTableKeepsPayingTheLastEntry) {
    RareGroup(1);
    world.collection.CreateAndAddData(CardId::TomasVellin);
    // The new record is the last one. Level 7 lies past the table's last index, 4, so the cost
    // stays 40 and 20 shards are half of it.
    world.collection.data.back()->level = 7;
    world.collection.data.back()->shards = 20;
    world.Load();
    Project::ICard& card = Card(CardId::TomasVellin);
    EXPECT_EQ(card.LevelUpCost().shards, 40);
    EXPECT_FALSE(card.CanLevelUp());
    EXPECT_FLOAT_EQ(card.Progress(), 0.5f);
}

TEST_F(CardCollectionTest, NewGameCardsGainAShardAtEveryLoadUntilUnlocked) {
    const struct {
        std::int32_t unlock;
        int loadsToUnlock;
    } cases[] = {{1, 1}, {3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unlock);
        // Load keeps saved records, so they are dropped here to start each case as a new game.
        world.collection.data.clear();
        RareGroup(c.unlock);
        world.cardSettings.newGameCards = {CardId::OdaKrenn};
        // With an unlock cost of 3, loads one and two leave the card locked and the third one's
        // shard opens it.
        for (int load = 1; load <= c.loadsToUnlock; ++load) {
            world.Load();
            EXPECT_EQ(Card(CardId::OdaKrenn).IsUnlocked(), load == c.loadsToUnlock) << load;
        }
        world.Load();
        EXPECT_EQ(Card(CardId::OdaKrenn).Shards().Value(), 0) << "no shard once unlocked";
        EXPECT_FALSE(Card(CardId::TomasVellin).IsUnlocked());
    }
}

TEST_F(CardCollectionTest, RecordsRoundTripAndARecordWithoutConfigStaysUntouched) {
    RareGroup(1);
    // Added before Load, so it stays first in the list and its bytes open the record checked
    // below.
    Project::MysticData& orphan = world.collection.CreateAndAddData(CardId::Brisk);
    orphan.level = 3;
    orphan.shards = 9;
    world.Load();
    EXPECT_EQ(world.cards->GetCard(CardId::Brisk), nullptr);
    EXPECT_EQ(world.cards->All.size(), 2u);
    ASSERT_EQ(world.collection.data.size(), 3u) << "the configs' records are added after it";

    // The compared prefix is 2 + 1 + 2 + 4 x 4 = 21 bytes, little-endian: the aliases, the count
    // and the orphan's four fields. Its Body is still 0 because no config ever filled it.
    const Bytes record = Testing::RecordOf(world.collection);
    // Alias 25005, one-byte count, then each record: alias 25006, id, level, shards, Body.
    EXPECT_EQ(Bytes(record.begin(), record.begin() + 21), Join({{0xAD, 0x61},
                                                                {3},
                                                                {0xAE, 0x61},
                                                                {28, 0, 0, 0},
                                                                {3, 0, 0, 0},
                                                                {9, 0, 0, 0},
                                                                {0, 0, 0, 0}}));
    const auto loaded = Testing::ReadRecord<Project::MysticCollectionStatus>(record);
    ASSERT_EQ(loaded->data.size(), 3u);
    EXPECT_EQ(loaded->GetData(CardId::Brisk)->level, 3);
    // The card is still locked here; its record gets full Body when the load makes it.
    EXPECT_FLOAT_EQ(loaded->GetData(CardId::TomasVellin)->body, 100.0f);
}

TEST_F(CardCollectionTest, RarityGroupsAndUnknownIds) {
    RareGroup(1);
    world.cardSettings.legendary.cards = {
        Testing::MakeCard(CardId::Lumo, Rarity::Legendary, AgentFactionType::Feral)};
    world.Load();
    EXPECT_EQ(world.cards->GetRarityGroup(Rarity::Rare).size(), 2u);
    // A known rarity without cards gives an empty group, whereas a value outside the enum throws.
    EXPECT_TRUE(world.cards->GetRarityGroup(Rarity::Epic).empty());
    EXPECT_EQ(world.cards->All.back(), world.cards->GetCard(CardId::Lumo));
    EXPECT_THROW(world.cards->GetRarityGroup(static_cast<Rarity>(5)), std::out_of_range);
    EXPECT_EQ(world.cards->GetCard(CardId::Vask), nullptr);
    EXPECT_EQ(world.cards->CountSummonedMystics(Project::CenterType::Center2), 3);
}

TEST_F(CardCollectionTest, TheShippedCollectionHasEveryCardOnceAndUnlocksItsFirstMystics) {
    world.cardSettings.FromJson(
        Testing::ShippedComponent("GameInstanceProgression.json", "CardCollectionSettings"));
    world.Load();
    EXPECT_EQ(world.cards->All.size(), 28u);
    // One load adds one shard, so this holds only while each of these cards unlocks for no more
    // than one.
    for (CardId id : world.cardSettings.newGameCards)
        EXPECT_TRUE(Card(id).IsUnlocked()) << static_cast<int>(id);

    // Authoring faults name their place.
    const struct {
        const char* json;
        // Text that must occur in the error message, either the JSON path of the fault or a word
        // that identifies it.
        const char* fault;
    } faults[] = {
        {R"({"rare": {"cards": [{"cardID": 1}, {"cardID": 1}]}})", "listed twice"},
        {R"({"rare": {"cards": [{"cardID": 0}]}})", "/rare/cards/0/cardID"},
        {R"({"epic": {"upgradeCost": [{"shards": -1}]}})", "/epic/upgradeCost/0/shards"},
        {R"({"rare": {"cards": [{"cardID": 2, "faction": 7}]}})", "faction"},
        {R"({"legendry": {}})", "legendry"},
    };
    // Fresh settings for each case, so one failed parse cannot affect the next. An exception of
    // another type is not caught and fails the test.
    for (const auto& f : faults) {
        Project::CardCollectionSettings settings;
        try {
            settings.FromJson(nlohmann::json::parse(f.json));
            ADD_FAILURE() << f.json;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(f.fault), std::string::npos) << error.what();
        }
    }
}

}  // namespace
