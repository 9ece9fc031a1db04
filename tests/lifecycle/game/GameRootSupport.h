#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../saves/SavesTestSupport.h"
#include "framework/bindings/EntityBindingsUtility.h"
#include "framework/controllers/EntityController.h"
#include "framework/entities/Entity.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/contracts/GameAnalytics.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/contracts/ISessionControllers.h"
#include "lifecycle/contracts/ITutorialObjects.h"
#include "lifecycle/contracts/NeighbourStates.h"
#include "lifecycle/contracts/UiManagerView.h"
#include "lifecycle/game/GameInstanceController.h"
#include "studio_library/features/analytics/firebase/FirebaseManager.h"
#include "support/FakeCenter.h"
#include "support/RecordingUiManager.h"

namespace Testing {

inline std::vector<std::string>& RootJournal() {
    static std::vector<std::string> lines;
    return lines;
}

// A session-wide controller of one alias that notes its initialisation; the chest mechanic's
// and the store offers' take what the session hands them.
template <Core::TypeAlias Alias>
class JournalController : public Core::EntityController,
                          public Project::IChestMechanicController,
                          public Project::IMysticStoreOffersController {
public:
    Core::TypeAlias GetTypeAlias() const override { return Alias; }
    Platform::Tasks::Task<bool> Initialize() override {
        RootJournal().push_back("init " + Core::AliasText(Alias));
        return EntityController::Initialize();
    }
    void SetCards(Core::IEntityController* cards) override {
        RootJournal().push_back("cards " + Core::AliasText(cards->GetTypeAlias()));
    }
    void SetOffers(Core::IEntityController* offers) override {
        RootJournal().push_back("offers " + Core::AliasText(offers->GetTypeAlias()));
    }
};

// Registers a journal controller for each of the twelve session-wide aliases.
void RegisterSessionControllers();

// A center's main controller that announces itself as the facility's does.
class TestCenter final : public Core::MainController, public Testing::FakeCenter {
public:
    TestCenter() {
        status = Project::CenterStatus::None;
        everLoaded = false;
    }
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::CenterController; }

protected:
    void FinishInitialization() override { PublishInitialized<Project::ICenterController>(this); }
};

// The tutorial runner and the event controller, announcing themselves.
class TestTutorial final : public Core::MainController, public Project::ITutorial {
public:
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::Tutorial; }
    bool IsAnyScenarioActive() const override { return scenarioActive; }
    void AddTutorialObject(const std::string&) override {}
    void RemoveTutorialObject(const std::string&) override {}
    bool scenarioActive = false;

protected:
    void FinishInitialization() override { PublishInitialized<Project::ITutorial>(this); }
};

class TestEvent final : public Core::MainController, public Project::IEventController {
public:
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::Event_1_Controller; }

protected:
    void FinishInitialization() override { PublishInitialized<Project::IEventController>(this); }
};

class RecordingAnalytics final : public Project::IGameAnalytics {
public:
    std::unique_ptr<Larkspire::Utilities::Features::Analytics::IGlobalParameters>
    CreateGlobalParameters() override {
        return nullptr;
    }
    void SendTimePlayedEvent() override {}
    void LogRelocation(Project::CenterType center, bool isFirstTime) override {
        relocations.emplace_back(center, isFirstTime);
    }
    std::vector<std::pair<Project::CenterType, bool>> relocations;
};

class RecordingReports final
    : public Larkspire::Utilities::Features::Analytics::Firebase::FirebaseImplementation {
public:
    explicit RecordingReports(std::vector<std::string>& reports) : reports(reports) {}
    void HandleEvent(const Larkspire::Utilities::Features::Analytics::IAnalyticsEvent&) override {}
    void Initialize(std::function<void(bool)> callback) override { callback(false); }
    void HandleException(const std::exception&, const std::string& message) override {
        reports.push_back(message);
    }

private:
    std::vector<std::string>& reports;
};

// A state that notes its name and completes, for the neighbours' states of a flow.
class MarkerState final : public Core::InstantState {
public:
    explicit MarkerState(std::string name) : name(std::move(name)) {}
    void Enter(Core::IStackStateMachine& stateMachine) override {
        RootJournal().push_back(name);
        stateMachine.StateCompleted(this);
    }
    std::string name;
};

// Every neighbour state a marker of its name.
void InstallMarkerStates();

// A game with the real game root and the real session controller: the saves fixture's
// application, a new game state, the journal session controllers, and the test's centers,
// tutorial and event controller, all in the general dimension.
class GameRootTest : public SavesFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    Core::Dimension& General() { return Project::Game::GameState()->General(); }
    // A main controller of a new entity of its type in the general dimension, initialised.
    template <typename T>
    T& Make() {
        auto* made = Core::ECF::CreateWithNewEntity<T>(&General());
        EXPECT_TRUE(made->Initialize().IsCompleted());
        return *made;
    }
    TestCenter& MakeCenter(Project::CenterType type, Project::CenterStatus status);
    Project::GameInstanceController& MakeSession();

    std::vector<std::string> reports;
    RecordingAnalytics analytics;
};

}  // namespace Testing
