/*
 * Tests how staff guilds make, spawn, save, restore and release their agents, alone and under a
 * center that also hires cell scientists and sets up blocks. The fixture swaps the global clock,
 * bindings factory, blueprint source and current realm for its own, builds the blueprints in
 * memory and gives the globals back afterwards. A test either makes a guild directly and activates
 * it, or makes a center current and runs the agent states: init, start of brains, deactivation.
 * Spawns finish within the call unless a slow figure holds them for a frame, and some tests
 * disable or destroy things in that gap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "../AgentsFixture.h"
#include "agents/AgentsContent.h"
#include "agents/guilds/AgentsStates.h"
#include "agents/guilds/GuildComponents.h"
#include "agents/guilds/GuildController.h"
#include "agents/guilds/SpawnPoints.h"
#include "agents/guilds/StaffAgents.h"
#include "agents/guilds/StaffController.h"
#include "facility/blocks/BlockComponents.h"
#include "facility/blocks/BlockController.h"
#include "facility/centers/CenterComponents.h"
#include "facility/centers/CenterController.h"
#include "facility/contracts/CellContracts.h"
#include "facility/contracts/CenterAgentStates.h"
#include "facility/rooms/ContainmentRoomController.h"
#include "framework/bindings/EntityBindingsUtility.h"
#include "framework/bindings/EntityReferenceUtility.h"
#include "framework/controllers/RegisterControllerTypes.h"
#include "framework/entities/Dimension.h"
#include "framework/entities/DimensionsUtility.h"
#include "framework/entities/Entity.h"
#include "framework/entities/builders/BlueprintSource.h"
#include "framework/entities/builders/EntityBuilder.h"
#include "framework/entities/components/InitializedComponent.h"
#include "framework/entities/components/SceneObjectSourceComponent.h"
#include "framework/entities/components/TypeComponent.h"
#include "framework/entities/references/RefContext.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinarySerializerRuntime.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/SerializationError.h"
#include "framework/state_machines/SequenceSSM.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/time/ServerClock.h"
#include "platform/tasks/Scheduler.h"

using namespace AgentsTesting;
using Project::EngineerController;
using Project::EngineersGuild;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Keys into the fixture's blueprint library. Tests that add blueprints of their own use other
// numbers (9 for the center, 11 and 12, 77 to 79), so these four keep their meaning throughout.
constexpr std::int32_t EngineerBlueprint = 1;
constexpr std::int32_t GuildBlueprint = 2;
constexpr std::int32_t ScientistBlueprint = 3;
constexpr std::int32_t ScientistsGuildBlueprint = 4;

// Gives the same moment on each call, so server time stands still however many frames a test runs.
class StillClock final : public Project::IServerClock {
public:
    Core::DateTime ApproximateServerTime() const override { return {2024, 3, 5, 14, 30, 0}; }
};

// A realm without a center: engineers and scientists from blueprints, their guilds, and two
// staff spawn points in the test scene.
class GuildsTest : public AgentsTest {
protected:
    // Each global is read or swapped out before the fixture's own value takes its place, and the
    // old value is kept in a member for TearDown. The type registrations come before the realm is
    // made, so entities created in it can find their controllers by alias.
    void SetUp() override {
        AgentsTest::SetUp();
        previousClock = Project::ServerClock::Current();
        Project::ServerClock::SetCurrent(&clock);
        Project::Game::Initialize();
        previousFactory = Core::Dimension::SetBindingsFactory({});
        Core::RegisterControllerTypes();
        Project::RegisterAgentsContent();
        previousSource = Core::BlueprintSource::Set(&library);
        general = std::make_unique<Core::Dimension>(Core::DimensionName::General);
        // The lambda looks up the member at each call instead of capturing the pointer. A test
        // that replaces the realm, as the save and load test does, therefore needs no second
        // registration here. It answers with the same realm whatever dimension name is asked for.
        Core::DimensionsUtility::SetGameSource(
            // The center's realm is the general dimension here.
            [this](Core::DimensionName) -> Core::Dimension* { return general.get(); },
            Project::Game::MessageBroker());
        // Unlike the lambda above, this hands over a plain pointer, so it must be called again
        // whenever the realm is replaced.
        Core::Dimension::SetCurrent(general.get());
        // All agent blueprints of the fixture refer to this one object as their figure, so a
        // behaviour that agents expect on their figure belongs here.
        figure.AddBehaviour<Platform::Anim::Animator>().controller = AgentController();
        figure.AddBehaviour<Project::AgentUpgradesController>();
        AgentBlueprint(EngineerBlueprint, Core::TypeAlias::EngineerController);
        AgentBlueprint(ScientistBlueprint, Core::TypeAlias::ScientistController);
        // The last argument is the starting staff: three engineers and one scientist. Many counts
        // in the tests below follow from these two numbers.
        GuildBlueprintOf(GuildBlueprint, Core::TypeAlias::EngineersGuild, EngineerBlueprint, 3);
        GuildBlueprintOf(ScientistsGuildBlueprint, Core::TypeAlias::ScientistsGuild,
                         ScientistBlueprint, 1);
        // The spawn paths are the names of the child objects, so the two lists must agree. The
        // children's positions are the places where the starting staff is expected to stand.
        auto& points = scene.CreateObject(Project::SpawnPoints::StaffObjectName);
        points.AddChild("A").localPosition = {4, 0, 4};
        points.AddChild("B").localPosition = {6, 0, 6};
        points.AddBehaviour<Project::SpawnPoints>().spawnPaths = {"A", "B"};
    }
    // The realm goes first, while the clock, blueprint source and bindings factory it was built
    // with are still installed. Those three are then handed back in the reverse order of SetUp.
    // They outlive the fixture, and without this the next test would find pointers to a clock and
    // a library that no longer exist.
    void TearDown() override {
        general.reset();
        Core::DimensionsUtility::ClearGameSource();
        Core::Dimension::SetCurrent(nullptr);
        Core::BlueprintSource::Set(previousSource);
        Core::Dimension::SetBindingsFactory(std::move(previousFactory));
        Project::Game::Disable();
        Project::ServerClock::SetCurrent(previousClock);
        AgentsTest::TearDown();
    }

    // Adds an agent blueprint whose main controller is the given alias and whose scene object
    // comes from a source. A test may pass its own source subclass, such as SlowFigure, to change
    // when the figure arrives; with null a plain source is made.
    void AgentBlueprint(std::int32_t id, Core::TypeAlias main,
                        std::shared_ptr<Core::SceneObjectSource> source = nullptr) {
        auto& blueprint = library.Create("Agent", id);
        blueprint.Add(std::make_unique<Core::TypeComponent>(main));
        auto initialized = std::make_unique<Core::InitializedComponent>();
        initialized->involveSceneObject = true;
        initialized->mode = Core::SceneObjectInitializationMode::SceneObjectSource;
        blueprint.Add(std::move(initialized));
        if (!source) source = std::make_shared<Core::SceneObjectSource>();
        // The type and the figure are filled in on whichever source was chosen, so a caller's
        // source can be passed in unconfigured.
        source->sourceType = Core::SourceType::Project;
        source->sceneObject = Platform::Engine::Ref<Platform::Engine::SceneObject>(&figure);
        blueprint.Add(std::make_unique<Core::SceneObjectSourceComponent>(std::move(source)));
        blueprint.Add(std::make_unique<Project::StaffSettings>());
    }

    // Adds a guild blueprint that makes agents from one agent blueprint. An amount of 0 gives a
    // guild that starts without staff, which suits tests that hire by hand.
    void GuildBlueprintOf(std::int32_t id, Core::TypeAlias guild, std::int32_t agent,
                          int startAmount) {
        auto& blueprint = library.Create("Guild", id);
        blueprint.Add(std::make_unique<Core::TypeComponent>(guild));
        auto configs = std::make_unique<Project::AgentConfigSettings>();
        configs->configs = {agent};
        blueprint.Add(std::move(configs));
        auto staff = std::make_unique<Project::RegularStaffSettings>();
        // Two level rows. A new guild is at level 1, which takes the first row, so its agents
        // begin with 10 HP; the staff controller test reads that number back.
        staff->allStats = {{10}, {20}};
        staff->startAmount = startAmount;
        blueprint.Add(std::move(staff));
        // The egg settings go into each guild made here, the scientists' too, though the tests
        // read the capacity of 3 from the engineers' guild.
        auto eggs = std::make_unique<Project::EngineersSettings>();
        eggs->maxEggsNumber = 3;
        blueprint.Add(std::move(eggs));
    }

    // A Center1 with both staff guilds and its staff controller, made the current center.
    Project::CenterController* MakeCurrentCenter(
        std::int32_t scientistsGuild = ScientistsGuildBlueprint) {
        constexpr std::int32_t CenterBlueprint = 9;
        auto& blueprint = library.Create("Center", CenterBlueprint);
        blueprint.Add(std::make_unique<Core::TypeComponent>(Core::TypeAlias::CenterController));
        auto modules = std::make_unique<Project::CenterModulesSettings>();
        modules->centerType = Project::CenterType::Center1;
        blueprint.Add(std::move(modules));
        // Only blueprint ids are stored here. The guild entities do not exist until
        // InitAgentsState runs, so a test must run that state before it looks for a guild.
        auto guilds = std::make_unique<Project::CenterGuildsSettings>();
        guilds->engineersGuild = GuildBlueprint;
        guilds->scientistsGuild = scientistsGuild;
        blueprint.Add(std::move(guilds));
        Core::Entity* centerEntity = general->CreateEntity(CenterBlueprint);
        auto* center =
            Core::EntityBindingsUtility::MainController<Project::CenterController>(*centerEntity);
        // GoogleTest's fatal assertions need a void function, so a missing controller is returned
        // as null and each caller asserts on it.
        if (center == nullptr) return nullptr;
        // The staff controller is put on the center's own entity and linked before the center
        // becomes current, so whoever looks at the current center finds its staff controller in
        // place.
        center->StaffController = Core::EntityBindingsUtility::GetOrCreateController(
            *centerEntity, Core::TypeAlias::StaffController);
        Project::Game::SetCurrentCenter(center);
        return center;
    }

    // Runs a state to its end; it must not fail.
    static void run(Core::StackStatePtr state) {
        // The callback writes to this local and no frames are run here, so a failure is noticed
        // only if the state ends within the call. States that wait for a frame need a different
        // helper.
        bool failed = false;
        auto machine = Core::SequenceSSM::CreateAndRun(
            [&](Core::SequenceSSM& done) { failed = done.IsFailed(); }, {std::move(state)});
        EXPECT_FALSE(failed);
    }

    // Both pointers are dereferenced unchecked: the blueprint must already be in the library, and
    // its type alias must be the one for G. The guild belongs to the general realm, so the
    // reference ends when that realm is replaced.
    template <typename G>
    G& MakeGuild(std::int32_t blueprint) {
        Core::Entity* entity = general->CreateEntity(blueprint);
        return *Core::EntityBindingsUtility::MainController<G>(*entity);
    }

    // For tasks that must be done without a single frame, such as an activation whose figures load
    // at once. A failed ASSERT leaves only this helper, and the calling test goes on.
    static void Run(Platform::Tasks::Task<> task) {
        ASSERT_TRUE(task.IsCompleted());
        task.Result();
    }

    // Asks the realm, not a guild, so a test can tell an agent that merely left its guild's list
    // from one that was never made. The result is a copy and stays usable after the realm changes.
    std::vector<Core::Entity*> Engineers() const {
        return general->GetEntitiesByType(Core::TypeAlias::EngineerController);
    }

    StillClock clock;
    Project::IServerClock* previousClock = nullptr;
    Core::ScopedTypeRegistry registry;
    Core::BlueprintLibrary library;
    Platform::Engine::SceneObject figure{"Figure"};
    // Declared after the clock, registry, library and figure that its entities use, so the order
    // of member destruction also takes the realm before them.
    std::unique_ptr<Core::Dimension> general;
    Core::Dimension::BindingsFactory previousFactory;
    Core::IBlueprintSource* previousSource = nullptr;
};

// The guild status is everActivated (1 byte) then level (int32 LE); the egg bag is one int32.
TEST(GuildSavedFormsTest, GuildStatusAndEngineerStatusBytes) {
    Project::GuildStatusComponent status;
    Core::BinaryWriter fresh;
    // A new status has never been activated and stands at level 1, hence one zero byte and then 1,
    // 0, 0, 0.
    status.SaveBinary(fresh, nullptr);
    EXPECT_EQ(fresh.Bytes(), (Bytes{0, 1, 0, 0, 0}));

    status.everActivated.SetValue(true);
    // Four different bytes make a wrong order or width visible: the level must come out as 4, 3,
    // 2, 1 after the flag byte.
    status.level.SetValue(0x01020304);
    Core::BinaryWriter written;
    status.SaveBinary(written, nullptr);
    EXPECT_EQ(written.Bytes(), (Bytes{1, 4, 3, 2, 1}));
    Project::GuildStatusComponent read{Core::BlankTag{}};
    Core::BinaryReader reader(written.Bytes());
    read.LoadBinary(reader, nullptr);
    EXPECT_TRUE(read.everActivated.Value());
    EXPECT_EQ(read.level.Value(), 0x01020304);
    Core::BinaryWriter again;
    read.SaveBinary(again, nullptr);
    EXPECT_EQ(again.Bytes(), written.Bytes());

    // The flag and two of the level's four bytes. A full status takes five bytes, so the reader
    // runs out inside the integer and must throw instead of giving a partial level.
    const Bytes cut = {1, 4, 3};
    Core::BinaryReader cutReader(cut);
    EXPECT_THROW(read.LoadBinary(cutReader, nullptr), Core::SerializationError);

    Project::EngineerStatus eggs;
    // 258 is 1 * 256 + 2, so the low byte 2 comes first, then 1, then two zeros.
    eggs.currentEggsNumber.SetValue(258);
    Core::BinaryWriter eggBytes;
    eggs.SaveBinary(eggBytes, nullptr);
    EXPECT_EQ(eggBytes.Bytes(), (Bytes{2, 1, 0, 0}));
}

// The first activation makes the starting staff and spawns it at the staff points; after a
// save and a load the same agents come back and none is made.
TEST_F(GuildsTest, StartingStaffIsMadeOnceAndRestoredFromTheSave) {
    EngineersGuild& guild = MakeGuild<EngineersGuild>(GuildBlueprint);
    Run(guild.Activate());
    ASSERT_EQ(Engineers().size(), 3u);
    ASSERT_EQ(guild.allAgents.Count(), 3);
    EXPECT_TRUE(guild.Status()->everActivated.Value());
    for (EngineerController* engineer : guild.allAgents) {
        ASSERT_NE(engineer->SceneTransform(), nullptr);
        const Platform::Vector3 at = engineer->SceneTransform()->localPosition;
        // Three engineers share two points, so at least two stand at the same place. The test
        // therefore accepts either position and does not expect distinct ones.
        EXPECT_TRUE(at == (Platform::Vector3{4, 0, 4}) || at == (Platform::Vector3{6, 0, 6}));
        // Brains wait for the start of all of them.
        EXPECT_TRUE(engineer->TheBrain()->ForbidStartingTasks);
    }
    // Ids are copied out as numbers because the entities themselves are destroyed when the realm
    // is replaced below.
    std::vector<std::int32_t> ids;
    for (Core::Entity* entity : Engineers())
        ids.push_back(entity->EntityId().guid);

    // Empties the guild's list but leaves the engineers' entities in the realm, so the save still
    // contains them.
    guild.Deactivate();
    EXPECT_EQ(guild.allAgents.Count(), 0);
    const Bytes saved = Core::BinarySerializerRuntime::GetBytes({general.get()});
    // The new realm is loaded first, and the assignment then destroys the old one. From here on
    // the guild reference and the engineers taken from it must not be used.
    general = Core::BinarySerializerRuntime::LoadFromBytes<Core::Dimension>(saved);
    Core::Dimension::SetCurrent(general.get());

    const auto& guilds = general->GetEntitiesByType(Core::TypeAlias::EngineersGuild);
    ASSERT_EQ(guilds.size(), 1u);
    auto* restored = Core::EntityBindingsUtility::MainController<EngineersGuild>(*guilds[0]);
    ASSERT_NE(restored, nullptr);
    EXPECT_TRUE(restored->Status()->everActivated.Value());
    // The loaded flag says the guild was activated before, so this activation gathers the three
    // loaded engineers and makes no starting staff.
    Run(restored->Activate());
    std::vector<std::int32_t> after;
    for (Core::Entity* entity : Engineers())
        after.push_back(entity->EntityId().guid);
    // Only the set of ids matters, not the order in which the realm lists them. An extra engineer
    // would make the second list longer, and a replaced one would change an id.
    std::sort(ids.begin(), ids.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, ids);
    EXPECT_EQ(restored->allAgents.Count(), 3);
}

// A guild that was activated before and has lost every agent makes none.
TEST_F(GuildsTest, AnActivatedGuildWithoutAgentsMakesNone) {
    EngineersGuild& guild = MakeGuild<EngineersGuild>(GuildBlueprint);
    // Set before the first activation, so the starting amount of 3 in the blueprint must be
    // ignored and the realm must stay without engineers.
    guild.Status()->everActivated.SetValue(true);
    Run(guild.Activate());
    EXPECT_TRUE(Engineers().empty());
    EXPECT_EQ(guild.allAgents.Count(), 0);
}

// Deactivation empties the list from the last agent to the first and disables each; a dead
// agent leaves its guild; a later spawn starts the brain.
TEST_F(GuildsTest, AgentsLeaveTheGuildLastFirstAndOnDeath) {
    EngineersGuild& guild = MakeGuild<EngineersGuild>(GuildBlueprint);
    Run(guild.Activate());
    ASSERT_EQ(guild.allAgents.Count(), 3);
    // The middle one of three, so the removal has a neighbour on each side in the list.
    EngineerController* dying = guild.allAgents[1];
    dying->Die();
    ASSERT_EQ(guild.allAgents.Count(), 2);
    EXPECT_FALSE(guild.allAgents.Contains(dying));

    // Generating makes the agent but does not add it to the list; the count goes from 2 to 3 only
    // through the spawn that follows.
    EngineerController* hired = guild.GenerateAgent(*general);
    ASSERT_NE(hired, nullptr);
    auto spawn = guild.SpawnAgent(hired, Project::PointInfo({8, 0, 8}));
    ASSERT_TRUE(spawn.IsCompleted());
    EXPECT_TRUE(spawn.Result());
    // The starting staff is held back until all brains are started together. An agent spawned
    // later has no such start to wait for, so its brain is released at once.
    EXPECT_FALSE(hired->TheBrain()->ForbidStartingTasks);
    ASSERT_EQ(guild.allAgents.Count(), 3);

    // Deactivation empties the list, so the agents and their order are copied before it.
    const std::vector<EngineerController*> order(guild.allAgents.begin(), guild.allAgents.end());
    std::vector<EngineerController*> removed;
    auto watch = guild.allAgents.ObserveRemove().Subscribe(
        [&](const auto& event) { removed.push_back(event.value); });
    guild.Deactivate();
    // A list of a, c, h must report its removals as h, c, a. Removing from the end also means the
    // remaining agents keep their indices.
    EXPECT_EQ(removed, (std::vector<EngineerController*>(order.rbegin(), order.rend())));
    for (EngineerController* agent : order)
        EXPECT_TRUE(agent->IsDisabling());
}

// A figure that arrives a frame late, as an addressable one does.
class SlowFigure final : public Core::SceneObjectSource {
public:
    // The position and rotation are taken by value and so survive the suspension. The parent is a
    // plain pointer and has to live until the figure is made.
    Platform::Tasks::Task<ObjectRef> GetSceneObjectAsync(Platform::Vector3 position,
                                                         Platform::Quaternion rotation,
                                                         SceneObject* parent) override {
        // This wait opens the gap the tests need: the spawn returns unfinished, the test disables
        // or destroys something, and the next frames resume the spawn.
        co_await Platform::Tasks::NextFrame();
        co_return co_await Core::SceneObjectSource::GetSceneObjectAsync(position, rotation, parent);
    }
};

// A cell that lets its scientist go while the scientist's figure loads leaves nobody working
// for it: the spawn ends by disabling the newcomer, and no source of the cell reaches a brain.
TEST_F(GuildsTest, ACellLettingItsScientistGoWhileItSpawnsLeavesNobodyWorking) {
    constexpr std::int32_t SlowScientist = 78;
    constexpr std::int32_t SlowScientists = 79;
    AgentBlueprint(SlowScientist, Core::TypeAlias::ScientistController,
                   std::make_shared<SlowFigure>());
    // With a starting staff of 0 the init state has no slow figure to wait for, and the scientist
    // hired below is the only one in the realm.
    GuildBlueprintOf(SlowScientists, Core::TypeAlias::ScientistsGuild, SlowScientist, 0);
    Project::CenterController* center = MakeCurrentCenter(SlowScientists);
    ASSERT_NE(center, nullptr);
    run(std::make_shared<Project::InitAgentsState>());
    loop.RunFrame();
    loop.RunFrame();
    Project::StaffController* staff = Project::StaffController::Current();
    ASSERT_NE(staff, nullptr);
    ASSERT_NE(staff->ScientistsGuild, nullptr);
    const int before = staff->ScientistsGuild->allAgents.Count();

    // Held by pointers, not as locals of the whole test, so that both the cell and its scientist
    // handle can be destroyed while the figure is still loading.
    auto cell = std::make_unique<Project::CellController>(nullptr, nullptr, 0);
    const Vector3 entrance{4, 0, 2};
    std::unique_ptr<Project::ICellScientist> scientist =
        Project::ICellStaffing::Current()->Hire(*cell, &entrance);
    ASSERT_NE(scientist, nullptr);
    std::vector<Core::Entity*> made =
        general->GetEntitiesByType(Core::TypeAlias::ScientistController);
    ASSERT_FALSE(made.empty());
    // No starting scientist was made, so the last entity of this type is the one just hired.
    auto* newcomer =
        Core::EntityBindingsUtility::MainController<Project::ScientistController>(*made.back());
    ASSERT_NE(newcomer, nullptr);
    // Tells later whether the controller still exists. The raw pointer alone cannot say so, and
    // reading through it after destruction would be undefined behaviour.
    const std::weak_ptr<Core::IEntityController> life = newcomer->weak_from_this();
    scientist.reset();  // the room goes while the figure loads
    cell.reset();
    loop.RunFrame();
    loop.RunFrame();
    // Two outcomes are accepted: the newcomer has already been destroyed, or it still exists and
    // is being disabled.
    if (const auto held = life.lock()) {
        EXPECT_TRUE(newcomer->IsDisabling());
    }
    EXPECT_EQ(staff->ScientistsGuild->allAgents.Count(), before);
    run(std::make_shared<Project::DeactivateAgentsState>());
}

// An agent disabled while its figure loads does not join its guild; the realm purged while it
// loads (an unload) ends the spawn without touching what went.
TEST_F(GuildsTest, AnAgentThatGoesWhileItSpawnsDoesNotJoin) {
    constexpr std::int32_t SlowEngineer = 77;
    AgentBlueprint(SlowEngineer, Core::TypeAlias::EngineerController,
                   std::make_shared<SlowFigure>());
    EngineersGuild& guild = MakeGuild<EngineersGuild>(GuildBlueprint);
    Run(guild.Activate());
    ASSERT_EQ(guild.allAgents.Count(), 3);
    // The guild's own settings name the ordinary engineer blueprint, so the slow one is created
    // directly in the realm and then handed to the guild to spawn.
    const auto hire = [&] {
        Core::Entity* entity = general->CreateEntity(SlowEngineer);
        return entity ? Core::EntityBindingsUtility::MainController<EngineerController>(*entity)
                      : nullptr;
    };

    EngineerController* disabled = hire();
    ASSERT_NE(disabled, nullptr);
    auto spawn = guild.SpawnAgent(disabled, Project::PointInfo({8, 0, 8}));
    ASSERT_FALSE(spawn.IsCompleted());
    // Falls between the request and the figure's arrival. The resumed spawn must notice it, report
    // false and leave the guild at its three agents.
    disabled->Disable();
    loop.RunFrame();
    loop.RunFrame();
    ASSERT_TRUE(spawn.IsCompleted());
    EXPECT_FALSE(spawn.Result());
    EXPECT_EQ(guild.allAgents.Count(), 3);

    EngineerController* purged = hire();
    ASSERT_NE(purged, nullptr);
    auto lost = guild.SpawnAgent(purged, Project::PointInfo({8, 0, 8}));
    ASSERT_FALSE(lost.IsCompleted());
    // Removes the realm's entities during the second spawn, the guild's own among them. After this
    // only the task is examined, since the guild reference and the purged engineer may no longer
    // be read.
    general->Purge();
    loop.RunFrame();
    loop.RunFrame();
    ASSERT_TRUE(lost.IsCompleted());
    EXPECT_FALSE(lost.Result());
}

// Full only at exactly the capacity of 3.
TEST_F(GuildsTest, EggBagIsFullOnlyAtTheExactCapacity) {
    EngineersGuild& guild = MakeGuild<EngineersGuild>(GuildBlueprint);
    Run(guild.Activate());
    EngineerController& engineer = *guild.allAgents[0];
    EXPECT_EQ(guild.MaxEggsNumber(), 3);
    // The comparison is for equality, not for reaching the limit: 3 of 3 is full, while 4 of 3
    // counts as not full, just as 2 does.
    for (auto [count, full] : {std::pair{2, false}, {3, true}, {4, false}}) {
        engineer.CurrentEggsNumber().SetValue(count);
        EXPECT_EQ(engineer.EggBagFilled(), full) << count;
    }
    // The loop left the bag at 4, and putting an egg down takes one out, which gives 3.
    engineer.PutEgg();
    EXPECT_EQ(engineer.EggsNumber(), 3);
    EXPECT_FALSE(engineer.IsAggressiveTo(nullptr));
}

// The staff controller's guilds by agent type, and the states that start and stop the
// agents of all of them through it.
TEST_F(GuildsTest, StaffControllerGuildsAndTheAgentStates) {
    // Built by hand without a center or an entity. The lookups below depend only on the guild
    // pointers assigned here.
    Project::StaffController staff;
    staff.EngineersGuild = &MakeGuild<EngineersGuild>(GuildBlueprint);
    staff.ScientistsGuild = &MakeGuild<Project::ScientistsGuild>(ScientistsGuildBlueprint);
    EXPECT_EQ(staff.GetGuild(Project::AgentType::Engineer), staff.EngineersGuild);
    EXPECT_EQ(staff.GetGuild(Project::AgentType::Scientist), staff.ScientistsGuild);
    // Three different answers are kept apart: a staff type with a guild gives the guild, a staff
    // type whose guild is not set gives null, and a monster type throws.
    EXPECT_EQ(staff.GetGuild(Project::AgentType::Mystic), nullptr);
    EXPECT_THROW(staff.GetGuild(Project::AgentType::C1_Monster1), std::out_of_range);
    EXPECT_EQ(staff.AllGuilds(), (std::vector<Project::GuildController*>{staff.EngineersGuild,
                                                                         staff.ScientistsGuild}));

    for (Project::GuildController* guild : staff.AllGuilds())
        Run(guild->Activate());
    ASSERT_EQ(staff.ScientistsGuild->allAgents.Count(), 1);
    Project::ScientistController* scientist = staff.ScientistsGuild->allAgents[0];
    EXPECT_FLOAT_EQ(scientist->CurrentHP(), 10);
    for (Project::GuildController* guild : staff.AllGuilds())
        guild->StartAgentBrains();
    EXPECT_FALSE(scientist->TheBrain()->ForbidStartingTasks);
    // Also drops the guild pointers, so afterwards the controller lists no guilds although their
    // entities are still in the realm.
    staff.Deactivate();
    EXPECT_TRUE(staff.AllGuilds().empty());
}

// A built cell's own scientist comes from the center's scientists guild, spawned where the cell
// asks and set to drain it; the cell letting it go disables it.
TEST_F(GuildsTest, ACellHiresItsScientistFromTheGuildAndLetsItGo) {
    Project::CenterController* center = MakeCurrentCenter();
    ASSERT_NE(center, nullptr);
    run(std::make_shared<Project::InitAgentsState>());
    Project::StaffController* staff = Project::StaffController::Current();
    ASSERT_NE(staff, nullptr);
    ASSERT_EQ(staff->ScientistsGuild->allAgents.Count(), 1);
    Project::ICellStaffing* staffing = Project::ICellStaffing::Current();
    ASSERT_NE(staffing, nullptr);

    Project::CellController cell(nullptr, nullptr, 0);
    const Vector3 entrance{4, 0, 2};
    std::unique_ptr<Project::ICellScientist> scientist = staffing->Hire(cell, &entrance);
    ASSERT_NE(scientist, nullptr);
    // The figure loads at once here, so the hired scientist has joined by the time Hire returns:
    // one from the starting staff plus one hired makes 2, with the new one at index 1.
    ASSERT_EQ(staff->ScientistsGuild->allAgents.Count(), 2);
    EXPECT_EQ(staffing->ScientistCount(*center), 2);
    Project::ScientistController* hired = staff->ScientistsGuild->allAgents[1];
    ASSERT_NE(hired->TheBrain(), nullptr);
    // The state that starts all brains has not run in this test. A hired scientist starts on its
    // own because it arrives after the starting staff.
    EXPECT_TRUE(hired->TheBrain()->BrainStarted());
    scientist->ReviewCollection();  // nothing to drain: the cell holds no prisoner

    scientist->Dismiss();
    EXPECT_TRUE(hired->IsDisabling());
    scientist.reset();  // a second end changes nothing
    run(std::make_shared<Project::DeactivateAgentsState>());
}

// The center flows' states over a real center: the first start makes and links the guilds and
// their starting staff, the brains start together, the unload disables every agent; the next
// start restores the same guilds from the links and makes no one.
TEST_F(GuildsTest, CenterStatesCreateStartAndStopTheStaff) {
    Project::CenterController* center = MakeCurrentCenter();
    ASSERT_NE(center, nullptr);
    run(std::make_shared<Project::InitAgentsState>());
    Project::StaffController* staff = Project::StaffController::Current();
    ASSERT_NE(staff, nullptr);
    ASSERT_NE(staff->EngineersGuild, nullptr);
    // Kept apart from the staff controller, which sets its own pointer to null on deactivation.
    // The copy is used later to show that the very same guild returns.
    EngineersGuild* engineers = staff->EngineersGuild;
    EXPECT_EQ(engineers->allAgents.Count(), 3);
    EXPECT_EQ(staff->ScientistsGuild->allAgents.Count(), 1);
    EXPECT_TRUE(engineers->allAgents[0]->TheBrain()->ForbidStartingTasks);
    // The cells count the center's scientists while the player is away.
    ASSERT_NE(Project::ICellStaffing::Current(), nullptr);
    EXPECT_EQ(Project::ICellStaffing::Current()->ScientistCount(*center), 1);

    run(std::make_shared<Project::StartAgentBrainsState>());
    EXPECT_FALSE(engineers->allAgents[0]->TheBrain()->ForbidStartingTasks);
    EXPECT_FALSE(staff->ScientistsGuild->allAgents[0]->TheBrain()->ForbidStartingTasks);

    const std::vector<EngineerController*> before(engineers->allAgents.begin(),
                                                  engineers->allAgents.end());
    run(std::make_shared<Project::DeactivateAgentsState>());
    EXPECT_EQ(engineers->allAgents.Count(), 0);
    EXPECT_EQ(Project::ICellStaffing::Current()->ScientistCount(*center), 0);
    for (EngineerController* agent : before)
        EXPECT_TRUE(agent->IsDisabling());
    EXPECT_EQ(staff->EngineersGuild, nullptr);

    // Marks the first load as done, so the next init state counts as a later start of the same
    // center.
    center->MarkLoaded();
    run(std::make_shared<Project::InitAgentsState>());
    // The same pointer and a single guild entity show that the link was followed. A second guild
    // made from the blueprint would raise the entity count to 2.
    EXPECT_EQ(staff->EngineersGuild, engineers);
    EXPECT_EQ(general->GetEntitiesByType(Core::TypeAlias::EngineersGuild).size(), 1u);
    EXPECT_EQ(Engineers().size(), 3u);
    EXPECT_EQ(engineers->allAgents.Count(), 3);
    // The center belongs to the realm that TearDown destroys, so the game must stop pointing at it
    // first.
    Project::Game::SetCurrentCenter(nullptr);
}

// The steps the center's preparation and unload run are the agents' own states once the agents
// are registered, and empty steps while no staff controller is current.
TEST_F(GuildsTest, TheCenterFlowsRunTheAgentsStates) {
    // No center has been made current yet, so there is no staff controller and both steps must end
    // without failing and without making anyone.
    run(Project::CenterAgentStates::Init());
    run(Project::CenterAgentStates::Deactivate());
    EXPECT_TRUE(Engineers().empty());

    ASSERT_NE(MakeCurrentCenter(), nullptr);
    run(Project::CenterAgentStates::Init());
    Project::StaffController* staff = Project::StaffController::Current();
    ASSERT_NE(staff, nullptr);
    ASSERT_NE(staff->EngineersGuild, nullptr);
    EngineersGuild* engineers = staff->EngineersGuild;
    ASSERT_EQ(engineers->allAgents.Count(), 3);
    EXPECT_TRUE(engineers->allAgents[0]->TheBrain()->ForbidStartingTasks);
    run(Project::CenterAgentStates::StartBrains());
    EXPECT_FALSE(engineers->allAgents[0]->TheBrain()->ForbidStartingTasks);
    run(Project::CenterAgentStates::Deactivate());
    EXPECT_EQ(engineers->allAgents.Count(), 0);
    Project::Game::SetCurrentCenter(nullptr);
}

// The shipped guild blueprints: the starting staff, Body of the first level row and the egg
// bag's capacity as authored, with agents of the shipped agent blueprint ids.
TEST_F(GuildsTest, ShippedGuildBlueprintsMakeTheirStartingStaff) {
    // Reads a guild file and sets its name and id here, so that MakeGuild can ask for it by 11 or
    // 12. A missing file ends the test with a parse exception, because the JSON library rejects
    // empty input.
    const auto read = [&](const char* file, const char* name, std::int32_t id) {
        std::ifstream stream(std::string(PARAVAULT_SOURCE_DIR) + "/data/blueprints/" + file);
        nlohmann::json json = nlohmann::json::parse(stream);
        json["name"] = name;
        json["id"] = id;
        library.Add(Core::BlueprintLibrary::ReadBlueprint(json));
    };
    read("EngineersGuild.json", "EngineersGuild", 11);
    read("ScientistsGuild.json", "ScientistsGuild", 12);
    // Agents under these ids are built from the fixture's figure and settings, so what the test
    // measures comes from the guild files and not from agent files.
    AgentBlueprint(-345129672, Core::TypeAlias::EngineerController);
    AgentBlueprint(-589415919, Core::TypeAlias::ScientistController);

    EngineersGuild& engineers = MakeGuild<EngineersGuild>(11);
    auto& scientists = MakeGuild<Project::ScientistsGuild>(12);
    Run(engineers.Activate());
    Run(scientists.Activate());
    // The counts come from the files and differ from the fixture's own guilds, which start with 3
    // engineers and 1 scientist; the 100 HP below likewise differs from the fixture's 10.
    EXPECT_EQ(engineers.allAgents.Count(), 2);
    EXPECT_EQ(scientists.allAgents.Count(), 3);
    EXPECT_EQ(engineers.MaxEggsNumber(), 3);
    ASSERT_NE(engineers.Settings(), nullptr);
    EXPECT_EQ(engineers.Settings()->guildName, "guild_engineers_name");
    EXPECT_FLOAT_EQ(engineers.allAgents[0]->CurrentHP(), 100);
}

}  // namespace

namespace {

// Monsters of blocks that only record their making.
class BlockMonsterLog final : public Project::IBlockMonsters {
public:
    // Reports itself alive and not stunned, and has neither an entity nor an agent, so callers
    // that ask for either get null.
    struct Made final : Project::IBlockMonster {
        bool IsAlive() const override { return true; }
        bool IsStunned() const override { return false; }
        void SetValidTarget(bool) override {}
        void RestoreFully() override {}
        Core::Entity* MonsterEntity() const override { return nullptr; }
        Project::IAgent* Agent() override { return nullptr; }
    };
    // Installs itself for as long as it lives. The destructor sets the current one to null and
    // does not bring back an earlier one, so two logs must not overlap.
    BlockMonsterLog() { SetCurrent(this); }
    ~BlockMonsterLog() override { SetCurrent(nullptr); }
    Project::IBlockMonster* GenerateMonster(Project::AgentType type, int, Core::DimensionName,
                                            Project::BlockController& block) override {
        made.push_back({block.Index, type});
        // Each monster is allocated separately, so the pointers handed out stay valid when the
        // vector grows. The log owns them until it is destroyed.
        monsters.push_back(std::make_unique<Made>());
        return monsters.back().get();
    }
    Platform::Tasks::Task<> SpawnMonster(Project::IBlockMonster&, Platform::Vector3) override {
        co_return;
    }
    void OfferSpawnTask(Project::IBlockMonster&) override {}
    void AddHangAround(Project::IBlockMonster&, Project::BlockController&) override {}
    // Does nothing, so monsters recorded before a deactivation stay in the log and the totals can
    // be compared across two starts.
    void DisableAndDestroy(Project::IBlockMonster&) override {}
    void MoveToDimension(Project::IBlockMonster&, Core::DimensionName) override {}

    std::vector<std::pair<int, Project::AgentType>> made;
    std::vector<std::unique_ptr<Made>> monsters;
};

}  // namespace

// The agents' start over a real center with two blocks: each block is set up and, on the
// center's first load, makes its row's first monsters, block by block; later loads refill
// only an empty endless block (none here).
TEST_F(GuildsTest, TheAgentsStartSpawnsEachBlocksFirstMonstersInOrder) {
    // Must exist before the init state runs, since the blocks ask the current IBlockMonsters for
    // their monsters.
    BlockMonsterLog log;
    constexpr std::int32_t BlockBlueprint = 11;
    library.Create("Block", BlockBlueprint)
        .Add(std::make_unique<Core::TypeComponent>(Core::TypeAlias::BlockController));
    Project::CenterController* center = MakeCurrentCenter();
    ASSERT_NE(center, nullptr);
    // The settings are exposed as const but were created as a mutable object by MakeCurrentCenter.
    // The rows are written in place before any block is set up, so Setup finds them filled.
    auto& rows = const_cast<Project::CenterModulesSettings*>(center->ModulesSettings())->blocks;
    rows = {{"A", BlockBlueprint, nullptr, 0, {{Project::AgentType::C1_Monster2, 1}}},
            {"B",
             BlockBlueprint,
             nullptr,
             0,
             {{Project::AgentType::C1_Monster1, 1}, {Project::AgentType::C1_Monster3, 2}}}};
    // Each block gets its own link context, Block + 0 and Block + 1, so the second link does not
    // land on the first. The same k is passed to Setup as the index and appears in the log as
    // block.Index.
    for (std::size_t k = 0; k < rows.size(); ++k) {
        auto* block = Core::EntityReferenceUtility::CreateAndLink<Project::BlockController>(
            *center->Entity(), *general, BlockBlueprint,
            static_cast<Core::RefContext>(static_cast<int>(Core::RefContext::Block) + k));
        ASSERT_NE(block, nullptr);
        block->Setup(*center, static_cast<int>(k));
        center->Blocks.push_back(block);
    }
    run(std::make_shared<Project::InitAgentsState>());
    // One entry for each pair in the rows, block 0 before block 1 and in row order within a block.
    // The number beside a type is not a count: C1_Monster3 has a 2 and is made once.
    EXPECT_EQ(log.made, (std::vector<std::pair<int, Project::AgentType>>{
                            {0, Project::AgentType::C1_Monster2},
                            {1, Project::AgentType::C1_Monster1},
                            {1, Project::AgentType::C1_Monster3}}));
    center->MarkLoaded();
    run(std::make_shared<Project::DeactivateAgentsState>());
    run(std::make_shared<Project::InitAgentsState>());
    // The total is still the three from the first start, so the second init made no monsters. The
    // log keeps its entries through the deactivation, which is why the size is compared with 3 and
    // not with 0.
    EXPECT_EQ(log.made.size(), 3u);
    center->Blocks.clear();
    Project::Game::SetCurrentCenter(nullptr);
}
