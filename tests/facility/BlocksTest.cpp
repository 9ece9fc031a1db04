/*
 * Runs a center's blocks and their breaches against fake monsters, an obelisk and combats that the
 * tests steer by hand. The fakes make themselves the current services when built, and they note
 * calls in journals and flags. A typical test loads the center, starts the agents, sends a team,
 * then stops the fight or moves the clock and reads the block's state. Unload followed by
 * Load(true) plays a player who leaves and returns to the saved state, and the second fixture adds
 * what breaches need on top of the first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FacilityFixture.h"
#include "facility/blocks/BlockBehaviour.h"
#include "facility/blocks/BlockComponents.h"
#include "facility/blocks/BlockController.h"
#include "facility/blocks/BreachController.h"
#include "facility/centers/CenterController.h"
#include "framework/entities/Dimension.h"
#include "framework/messages/AgentMessages.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/SerializationError.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/time/IntradayTimeController.h"
#include "lifecycle/time/SimpleTimer.h"
#include "lifecycle/time/TimeSystem.h"
#include "platform/engine/Random.h"
#include "platform/rx/MessageBroker.h"
#include "platform/tasks/TaskCompletionSource.h"
#include "support/RecordingUiManager.h"

namespace {

using Project::AgentType;
using Project::BlockBehaviour;
using Project::BlockController;
using Project::IBlockMonster;

// Plain fields in both directions: a test sets alive and stunned to decide how a fight ended, and
// the calls made on the monster leave their marks in valid, restored, destroyed and dimension.
class FakeMonster final : public IBlockMonster {
public:
    bool IsAlive() const override { return alive; }
    bool IsStunned() const override { return stunned; }
    void SetValidTarget(bool value) override { valid = value; }
    void RestoreFully() override { restored = true; }
    Core::Entity* MonsterEntity() const override { return nullptr; }

    AgentType type = AgentType::None;
    int level = 0;
    Core::DimensionName dimension = Core::DimensionName::None;
    BlockController* block = nullptr;
    bool alive = true;
    bool stunned = false;
    bool valid = true;
    bool restored = false;
    bool destroyed = false;
};

// The agents' side of blocks: a spawned monster registers itself in its block, as the monsters
// guild's spawn does. With `holdSpawns` every spawn waits until released.
class FakeMonsters final : public Project::IBlockMonsters {
public:
    // Becomes the current service here and steps down in the destructor, so no pointer to this
    // object is left for the next test.
    FakeMonsters() { SetCurrent(this); }
    ~FakeMonsters() override { SetCurrent(nullptr); }

    // Makes the monster but does not put it in the block; that happens at the end of SpawnMonster,
    // or by hand in a test. It starts as no valid target, unlike a bare FakeMonster.
    IBlockMonster* GenerateMonster(AgentType type, int level, Core::DimensionName dimension,
                                   BlockController& block) override {
        auto monster = std::make_unique<FakeMonster>();
        monster->type = type;
        monster->level = level;
        monster->dimension = dimension;
        monster->block = &block;
        monster->valid = false;
        // Kept here for the whole test, so pointers to a monster stay good after its block has
        // dropped or destroyed it, and also while the vector grows.
        made.push_back(std::move(monster));
        return made.back().get();
    }
    // Notes the spawn, waits if spawns are held, and registers the monster last. Everything after
    // the wait may run in a changed world.
    Platform::Tasks::Task<> SpawnMonster(IBlockMonster& monster, Platform::Vector3 point) override {
        auto& fake = static_cast<FakeMonster&>(monster);
        journal.push_back("spawn " + std::to_string(static_cast<int>(fake.type)));
        if (holdSpawns) {
            // Each held spawn gets a source of its own, in spawn order, so a test can release one
            // by its index.
            holds.push_back(std::make_unique<Platform::Tasks::TaskCompletionSource<void>>());
            co_await holds.back()->GetTask();
        }
        // The block may have gone while the monster spawned, as the monsters guild checks.
        auto* center = dynamic_cast<Project::CenterController*>(Project::Game::CurrentCenter());
        // The block is only compared by address with those of the current center. It may have been
        // destroyed during the wait, so it must not be used before it is found there.
        if (center == nullptr || std::find(center->Blocks.begin(), center->Blocks.end(),
                                           fake.block) == center->Blocks.end())
            co_return;
        // GameTemp is where a breach's monster waits. The flag can keep such monsters from
        // registering; monsters of other dimensions register regardless.
        if (fake.dimension != Core::DimensionName::GameTemp || registerBreachMonsters)
            fake.block->RegisterMonster(fake);
    }
    void OfferSpawnTask(IBlockMonster&) override { journal.push_back("spawn task"); }
    void AddHangAround(IBlockMonster&, BlockController&) override {}
    // Sets a flag and leaves the object alive, so a test can still look at the monster afterwards.
    void DisableAndDestroy(IBlockMonster& monster) override {
        static_cast<FakeMonster&>(monster).destroyed = true;
    }
    void MoveToDimension(IBlockMonster& monster, Core::DimensionName dimension) override {
        static_cast<FakeMonster&>(monster).dimension = dimension;
    }

    FakeMonster& At(std::size_t index) { return *made.at(index); }

    std::vector<std::unique_ptr<FakeMonster>> made;
    std::vector<std::string> journal;
    bool holdSpawns = false;
    bool registerBreachMonsters = true;
    std::vector<std::unique_ptr<Platform::Tasks::TaskCompletionSource<void>>> holds;
};

class FakeObelisk final : public Project::IBlockObelisk {
public:
    FakeObelisk() { Project::BlockObelisk::Override(this); }
    ~FakeObelisk() override { Project::BlockObelisk::Override(nullptr); }
    int Level() const override { return level.Value(); }
    // Hands out the property itself, so a test's SetValue reaches the subscribed blocks at once,
    // with no frame in between.
    Platform::Rx::Observable<int> LevelStream() override { return level; }
    int BreachLimit() const override { return breachLimit; }
    AgentType RandomBreachMonster() override { return AgentType::C1_Monster3; }
    int MonsterLevel() const override { return 4; }
    // The counter is how tests see that a refill has begun, and that none began too early.
    std::vector<Project::BlockMonsterSettings> RandomLayout() override {
        ++layoutsDrawn;
        return {{AgentType::C1_Monster2, 4}, {AgentType::C1_Monster4, 4}};
    }
    void IncreaseLevel() override { level.SetValue(level.Value() + 1); }

    Platform::Rx::ReactiveProperty<int> level{0};
    int breachLimit = 1;
    int layoutsDrawn = 0;
};

// A fight that does not end by itself: Start keeps what it was given and turns the stream on, and
// the fight lasts until someone calls Stop.
class FakeCombat final : public Project::IBlockCombat {
public:
    explicit FakeCombat(bool breach, std::vector<std::string>& journal)
        : breach(breach), journal(journal) {}
    bool IsBreachFight() const override { return breach; }
    void Start(const std::vector<Project::IAgent*>& sent,
               const std::vector<IBlockMonster*>& fought) override {
        journal.push_back(breach ? "start breach" : "start cleanup");
        mystics = sent.size();
        monsters = fought;
        active.SetValue(true);
    }
    void Stop() override {
        // Noted before the stream turns false, because the block answers that value by letting go
        // of this combat.
        journal.push_back("stop");
        active.SetValue(false);
    }
    Platform::Rx::Observable<bool> ActiveStream() override { return active; }

    bool breach;
    // Refers to the factory's journal, so the entries outlive the combat and the order of several
    // fights can be read in one list.
    std::vector<std::string>& journal;
    std::size_t mystics = 0;
    std::vector<IBlockMonster*> monsters;
    Platform::Rx::ReactiveProperty<bool> active{false};
};

class FakeCombats final : public Project::IBlockCombatFactory {
public:
    FakeCombats() { SetCurrent(this); }
    ~FakeCombats() override { SetCurrent(nullptr); }
    std::unique_ptr<Project::IBlockCombat> CreateCleanup(BlockController&) override {
        auto made = std::make_unique<FakeCombat>(false, journal);
        // The block owns the combat it is given. This pointer is good while that fight is on, and
        // the next one replaces it.
        last = made.get();
        return made;
    }
    std::unique_ptr<Project::IBlockCombat> CreateBreachFight(BlockController&) override {
        auto made = std::make_unique<FakeCombat>(true, journal);
        last = made.get();
        return made;
    }
    FakeCombat* last = nullptr;
    std::vector<std::string> journal;
};

class BlocksTest : public Testing::FacilityFixture {
protected:
    // The base has to come first, since the time system started below belongs to the game it sets
    // up. The fixed seed makes random draws repeat from run to run.
    void SetUp() override {
        FacilityFixture::SetUp();
        Platform::Engine::Random::InitState(7);
        Project::UiManagerView::SetCurrent(&ui);
        Project::Game::TimeSystem()->RunTime();
    }

    // Looks the block up afresh on each call. That matters after an Unload and Load, when a
    // reference kept from before belongs to the old center.
    BlockController& Block(int index) {
        auto* block = dynamic_cast<BlockController*>(Center().Blocks.at(index));
        EXPECT_NE(block, nullptr);
        return *block;
    }
    // Moves the server time on and lets the game's timers fire.
    void Pass(double seconds) {
        // The server clock takes the whole jump and the time system just one short tick, since
        // breach timers go by the server time. A jump of 1000 seconds costs no frames.
        clock.now = clock.now + Core::TimeSpan::FromSeconds(seconds);
        Project::Game::TimeSystem()->IncreaseTime(0.01f);
    }
    // The agents' start: setups, then the initial monsters (first load) or the respawns.
    void StartAgents(bool firstLoad) {
        // All blocks are set up before the first one spawns anything, hence two loops.
        for (Project::IBlockController* block : Center().Blocks)
            dynamic_cast<BlockController*>(block)->Setup();
        for (Project::IBlockController* block : Center().Blocks) {
            auto* typed = dynamic_cast<BlockController*>(block);
            auto task = firstLoad ? typed->SpawnInitialMonsters() : typed->TryRespawnMonsters();
            // Two frames are enough for the spawns to finish. With held spawns the task would
            // still be open and the next check would fail, so tests set holdSpawns after this
            // helper has run.
            Frames(2);
            ASSERT_TRUE(task.IsCompleted());
        }
    }

    // The fakes are members, so they are in place before SetUp runs and before a test loads the
    // center.
    FakeObelisk obelisk;
    FakeMonsters monsters;
    FakeCombats combats;
    Testing::RecordingUiManager ui;
    // A made-up address that must not be followed; the fake combat takes no more than the size of
    // the team.
    std::vector<Project::IAgent*> team{reinterpret_cast<Project::IAgent*>(0x10)};
};

TEST_F(BlocksTest, TheRowsGiveEachBlockItsLevelRewardAndFirstLayout) {
    Load();
    ASSERT_EQ(Center().Blocks.size(), 3u);
    EXPECT_TRUE(Block(0).IsObelisk());
    EXPECT_FALSE(Block(1).IsObelisk());
    EXPECT_EQ(Block(1).RequiredObeliskLevel(), 1);
    EXPECT_EQ(Block(2).RequiredObeliskLevel(), 2);
    EXPECT_NE(dynamic_cast<Project::ObeliskLevelBlockReward*>(Block(0).RewardDescription.get()),
              nullptr);
    auto* unlock =
        dynamic_cast<Project::UnlockModuleBlockReward*>(Block(1).RewardDescription.get());
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(unlock->config, 9012);
    auto* text = dynamic_cast<Project::SimpleTextBlockReward*>(Block(2).RewardDescription.get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text.localizationKey, "block_east");
    auto* level = static_cast<Project::ObeliskLevelBlockReward*>(Block(0).RewardDescription.get());
    // The reward follows the live level instead of the one at load: with the level at 3 it reads
    // from 3 to 4.
    obelisk.level.SetValue(3);
    EXPECT_EQ(level->From(), 3);
    EXPECT_EQ(level->To(), level->From() + 1);
    ASSERT_NE(Block(0).Behaviour, nullptr);
    // Two spawn infos, which become the two monsters counted after the agents start.
    EXPECT_EQ(Block(0).Behaviour->SpawnInfos().size(), 2u);

    StartAgents(true);
    ASSERT_EQ(monsters.made.size(), 2u);
    EXPECT_EQ(monsters.At(0).type, AgentType::C1_Monster1);
    EXPECT_EQ(monsters.At(0).level, 1);
    EXPECT_EQ(monsters.At(1).level, 2);
    EXPECT_EQ(monsters.At(1).dimension, Core::DimensionName::Realm1);
    EXPECT_EQ(Block(0).Monsters().size(), 2u);
    EXPECT_TRUE(Block(0).Occupied().Value());
    EXPECT_FALSE(Block(1).Occupied().Value());
    // Initial monsters get no spawn task; respawned ones do.
    EXPECT_EQ(std::count(monsters.journal.begin(), monsters.journal.end(), "spawn task"), 0);
}

TEST_F(BlocksTest, RaisingTheObeliskLevelOpensABlockAtOnce) {
    Load();
    EXPECT_TRUE(Block(0).IsAvailable().Value());
    EXPECT_FALSE(Block(1).IsAvailable().Value());
    // Block 0 needs level 0, block 1 level 1 and block 2 level 2. No frame runs between raising
    // the level and the check, so the block must react to the level stream itself.
    obelisk.level.SetValue(1);
    EXPECT_TRUE(Block(1).IsAvailable().Value());
    EXPECT_FALSE(Block(2).IsAvailable().Value());
    obelisk.level.SetValue(2);
    EXPECT_TRUE(Block(2).IsAvailable().Value());
}

TEST_F(BlocksTest, TheVisualStateTableAndTheEntranceMarkers) {
    Load();
    StartAgents(true);  // the endless block 0 is occupied
    struct Case {
        int level;
        bool forceUnavailable1;
        BlockBehaviour::State state0, state1, state2;
    };
    // Block 1 opens onto block 0; block 2 onto blocks 1 and 0. An occupied neighbour locks a
    // side: block 1's only side is locked while block 0 holds monsters.
    const std::vector<Case> cases = {
        {0, false, BlockBehaviour::Occupied, BlockBehaviour::Unreachable,
         BlockBehaviour::Unavailable},
        {1, false, BlockBehaviour::Occupied, BlockBehaviour::Unreachable,
         BlockBehaviour::Unavailable},
        {2, false, BlockBehaviour::Occupied, BlockBehaviour::Unreachable, BlockBehaviour::Clear},
        {2, true, BlockBehaviour::Occupied, BlockBehaviour::Unreachable, BlockBehaviour::Clear},
    };
    // The rows build on each other: the level carries over, and the last row's forced lock on
    // block 1 lasts until it is lifted after the loop. Being out of reach wins over being
    // unavailable: at level 0 block 1 is both and shows Unreachable, while block 2, reachable
    // through empty block 1, shows Unavailable.
    for (const Case& c : cases) {
        obelisk.level.SetValue(c.level);
        if (c.forceUnavailable1) Block(1).SetAvailable(false);
        EXPECT_EQ(Block(0).Behaviour->GetState(), c.state0) << c.level;
        EXPECT_EQ(Block(1).Behaviour->GetState(), c.state1) << c.level;
        EXPECT_EQ(Block(2).Behaviour->GetState(), c.state2) << c.level;
    }
    Block(1).SetAvailable(true);
    // Block 0 cleared: block 1 becomes reachable (Clear at level 2, Unavailable when forced).
    for (std::size_t k = 0; k < monsters.made.size(); ++k)
        monsters.At(k).alive = false;
    ASSERT_TRUE(Block(0).SendForCleanup(team));
    // Both monsters are dead, so the block is emptied. It is the endless one and has a refill due,
    // but no frames run in the rest of this test, so it stays empty until a monster is registered
    // by hand.
    combats.last->Stop();
    EXPECT_EQ(Block(0).Behaviour->GetState(), BlockBehaviour::Clear);
    EXPECT_EQ(Block(1).Behaviour->GetState(), BlockBehaviour::Clear);
    EXPECT_EQ(Block(2).Behaviour->GetState(), BlockBehaviour::Clear);
    Block(1).SetAvailable(false);
    // Block 1 can be reached now, so the forced lock finally shows.
    EXPECT_EQ(Block(1).Behaviour->GetState(), BlockBehaviour::Unavailable);
    // The fog shows while unreachable or unavailable.
    Platform::Engine::SceneObject* fog = nullptr;
    for (const auto& child : Block(1).Behaviour->GetSceneObject().Children())
        if (child->Name() == "Fog") fog = child.get();
    ASSERT_NE(fog, nullptr);
    EXPECT_TRUE(fog->ActiveSelf());
    Block(1).SetAvailable(true);
    EXPECT_FALSE(fog->ActiveSelf());
    // Block 2 is available, occupied by a new monster: markers on its unlocked sides only.
    Block(1).RegisterMonster(*monsters.GenerateMonster(AgentType::C1_Monster1, 1,
                                                       Core::DimensionName::Realm1, Block(1)));
    Block(2).RegisterMonster(*monsters.GenerateMonster(AgentType::C1_Monster1, 1,
                                                       Core::DimensionName::Realm1, Block(2)));
    // Block 1 is occupied as well by now, which locks the first of block 2's two sides; the side
    // onto empty block 0 stays open.
    EXPECT_EQ(Block(2).Behaviour->GetState(), BlockBehaviour::Occupied);
    const auto& markers = Block(2).Behaviour->EntranceMarkers();
    // One marker for each side, locked or not.
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_FALSE(Block(2).Behaviour->IsUnlocked(Block(2).Behaviour->neighbours[0]));
    EXPECT_TRUE(Block(2).Behaviour->IsUnlocked(Block(2).Behaviour->neighbours[1]));
    Project::RectAreas* from = nullptr;
    Project::RectAreas* to = nullptr;
    // One unlocked side is enough for a pair of areas; the call gives false once no side is open,
    // as block 1 shows at the end.
    EXPECT_TRUE(Block(2).Behaviour->TryGetEntranceAreas(from, to));
    // Block 1's only side opens onto block 0: occupied again, it locks block 1 out.
    monsters.At(0).alive = true;
    Block(0).RegisterMonster(monsters.At(0));
    EXPECT_EQ(Block(1).Behaviour->GetState(), BlockBehaviour::Unreachable);
    EXPECT_FALSE(Block(1).Behaviour->TryGetEntranceAreas(from, to));
}

TEST_F(BlocksTest, ALockedBlockShowsTheRightNoticeAndAnOpenOneTheScreen) {
    // Puts both kinds of notice in one list: -1 for the tutorial notice, otherwise the level that
    // was named.
    struct Notices final : Project::IBlockNotices {
        Notices() { SetCurrent(this); }
        ~Notices() override { SetCurrent(nullptr); }
        void ShowBlockLockedByTutorial() override { shown.push_back(-1); }
        void ShowBlockLockedByObeliskLevel(int level) override { shown.push_back(level); }
        std::vector<int> shown;
    } notices;
    Load();
    StartAgents(true);
    for (std::size_t k = 0; k < monsters.made.size(); ++k)
        monsters.At(k).alive = false;
    // Block 0 has to be emptied first, since its monsters would lock block 1's only side.
    ASSERT_TRUE(Block(0).SendForCleanup(team));
    combats.last->Stop();
    Block(1).ShowCleanupScreen();  // level 0 < 1
    obelisk.level.SetValue(1);
    Block(1).SetAvailable(false);  // a rule holds it back
    Block(1).ShowCleanupScreen();
    // The first notice names the level the block requires, 1, not the current 0. With the level
    // reached and the block still held back, the tutorial notice comes instead.
    EXPECT_EQ(notices.shown, (std::vector<int>{1, -1}));
    EXPECT_TRUE(ui.shown.empty());
    Block(1).SetAvailable(true);
    Block(1).ShowCleanupScreen();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].elementType, 220);
    auto context = std::any_cast<Project::BlockInfoScreenContext>(ui.shown[0].data);
    EXPECT_EQ(context.block, &Block(1));
    // A cleanup screen holds no timer, so nothing has to be given back when it closes; the breach
    // screen does set this.
    EXPECT_FALSE(context.onHide);
    // An empty block refuses the send: such a fight could never end and free the save lock.
    EXPECT_FALSE(context.onSend(team));
    EXPECT_EQ(Block(1).CombatInstance(), nullptr);
}

TEST_F(BlocksTest, SendsAreRefusedWithoutMysticsMonstersOrWhileAFightRuns) {
    Load();
    StartAgents(true);
    // The three refusals differ: no mystics, no monsters, no breach.
    EXPECT_FALSE(Block(0).SendForCleanup({}));
    EXPECT_FALSE(Block(1).SendForCleanup(team)) << "no monsters";
    EXPECT_FALSE(Block(0).SendForBreach(team)) << "no breach";
    ASSERT_TRUE(Block(0).SendForCleanup(team));
    EXPECT_EQ(combats.last->monsters.size(), 2u);
    EXPECT_FALSE(Block(0).SendForCleanup(team)) << "one fight at a time";
    // The refused sends have left no trace here, so none of them got as far as starting a combat.
    EXPECT_EQ(combats.journal, (std::vector<std::string>{"start cleanup"}));
}

TEST_F(BlocksTest, TheEndlessBlockRefillsThreeSecondsAfterItsCleanup) {
    Load();
    StartAgents(true);
    int started = 0;
    auto watch = Block(0).OnCombatStarted().Subscribe([&](Platform::Rx::Unit) { ++started; });
    // One monster stunned and one dead: either way it is beaten, and neither is left in the block
    // after the fight.
    monsters.At(0).stunned = true;
    monsters.At(1).alive = false;
    ASSERT_TRUE(Block(0).SendForCleanup(team));
    EXPECT_EQ(started, 1);
    combats.last->Stop();
    EXPECT_EQ(Block(0).CombatInstance(), nullptr);
    EXPECT_TRUE(Block(0).Monsters().empty());
    EXPECT_FALSE(Block(0).Occupied().Value());
    EXPECT_TRUE(Block(0).RespawnPending());
    // The refill is due at 180 frames. 170 stay short of it, and 20 more make 190, about 3.17 s.
    Frames(170);  // 2.83 s
    EXPECT_EQ(obelisk.layoutsDrawn, 0);
    Frames(20);
    EXPECT_EQ(obelisk.layoutsDrawn, 1);
    // The layout is drawn first and the monsters arrive a little later, so the spawns get two more
    // frames.
    Frames(2);
    ASSERT_EQ(Block(0).Monsters().size(), 2u);
    EXPECT_TRUE(Block(0).Occupied().Value());
    // 4 is the level in the drawn layout; the initial monsters had 1 and 2.
    EXPECT_EQ(monsters.made.back()->level, 4);
    EXPECT_EQ(std::count(monsters.journal.begin(), monsters.journal.end(), "spawn task"), 2);
    // A normal block keeps its survivors and stays occupied.
    Block(1).RegisterMonster(*monsters.GenerateMonster(AgentType::C1_Monster1, 1,
                                                       Core::DimensionName::Realm1, Block(1)));
    // The send itself does not ask for the obelisk level: block 1 requires 1 and the level is
    // still 0. Its monster is neither dead nor stunned, so it outlives the fight.
    ASSERT_TRUE(Block(1).SendForCleanup(team));
    combats.last->Stop();
    EXPECT_TRUE(Block(1).Occupied().Value());
    EXPECT_FALSE(Block(1).RespawnPending());
}

TEST_F(BlocksTest, LeavingBeforeTheRefillDropsItAndTheNextLoadRefillsAtOnce) {
    Load();
    StartAgents(true);
    for (std::size_t k = 0; k < monsters.made.size(); ++k)
        monsters.At(k).alive = false;
    ASSERT_TRUE(Block(0).SendForCleanup(team));
    combats.last->Stop();
    // One second into the three. The 300 frames after the unload would cover the rest of the delay
    // if it were still running.
    Frames(60);
    Unload();
    Frames(300);
    EXPECT_EQ(obelisk.layoutsDrawn, 0);
    Load(true);
    // On a return the empty endless block fills up without the three-second wait.
    StartAgents(false);
    EXPECT_EQ(obelisk.layoutsDrawn, 1);
    EXPECT_EQ(Block(0).Monsters().size(), 2u);
    // A non-endless block, or one that holds monsters, spawns nothing on a respawn.
    auto again = Block(0).TryRespawnMonsters(false);
    auto plain = Block(1).TryRespawnMonsters(false);
    // Both are complete with no frame run, which means nothing was spawned or waited for.
    EXPECT_TRUE(again.IsCompleted() && plain.IsCompleted());
    EXPECT_EQ(obelisk.layoutsDrawn, 1);
}

TEST_F(BlocksTest, DisablingTheBlockDuringAFightStopsIt) {
    Load();
    StartAgents(true);
    ASSERT_TRUE(Block(0).SendForCleanup(team));
    // The block has to stop its own fight when it is disabled; nothing else in the test calls
    // Stop.
    Unload();
    EXPECT_EQ(combats.journal, (std::vector<std::string>{"start cleanup", "stop"}));
}

TEST_F(BlocksTest, TheStatusBytesRoundTripAndACutBodyIsRefused) {
    Project::BlockStatus status;
    status.breachMonster = AgentType::C1_Monster3;
    Core::BinaryWriter writer;
    status.SaveBinary(writer, nullptr);
    std::vector<std::uint8_t> bytes = writer.TakeBytes();
    // The first byte says that there is no timer, and the monster's type follows as four
    // little-endian bytes, 52 for C1_Monster3.
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0, 52, 0, 0, 0}));
    Project::BlockStatus read;
    {
        Core::BinaryReader reader(bytes);
        read.LoadBinary(reader, nullptr);
    }
    EXPECT_EQ(read.breachTimer, nullptr);
    EXPECT_EQ(read.breachMonster, AgentType::C1_Monster3);
    // Leaves three of the type's four bytes. Reading must throw rather than make a type of what is
    // there.
    bytes.pop_back();
    Core::BinaryReader cut(bytes);
    EXPECT_THROW(read.LoadBinary(cut, nullptr), Core::SerializationError);
}

}  // namespace

namespace {

class BreachesTest : public BlocksTest {
protected:
    void SetUp() override {
        BlocksTest::SetUp();
        // Follows the base SetUp, because the broker belongs to the game. The count runs through
        // the whole test, across unloads and loads, so it also catches a breach that is announced
        // twice.
        closedWatch = Project::Game::MessageBroker()
                          ->Receive<Project::Messages::BreachClosedMessage>()
                          .Subscribe([this](const auto&) { ++closed; });
    }
    Project::BreachController& Breaches() {
        auto* breaches = dynamic_cast<Project::BreachController*>(Center().BreachController);
        EXPECT_NE(breaches, nullptr);
        return *breaches;
    }
    // Needs a running or held breach: without one the status has no timer to ask.
    double TimeLeft(BlockController& block) {
        return block.Status()->breachTimer->TimeLeft().TotalSeconds();
    }
    // A breach on block 1 (block 0 holds monsters, block 2 opens only when block 1 is free).
    BlockController& OpenBreach() {
        Load();
        StartAgents(true);
        // Put straight on the block, past the spawn attempts and their limit. The obelisk is still
        // at level 0, so a breach does not need the block to be available. The returned reference
        // is good until the center is unloaded.
        Block(1).AddBreach();
        EXPECT_TRUE(Block(1).IsBreachActive());
        return Block(1);
    }
    int closed = 0;
    Platform::Rx::Subscription closedWatch;
};

TEST_F(BreachesTest, ABreachOpensWithALifetimeInRangeAndAMonsterOfTheTier) {
    BlockController& block = OpenBreach();
    // The lifetime is drawn between three and five minutes, so tests compare with the time left
    // instead of a fixed number.
    EXPECT_GE(TimeLeft(block), 180);
    EXPECT_LE(TimeLeft(block), 300);
    EXPECT_EQ(block.Status()->breachMonster, AgentType::C1_Monster3);
    ASSERT_EQ(block.BreachMonsters().size(), 1u);
    auto* monster = static_cast<FakeMonster*>(block.BreachMonsters()[0]);
    // The monster waits in GameTemp, at full health and not as a valid target, until a team is
    // sent.
    EXPECT_EQ(monster->dimension, Core::DimensionName::GameTemp);
    EXPECT_EQ(monster->level, 4);
    EXPECT_TRUE(monster->restored);
    EXPECT_FALSE(monster->valid);
    // A breach's monster is kept apart from the block's own, so it does not occupy the block or
    // lock its neighbours' sides.
    EXPECT_FALSE(block.Occupied().Value());
    // A block that already has a breach, or its timer, takes no second one.
    block.AddBreach();
    EXPECT_EQ(block.BreachMonsters().size(), 1u);
    // The breach runs out: closed with the message, its monster gone.
    Pass(301);
    EXPECT_FALSE(block.IsBreachActive());
    EXPECT_EQ(block.Status()->breachTimer, nullptr);
    // Readable because the fake service still owns the monster; the block has already let it go.
    EXPECT_TRUE(monster->destroyed);
    EXPECT_EQ(closed, 1);
}

TEST_F(BreachesTest, SpawnAttemptsKeepToTheTierLimitAndTheCandidates) {
    Load();
    StartAgents(true);
    // Limit 0: none ever opens.
    obelisk.breachLimit = 0;
    for (int k = 0; k < 5; ++k)
        Breaches().TryToSpawnBreach();
    for (int k = 0; k < 3; ++k)
        EXPECT_FALSE(Block(k).IsBreachActive());
    // Limit 1: one, on an empty breachable block (block 0 holds monsters), never a second.
    obelisk.breachLimit = 1;
    Breaches().TryToSpawnBreach();
    // The second attempt meets the limit of 1, although another empty block is free.
    Breaches().TryToSpawnBreach();
    EXPECT_FALSE(Block(0).IsBreachActive());
    // Which of the two blocks gets it depends on the random start of the scan, so the sum is
    // checked.
    EXPECT_EQ(int(Block(1).IsBreachActive()) + int(Block(2).IsBreachActive()), 1);
    // Limit 2: the one empty block left takes it, from whatever start the scan draws.
    obelisk.breachLimit = 2;
    for (int k = 0; k < 4; ++k)
        Breaches().TryToSpawnBreach();
    EXPECT_TRUE(Block(1).IsBreachActive() && Block(2).IsBreachActive());
    // A block that becomes occupied keeps its breach.
    Block(1).RegisterMonster(*monsters.GenerateMonster(AgentType::C1_Monster1, 1,
                                                       Core::DimensionName::Realm1, Block(1)));
    EXPECT_TRUE(Block(1).IsBreachActive());
}

TEST_F(BreachesTest, AttemptsRunOnTheDayClockFromActivationToDeactivation) {
    Load();
    StartAgents(true);
    EXPECT_TRUE(Breaches().SpawnTimerRunning());
    // Hides the fixture's server clock of the same name. Spawn attempts go by the center's day
    // clock, so Pass would be the wrong tool here.
    Project::IntradayTimeController* clock = Center().CenterTimeController();
    ASSERT_NE(clock, nullptr);
    // 30 game minutes are 15 real seconds of the day clock.
    for (int k = 0; k < 14; ++k)
        clock->Advance(1.0f);
    // 14 seconds are 28 game minutes, just short of the 30 an attempt needs.
    EXPECT_FALSE(Block(1).IsBreachActive() || Block(2).IsBreachActive());
    for (int k = 0; k < 2; ++k)
        clock->Advance(1.0f);
    // 16 seconds make 32 game minutes, so one attempt has run; either block may have been picked.
    EXPECT_TRUE(Block(1).IsBreachActive() || Block(2).IsBreachActive());
    EXPECT_TRUE(Breaches().SpawnTimerRunning()) << "the attempt re-arms itself";
    Center().DeactivateMechanics();
    EXPECT_FALSE(Breaches().SpawnTimerRunning());
}

TEST_F(BreachesTest, TheBreachScreenHoldsTheTimeLeftAndGivesItBackOnClose) {
    BlockController& block = OpenBreach();
    Pass(60);
    // Taken before the screen opens, as the value that closing it has to restore.
    const double left = TimeLeft(block);
    block.ShowBreachScreen();
    ASSERT_EQ(ui.shown.size(), 1u);
    auto context = std::any_cast<Project::BlockInfoScreenContext>(ui.shown[0].data);
    EXPECT_EQ(context.monsters.size(), 1u);
    ASSERT_TRUE(context.onHide);
    // Open far longer than the breach has left: it does not end.
    Pass(1000);
    EXPECT_TRUE(block.IsBreachActive());
    EXPECT_EQ(closed, 0);
    // The timer goes on from the time it had left when the screen opened, not from its old end,
    // which passed long ago.
    context.onHide();
    EXPECT_NEAR(TimeLeft(block), left, 1e-3);
    Pass(left + 1);
    EXPECT_FALSE(block.IsBreachActive());
    EXPECT_EQ(closed, 1);
}

TEST_F(BreachesTest, ASaveWhileTheScreenIsOpenKeepsTheTimeLeftAsARunningTimer) {
    BlockController& block = OpenBreach();
    Pass(40);
    const double left = TimeLeft(block);
    block.ShowBreachScreen();
    Pass(500);
    Core::BinaryWriter writer;
    // Saved 500 seconds into the open screen, more than the breach could have had left.
    block.Status()->SaveBinary(writer, nullptr);
    std::vector<std::uint8_t> bytes = writer.TakeBytes();
    Project::BlockStatus read;
    Core::BinaryReader reader(bytes);
    read.LoadBinary(reader, nullptr);
    ASSERT_NE(read.breachTimer, nullptr);
    // Written as running, not as held: after a load there is no open screen whose closing would
    // start it again, and a held breach would stay for good.
    EXPECT_EQ(read.breachTimer->State(), Project::SimpleTimerState::Active);
    EXPECT_NEAR(read.breachTimer->TimeLeft().TotalSeconds(), left, 1e-3);
    EXPECT_EQ(read.breachMonster, AgentType::C1_Monster3);
}

TEST_F(BreachesTest, ALoadRestoresAnOpenBreachAndEndsOneThatRanOutAway) {
    BlockController& block = OpenBreach();
    Pass(100);
    const double left = TimeLeft(block);
    // No time passes between this and the unload, so the breach leaves with exactly the time that
    // was left.
    block.ShowBreachScreen();  // the screen is open when the center goes
    Unload();
    EXPECT_EQ(closed, 0) << "leaving the center closes nothing";
    Pass(10);
    Load(true);
    StartAgents(false);
    ASSERT_TRUE(Block(1).IsBreachActive());
    // Time away counts. The hold ended with the center, so the ten seconds come off even though
    // the screen was open.
    EXPECT_NEAR(TimeLeft(Block(1)), left - 10, 1e-3);
    ASSERT_EQ(Block(1).BreachMonsters().size(), 1u);
    EXPECT_EQ(static_cast<FakeMonster*>(Block(1).BreachMonsters()[0])->type,
              AgentType::C1_Monster3);
    // Away longer than the breach had left: it ends as the center loads, with the message.
    Unload();
    // left - 10 seconds remained at the unload, so this goes ten seconds past the end.
    Pass(left);
    Load(true);
    // Checked before the agents start: the load itself ends the breach, with no respawn step
    // needed.
    EXPECT_FALSE(Block(1).IsBreachActive());
    EXPECT_EQ(Block(1).Status()->breachTimer, nullptr);
    EXPECT_EQ(closed, 1);
}

TEST_F(BreachesTest, ABreachFightAlwaysClosesTheBreachAndKeepsItsCatch) {
    BlockController& block = OpenBreach();
    block.ShowBreachScreen();
    auto context = std::any_cast<Project::BlockInfoScreenContext>(ui.shown.at(0).data);
    // Set after OpenBreach, whose agents' start expects its spawns to finish.
    monsters.holdSpawns = true;
    // True means that the team is accepted, not that the fight is on. A send still waiting for its
    // monster already counts as the one fight, so the next is refused.
    ASSERT_TRUE(context.onSend(team));
    EXPECT_FALSE(context.onSend(team)) << "one fight at a time";
    // Without a fight this would give the time back and set the breach running out again.
    context.onHide();  // a fight was sent: the timer stays held
    EXPECT_TRUE(combats.journal.empty()) << "the fight starts once its monster has spawned";
    ASSERT_EQ(monsters.holds.size(), 1u);
    // Lets the monster finish spawning. The frames after it carry the waiting code on to the start
    // of the fight.
    monsters.holds[0]->TrySetResult();
    Frames(2);
    EXPECT_EQ(combats.journal, (std::vector<std::string>{"start breach"}));
    EXPECT_EQ(combats.last->monsters.size(), 1u);
    EXPECT_FALSE(block.Occupied().Value()) << "a breach's monster does not occupy the block";
    Pass(1000);
    EXPECT_TRUE(block.IsBreachActive()) << "the timer does not end a breach under a fight";
    auto* caught = static_cast<FakeMonster*>(block.BreachMonsters()[0]);
    // A stunned monster is caught: when the fight stops it moves on to Realm1 and is not
    // destroyed, while the block keeps no hold on it.
    caught->stunned = true;
    combats.last->Stop();
    EXPECT_FALSE(block.IsBreachActive());
    // One message for the breach, though both the end of the fight and the overdue timer could
    // have closed it.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(caught->dimension, Core::DimensionName::Realm1);
    EXPECT_FALSE(caught->destroyed);
    EXPECT_TRUE(block.Monsters().empty());
    EXPECT_EQ(block.CombatInstance(), nullptr);
    // A new breach may open on the same block.
    monsters.holdSpawns = false;
    block.AddBreach();
    EXPECT_TRUE(block.IsBreachActive());
}

TEST_F(BreachesTest, TheCenterGoingWhileABreachMonsterSpawnsStartsNoFight) {
    BlockController& block = OpenBreach();
    monsters.holdSpawns = true;
    ASSERT_TRUE(block.SendForBreach(team));
    // The center goes while the send is still waiting, so the code after the wait wakes up with
    // its block gone.
    Unload();
    monsters.holds[0]->TrySetResult();
    Frames(2);
    // Counts just the start entries, so the check says nothing about other calls in the journal.
    EXPECT_EQ(std::count(combats.journal.begin(), combats.journal.end(), "start breach"), 0);
}

}  // namespace
