#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../research/ResearchFixture.h"
#include "economy/cards/CardCollectionController.h"
#include "economy/research/ResearchInfo.h"

namespace {

using Project::Stat;

// A card made over the faction's researches: its maximum follows the stat research and the
// current Body moves with it (60 of 110 becomes 70 of 120); the damage follows its research
// from the start; a level-up refills the Body and announces the card.
TEST(MysticCardResearchTest, ResearchesMoveTheCardsStatsAndALevelUpAnnouncesIt) {
    Testing::ResearchGame world;
    using StatLevel = Project::MysticStatUpgradeEffectInfo;
    using DamageLevel = Project::MysticDamageUpgradeEffectInfo;
    auto& stat = world.AddConfig<Project::MysticStatUpgradeResearchInfo>(
        1, {Testing::Level<StatLevel>(10, 60), Testing::Level<StatLevel>(10, 60)});
    stat.faction = Project::AgentFactionType::Brood;
    stat.effectsByLevel[0].percent = 10;
    stat.effectsByLevel[1].percent = 20;
    auto& damage = world.AddConfig<Project::MysticDamageUpgradeResearchInfo>(
        2, {Testing::Level<DamageLevel>(10, 60)});
    damage.faction = Project::AgentFactionType::Brood;
    damage.effectsByLevel[0].percent = 50;
    world.Load(false);
    world.Research(1).status->level.SetValue(1);

    Project::MysticCardConfig config;
    config.cardID = Project::CardId::TomasVellin;
    config.faction = Project::AgentFactionType::Brood;
    config.values.body = {100, 1.5f};
    config.values.damage = {10, 1};
    Project::MysticData data(Project::CardId::TomasVellin);
    data.level = 1;
    data.body = 60;
    const std::vector<Project::UpgradeCost> costs = {{1, {}}, {1, {}}};
    std::unique_ptr<Project::ICard> made = config.CreateCard(data, costs, world.controller.get());
    auto* card = dynamic_cast<Project::MysticCard*>(made.get());
    ASSERT_NE(card, nullptr);
    EXPECT_FLOAT_EQ(card->Max(Stat::Body), 110);
    EXPECT_FLOAT_EQ(card->Current(Stat::Body), 60);
    EXPECT_FLOAT_EQ(card->Max(Stat::Damage), 10);

    world.Research(2).status->level.SetValue(1);
    EXPECT_FLOAT_EQ(card->Max(Stat::Damage), 15);
    world.Research(1).status->level.SetValue(2);
    EXPECT_FLOAT_EQ(card->Max(Stat::Body), 120);
    EXPECT_FLOAT_EQ(card->Current(Stat::Body), 70);

    std::vector<Project::IMysticCard*> announced;
    auto watch = Project::Game::MessageBroker()->Receive<Project::MysticLevelUp>().Subscribe(
        [&](const Project::MysticLevelUp& message) { announced.push_back(message.Mystic); });
    data.shards = 1;
    card->LevelUp();
    EXPECT_EQ(card->CardLevel(), 2);
    EXPECT_FLOAT_EQ(card->Current(Stat::Body), 180);
    EXPECT_EQ(announced, (std::vector<Project::IMysticCard*>{card}));

    // The card ends its watches with it: a later research level touches nothing.
    made.reset();
    world.Research(1).status->level.SetValue(1);
}

}  // namespace
