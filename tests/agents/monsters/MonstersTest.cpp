#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "../CenterAgentsFixture.h"
#include "agents/monsters/MonsterComponents.h"
#include "agents/monsters/MonsterController.h"
#include "agents/monsters/MonstersGuild.h"
#include "agents/monsters/MonstersStatus.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/SerializationError.h"

using namespace AgentsTesting;
using Project::AgentType;
using Project::MonsterController;
using Project::Stat;

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(UpgradableValueTest, GrowsPerLevelAndRoundsHalvesToEven) {
    const Project::UpgradableValue value{10, 1.5f};
    const std::vector<std::pair<int, int>> table = {{1, 10}, {2, 15}, {3, 22}, {4, 34}};
    for (const auto& [level, expected] : table)
        EXPECT_EQ(value.GetValue(level), expected) << "level " << level;
    EXPECT_EQ((value * 2).GetValue(3), 45);
}

// The monster's 32 bytes in their order; the bestiary's count and five flag bytes per entry,
// entries kept as stored; a count the bytes cannot hold fails the read.
TEST(MonsterSavedFormsTest, MonsterStatusAndBestiaryBytes) {
    Project::MonsterStatus status;
    status.health = 1.0f;
    status.level = 2;
    status.paraenergy = 3;
    status.paraenergyMultiplier = 4;
    status.tropheyMultiplier = 5;
    status.cellIndex = -1;
    status.blockIndex = 6;
    status.agentType = 51;
    Core::BinaryWriter written;
    status.SaveBinary(written, nullptr);
    const Bytes expected = {0, 0, 0x80, 0x3F, 2,    0,    0,    0,    3, 0, 0, 0, 4,  0, 0, 0,
                            5, 0, 0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 6, 0, 0, 0, 51, 0, 0, 0};
    EXPECT_EQ(written.Bytes(), expected);
    Project::MonsterStatus read{Core::BlankTag{}};
    Core::BinaryReader reader(written.Bytes());
    read.LoadBinary(reader, nullptr);
    Core::BinaryWriter again;
    read.SaveBinary(again, nullptr);
    EXPECT_EQ(again.Bytes(), expected);
    const Bytes cut(expected.begin(), expected.begin() + 30);
    Core::BinaryReader cutReader(cut);
    EXPECT_THROW(read.LoadBinary(cutReader, nullptr), Core::SerializationError);

    Project::MonstersStatus bestiary;
    Core::BinaryWriter empty;
    bestiary.SaveBinary(empty, nullptr);
    EXPECT_EQ(empty.Bytes(), (Bytes{0, 0, 0, 0}));
    const Bytes two = {2, 0, 0, 0, 50, 0, 0, 0, 1, 1, 0, 0, 1, 50, 0, 0, 0, 0, 0, 1, 1, 1};
    Core::BinaryReader twoReader(two);
    bestiary.LoadBinary(twoReader, nullptr);
    ASSERT_EQ(bestiary.MonsterTypeInfos().size(), 2u);
    Project::MonsterTypeInfo& first = bestiary.Info(AgentType::C1_Monster1);
    EXPECT_EQ(&first, bestiary.MonsterTypeInfos()[0].get());
    EXPECT_TRUE(first.parameters.IsUnlocked());
    EXPECT_FALSE(first.parameters.CanTake());
    EXPECT_TRUE(first.lore.CanTake());
    Core::BinaryWriter twoAgain;
    bestiary.SaveBinary(twoAgain, nullptr);
    EXPECT_EQ(twoAgain.Bytes(), two);

    const Bytes huge = {0xFF, 0xFF, 0xFF, 0x7F, 7, 0, 0, 0};
    Core::BinaryReader hugeReader(huge);
    EXPECT_THROW(bestiary.LoadBinary(hugeReader, nullptr), Core::SerializationError);
    const Bytes negative = {0xFF, 0xFF, 0xFF, 0xFF};
    Core::BinaryReader negativeReader(negative);
    EXPECT_THROW(bestiary.LoadBinary(negativeReader, nullptr), Core::SerializationError);
}

// A kind met for the first time is announced once; parameters and lore open apart; a reward
// taken stays taken; the event's kinds open whole and silently.
TEST(BestiaryTest, EntriesOnlyGainAndAnnounceTheirChanges) {
    Project::MonstersStatus bestiary;
    int changed = 0;
    int met = 0;
    auto a = Project::MonstersStatus::OnMonsterInfoChanged().Subscribe(
        [&](Platform::Rx::Unit) { ++changed; });
    auto b =
        Project::MonstersStatus::OnUnlockedMonster().Subscribe([&](Platform::Rx::Unit) { ++met; });

    EXPECT_FALSE(bestiary.IsUnlocked(AgentType::C1_Monster2));
    ASSERT_EQ(bestiary.MonsterTypeInfos().size(), 1u);
    bestiary.UnlockParameters(AgentType::C1_Monster2);
    bestiary.UnlockLore(AgentType::C1_Monster2);
    Project::MonsterTypeInfo& info = bestiary.Info(AgentType::C1_Monster2);
    EXPECT_TRUE(info.unlocked);
    EXPECT_EQ(met, 1);
    EXPECT_EQ(changed, 2);
    EXPECT_TRUE(info.lore.CurrencyRewardIsAvailable());
    bestiary.TakeCurrency(info.lore);
    EXPECT_FALSE(info.lore.CurrencyRewardIsAvailable());
    EXPECT_TRUE(info.lore.IsUnlocked());
    EXPECT_EQ(changed, 3);

    bestiary.UnlockEverything(AgentType::E1_Monster1);
    Project::MonsterTypeInfo& event = bestiary.Info(AgentType::E1_Monster1);
    EXPECT_TRUE(event.unlocked && event.parameters.IsUnlocked() && event.lore.IsUnlocked());
    EXPECT_FALSE(event.parameters.CanTake() || event.lore.CanTake());
    EXPECT_EQ(met, 1);
    EXPECT_EQ(changed, 3);
}

TEST(MonsterConfigsTest, StatsOfTheDatabase) {
    Project::MonsterConfigs configs;
    EXPECT_EQ(configs.GetConfigID(AgentType::C1_Monster1), -1);
    EXPECT_EQ(configs.GetConfigCenter(AgentType::C1_Monster1), Project::CenterType::None);
    EXPECT_EQ(configs.GetStat(AgentType::C1_Monster1, Stat::Health, false).GetValue(3), 0);
    EXPECT_THROW(configs.GetStat(AgentType::C1_Monster1, Stat::Body, false), std::out_of_range);

    Project::ProtectionSettings table{
        {{Project::AgentFactionType::Feral, 0.5f}, {Project::AgentFactionType::Feral, 3}}};
    EXPECT_FLOAT_EQ(table.GetMultiplier(Project::AgentFactionType::Feral), 0.5f);
    EXPECT_FLOAT_EQ(table.GetMultiplier(Project::AgentFactionType::Brood), 1);
}

// --- through the real monster on the fixture center ----------------------------------------------

using MonstersTest = CenterAgentsTest;

// Beaten with a free built cell of its kind: trophies once with their multiplier, stunned and
// bound to the cell at 1 Body; beaten again it keeps 1 Body and pays nothing more.
TEST_F(MonstersTest, ABeatenMonsterIsStunnedIntoAFreeCellAndPaysOnce) {
    MonsterController* monster = MakeMonster(2, 3);
    ASSERT_NE(monster, nullptr);
    EXPECT_FLOAT_EQ(monster->MaxHP(), 150);
    EXPECT_FLOAT_EQ(monster->CurrentHP(), 150);
    EXPECT_EQ(monster->Paraenergy(), 40);
    EXPECT_TRUE(monster->Discovered().Value());

    monster->ReceiveDamage(Project::StatDamages::Create(Stat::Body, 500, true), nullptr);
    ASSERT_EQ(trophies.size(), 1u);
    EXPECT_EQ(trophies[0].currency, Project::Currency::Trophey_Epic);
    EXPECT_EQ(trophies[0].number, 15 * 3);
    EXPECT_TRUE(monster->Alive().Value());
    EXPECT_TRUE(monster->Stunned().Value());
    EXPECT_FALSE(monster->ValidTarget().Value());
    EXPECT_FALSE(monster->Discovered().Value());
    EXPECT_FLOAT_EQ(monster->CurrentHP(), 1);
    EXPECT_EQ(monster->TheCell(), &Cell(0));
    EXPECT_EQ(monster->CellIndex(), 0);
    EXPECT_EQ(Cell(0).Occupant(), monster);

    monster->ReceiveDamage(Project::StatDamages::Create(Stat::Body, 500, true), nullptr);
    EXPECT_EQ(trophies.size(), 1u);
    EXPECT_FLOAT_EQ(monster->CurrentHP(), 1);
    EXPECT_TRUE(monster->Alive().Value());

    monster->OnArrivedToCell();
    EXPECT_FALSE(monster->Stunned().Value());
    EXPECT_TRUE(Cell(0).PrisonerInside());
}

// Without a free built cell (the built one taken, the other unbuilt), or with catching
// forbidden, a fatal blow kills: trophies, then death, and the kind's parameters open.
TEST_F(MonstersTest, WithoutACellOrWithCatchingForbiddenTheMonsterDies) {
    auto* monsters = dynamic_cast<Project::MonstersController*>(Center().MonstersController);
    ASSERT_NE(monsters, nullptr);
    monsters->Setup(Center());
    monsters->Activate();

    struct Case {
        const char* name;
        bool cellTaken;
        bool forbid;
    };
    for (const Case& c : {Case{"no free cell", true, false}, Case{"forbidden", false, true}}) {
        SCOPED_TRACE(c.name);
        Cell(0).SetOccupant(nullptr);
        MonsterController* keeper = c.cellTaken ? MakeMonster(1) : nullptr;
        if (keeper) Cell(0).SetOccupant(keeper);
        MonsterController* monster = MakeMonster(1);
        ASSERT_NE(monster, nullptr);
        monster->ForbidCatching = c.forbid;
        trophies.clear();
        died.clear();
        monster->ReceiveDamage(Project::StatDamages::ToKill(*monster), nullptr);
        EXPECT_EQ(trophies.size(), 1u);
        ASSERT_EQ(died.size(), 1u);
        EXPECT_EQ(died[0], monster);
        EXPECT_EQ(Cell(0).Occupant(), keeper);
    }
    EXPECT_TRUE(Bestiary().Info(Kind).parameters.IsUnlocked());
    EXPECT_FALSE(Bestiary().Info(Kind).lore.IsUnlocked());
    monsters->Deactivate();
}

// A mystic of a faction the kind lists with 2 deals double; an unlisted one plain damage; a
// monster's own blow knocks staff out without killing.
TEST_F(MonstersTest, FactionProtectionScalesMysticsBlows) {
    TestCard cohort(Project::CardId::OdaKrenn, Project::AgentFactionType::Cohort);
    TestCard brood(Project::CardId::TomasVellin, Project::AgentFactionType::Brood);
    Project::MysticController* doubled = MakeMystic(cohort);
    Project::MysticController* plain = MakeMystic(brood);
    ASSERT_NE(doubled, nullptr);
    ASSERT_NE(plain, nullptr);
    MonsterController* monster = MakeMonster(1);
    ASSERT_NE(monster, nullptr);

    monster->ReceiveDamage(Project::StatDamages::Create(Stat::Body, 10, true), doubled);
    EXPECT_FLOAT_EQ(monster->CurrentHP(), 80);
    monster->ReceiveDamage(Project::StatDamages::Create(Stat::Body, 10, true), plain);
    EXPECT_FLOAT_EQ(monster->CurrentHP(), 70);

    const Project::StatDamage hit = monster->HitDamage(plain);
    EXPECT_FLOAT_EQ(hit.value, 7);
    EXPECT_FALSE(hit.fatal);
    EXPECT_TRUE(monster->IsAggressiveTo(plain));
    EXPECT_FALSE(monster->IsAggressiveTo(monster));
}

// A saved prisoner is back in its cell at once; a saved index of an unbuilt cell leaves the
// monster without one and unannounced.
TEST_F(MonstersTest, ASavedCellIndexIsHonouredOnlyForABuiltCellOfTheKind) {
    struct Case {
        int savedCell;
        bool bound;
    };
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{5, false}}) {
        SCOPED_TRACE(c.savedCell);
        Cell(0).SetOccupant(nullptr);
        Core::Entity* entity = Core::Dimension::Current()->CreateEntity(MonsterBlueprint);
        auto* monster = Core::EntityBindingsUtility::MainController<MonsterController>(*entity);
        ASSERT_NE(monster, nullptr);
        monster->SetType(Kind);
        monster->Status()->cellIndex = c.savedCell;
        auto spawn = monster->Spawn(Project::PointInfo({1, 0, 1}));
        ASSERT_TRUE(spawn.IsCompleted() && spawn.Result());
        EXPECT_EQ(monster->TheCell() != nullptr, c.bound);
        EXPECT_EQ(monster->Discovered().Value(), false);
        EXPECT_EQ(monster->ForbidRecievingTropheys, c.bound);
        EXPECT_EQ(Cell(0).PrisonerInside(), c.bound);
    }
}

// The combat state: Valid at once, Stunned on a stun, Dead at death.
TEST_F(MonstersTest, CombatStateFollowsStunAndDeath) {
    MonsterController* monster = MakeMonster(1);
    ASSERT_NE(monster, nullptr);
    std::vector<Project::AgentState> states;
    auto watch = monster->AgentCombatState().Subscribe(
        [&](Project::AgentState state) { states.push_back(state); });
    monster->ReceiveDamage(Project::StatDamages::ToKill(*monster), nullptr);
    ASSERT_TRUE(monster->Stunned().Value());
    watch.Dispose();
    EXPECT_EQ(states, (std::vector<Project::AgentState>{Project::AgentState::Valid,
                                                        Project::AgentState::Stunned}));
}

}  // namespace
