#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

#include "../CenterAgentsFixture.h"
#include "agents/guilds/AgentsStates.h"
#include "agents/monsters/MonsterComponents.h"
#include "agents/monsters/MonsterController.h"
#include "agents/monsters/MonstersGuild.h"
#include "agents/monsters/MonstersStatus.h"
#include "facility/blocks/BlockController.h"
#include "framework/bindings/EntityReferenceUtility.h"
#include "framework/controllers/EntityDisableUtility.h"
#include "framework/entities/references/RefContext.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/SerializationError.h"
#include "framework/state_machines/SequenceSSM.h"
#include "platform/tasks/Scheduler.h"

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
    EXPECT_TRUE(Cell(0).OccupantInside());
}

// Without a free built cell (the built ones taken, the other unbuilt), or with catching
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
        Cell(0).AttachPrisoner(nullptr);
        Cell(2).AttachPrisoner(nullptr);
        MonsterController* keeper = c.cellTaken ? MakeMonster(1) : nullptr;
        MonsterController* other = c.cellTaken ? MakeMonster(1) : nullptr;
        if (keeper) Cell(0).AttachPrisoner(keeper);
        if (other) Cell(2).AttachPrisoner(other);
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
        Cell(0).AttachPrisoner(nullptr);
        Core::Entity* entity = Core::Dimension::Current()->CreateEntity(MonsterBlueprint);
        auto* monster = Core::EntityBindingsUtility::MainController<MonsterController>(*entity);
        ASSERT_NE(monster, nullptr);
        monster->SetType(Kind);
        monster->Status()->cellIndex = c.savedCell;
        auto spawn = monster->Spawn(Project::PointInfo({1, 0, 1}));
        ASSERT_TRUE(spawn.IsCompleted() && spawn.Result());
        EXPECT_EQ(monster->TheCell() != nullptr, c.bound);
        EXPECT_EQ(monster->Discovered().Value(), false);
        EXPECT_EQ(monster->RecievingTropheysForbidden(), c.bound);
        EXPECT_EQ(Cell(0).OccupantInside(), c.bound);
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

// The paraenergy research of the kind's center and the trophy research of its rarity raise
// the yields by (percent + 100) / 100, only when asked with research; an event monster pays
// cash.
TEST_F(MonstersTest, ResearchRaisesTheYieldsOfTheKind) {
    Project::MonsterResearch::Set(
        [](int center) -> std::optional<std::int32_t> {
            if (center == static_cast<int>(Project::CenterType::Center1)) return 50;
            return std::nullopt;
        },
        [](int rarity) -> std::optional<std::int32_t> {
            if (rarity == static_cast<int>(Project::Rarity::Epic)) return 20;
            return std::nullopt;
        });
    EXPECT_EQ(configs.GetStat(Kind, Stat::Paraenergy, true).GetValue(1), 60);
    EXPECT_EQ(configs.GetStat(Kind, Stat::Paraenergy, false).GetValue(1), 40);
    EXPECT_EQ(configs.GetStat(Kind, Stat::Tropheys, true).GetValue(1), 12);
    Project::Currency currency = Project::Currency::Gems;
    std::int32_t amount = 0;
    configs.GetTrophiesFor(Kind, 2, currency, amount);
    EXPECT_EQ(currency, Project::Currency::Trophey_Epic);
    EXPECT_EQ(amount, 18);
    MonsterController* monster = MakeMonster(1);
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->MaxParaenergy(), 60);
    EXPECT_EQ(monster->Paraenergy(), 60);
    configs.GetTrophiesFor(AgentType::E1_Monster1, 1, currency, amount);
    EXPECT_EQ(currency, Project::Currency::Cash);
    Project::MonsterResearch::Clear();
}

// The agents' start runs over the center's real blocks on the first visit and on a later one
// (a block's finished step awaited as a conditional's temporary was destroyed twice).
TEST_F(MonstersTest, TheAgentsStartRunsOverTheBlocksOnEveryVisit) {
    const auto run = [] {
        bool failed = false;
        bool done = false;
        auto machine = Core::SequenceSSM::CreateAndRun(
            [&](Core::SequenceSSM& end) {
                failed = end.IsFailed();
                done = true;
            },
            {std::make_shared<Project::InitAgentsState>()});
        EXPECT_TRUE(done);
        EXPECT_FALSE(failed);
    };
    ASSERT_EQ(Center().Blocks.size(), 3u);
    run();
    Center().MarkLoaded();
    run();
}

// A block makes its monsters of the database's kinds through the agents: bound to the block,
// not a valid target, registered with it when spawned and idling there; an unknown kind makes
// none; a death lets the block forget its monster. The block's occupancy (what the cleanup
// quests wait on) follows its monsters.
TEST_F(MonstersTest, BlocksMakeAndSpawnTheirMonstersThroughTheAgents) {
    auto* block = dynamic_cast<Project::BlockController*>(Center().GetBlock(1));
    ASSERT_NE(block, nullptr);
    std::vector<bool> occupied;
    auto occupancy = static_cast<Project::IBlockController&>(*block).OccupiedByMonsters().Subscribe(
        [&occupied](bool value) { occupied.push_back(value); });
    EXPECT_EQ(block->GenerateMonster(AgentType::C3_Monster1, 1, Core::DimensionName::Realm1),
              nullptr);
    Project::IBlockMonster* made = block->GenerateMonster(Kind, 2, Core::DimensionName::Realm1);
    auto* monster = dynamic_cast<MonsterController*>(made);
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->AgentType(), Kind);
    EXPECT_EQ(monster->Level(), 2);
    EXPECT_EQ(monster->BlockIndex(), block->Index);
    EXPECT_FALSE(monster->ValidTarget().Value());
    auto spawn = block->SpawnMonster(*made);
    Frames(2);
    ASSERT_TRUE(spawn.IsCompleted());
    EXPECT_EQ(monster->Block(), block);
    EXPECT_NE(std::find(block->Monsters().begin(), block->Monsters().end(), made),
              block->Monsters().end());
    EXPECT_FLOAT_EQ(monster->CurrentHP(), 150);

    monster->ForbidCatching = true;
    monster->ReceiveDamage(Project::StatDamages::ToKill(*monster), nullptr);
    EXPECT_EQ(std::find(block->Monsters().begin(), block->Monsters().end(), made),
              block->Monsters().end());
    EXPECT_EQ(occupied, (std::vector<bool>{false, true, false}));
}

// A death and a catch each reach the contract statistics as a record of the monster's kind,
// rarity and level, taken before the death takes the monster's entity away.
TEST_F(MonstersTest, DeathsAndCatchesAreRecordedForTheStatistics) {
    auto* monsters = dynamic_cast<Project::MonstersController*>(Center().MonstersController);
    ASSERT_NE(monsters, nullptr);
    monsters->Setup(Center());
    monsters->Activate();
    Platform::Rx::MessageBroker* broker = Project::Game::MessageBroker();
    std::vector<Project::Messages::MonsterSnapshot> deaths;
    std::vector<Project::Messages::MonsterSnapshot> catches;
    broker->Receive<Project::Messages::MonsterDeathRecordMessage>()
        .Subscribe([&deaths](const auto& message) { deaths.push_back(message.monster); })
        .AddTo(watches);
    broker->Receive<Project::Messages::MonsterCatchRecordMessage>()
        .Subscribe([&catches](const auto& message) { catches.push_back(message.monster); })
        .AddTo(watches);

    MonsterController* caught = MakeMonster(2);
    ASSERT_NE(caught, nullptr);
    caught->ReceiveDamage(Project::StatDamages::ToKill(*caught), nullptr);
    ASSERT_TRUE(caught->Stunned().Value());
    EXPECT_TRUE(deaths.empty()) << "a stunned monster did not die";
    broker->Publish(Project::Messages::MonsterCatchedMessage(caught));
    ASSERT_EQ(catches.size(), 1u);
    EXPECT_EQ(catches[0].type, Kind);
    EXPECT_EQ(catches[0].rarity, caught->Rarity());
    EXPECT_EQ(catches[0].level, 2);

    MonsterController* killed = MakeMonster(3);
    ASSERT_NE(killed, nullptr);
    const Project::Rarity rarity = killed->Rarity();
    killed->ForbidCatching = true;
    killed->ReceiveDamage(Project::StatDamages::ToKill(*killed), nullptr);
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0].type, Kind);
    EXPECT_EQ(deaths[0].rarity, rarity);
    EXPECT_EQ(deaths[0].level, 3);
    EXPECT_EQ(catches.size(), 1u);
    monsters->Deactivate();
}

// The center's monsters controller restores its guild from the center's link on a later visit;
// a first visit without the center's guild blueprint makes none (logged).
TEST_F(MonstersTest, TheMonstersControllerMakesOrRestoresTheGuild) {
    auto* monsters = dynamic_cast<Project::MonstersController*>(Center().MonstersController);
    ASSERT_NE(monsters, nullptr);
    monsters->Setup(Center());
    monsters->Load(false);
    EXPECT_FALSE(monsters->Loaded());

    auto& guildBlueprint = library.Create("MonstersGuild", 7021);
    guildBlueprint.Add(std::make_unique<Core::TypeComponent>(Core::TypeAlias::MonstersGuild));
    auto* linked = dynamic_cast<Project::MonstersGuild*>(
        Core::EntityReferenceUtility::CreateAndLink<Core::IMainController>(
            *Center().Entity(), *Core::Dimension::Current(), 7021,
            Core::RefContext::MonstersGuild));
    ASSERT_NE(linked, nullptr);
    monsters->Load(true);
    EXPECT_EQ(monsters->Guild(), linked);
    EXPECT_EQ(Project::MonstersGuild::Current(), linked);
}

// A figure that arrives a frame late, as an addressable one does.
class SlowFigure final : public Core::SceneObjectSource {
public:
    Platform::Tasks::Task<ObjectRef> GetSceneObjectAsync(Platform::Vector3 position,
                                                         Platform::Quaternion rotation,
                                                         SceneObject* parent) override {
        co_await Platform::Tasks::NextFrame();
        co_return co_await Core::SceneObjectSource::GetSceneObjectAsync(position, rotation, parent);
    }
};

constexpr std::int32_t SlowMonster = 7020;

// A monster blueprint whose figure arrives a frame late.
void SlowMonsterBlueprint(Core::BlueprintLibrary& library, Platform::Engine::SceneObject& figure,
                          std::int32_t id) {
    auto& slow = library.Create("SlowMonster", id);
    slow.Add(std::make_unique<Core::TypeComponent>(Core::TypeAlias::MonsterController));
    auto initialized = std::make_unique<Core::InitializedComponent>();
    initialized->involveSceneObject = true;
    initialized->mode = Core::SceneObjectInitializationMode::SceneObjectSource;
    slow.Add(std::move(initialized));
    auto source = std::make_shared<SlowFigure>();
    source->sourceType = Core::SourceType::Project;
    source->sceneObject = Platform::Engine::Ref<Platform::Engine::SceneObject>(&figure);
    slow.Add(std::make_unique<Core::SceneObjectSourceComponent>(std::move(source)));
    slow.Add(std::make_unique<Project::MonsterSettings>());
}

// A monster disabled while its figure loads ends its spawn without joining its guild or
// touching its freed status.
TEST_F(MonstersTest, AMonsterDisabledWhileItsFigureLoadsDoesNotJoin) {
    SlowMonsterBlueprint(library, figure, SlowMonster);

    auto& guildBlueprint = library.Create("MonstersGuild", 7021);
    guildBlueprint.Add(std::make_unique<Core::TypeComponent>(Core::TypeAlias::MonstersGuild));
    auto* guild = dynamic_cast<Project::MonstersGuild*>(
        Core::EntityReferenceUtility::CreateAndLink<Core::IMainController>(
            *Center().Entity(), *Core::Dimension::Current(), 7021,
            Core::RefContext::MonstersGuild));
    ASSERT_NE(guild, nullptr);
    ASSERT_EQ(Project::MonstersGuild::Current(), guild);

    for (bool purge : {false, true}) {
        SCOPED_TRACE(purge ? "entity removed" : "disabled");
        Core::Entity* entity = Core::Dimension::Current()->CreateEntity(SlowMonster);
        auto* monster = Core::EntityBindingsUtility::MainController<MonsterController>(*entity);
        ASSERT_NE(monster, nullptr);
        monster->SetType(Kind);
        auto spawn = monster->Spawn(Project::PointInfo({1, 0, 1}));
        ASSERT_FALSE(spawn.IsCompleted());
        if (purge)
            Core::EntityDisableUtility::DisableAndDestroy(*monster);
        else
            monster->Disable();
        Frames(2);
        ASSERT_TRUE(spawn.IsCompleted());
        EXPECT_FALSE(spawn.Result());
        EXPECT_EQ(guild->allAgents.Count(), 0);
    }
    MonsterController* kept = MakeMonster(1);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(guild->allAgents.Count(), 1);
    kept->ForbidCatching = true;
    kept->ReceiveDamage(Project::StatDamages::ToKill(*kept), nullptr);
    EXPECT_EQ(guild->allAgents.Count(), 0);
}

// A monster of a block's layout that is disabled or removed while it spawns is left alone once
// the spawn ends (nothing offered to a gone monster); the other of the layout goes on.
TEST_F(MonstersTest, ABlockSpawnOutlivedByItsMonsterTouchesItNoMore) {
    SlowMonsterBlueprint(library, figure, SlowMonster);
    configs.configs = {{Kind, SlowMonster, Project::CenterType::Center1}};
    auto* block = dynamic_cast<Project::BlockController*>(Center().GetBlock(1));
    ASSERT_NE(block, nullptr);
    Core::Dimension* realm = Core::DimensionsUtility::TryGetDimension(Center().BoundedDimension());
    ASSERT_NE(realm, nullptr);
    for (bool purge : {false, true}) {
        SCOPED_TRACE(purge ? "entity removed" : "disabled");
        const std::vector<Core::Entity*> before = realm->GetAllEntities();
        auto spawn = block->SpawnMonsters({{Kind, 1}, {Kind, 2}}, true);
        ASSERT_FALSE(spawn.IsCompleted());
        std::vector<MonsterController*> made;
        for (Core::Entity* entity : realm->GetAllEntities())
            if (std::find(before.begin(), before.end(), entity) == before.end())
                if (auto* monster =
                        Core::EntityBindingsUtility::MainController<MonsterController>(*entity))
                    made.push_back(monster);
        ASSERT_EQ(made.size(), 2u);
        MonsterController* gone = made[0]->Level() == 1 ? made[0] : made[1];
        MonsterController* kept = gone == made[0] ? made[1] : made[0];
        if (purge)
            Core::EntityDisableUtility::DisableAndDestroy(*gone);
        else
            gone->Disable();
        Frames(3);
        ASSERT_TRUE(spawn.IsCompleted());
        EXPECT_EQ(std::count(block->Monsters().begin(), block->Monsters().end(),
                             static_cast<Project::IBlockMonster*>(kept)),
                  1);
        Core::EntityDisableUtility::DisableAndDestroy(*kept);
        EXPECT_TRUE(block->Monsters().empty());
    }
}

// The aura turns over its transition time to the target gradient; the growl waits a random
// pause while the behaviour is on and is dropped when it goes off.
TEST_F(MonstersTest, AuraTransitionAndGrowlTimer) {
    Platform::Engine::Gradient white;
    white.SetKeys({{{1, 1, 1, 1}, 0}, {{1, 1, 1, 1}, 1}}, {{1, 0}});
    Platform::Engine::Gradient red;
    red.SetKeys({{{1, 0, 0, 1}, 0}}, {{1, 0}});
    const Platform::Engine::Gradient half = Project::MonsterBehaviour::Lerp(white, red, 0.5f);
    ASSERT_EQ(half.colorKeys.size(), 2u);
    EXPECT_FLOAT_EQ(half.Evaluate(0.9f).g, 0.5f);
    EXPECT_FLOAT_EQ(Project::MonsterBehaviour::Lerp(white, red, 7).Evaluate(0).g, 0);

    auto& object = scene->CreateObject("Aura");
    auto& particles = object.AddBehaviour<Platform::Engine::ParticleSystem>();
    auto& looks = object.AddBehaviour<Project::MonsterBehaviour>();
    looks.effect = &particles;
    looks.visibleEffectGradient = red;
    looks.notVisibleEffectGradient = white;
    looks.transitionTime = 1;
    looks.ShowDiscoveredEffect(true);
    Frames(30);
    EXPECT_GT(particles.colorOverLifetime.Evaluate(0).g, 0.1f);
    EXPECT_LT(particles.colorOverLifetime.Evaluate(0).g, 0.9f);
    Frames(40);
    EXPECT_FLOAT_EQ(particles.colorOverLifetime.Evaluate(0).g, 0);

    EXPECT_FALSE(looks.GrowlPending());
    looks.idleSound = "MonsterGrowl";
    looks.SetEnabled(false);
    looks.SetEnabled(true);
    EXPECT_TRUE(looks.GrowlPending());
    Frames(60 * 6);
    EXPECT_GE(looks.Growls(), 1);
    EXPECT_TRUE(looks.GrowlPending());
    looks.SetEnabled(false);
    EXPECT_FALSE(looks.GrowlPending());
}

}  // namespace
