/*
 * Builds a center whose monsters, mystics and session come from blueprints, and spawns agents with
 * running brains for the tests. SetUp() goes from the blueprints to the session entity, makes the
 * session and the monster configs current, loads the center and only then listens for messages.
 * MakeMonster() and MakeMystic() create entities from those blueprints, so they need a completed
 * SetUp(). The current session and configs are set through pointers, which TearDown() withdraws
 * again.
 */
#include "CenterAgentsFixture.h"

#include "agents/monsters/MonstersStatus.h"
#include "lifecycle/saves/GameState.h"

namespace AgentsTesting {

// One component says that the entity takes its scene object from a source, the other names figure
// as that source. The blueprint refers to the figure by address, so the figure must outlive it;
// both agent blueprints here share one.
void AddFigure(Core::EntityBuilder& blueprint, Platform::Engine::SceneObject& figure) {
    auto initialized = std::make_unique<Core::InitializedComponent>();
    initialized->involveSceneObject = true;
    initialized->mode = Core::SceneObjectInitializationMode::SceneObjectSource;
    blueprint.Add(std::move(initialized));
    auto source = std::make_shared<Core::SceneObjectSource>();
    source->sourceType = Core::SourceType::Project;
    source->sceneObject = Platform::Engine::Ref<Platform::Engine::SceneObject>(&figure);
    blueprint.Add(std::make_unique<Core::SceneObjectSourceComponent>(std::move(source)));
}

void CenterAgentsTest::SetUp() {
    FacilityFixture::SetUp();
    // A fatal failure in the base leaves only the base's own function, so without this check the
    // set-up would run on with parts absent.
    if (HasFatalFailure()) return;
    auto controller = std::make_shared<Platform::Anim::AnimatorController>();
    for (const char* name : {"Idle", "Walk", "Run", "Fall"})
        controller->states.push_back({name, 1.0f, true, 1, {}, {}});
    controller->parameters.emplace_back("Stun", Platform::Anim::AnimatorParameterType::Bool);
    figure.AddBehaviour<Platform::Anim::Animator>().controller = controller;

    auto& monster = library.Create("Monster", MonsterBlueprint);
    monster.Add(std::make_unique<Core::TypeComponent>(Core::TypeAlias::MonsterController));
    AddFigure(monster, figure);
    auto settings = std::make_unique<Project::MonsterSettings>();
    settings->rarity = Project::Rarity::Epic;
    settings->health = {100, 1.5f};
    settings->paraenergy = {40, 1};
    settings->tropheys = {10, 1.5f};
    settings->damage = {7, 1};
    settings->dps = {3, 1};
    monster.Add(std::move(settings));
    auto protection = std::make_unique<Project::ArchetypeProtectionSettings>();
    protection->data.protections = {{Project::AgentFactionType::Cohort, 2}};
    monster.Add(std::move(protection));

    auto& mystic = library.Create("Mystic", MysticBlueprint);
    mystic.Add(std::make_unique<Core::TypeComponent>(Core::TypeAlias::MysticController));
    AddFigure(mystic, figure);
    mystic.Add(std::make_unique<Project::StaffSettings>());

    auto& sessionBlueprint = library.Create("Session", SessionBlueprint);
    sessionBlueprint.Add(std::make_unique<Core::TypeComponent>(Core::TypeAlias::GameInstance));
    Core::Entity* sessionEntity =
        Project::Game::GameState()->General().CreateEntity(SessionBlueprint);
    ASSERT_NE(sessionEntity, nullptr);
    session = Core::EntityBindingsUtility::MainController<Project::GameInstanceController>(
        *sessionEntity);
    ASSERT_NE(session, nullptr);
    // Made current before Load(), so that whatever is loaded can already find the session.
    Project::Game::SetGameInstanceController(session);

    // Ties the kind to the monster blueprint above. SetCurrent() gets the address of a fixture
    // member, which is why TearDown() sets it back to null.
    configs.configs = {{Kind, MonsterBlueprint, Project::CenterType::Center1}};
    Project::MonsterConfigs::SetCurrent(&configs);
    Load();
    if (HasFatalFailure()) return;
    Containment().SetCellType(Kind);
    ASSERT_EQ(Containment().cells.size(), 3u);

    // Subscribing last keeps messages from the set-up out of trophies and died, so both lists
    // start empty.
    Platform::Rx::MessageBroker* broker = Project::Game::MessageBroker();
    ASSERT_NE(broker, nullptr);
    broker->Receive<Project::Messages::ReceiveCurrenciesMessage>()
        .Subscribe([this](const auto& message) { trophies.push_back(message); })
        .AddTo(watches);
    // Keeps bare pointers, good for telling who died but no proof that the agent still exists.
    broker->Receive<Project::Messages::AgentDiedMessage>()
        .Subscribe([this](const auto& message) { died.push_back(message.Agent()); })
        .AddTo(watches);
}

// The subscriptions end first, because their callbacks write into this fixture and later steps
// must not reach them. The base, set up first, is taken down last.
void CenterAgentsTest::TearDown() {
    watches.Dispose();
    Project::MonsterConfigs::SetCurrent(nullptr);
    Project::MonsterResearch::Clear();
    Project::ResetAgentsSession();
    Project::Game::SetGameInstanceController(nullptr);
    FacilityFixture::TearDown();
}

// Type, level and multipliers are set before Spawn(), the brain is started after it. Returns null
// if there is no current dimension or if the entity, its controller or the spawn fails, so the
// caller must check.
Project::MonsterController* CenterAgentsTest::MakeMonster(int level, int tropheyMultiplier) {
    Core::Dimension* realm = Core::Dimension::Current();
    Core::Entity* entity = realm ? realm->CreateEntity(MonsterBlueprint) : nullptr;
    auto* monster =
        entity ? Core::EntityBindingsUtility::MainController<Project::MonsterController>(*entity)
               : nullptr;
    if (!monster) return nullptr;
    monster->SetType(Kind);
    monster->SetLevel(level);
    monster->SetParaenergyMultiplier(1);
    monster->SetTropheyMultiplier(tropheyMultiplier);
    auto spawn = monster->Spawn(Project::PointInfo({2, 0, 2}));
    // No frame is run here, so a spawn that is still pending counts as a failure, just like an
    // empty result.
    if (!spawn.IsCompleted() || !spawn.Result()) return nullptr;
    monster->TheBrain()->StartBrain();
    return monster;
}

// Unlike the monster, it is created in the GameTemp dimension, not the current one. The card is
// passed by address and must outlive the mystic; as with MakeMonster(), null means failure.
Project::MysticController* CenterAgentsTest::MakeMystic(TestCard& card) {
    Core::Entity* entity = Core::DimensionsUtility::GetDimension(Core::DimensionName::GameTemp)
                               .CreateEntity(MysticBlueprint);
    auto* mystic =
        entity ? Core::EntityBindingsUtility::MainController<Project::MysticController>(*entity)
               : nullptr;
    if (!mystic) return nullptr;
    mystic->SetCard(&card);
    auto spawn = mystic->Spawn(Project::PointInfo({3, 0, 3}));
    if (!spawn.IsCompleted() || !spawn.Result()) return nullptr;
    mystic->TheBrain()->StartBrain();
    return mystic;
}

Project::MonstersStatus& CenterAgentsTest::Bestiary() {
    return *dynamic_cast<Project::MonstersStatus*>(Project::Game::Monsters());
}

}  // namespace AgentsTesting
