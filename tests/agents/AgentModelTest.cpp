/*
 * Runs agents through the real entity path: blueprints go into a library, a dimension builds
 * entities from them, and the controllers found on those entities are spawned, hurt, stunned and
 * destroyed. The fixture replaces process-wide state such as the clock and the blueprint source in
 * SetUp, and TearDown gives back what was there. Published agent messages are noted as single
 * words in one list, so a test can compare both their kind and their order. Spawning adds to that
 * list too, so tests interested in a later step clear it first.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "AgentsFixture.h"
#include "agents/AgentsContent.h"
#include "agents/model/BaseAgentController.h"
#include "framework/assets/AssetSources.h"
#include "framework/bindings/EntityBindingsUtility.h"
#include "framework/controllers/EntityDisableUtility.h"
#include "framework/controllers/RegisterControllerTypes.h"
#include "framework/entities/Dimension.h"
#include "framework/entities/DimensionsUtility.h"
#include "framework/entities/Entity.h"
#include "framework/entities/builders/BlueprintSource.h"
#include "framework/entities/builders/EntityBuilder.h"
#include "framework/entities/components/InitializedComponent.h"
#include "framework/entities/components/SceneObjectSourceComponent.h"
#include "framework/entities/components/TypeComponent.h"
#include "framework/messages/AgentMessages.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/time/ServerClock.h"
#include "platform/scene/Layers.h"
#include "support/LogCapture.h"

using namespace AgentsTesting;
using Project::BaseAgentController;
using Project::Stat;
using Project::StatDamages;

namespace {

// The guild of the test engineers: Body 10, 20, ... by level; a new look every two levels.
class TestGuild final : public Project::IRegularStaffGuild {
public:
    TestGuild() {
        // Rows are found by a level that starts at 1: level 1 reads 10 and level 5 reads 50. There
        // is no row for level 6, so tests keep the guild within 1 to 5.
        for (int body : {10, 20, 30, 40, 50})
            settings.allStats.push_back({body});
    }
    Platform::Rx::ReactiveProperty<int>& Level() override { return level; }
    const Project::RegularStaffSettings* StaffSettings() const override { return &settings; }
    Platform::Rx::ReactiveProperty<int> level{1};
    Project::RegularStaffSettings settings;
};

// Controllers are created from a type alias, so a test cannot hand them a guild and they reach it
// through this pointer. It is set before the first entity is made and cleared after the dimension
// is gone.
TestGuild* theGuild = nullptr;

class TestEngineer final : public Project::RegularStaffAgentController {
public:
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::EngineerController; }
    Project::AgentType AgentType() const override { return Project::AgentType::Engineer; }
    Project::IRegularStaffGuild* Guild() const override { return theGuild; }
};

// A monster whose health is a plain number with a maximum of 20.
class TestMonster final : public BaseAgentController {
public:
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::MonsterController; }
    Project::AgentType AgentType() const override { return Project::AgentType::C1_Monster1; }
    int Level() const override { return 1; }
    Project::StatController* Health() override { return &health; }
    bool IsAggressiveTo(Project::IAgent*) override { return true; }

private:
    // SetCurrentRaw stores the value without limiting it to Max, so clamping has to happen before
    // the call. The first value equals Max, so a new monster has full health.
    struct Health final : Project::StatController {
        Stat StatType() const override { return Stat::Body; }
        float Current() const override { return value; }
        void SetCurrentRaw(float v) override { value = v; }
        float Max() const override { return 20; }
        float value = 20;
    } health;
};

// Gives the same moment on each call, so a result that depends on this clock cannot change from
// run to run.
class StillClock final : public Project::IServerClock {
public:
    Core::DateTime ApproximateServerTime() const override { return {2024, 3, 5, 14, 30, 0}; }
};

struct Point final : Project::IPointInfo {
    Vector3 at;
    Vector3 Position() const override { return at; }
};

class AgentModelTest : public AgentsTest {
protected:
    void SetUp() override {
        AgentsTest::SetUp();
        theGuild = &guild;
        previousClock = Project::ServerClock::Current();
        Project::ServerClock::SetCurrent(&clock);
        Project::Game::Initialize();
        // An empty factory is in force during a test. The one it replaces is kept and moved back
        // in TearDown, so later tests in the same process find it again.
        previousFactory = Core::Dimension::SetBindingsFactory({});
        Core::RegisterControllerTypes();
        // The aliases here must match those the two controllers return from GetTypeAlias and those
        // the blueprints carry in their TypeComponent; otherwise the cast in Spawn would not find
        // a TestEngineer or TestMonster.
        Core::TypeUtilities::Register<TestEngineer>(Core::TypeAlias::EngineerController);
        Core::TypeUtilities::Register<TestMonster>(Core::TypeAlias::MonsterController);
        Project::RegisterAgentsContent();
        previousSource = Core::BlueprintSource::Set(&library);
        general = std::make_unique<Core::Dimension>(Core::DimensionName::General);
        // General is the one dimension here, and other names get null. The callback captures the
        // fixture, so TearDown clears the source before the fixture goes away.
        Core::DimensionsUtility::SetGameSource(
            [this](Core::DimensionName name) -> Core::Dimension* {
                return name == Core::DimensionName::General ? general.get() : nullptr;
            },
            Project::Game::MessageBroker());
        Core::Dimension::SetCurrent(general.get());
        auto* broker = Project::Game::MessageBroker();
        subs.push_back(broker->Receive<Project::Messages::AgentStatusChangedMessage>().Subscribe(
            [this](const auto&) { messages.push_back("status"); }));
        subs.push_back(broker->Receive<Project::Messages::AgentRemovedMessage>().Subscribe(
            [this](const auto&) { messages.push_back("removed"); }));
        subs.push_back(broker->Receive<Project::Messages::AgentDiedMessage>().Subscribe(
            [this](const auto&) { messages.push_back("died"); }));
        // Both blueprints name this object as their source, and tests later look up these
        // behaviours on the spawned agents. Each agent has an object of its own: in DeadBodyTimers
        // one body vanishes while the other stays.
        figure.AddBehaviour<Platform::Anim::Animator>().controller = AgentController();
        figure.AddBehaviour<Project::AgentDissolveBehaviour>();
        figure.AddBehaviour<Project::AgentUpgradesController>();
        Blueprint(1, Core::TypeAlias::EngineerController);
        Blueprint(2, Core::TypeAlias::MonsterController);
    }
    void TearDown() override {
        // The callbacks write into this fixture, so they are dropped first; messages published
        // during the rest of the teardown are then not recorded.
        subs.clear();
        BaseAgentController::ResetDeadBodies();
        // The entities go while the game root, the clock and the guild are still in place, since a
        // controller may ask for them while it is being destroyed.
        general.reset();
        Core::DimensionsUtility::ClearGameSource();
        Core::Dimension::SetCurrent(nullptr);
        Core::BlueprintSource::Set(previousSource);
        Core::Dimension::SetBindingsFactory(std::move(previousFactory));
        Project::Game::Disable();
        Project::ServerClock::SetCurrent(previousClock);
        theGuild = nullptr;
        AgentsTest::TearDown();
    }

    // Adds a blueprint that differs between the two agents only in its id and controller alias.
    // The mode SceneObjectSource and the SceneObjectSourceComponent belong together: one says
    // where the scene object comes from, the other supplies it. Tests read the walk speed of 2 and
    // the damage of 3 back, so changing them here means changing the expectations too.
    void Blueprint(std::int32_t id, Core::TypeAlias main) {
        auto& blueprint = library.Create("Agent", id);
        blueprint.Add(std::make_unique<Core::TypeComponent>(main));
        auto initialized = std::make_unique<Core::InitializedComponent>();
        initialized->involveSceneObject = true;
        initialized->mode = Core::SceneObjectInitializationMode::SceneObjectSource;
        blueprint.Add(std::move(initialized));
        auto source = std::make_shared<Core::SceneObjectSource>();
        source->sourceType = Core::SourceType::Project;
        source->sceneObject = Platform::Engine::Ref<Platform::Engine::SceneObject>(&figure);
        blueprint.Add(std::make_unique<Core::SceneObjectSourceComponent>(std::move(source)));
        auto speed = std::make_unique<Project::SpeedComponent>();
        speed->walkSpeed = 2;
        speed->runSpeed = 4;
        blueprint.Add(std::move(speed));
        auto fighting = std::make_unique<Project::FightingSettings>();
        fighting->damage = 3;
        blueprint.Add(std::move(fighting));
        blueprint.Add(std::make_unique<Project::StaffSettings>());
    }

    // Creates the entity, finds its main controller and spawns it at the given place. The point is
    // a local object, which is enough because the task must already be complete when the helper
    // returns. The agent belongs to the entity, so the returned reference is good only while that
    // entity lives.
    template <typename T>
    T& Spawn(std::int32_t blueprint, Vector3 at = {5, 0, 5}) {
        Core::Entity* entity = general->CreateEntity(blueprint);
        auto* agent = Core::EntityBindingsUtility::MainController<T>(*entity);
        Point point;
        point.at = at;
        auto task = agent->Spawn(point);
        EXPECT_TRUE(task.IsCompleted());
        // EXPECT_TRUE does not stop the test, so completion is asked again before Result to avoid
        // reading an unfinished task.
        EXPECT_TRUE(task.IsCompleted() && task.Result());
        return *agent;
    }

    TestGuild guild;
    StillClock clock;
    Project::IServerClock* previousClock = nullptr;
    Core::ScopedTypeRegistry registry;
    Core::BlueprintLibrary library;
    Platform::Engine::SceneObject figure{"Figure"};
    std::unique_ptr<Core::Dimension> general;
    Core::Dimension::BindingsFactory previousFactory;
    Core::IBlueprintSource* previousSource = nullptr;
    std::vector<Platform::Rx::Subscription> subs;
    // Declared last and so destroyed before subs, whose callbacks write here; TearDown therefore
    // empties subs while this list still exists.
    std::vector<std::string> messages;
};

}  // namespace

// The expected numbers come from two places: Body 10 is the guild's row for level 1, while the
// walk speed and the hit damage come from the blueprint.
TEST_F(AgentModelTest, SpawnedEngineerStartsFullOnTheAgentLayerWithABrain) {
    auto& engineer = Spawn<TestEngineer>(1);
    ASSERT_NE(engineer.SceneTransform(), nullptr);
    EXPECT_EQ(engineer.SceneTransform()->localPosition, (Vector3{5, 0, 5}));
    EXPECT_EQ(engineer.SceneTransform()->layer, Platform::Engine::LayerMask::NameToLayer("Agent"));
    EXPECT_FLOAT_EQ(engineer.CurrentHP(), 10);
    EXPECT_FLOAT_EQ(engineer.WalkSpeed(), 2);
    ASSERT_NE(engineer.TheBrain(), nullptr);
    EXPECT_EQ(engineer.TheBrain()->Agent(), &engineer);
    EXPECT_TRUE(engineer.TheBrain()->ForbidStartingTasks);
    EXPECT_NE(engineer.Complaints(), nullptr);
    EXPECT_TRUE(engineer.SceneTransform()->GetBehaviour<Project::AgentDissolveBehaviour>()->shown);
    EXPECT_EQ(engineer.HitDamage(nullptr).value, 3);
    // The valid-target flag is announced once at once.
    EXPECT_EQ(messages, (std::vector<std::string>{"status"}));
    engineer.SetCombatLayer(true);
    EXPECT_EQ(engineer.SceneTransform()->layer,
              Platform::Engine::LayerMask::NameToLayer("CombatAgent"));
}

// Body before the blow, the blow, and what follows: Body after, alive, valid target and the
// messages published.
TEST_F(AgentModelTest, DamageTable) {
    struct Case {
        const char* name;
        float before;
        Project::StatDamage blow;
        float after;
        bool alive, valid;
        std::vector<std::string> messages;
    };
    const auto body = [](float value, bool fatal) {
        return StatDamages::Create(Stat::Body, value, fatal);
    };
    // In the first row 10 - 4 leaves 6. In the next two 5 - 8 would be -3 and stops at 0, and the
    // fatal flag decides the rest: death with three messages in this order, or a living agent that
    // is no longer a valid target, with one status message. The last blow aims at a stat that
    // staff do not have, so Body stays 5 and nothing is published.
    const Case cases[] = {
        {"a blow within the Body", 10, body(4, true), 6, true, true, {}},
        {"overkill clamps to 0 and kills",
         5,
         body(8, true),
         0,
         false,
         false,
         {"status", "removed", "died"}},
        {"a non-fatal blow knocks out", 5, body(8, false), 0, true, false, {"status"}},
        {"a stat staff lack changes nothing",
         5,
         StatDamages::Create(Stat::Damage, 4, true),
         5,
         true,
         true,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new agent, because a dead one ignores blows and would spoil the rows
        // after it.
        auto& engineer = Spawn<TestEngineer>(1);
        engineer.SetCurrentHP(c.before);
        engineer.ValidTarget().SetValue(true);
        // Cleared after the preparation, so that announcements from spawning and from setting the
        // target flag are not counted as results of the blow.
        messages.clear();
        engineer.ReceiveDamage(c.blow, nullptr);
        EXPECT_FLOAT_EQ(engineer.Health()->Current(), c.after);
        EXPECT_EQ(engineer.Alive().Value(), c.alive);
        EXPECT_EQ(engineer.ValidTarget().Value(), c.valid);
        EXPECT_EQ(messages, c.messages);
        // A dead agent ignores further blows.
        if (!c.alive) {
            messages.clear();
            engineer.ReceiveDamage(body(1, true), nullptr);
            EXPECT_TRUE(messages.empty());
        }
    }
}

// The blow is worked out from the current Body: 7.5 + 1 = 8.5, which takes it past 0 rather than
// exactly to it.
TEST_F(AgentModelTest, ToKillDealsOneMoreThanTheBody) {
    auto& engineer = Spawn<TestEngineer>(1);
    engineer.SetCurrentHP(7.5f);
    const Project::StatDamage blow = StatDamages::ToKill(engineer);
    EXPECT_EQ(blow.stat, static_cast<std::int32_t>(Stat::Body));
    EXPECT_FLOAT_EQ(blow.value, 8.5f);
    EXPECT_TRUE(blow.fatal);
    engineer.ReceiveDamage(blow, nullptr);
    EXPECT_FALSE(engineer.Alive().Value());
}

TEST_F(AgentModelTest, GuildLevelRefillsBodyAndPicksTheLook) {
    auto& engineer = Spawn<TestEngineer>(1);
    engineer.SetCurrentHP(3);
    std::vector<std::string> notices;
    // Both subscriptions write into one list, which shows that the new maximum is announced before
    // the refilled current value.
    auto maxSub = engineer.Health()->OnMaxChanged().Subscribe(
        [&](float v) { notices.push_back("max " + std::to_string(int(v))); });
    auto curSub = engineer.Health()->OnCurrentChanged().Subscribe(
        [&](float v) { notices.push_back("current " + std::to_string(int(v))); });
    for (int level : {2, 3, 4, 5})
        guild.level.SetValue(level);
    EXPECT_EQ(notices.front(), "max 20");
    EXPECT_EQ(notices[1], "current 20");
    EXPECT_FLOAT_EQ(engineer.CurrentHP(), 50);
    // The first entry comes from spawning at level 1 and the others from the four level changes.
    // They follow level / 2 + 1 in whole numbers: 1 gives 1, 2 and 3 give 2, 4 and 5 give 3.
    EXPECT_EQ(engineer.UpgradesController()->levels, (std::vector<int>{1, 2, 2, 3, 3}));
    EXPECT_EQ(Project::UpgradeLevelForGuildLevel(7, 0), 1);
    // An equal value (within the tolerance) is not announced.
    notices.clear();
    engineer.Health()->Set(50.0000001f);
    EXPECT_TRUE(notices.empty());
}

TEST_F(AgentModelTest, StaffStatusIsFourBytesOfBody) {
    Project::RegularStaffStatus status;
    status.body = 7.25f;
    Core::BinaryWriter writer;
    status.SaveBinary(writer, nullptr);
    // A fatal check, because the copy below reads four bytes whatever the size is. 7.25 has an
    // exact binary form, so the comparisons need no tolerance.
    ASSERT_EQ(writer.Bytes().size(), 4u);
    float raw = 0;
    std::memcpy(&raw, writer.Bytes().data(), 4);
    EXPECT_EQ(raw, 7.25f);
    Core::BinaryReader reader(writer.Bytes());
    Project::RegularStaffStatus loaded;
    loaded.LoadBinary(reader, nullptr);
    EXPECT_EQ(loaded.body, 7.25f);
    Testing::LogCapture log;
    EXPECT_EQ(loaded.Get(Stat::Damage), 0);
    loaded.Set(Stat::Damage, 3);
    EXPECT_EQ(loaded.body, 7.25f);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "unexpected Stat value!"));
}

// Bodies stay for their lifetime in engine time (monsters 5 s, staff 2 s), then go; a center
// unloading first drops the removal.
TEST_F(AgentModelTest, DeadBodyTimers) {
    auto& monster = Spawn<TestMonster>(2);
    auto& engineer = Spawn<TestEngineer>(1, {8, 0, 5});
    // These references turn false when the object is destroyed, so the bodies can still be asked
    // about after the agents' removal.
    Platform::Engine::Ref<Platform::Engine::SceneObject> monsterBody(monster.SceneTransform());
    Platform::Engine::Ref<Platform::Engine::SceneObject> staffBody(engineer.SceneTransform());
    monster.ReceiveDamage(StatDamages::ToKill(monster), nullptr);
    engineer.ReceiveDamage(StatDamages::ToKill(engineer), nullptr);
    EXPECT_TRUE(monsterBody);
    EXPECT_TRUE(staffBody);
    EXPECT_FALSE(monsterBody->GetBehaviour<Project::AgentDissolveBehaviour>()->shown);
    // At 2.2 s the staff limit of 2 s has passed and the monster's 5 s has not. The next 3 s bring
    // the total to 5.2 s, past both.
    loop.RunFor(2.2);
    EXPECT_TRUE(monsterBody);
    EXPECT_FALSE(staffBody);
    loop.RunFor(3);
    EXPECT_FALSE(monsterBody);
    EXPECT_EQ(BaseAgentController::PendingDeadBodies(), 0u);

    auto& late = Spawn<TestMonster>(2);
    Platform::Engine::Ref<Platform::Engine::SceneObject> lateBody(late.SceneTransform());
    late.ReceiveDamage(StatDamages::ToKill(late), nullptr);
    Project::Game::OnCenterUnload()->OnNext(Platform::Rx::Unit{});
    EXPECT_EQ(BaseAgentController::PendingDeadBodies(), 0u);
    // Six seconds is longer than a monster's 5 s, so a removal that was still pending would have
    // destroyed the body by now.
    loop.RunFor(6);
    EXPECT_TRUE(lateBody);  // the unload releases the scene, not the timer
}

// The bodies of the last game are not removed into the next one: a new game or load starts the
// game root, which runs the agents' session reset.
TEST_F(AgentModelTest, ANewGameStartsWithoutTheBodiesOfTheLastOne) {
    auto& monster = Spawn<TestMonster>(2);
    monster.ReceiveDamage(StatDamages::ToKill(monster), nullptr);
    // Makes sure that a removal is waiting; without one, the zero after the restart would prove
    // nothing.
    ASSERT_EQ(BaseAgentController::PendingDeadBodies(), 1u);
    Project::Game::Initialize();
    EXPECT_EQ(BaseAgentController::PendingDeadBodies(), 0u);
}

TEST_F(AgentModelTest, StunTakenByTheBrainAndDisableWithoutMessages) {
    auto& monster = Spawn<TestMonster>(2);
    EXPECT_FALSE(monster.Stun());  // the brain is not started yet
    monster.TheBrain()->StartBrain();
    // Raised by hand so that the false seen after the stun is a real change made by the stun.
    monster.ValidTarget().SetValue(true);
    ASSERT_TRUE(monster.Stun());
    EXPECT_TRUE(monster.Stunned().Value());
    EXPECT_FALSE(monster.ValidTarget().Value());
    messages.clear();
    Core::EntityDisableUtility::DisableAndDestroy(monster);
    EXPECT_TRUE(messages.empty());
}

// Rooms change a staff member's stats by a list of needs; an interaction silences complaints.
TEST_F(AgentModelTest, StatsEffectsAndInteractionsOfStaff) {
    auto& engineer = Spawn<TestEngineer>(1);
    engineer.SetCurrentHP(4);
    // As a facility reaches the agent that completed an interaction.
    auto* receiver =
        dynamic_cast<Project::IStaffStatsReceiver*>(static_cast<Project::IAgent*>(&engineer));
    ASSERT_NE(receiver, nullptr);
    Testing::LogCapture log;
    // Body goes from 4 to 7 with the first need, the Damage entry is logged and skipped, and 7 + 9
    // = 16 is cut to 10. Had the refused entry ended the list, Body would have stayed at 7.
    receiver->ApplyStatsEffect(
        std::vector<Project::NeedInfo>{{Stat::Body, 3}, {Stat::Damage, 5}, {Stat::Body, 9}});
    EXPECT_FLOAT_EQ(engineer.CurrentHP(), 10);  // clamped at the maximum
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "unexpected stat type Damage!"));
    ASSERT_NE(engineer.Complaints(), nullptr);
    engineer.OnInteractionStarted(2);
    EXPECT_FALSE(engineer.Complaints()->Allowed);
    engineer.OnInteractionFinished();
    EXPECT_TRUE(engineer.Complaints()->Allowed);
    ASSERT_EQ(engineer.Complaints()->Complaints().size(), 1u);
    EXPECT_EQ(engineer.Complaints()->Complaints().front()->Type(), Project::ComplaintType::Body);
}

// An agent's scene object is made only through Spawn: initialising without it is refused.
TEST_F(AgentModelTest, InitialisingWithoutSpawnIsRefused) {
    Core::Entity* entity = general->CreateEntity(1);
    auto* agent = Core::EntityBindingsUtility::MainController<TestEngineer>(*entity);
    Testing::LogCapture log;
    // Called directly, without Spawn before it. The refusal is not thrown here but kept in the
    // task, and Result throws it as std::logic_error.
    auto task = agent->Initialize();
    loop.RunFrame();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_THROW(task.Result(), std::logic_error);
}
