/*
 * Checks the store's random card row and its weekly legendary offer against a small world of four
 * rares, one epic and four legendaries. The fixture loads the cards first, then binds the
 * controller to settings and status; the tests draw rows from a slot config. The drawn row lives
 * in the status while the config keeps the draws behind it, so the two must agree after a restore.
 * A card has to be unlocked before it can be drawn, and gem balances show what was charged. Day
 * and week messages reopen the offers.
 */
#include "economy/cards/MysticStoreOffersController.h"

#include <gtest/gtest.h>

#include <set>

#include "economy/cards/CardsFixture.h"
#include "economy/core/GoldenBytes.h"
#include "framework/messages/EconomyMessages.h"
#include "framework/serialization/TypeAlias.h"

namespace {

using Project::AgentFactionType;
using Project::CardId;
using Project::Currency;
using Project::Rarity;

class MysticStoreOffersTest : public ::testing::Test {
protected:
    MysticStoreOffersTest() {
        auto& settings = world.cardSettings;
        // The loop goes over pointers so that the costs are written into the settings themselves,
        // before world.Load() runs.
        for (auto* group : {&settings.rare, &settings.epic, &settings.legendary})
            group->upgradeCost = {{1, {}}, {10, {}}};
        for (int id = 1; id <= 4; ++id)
            settings.rare.cards.push_back(
                Testing::MakeCard(static_cast<CardId>(id), Rarity::Rare, AgentFactionType::Brood));
        settings.epic.cards = {
            Testing::MakeCard(CardId::Doruv, Rarity::Epic, AgentFactionType::Brood)};
        for (int id = 23; id <= 26; ++id)
            settings.legendary.cards.push_back(Testing::MakeCard(
                static_cast<CardId>(id), Rarity::Legendary, AgentFactionType::Feral));
        world.Load();
        offerSettings.legendaryMysticTypes = {CardId::Dacre, CardId::Serath, CardId::Brontal,
                                              CardId::FaithMorrow};
        offers.Bind(&offerSettings, &status);
        (void)offers.Initialize();
        world.game.SetController(Core::TypeAlias::MysticStoreOffersController, &offers);
        config.updatePrice = 10;
        world.game.SetBalance(Currency::Gems, Core::BigNumber(500.0f));
    }
    // Disabled while the world is still alive. Members are destroyed after this body in reverse
    // order, so the controller goes before the status and settings it was bound to by address.
    ~MysticStoreOffersTest() override { offers.Disable(); }

    // A single shard unlocks a card, which makes it available to a draw. The id must belong to a
    // card loaded in the constructor.
    void Unlock(std::initializer_list<CardId> ids) {
        for (CardId id : ids)
            world.cards->GetCard(id)->AddShards(1);
    }
    // Slots each offering only the variants given.
    void Slots(std::initializer_list<std::vector<Project::SlotVariantSettings>> slots) {
        config.slotInfos.clear();
        for (const auto& variants : slots)
            config.slotInfos.push_back({variants});
    }
    static Project::SlotVariantSettings Variant(Rarity rarity, std::int32_t count = 2,
                                                std::int32_t price = 15) {
        // The struct takes the count first, unlike the parameter list, which starts with the
        // rarity.
        return {count, rarity, price};
    }
    Core::BigNumber Gems() { return world.game.Balance(Currency::Gems); }

    Testing::CardsGame world;
    Project::MysticStoreOffersSettings offerSettings;
    Project::MysticStoreOffersStatus status;
    Project::MysticStoreOffersController offers;
    Project::RandomMysticsConfig config;
};

TEST_F(MysticStoreOffersTest, WithTooFewMysticsTheRowIsLockedAndDrawnAgainLater) {
    // One card is unlocked for three slots. The whole row comes back locked, including the first
    // rare slot, which that card could have filled.
    Slots({{Variant(Rarity::Rare)}, {Variant(Rarity::Rare)}, {Variant(Rarity::Epic)}});
    Unlock({CardId::TomasVellin});
    auto& row = offers.RandomMysticCards(config);
    ASSERT_EQ(row.size(), 3u);
    for (const auto& slot : row)
        EXPECT_FALSE(slot.has_value());
    EXPECT_EQ(Testing::RecordOf(status),
              Testing::Join({{0xCB, 0x61}, {1}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));

    Unlock({CardId::OdaKrenn, CardId::Doruv});
    // No refresh comes between the two calls. A fully locked row is drawn again on the next
    // request, here with two rares and one epic for the three slots.
    auto& next = offers.RandomMysticCards(config);
    ASSERT_TRUE(next[0] && next[1] && next[2]);
    EXPECT_NE(next[0]->CardId, next[1]->CardId);
    EXPECT_EQ(next[2]->CardId, CardId::Doruv);
}

TEST_F(MysticStoreOffersTest, ARowNeverAsksForMoreDistinctMysticsThanAreUnlocked) {
    Slots({{Variant(Rarity::Rare)}, {Variant(Rarity::Rare)}, {Variant(Rarity::Rare)}});
    Unlock({CardId::TomasVellin, CardId::OdaKrenn, CardId::RiuSakamor});
    const auto& row = offers.RandomMysticCards(config);
    std::set<CardId> cards;
    for (const auto& slot : row) {
        ASSERT_TRUE(slot.has_value());
        cards.insert(slot->CardId);
    }
    EXPECT_EQ(cards.size(), 3u) << "three distinct rares";

    // One rare fewer than the slots ask for: the third slot is locked instead of drawing for
    // ever.
    offers.Status()->RefreshRandomMysticsOffer();
    // Emptying the collection and reloading takes back the third rare unlocked above. Two rares
    // are then left for three rare slots, and the unlocked epic cannot fill the gap.
    world.collection.data.clear();
    world.Load();
    Unlock({CardId::TomasVellin, CardId::OdaKrenn, CardId::Doruv});
    const auto& shorter = offers.RandomMysticCards(config);
    EXPECT_TRUE(shorter[0] && shorter[1]);
    EXPECT_FALSE(shorter[2].has_value());
}

TEST_F(MysticStoreOffersTest, BuyingAndRedrawingASlot) {
    Slots({{Variant(Rarity::Rare, 2, 15)},
           {Variant(Rarity::Epic, 1, 40)},
           {Variant(Rarity::Epic, 1, 40)}});
    Unlock({CardId::TomasVellin, CardId::OdaKrenn, CardId::Doruv});
    const auto& row = offers.RandomMysticCards(config);
    ASSERT_TRUE(row[0] && row[1]);
    EXPECT_FALSE(row[2].has_value()) << "the one epic is in slot 1 already";
    const CardId bought = status.slotInfos[0]->CardId;
    // Read just before the purchase because unlocking already went through the shard count; the
    // variant's count of 2 must add exactly 2.
    const std::int32_t shards = world.cards->GetCard(bought)->Shards().Value();
    ASSERT_TRUE(offers.BuySlot(0));
    EXPECT_EQ(Gems(), Core::BigNumber(485.0f));
    EXPECT_EQ(world.cards->GetCard(bought)->Shards().Value(), shards + 2);
    EXPECT_FALSE(status.slotInfos[0]->OfferActive);
    EXPECT_FALSE(offers.BuySlot(0)) << "bought today";
    EXPECT_FALSE(offers.BuySlot(2)) << "a locked slot";
    // One entry for one successful purchase: the two refused calls above requested no save.
    EXPECT_EQ(world.cycle.autosaves, std::vector<bool>{true});

    // Redrawing a bought slot puts an offer back on sale for updatePrice: 485 - 10 = 475 gems.
    ASSERT_TRUE(offers.RedrawSlot(config, 0));
    EXPECT_EQ(Gems(), Core::BigNumber(475.0f));
    EXPECT_TRUE(status.slotInfos[0]->OfferActive);
    // Nothing can be drawn for the locked slot: nothing is charged and it stays locked.
    EXPECT_FALSE(offers.RedrawSlot(config, 2));
    EXPECT_EQ(Gems(), Core::BigNumber(475.0f));
    EXPECT_FALSE(status.slotInfos[2].has_value());
    // The row has slots 0 to 2. An index past the end or below zero is refused without a charge.
    EXPECT_FALSE(offers.RedrawSlot(config, 7));
    EXPECT_EQ(offers.RandomMysticCard(config, -1), nullptr);
    EXPECT_EQ(Gems(), Core::BigNumber(475.0f));
}

TEST_F(MysticStoreOffersTest, ARestoredRowKeepsItsSlotsAndRebuildsItsDraws) {
    Slots({{Variant(Rarity::Rare, 2, 15), Variant(Rarity::Rare, 3, 20)},
           {Variant(Rarity::Epic, 1, 40)}});
    Unlock({CardId::TomasVellin, CardId::OdaKrenn, CardId::Doruv});
    offers.RandomMysticCards(config);
    // Closes the offer directly, without a purchase, so the saved bytes carry one open and one
    // closed slot.
    status.slotInfos[1]->OfferActive = false;
    const Testing::Bytes saved = Testing::RecordOf(status);

    auto loaded = Testing::ReadRecord<Project::MysticStoreOffersStatus>(saved);
    EXPECT_EQ(Testing::RecordOf(*loaded), saved);
    Project::RandomMysticsConfig fresh;  // a new process: no draws on the config
    // Copies the slot definitions alone and leaves `infos` empty, so the draws checked below must
    // have been rebuilt from the restored row.
    fresh.slotInfos = config.slotInfos;
    const auto& row = loaded->GetRandomsMysticCards(fresh);
    EXPECT_EQ(row[0]->CardId, status.slotInfos[0]->CardId);
    EXPECT_FALSE(row[1]->OfferActive);
    ASSERT_EQ(fresh.infos.size(), 2u);
    EXPECT_NE(fresh.infos[0], nullptr);
    ASSERT_NE(fresh.infos[1], nullptr);
    EXPECT_EQ(fresh.infos[1]->rarity, Rarity::Epic);
    // The restored epic draw counts: no second epic may be asked for.
    EXPECT_TRUE(fresh.IsUnavailable(Rarity::Epic));
    // Slot 1 already holds the one unlocked epic. The redraw still returns it, because a slot's
    // own card does not block its own redraw.
    const Project::SlotInfo* redrawn = loaded->GetRandomMystic(fresh, 1);
    ASSERT_NE(redrawn, nullptr);
    EXPECT_EQ(redrawn->CardId, CardId::Doruv);
}

TEST_F(MysticStoreOffersTest, DayAndWeekSteps) {
    Slots({{Variant(Rarity::Rare)}});
    Unlock({CardId::TomasVellin, CardId::OdaKrenn, CardId::Doruv});
    offers.RandomMysticCards(config);
    offers.BuySlot(0);
    world.game.broker.Publish(Project::Messages::DayTimerCompleted{});
    EXPECT_TRUE(status.slotInfos.empty());
    EXPECT_TRUE(offers.RandomMysticCards(config)[0]->OfferActive) << "a fresh row";

    // An index past the end wraps by the list length: 9 mod 4 = 1, and entry 1 is Serath.
    status.legendaryMysticIndex = 9;
    EXPECT_EQ(offers.RewardCard(), CardId::Serath) << "index 9 of 4: the second";
    EXPECT_EQ(offers.LegendaryMysticCard(), world.cards->GetCard(CardId::Serath));
    ASSERT_TRUE(offers.BuyLegendary({5, 450}));
    EXPECT_TRUE(world.cards->GetCard(CardId::Serath)->IsUnlocked());
    // 500 - 15 for the slot - 450 for the legendary = 35; the new row after the day message cost
    // nothing.
    EXPECT_EQ(Gems(), Core::BigNumber(35.0f));
    EXPECT_FALSE(offers.BuyLegendary({5, 450})) << "once a week";
    world.game.broker.Publish(Project::Messages::WeekTimerCompleted{});
    EXPECT_TRUE(offers.OfferActive().Value());
}

}  // namespace
