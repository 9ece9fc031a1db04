#include <gtest/gtest.h>

#include <vector>

#include "../CenterAgentsFixture.h"
#include "agents/guilds/StaffController.h"
#include "agents/mystics/MysticCard.h"
#include "agents/mystics/MysticController.h"
#include "agents/mystics/MysticsGuild.h"
#include "facility/centers/CenterComponents.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "lifecycle/time/IntradayTimestamp.h"
#include "platform/scene/Scene.h"
#include "platform/tasks/Scheduler.h"

using namespace AgentsTesting;
using Project::CardId;
using Project::Stat;

namespace {

// A card whose research multipliers the test sets as a research would have at its making.
class ResearchedCard final : public Project::IMysticCard {
public:
    explicit ResearchedCard(float stat) { statMultiplier = stat; }
    CardId MysticCardID() const override { return CardId::Selka; }
    Project::AgentFactionType Faction() const override { return Project::AgentFactionType::Feral; }
    const Project::MysticCardValues& Values() const override { return values; }
    Platform::Rx::ReactiveProperty<std::int32_t>& Level() override { return level; }
    bool IsUnlocked() const override { return true; }
    float Body() const override { return body; }
    void SetBody(float value) override { body = value; }

    Project::MysticCardValues values{0, {100, 1.5f}, {10, 2}, {4, 2}};
    Platform::Rx::ReactiveProperty<std::int32_t> level{1};
    float body = 0;
};

// A new stat research level moves the current Body by the change of the maximum; the Body
// stays within 0..maximum; a level below 1 counts as 1; stats a card lacks read 0.
TEST(MysticCardTest, StatRulesAndResearch) {
    ResearchedCard card(1.1f);
    card.body = 60;
    EXPECT_FLOAT_EQ(card.Max(Stat::Body), 110);
    card.SetStatMultiplier(1.2f);
    EXPECT_FLOAT_EQ(card.Max(Stat::Body), 120);
    EXPECT_FLOAT_EQ(card.Current(Stat::Body), 70);

    struct Case {
        float delta;
        float expected;
    };
    for (const Case& c : {Case{-500, 0}, Case{500, 120}, Case{-20, 100}}) {
        card.UpdateCurrent(Stat::Body, c.delta);
        EXPECT_FLOAT_EQ(card.Body(), c.expected) << c.delta;
    }
    card.SetDamageMultiplier(1.5f);
    EXPECT_FLOAT_EQ(card.Max(Stat::Damage, 0), card.Max(Stat::Damage, 1));
    EXPECT_FLOAT_EQ(card.Max(Stat::Damage), 15);
    EXPECT_FLOAT_EQ(card.Current(Stat::Damage), 15);
    EXPECT_FLOAT_EQ(card.MaxNextLevel(Stat::DamagePerSecond), 12);
    EXPECT_FLOAT_EQ(card.Max(Stat::Health), 0);
    card.SetCurrent(Stat::Damage, 99);
    card.UpdateCurrent(Stat::Damage, 99);
    EXPECT_FLOAT_EQ(card.Body(), 100);
}

TEST(MysticSavedFormsTest, MysticsStatusIsTheCardId) {
    Project::MysticsStatus status;
    status.cardID = CardId::Brisk;
    Core::BinaryWriter written;
    status.SaveBinary(written, nullptr);
    EXPECT_EQ(written.Bytes(), (std::vector<std::uint8_t>{28, 0, 0, 0}));
    Project::MysticsStatus read{Core::BlankTag{}};
    Core::BinaryReader reader(written.Bytes());
    read.LoadBinary(reader, nullptr);
    EXPECT_EQ(read.cardID, CardId::Brisk);
}

class MysticsTest : public CenterAgentsTest {
protected:
    void SetUp() override {
        CenterAgentsTest::SetUp();
        if (HasFatalFailure()) return;
        // The fixture center is a Center1: its staff points are found in that scene.
        auto& points = Platform::Engine::SceneManager::CreateScene("Center1").CreateObject(
            Project::SpawnPoints::StaffObjectName);
        points.AddChild("A").localPosition = {4, 0, 4};
        points.AddBehaviour<Project::SpawnPoints>().spawnPaths = {"A"};
        staff = Project::StaffController::Current();
        ASSERT_NE(staff, nullptr);
        staff->Activate();
    }
    void Tick() {
        Project::IntradayTimestamp stamp({}, false, nullptr, {});
        Center().Tick(stamp);
    }
    Project::StaffController* staff = nullptr;
};

// The mystic's health is its card's; a level-up of its own card announces max then current,
// another card's nothing; its blow is its card's damage, fatal.
TEST_F(MysticsTest, HealthAndDamageComeFromTheCard) {
    TestCard card(CardId::Quilla, Project::AgentFactionType::Brood);
    TestCard other(CardId::Vosque, Project::AgentFactionType::Brood);
    card.body = 40;
    Project::MysticController* mystic = MakeMystic(card);
    ASSERT_NE(mystic, nullptr);
    EXPECT_EQ(mystic->CardID(), CardId::Quilla);
    EXPECT_FLOAT_EQ(mystic->CurrentHP(), 40);
    EXPECT_FLOAT_EQ(mystic->MaxHP(), 100);

    std::vector<std::string> notices;
    auto max = mystic->Health()->OnMaxChanged().Subscribe(
        [&](float value) { notices.push_back("max " + std::to_string(int(value))); });
    auto current = mystic->Health()->OnCurrentChanged().Subscribe(
        [&](float value) { notices.push_back("current " + std::to_string(int(value))); });
    Platform::Rx::MessageBroker& broker = *Project::Game::MessageBroker();
    broker.Publish(Project::MysticLevelUp{&other});
    EXPECT_TRUE(notices.empty());
    card.level.SetValue(2);
    card.body = 150;
    broker.Publish(Project::MysticLevelUp{&card});
    EXPECT_EQ(notices, (std::vector<std::string>{"max 150", "current 150"}));

    const Project::StatDamage hit = mystic->HitDamage(nullptr);
    EXPECT_FLOAT_EQ(hit.value, 20);
    EXPECT_TRUE(hit.fatal);
    EXPECT_EQ(hit.stat, static_cast<std::int32_t>(Stat::Body));
    EXPECT_FLOAT_EQ(mystic->DamageBuff(), 0);
    EXPECT_FALSE(mystic->DamageBonusShown());
}

// Only monsters that are valid targets are fought; the combat state is Valid at once, then
// follows the valid-target flag.
TEST_F(MysticsTest, AggressionAndCombatState) {
    TestCard card(CardId::Quilla, Project::AgentFactionType::Brood);
    Project::MysticController* mystic = MakeMystic(card);
    Project::MonsterController* monster = MakeMonster(1);
    ASSERT_NE(mystic, nullptr);
    ASSERT_NE(monster, nullptr);
    EXPECT_FALSE(mystic->IsAggressiveTo(monster));
    monster->ValidTarget().SetValue(true);
    EXPECT_TRUE(mystic->IsAggressiveTo(monster));
    EXPECT_FALSE(mystic->IsAggressiveTo(mystic));

    std::vector<Project::AgentState> states;
    auto watch = mystic->AgentCombatState().Subscribe(
        [&](Project::AgentState state) { states.push_back(state); });
    mystic->ValidTarget().SetValue(true);
    mystic->ValidTarget().SetValue(false);
    EXPECT_EQ(states, (std::vector<Project::AgentState>{Project::AgentState::Valid,
                                                        Project::AgentState::Valid,
                                                        Project::AgentState::Dead}));
}

// On the center's hourly tick a mystic out of any fight heals by the center's amount, up to
// its maximum; one in a fight does not.
TEST_F(MysticsTest, OnlyAMysticOutOfAFightHealsOnTheTick) {
    TestCard card(CardId::Quilla, Project::AgentFactionType::Brood);
    card.body = 50;
    Project::MysticController* mystic = MakeMystic(card);
    ASSERT_NE(mystic, nullptr);
    const float perHour = static_cast<float>(Center().Settings()->healthPerHour);
    ASSERT_GT(perHour, 0);
    Tick();
    EXPECT_FLOAT_EQ(card.body, 50 + perHour);
    mystic->ValidTarget().SetValue(true);
    Tick();
    EXPECT_FLOAT_EQ(card.body, 50 + perHour);
    mystic->ValidTarget().SetValue(false);
    card.body = 99;
    Tick();
    EXPECT_FLOAT_EQ(card.body, 100);
}

// However often the guild was activated (the center left and entered again), a first unlock
// brings exactly one new mystic, at a staff point, with its brain running and the guild's
// sources; a deactivated guild hires nobody.
TEST_F(MysticsTest, OneNewMysticPerFirstUnlockAfterRelocations) {
    auto& blueprint = library.Create("MysticsGuild", 7010);
    blueprint.Add(std::make_unique<Core::TypeComponent>(Core::TypeAlias::MysticsGuild));
    Core::Entity* entity = Core::Dimension::Current()->CreateEntity(7010);
    auto* guild = Core::EntityBindingsUtility::MainController<Project::MysticsGuild>(*entity);
    ASSERT_NE(guild, nullptr);
    staff->MysticsGuild = guild;
    for (int visit = 0; visit < 3; ++visit) {
        auto activation = guild->Activate();
        ASSERT_TRUE(activation.IsCompleted());
        guild->Deactivate();
    }
    TestCard card(CardId::Quilla, Project::AgentFactionType::Brood);
    card.values.config = MysticBlueprint;
    Platform::Rx::MessageBroker& broker = *Project::Game::MessageBroker();
    broker.Publish(Project::MysticLevelUp{&card});
    EXPECT_EQ(guild->allAgents.Count(), 0);

    auto activation = guild->Activate();
    ASSERT_TRUE(activation.IsCompleted());
    broker.Publish(Project::MysticLevelUp{&card});
    ASSERT_EQ(guild->allAgents.Count(), 1);
    Project::MysticController* hired = guild->allAgents[0];
    EXPECT_EQ(hired->Card(), &card);
    EXPECT_TRUE(hired->SceneTransform()->localPosition == (Platform::Vector3{4, 0, 4}));
    EXPECT_FALSE(hired->TheBrain()->ForbidStartingTasks);
    // A card rising past level 1 hires nobody.
    card.level.SetValue(2);
    broker.Publish(Project::MysticLevelUp{&card});
    EXPECT_EQ(guild->allAgents.Count(), 1);
    guild->Deactivate();
    EXPECT_EQ(guild->allAgents.Count(), 0);
    staff->MysticsGuild = nullptr;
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

// A hire whose figure is still loading when the guild stops (the center left) ends without
// joining and its agent is disabled; the guild's next activation hires normally.
TEST_F(MysticsTest, AHireThatOutlivesItsGuildsActivationEndsDisabled) {
    auto& slow = library.Create("SlowMystic", 7030);
    slow.Add(std::make_unique<Core::TypeComponent>(Core::TypeAlias::MysticController));
    auto initialized = std::make_unique<Core::InitializedComponent>();
    initialized->involveSceneObject = true;
    initialized->mode = Core::SceneObjectInitializationMode::SceneObjectSource;
    slow.Add(std::move(initialized));
    auto source = std::make_shared<SlowFigure>();
    source->sourceType = Core::SourceType::Project;
    source->sceneObject = Platform::Engine::Ref<Platform::Engine::SceneObject>(&figure);
    slow.Add(std::make_unique<Core::SceneObjectSourceComponent>(std::move(source)));
    slow.Add(std::make_unique<Project::StaffSettings>());

    auto& blueprint = library.Create("MysticsGuild", 7010);
    blueprint.Add(std::make_unique<Core::TypeComponent>(Core::TypeAlias::MysticsGuild));
    Core::Entity* entity = Core::Dimension::Current()->CreateEntity(7010);
    auto* guild = Core::EntityBindingsUtility::MainController<Project::MysticsGuild>(*entity);
    ASSERT_NE(guild, nullptr);
    staff->MysticsGuild = guild;
    auto activation = guild->Activate();
    ASSERT_TRUE(activation.IsCompleted());

    TestCard card(CardId::Quilla, Project::AgentFactionType::Brood);
    card.values.config = 7030;
    Project::Game::MessageBroker()->Publish(Project::MysticLevelUp{&card});
    ASSERT_EQ(guild->PendingHires(), 1u);
    guild->Deactivate();
    Frames(3);
    EXPECT_EQ(guild->PendingHires(), 0u);
    EXPECT_EQ(guild->allAgents.Count(), 0);
    const auto made = Core::DimensionsUtility::GetDimension(Core::DimensionName::GameTemp)
                          .GetEntitiesByType(Core::TypeAlias::MysticController);
    ASSERT_EQ(made.size(), 1u);
    // Disabled: the entity has no main controller any more.
    EXPECT_EQ(
        Core::EntityBindingsUtility::BindingsOf(*made[0]).Presenters().GetMainController(*made[0]),
        nullptr);

    auto again = guild->Activate();
    ASSERT_TRUE(again.IsCompleted());
    Project::Game::MessageBroker()->Publish(Project::MysticLevelUp{&card});
    Frames(3);
    EXPECT_EQ(guild->allAgents.Count(), 1);
    guild->Deactivate();
    staff->MysticsGuild = nullptr;
}

// At the center's load every unlocked card of the collection gets its agent, its brain waiting
// for the start of all brains; a locked card gets none.
TEST_F(MysticsTest, TheCentersLoadMakesAnAgentPerUnlockedCard) {
    TestCards cards;
    for (CardId id : {CardId::Quilla, CardId::Vosque, CardId::Tansy}) {
        cards.cards.push_back(std::make_unique<TestCard>(id, Project::AgentFactionType::Brood));
        cards.cards.back()->values.config = MysticBlueprint;
    }
    cards.cards[1]->level.SetValue(0);
    session->SetController(Core::TypeAlias::CardCollectionController, &cards);
    ASSERT_EQ(Project::IMysticCards::Current(), &cards);

    auto& blueprint = library.Create("MysticsGuild", 7010);
    blueprint.Add(std::make_unique<Core::TypeComponent>(Core::TypeAlias::MysticsGuild));
    Core::Entity* entity = Core::Dimension::Current()->CreateEntity(7010);
    auto* guild = Core::EntityBindingsUtility::MainController<Project::MysticsGuild>(*entity);
    ASSERT_NE(guild, nullptr);
    staff->MysticsGuild = guild;
    auto activation = guild->Activate();
    ASSERT_TRUE(activation.IsCompleted());
    ASSERT_EQ(guild->allAgents.Count(), 2);
    std::vector<CardId> ids;
    for (Project::MysticController* mystic : guild->allAgents) {
        ids.push_back(mystic->CardID());
        EXPECT_TRUE(mystic->TheBrain()->ForbidStartingTasks);
    }
    EXPECT_EQ(ids, (std::vector<CardId>{CardId::Quilla, CardId::Tansy}));
    guild->StartAgentBrains();
    for (Project::MysticController* mystic : guild->allAgents)
        EXPECT_FALSE(mystic->TheBrain()->ForbidStartingTasks);

    // A mystic that dies leaves the guild.
    Project::MysticController* first = guild->allAgents[0];
    first->ReceiveDamage(Project::StatDamages::ToKill(*first), nullptr);
    EXPECT_EQ(guild->allAgents.Count(), 1);
    EXPECT_EQ(first->CardID(), CardId::Quilla);
    guild->Deactivate();
    staff->MysticsGuild = nullptr;
    session->SetController(Core::TypeAlias::CardCollectionController, nullptr);
}

}  // namespace
