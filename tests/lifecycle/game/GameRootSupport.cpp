#include "GameRootSupport.h"
#include "framework/serialization/TypeAlias.h"

namespace Testing {

namespace {

// The fold over the comma operator makes one registration per alias, in the order given. Each
// alias yields a controller type of its own.
template <Core::TypeAlias... Aliases>
void RegisterJournal() {
    (Core::TypeUtilities::Register<JournalController<Aliases>>(Aliases), ...);
}

}  // namespace

void RegisterSessionControllers() {
    using T = Core::TypeAlias;
    RegisterJournal<T::AdsController, T::MasterOfCoins, T::ResearchController,
                    T::CardCollectionController, T::ChestMechanicController, T::InAppsController,
                    T::ConstructionController, T::ContractsController, T::PartialSkippingController,
                    T::MysticStoreOffersController, T::OffersUpdateTimerController,
                    T::RateAppController>();
}

void InstallMarkerStates() {
    auto& makers = Project::NeighbourStates::Installed();
    // Turns a name into a maker that builds a new state on every call. It keeps only the pointer,
    // so the name must outlive the maker, as a string literal does.
    const auto marker = [](const char* name) {
        return [name] { return std::make_shared<MarkerState>(name); };
    };
    // The argument becomes part of the journal line, so type 3 reads "HideUiState 3". Makers that
    // ignore their argument, such as the one for videos, write the same line for every value.
    makers.hideUiState = [](std::int32_t type) {
        return std::make_shared<MarkerState>("HideUiState " + std::to_string(type));
    };
    makers.turnOffEffects = marker("TurnOffEffects");
    makers.playVideoState = [](Project::VideoType) {
        return std::make_shared<MarkerState>("PlayVideoState");
    };
    makers.disableInputState = marker("DisableInputState");
    makers.enableInputState = marker("EnableInputState");
    makers.loadCenterState = [](Project::CenterType type) {
        return std::make_shared<MarkerState>(std::string("LoadCenterState ") +
                                             Project::CenterExtensions::CenterTypeName(type));
    };
    makers.loadLastCenterState = marker("LoadLastCenterState");
    makers.prepareCurrentCenterState = marker("PrepareCurrentCenterState");
    makers.switchToCenterState = marker("SwitchToCenterState");
    makers.unloadCurrentCenterState = marker("UnloadCurrentCenterState");
    makers.resolveEventStatus = [](Project::CenterType) {
        return std::make_shared<MarkerState>("ResolveEventStatus");
    };
}

void GameRootTest::SetUp() {
    SavesFixture::SetUp();
    RegisterSessionControllers();
    Core::TypeUtilities::Register<TestCenter>(Core::TypeAlias::CenterController);
    Core::TypeUtilities::Register<TestTutorial>(Core::TypeAlias::Tutorial);
    Core::TypeUtilities::Register<TestEvent>(Core::TypeAlias::Event_1_Controller);
    // The saves fixture's session is not announced: this game's own will be.
    Project::Game::SetGameInstanceController(session->Controller());
    // The journal is static and outlives each test. Clearing it this late also drops lines written
    // during the set-up above.
    RootJournal().clear();
    Project::GameAnalytics::SetCurrent(&analytics);
    // The recorder holds a reference to the fixture's reports, which is why TearDown removes it
    // while they still exist.
    Larkspire::Utilities::Features::Analytics::Firebase::FirebaseManager::SetImplementation(
        std::make_unique<RecordingReports>(reports));
}

void GameRootTest::TearDown() {
    Larkspire::Utilities::Features::Analytics::Firebase::FirebaseManager::SetImplementation(
        nullptr);
    Project::GameAnalytics::SetCurrent(nullptr);
    Project::NeighbourStates::Reset();
    SavesFixture::TearDown();
}

TestCenter& GameRootTest::MakeCenter(Project::CenterType type, Project::CenterStatus status) {
    auto* made = Core::ECF::CreateWithNewEntity<TestCenter>(&General());
    // Type and status are set before Initialize, because the center announces itself as
    // initialisation finishes and listeners may read both at once.
    made->type = type;
    made->status = status;
    EXPECT_TRUE(made->Initialize().IsCompleted());
    return *made;
}

Project::GameInstanceController& GameRootTest::MakeSession() {
    return Make<Project::GameInstanceController>();
}

}  // namespace Testing
