/*
 * Builds a headless game around the scenario engine and takes it down again, so that tests drive
 * scenarios frame by frame. SetUp swaps process-wide hooks (bindings factory, blueprint source,
 * server clock) and keeps the replaced ones, which TearDown puts back. The helpers find scenario
 * entities by walking Realm1 of the game state, and the fixture's clock moves only in Frames. What
 * the authored steps did is read from one shared journal.
 */
#include "ScenarioFixture.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "framework/bindings/EntityBindingsUtility.h"
#include "framework/controllers/RegisterControllerTypes.h"
#include "framework/entities/Entity.h"
#include "framework/messages/EconomyMessages.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/state_machines/InstantState.h"
#include "framework/state_machines/SequenceSSM.h"
#include "lifecycle/application/App.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/saves/GameState.h"
#include "lifecycle/time/ServerClock.h"
#include "platform/assets/ContentLoader.h"
#include "platform/rx/MessageBroker.h"
#include "scenarios/ScenariosContent.h"
#include "scenarios/engine/ScenarioData.h"

namespace Testing {

namespace {

// Writes its label to the journal and completes.
class RecordStep final : public Project::ClonableStep<RecordStep> {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override {
        ScenarioJournal().push_back(label);
        // Completing can enter the next step within this call, so the label is pushed first;
        // otherwise a later step's label would come before this one.
        stateMachine.StateCompleted(this);
    }
    std::string label;
};

}  // namespace

std::vector<std::string>& ScenarioJournal() {
    // One list for the whole process, made at the first call. SetUp empties it, or labels of an
    // earlier test would appear in the next comparison.
    static std::vector<std::string> lines;
    return lines;
}

void ScenarioFixture::SetUp() {
    ContentFixture::SetUp();
    ScenarioJournal().clear();
    engine = Platform::Engine::AttachEngineUpdates();
    previousFactory = Core::Dimension::SetBindingsFactory({});
    Core::RegisterControllerTypes();
    Project::RegisterScenariosContent();
    // Makes the step's name known before the blueprints that use it are read. A step with the
    // label "high" becomes a RecordStep that journals "high".
    Project::ScenarioData::RegisterStep(
        "RecordStep", {"label"},
        [](const nlohmann::json& value, const Project::ScenarioData::Context& at) {
            auto step = std::make_shared<RecordStep>();
            step->label = at.String(value, "label");
            return step;
        });
    previousSource = Core::BlueprintSource::Set(&library);
    const auto folder = std::filesystem::path(PARAVAULT_FIXTURES_DIR) / "scenarios" / "blueprints";
    // The directory's order is unspecified, so Validate runs after the loop, when each file's
    // blueprint is in the library.
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        const std::string name = "blueprints/" + file.path().filename().string();
        library.Add(Core::BlueprintLibrary::ReadBlueprint(Platform::Engine::ReadContentJson(name)));
    }
    library.Validate();
    // The global clock pointer will refer to a member of this fixture, so the old one is kept and
    // must be back before the fixture dies.
    previousClock = Project::ServerClock::Current();
    Project::ServerClock::SetCurrent(&clock);
    Project::Game::Initialize();
    timeSystem.emplace();
    timeSystem->Initialize(&clock, &counter);
    // Game time runs from the start; a test that needs it frozen calls PauseTime on Time().
    timeSystem->RunTime();
    Project::Game::UseTimeSystem(&*timeSystem);
    Project::App::SetGameCycleController(&cycle);
    Project::Game::SetGameState(std::make_unique<Project::GameState>());
    completedSub =
        Project::Game::MessageBroker()->Receive<Project::ScenarioCompletedMessage>().Subscribe(
            [this](const Project::ScenarioCompletedMessage& message) {
                completedMessages.push_back(message.info);
            });
    // The runner's entity lives in the general dimension, so the walks over Realm1 in the helpers
    // don't meet it.
    Core::Entity* entity = Project::Game::GameState()->General().CreateEntity(8000);
    ASSERT_NE(entity, nullptr);
    tutorial = Core::EntityBindingsUtility::MainController<Project::Tutorial>(*entity);
    ASSERT_NE(tutorial, nullptr);
    auto init = tutorial->Initialize();
    // No frame runs during SetUp, so the initialisation has to finish within the call.
    ASSERT_TRUE(init.IsCompleted());
    ASSERT_TRUE(init.Result());
    ASSERT_EQ(Project::Game::Tutorial(), tutorial);
    Core::Dimension::SetCurrent(&Project::Game::GameState()->GetRealm(Core::DimensionName::Realm1));
}

void ScenarioFixture::TearDown() {
    // The subscription's callback writes to this fixture, so it ends before the teardown steps
    // that could still publish.
    completedSub.Dispose();
    Project::App::SetGameCycleController(nullptr);
    Project::Game::UseTimeSystem(nullptr);
    Project::Game::Disable();
    Project::Game::SetGameState(nullptr);
    Core::SequenceSSM::ReleaseDroppedMachines();
    // Destroyed only after UseTimeSystem(nullptr) above, since the game held a plain pointer to
    // it.
    timeSystem.reset();
    Project::ServerClock::SetCurrent(previousClock);
    Core::BlueprintSource::Set(previousSource);
    Core::Dimension::SetBindingsFactory(std::move(previousFactory));
    // The tags are static and would otherwise stay on for the next test.
    Project::Tutorial::ResetTutorialObjectTags();
    ContentFixture::TearDown();
}

void ScenarioFixture::InitializeScenarios() {
    Core::Dimension& realm = Project::Game::GameState()->GetRealm(Core::DimensionName::Realm1);
    for (Core::Entity* entity : realm.GetAllEntities()) {
        // Scenarios that already have a controller are left alone. After UnloadCenter the entities
        // have none, so the same call gives them new ones.
        if (Core::EntityBindingsUtility::ExistingMainController(*entity) != nullptr) continue;
        auto* scenario = Core::EntityBindingsUtility::MainController<Project::Scenario>(*entity);
        ASSERT_NE(scenario, nullptr);
        auto init = scenario->Initialize();
        ASSERT_TRUE(init.IsCompleted());
        ASSERT_TRUE(init.Result());
    }
}

void ScenarioFixture::PrepareCenter(const std::vector<std::int32_t>& ids) {
    tutorial->CreateScenariosEntities(Core::DimensionName::Realm1, ids);
    InitializeScenarios();
    tutorial->Enable();
}

void ScenarioFixture::UnloadCenter() {
    tutorial->Reset();
    Core::Dimension& realm = Project::Game::GameState()->GetRealm(Core::DimensionName::Realm1);
    for (Core::Entity* entity : realm.GetAllEntities())
        if (auto* main = Core::EntityBindingsUtility::ExistingMainController(*entity))
            main->Disable();
    // The unlinked controllers go at the end of the frame.
    Frames(1, 0.0);
}

void ScenarioFixture::Frames(int count, double seconds) {
    for (int i = 0; i < count; ++i) {
        loop.RunFrames(1);
        // The clock moves before the counter, so whatever reads it during Update sees the new
        // time. Frames(9, 1.0) adds nine seconds; Frames(1, 0.0) runs a frame and adds none.
        clock.now += Core::TimeSpan::FromSeconds(seconds);
        counter.Update(static_cast<float>(seconds));
    }
    Core::SequenceSSM::ReleaseDroppedMachines();
}

Core::Entity* ScenarioFixture::EntityOf(std::int32_t id) {
    Core::Dimension& realm = Project::Game::GameState()->GetRealm(Core::DimensionName::Realm1);
    for (Core::Entity* entity : realm.GetAllEntities())
        if (entity->BlueprintId() == id) return entity;
    return nullptr;
}

Project::Scenario* ScenarioFixture::ScenarioOf(std::int32_t id) {
    Core::Entity* entity = EntityOf(id);
    if (entity == nullptr) return nullptr;
    // Gives null both for an entity without a controller and for one whose controller is of
    // another type; it never makes one.
    return dynamic_cast<Project::Scenario*>(
        Core::EntityBindingsUtility::ExistingMainController(*entity));
}

Project::ScenarioStatus ScenarioFixture::StatusOf(std::int32_t id) {
    Core::Entity* entity = EntityOf(id);
    // Read from the component and not the controller, so the status can still be checked after
    // UnloadCenter.
    const auto* status = entity ? entity->GetComponent<Project::ScenarioStatusComponent>(
                                      Core::TypeAlias::ScenarioStatusComponent)
                                : nullptr;
    return status ? status->status : Project::ScenarioStatus::None;
}

void ScenarioFixture::OpenChest(int type) {
    const auto chest = static_cast<Project::ChestType>(type);
    // Subscribers run within Publish, so tests check the journal right after this call without a
    // frame.
    Project::Game::MessageBroker()->Publish(Project::Messages::ChestOpenedMessage(chest, chest));
}

}  // namespace Testing
