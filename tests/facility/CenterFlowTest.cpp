#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "FacilityFixture.h"
#include "facility/centers/CenterController.h"
#include "facility/centers/OfflineController.h"
#include "facility/modules/ModuleBehaviours.h"
#include "facility/rooms/ContainmentRoomController.h"
#include "facility/rooms/LaboratoryController.h"
#include "facility/rooms/NumberedRooms.h"
#include "facility/rooms/ObeliskController.h"
#include "framework/bindings/EntityReferenceUtility.h"
#include "framework/state_machines/SequenceSSM.h"
#include "lifecycle/contracts/UiManagerView.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "lifecycle/saves/GameState.h"
#include "lifecycle/saves/SaveLocks.h"
#include "lifecycle/screens/LoadingScreenStates.h"
#include "lifecycle/states/ControllerStates.h"
#include "lifecycle/states/UnloadAddressablesSceneState.h"
#include "lifecycle/time/IntradayTimeController.h"
#include "lifecycle/time/TimeSystem.h"
#include "lifecycle/time/WaitStates.h"
#include "platform/assets/Addressables.h"
#include "platform/assets/ContentLoader.h"
#include "presentation/world/camera/CameraController.h"
#include "support/RecordingUiManager.h"

namespace {

using Core::RefContext;
using Project::CenterController;
using Project::CenterStatus;
using Project::CenterType;
using Project::Game;
using Project::ModuleState;
using Project::SessionState;

// The server time, moved by the test.
class MovingClock final : public Project::IServerClock {
public:
    Core::DateTime ApproximateServerTime() const override { return now; }
    Core::DateTime now{2024, 3, 5, 14, 30, 0};
};

// A machine that only keeps what a state reports or hands it.
class RecordingMachine final : public Core::IStackStateMachine {
public:
    void PushState(Core::StackStatePtr state) override { replaced = {std::move(state)}; }
    void PushStates(Core::StackStates states) override { replaced = std::move(states); }
    void ReplaceState(Core::StackStatePtr state) override { replaced = {std::move(state)}; }
    void ReplaceState(Core::StackStates states) override { replaced = std::move(states); }
    void StateCompleted(Core::IStackState*) override { ++completed; }
    void StateFailed(Core::IStackState*, std::optional<Project::ProjectError>) override {
        ++failed;
    }
    Core::InterruptionMode InterruptionMode() const override {
        return Core::InterruptionMode::NotInterrupted;
    }
    bool IsCompleted() const override { return completed > 0; }
    bool IsFailed() const override { return failed > 0; }
    bool HasError() const override { return false; }
    const Project::ProjectError* Error() const override { return nullptr; }

    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const auto& state : replaced)
            kinds.push_back(typeid(*state).name());
        return kinds;
    }

    Core::StackStates replaced;
    int completed = 0;
    int failed = 0;
};

template <typename... T>
std::vector<std::string> KindsOf() {
    return {typeid(T).name()...};
}

// The fixture center run through the center's own flows as the game cycle strings them: load
// the session's last center, prepare it, hand it over; unload it. The session, the game's
// timers and the UI manager view are the real lifecycle pieces (the view records).
class CenterFlowTest : public Testing::FacilityFixture {
protected:
    void SetUp() override {
        FacilityFixture::SetUp();
        Project::ServerClock::SetCurrent(&moving);
        // The session's entity lives in the game's dimension: its changes go out on its broker.
        session.SetEntity(
            &Game::GameState()->General().AddEntity(std::make_unique<Core::Entity>()));
        Game::SetGameInstanceController(&session);
        Project::UiManagerView::SetCurrent(&ui);
        session.SetCurrentCenterType(CenterType::Center1);
    }
    void TearDown() override {
        flow.reset();
        Game::SetCurrentCenter(nullptr);
        Game::SetGameInstanceController(&session);
        FacilityFixture::TearDown();
    }

    // Starts the flow and runs frames until it has finished; false when it never did.
    bool Run(Core::StackStates states, int maxFrames = 30) {
        flow = Core::SequenceSSM::CreateAndRun(std::move(states));
        for (int i = 0; i < maxFrames && !flow->IsFinished(); ++i)
            Frames(1);
        if (!flow->IsFinished() && flow->CurrentState())
            ADD_FAILURE() << "stuck at " << typeid(*flow->CurrentState()).name();
        return flow->IsFinished();
    }
    static Core::StackStates LoadFlow() {
        return {std::make_shared<CenterController::LoadLastCenterState>(),
                std::make_shared<Project::PrepareCurrentCenterState>(),
                std::make_shared<Project::SwitchToCenterState>()};
    }
    static Core::StackStates UnloadFlow() {
        return {std::make_shared<Project::UnloadCurrentCenterState>()};
    }
    void LoadAndCheck() {
        ASSERT_TRUE(Run(LoadFlow()));
        ASSERT_FALSE(flow->IsFailed()) << (flow->Error() ? flow->Error()->message : "");
        ASSERT_EQ(Game::CurrentCenter(), center);
    }
    void UnloadAndCheck() {
        ASSERT_TRUE(Run(UnloadFlow()));
        ASSERT_FALSE(flow->IsFailed());
    }
    bool Shown(std::int32_t screen) const {
        for (const auto& request : ui.shown)
            if (request.elementType == screen) return true;
        return false;
    }
    Core::Entity* Ref(RefContext context) {
        return Core::EntityReferenceUtility::GetRef(*center->Entity(), context);
    }

    MovingClock moving;
    Project::GameInstanceController session;
    Testing::RecordingUiManager ui;
    std::shared_ptr<Core::SequenceSSM> flow;
};

TEST_F(CenterFlowTest, TheFlowsHandTheirMachineTheirStatesInOrder) {
    using namespace Project;
    using C = CenterController;
    RecordingMachine machine;
    PrepareCurrentCenterState prepare;
    prepare.Enter(machine);
    // Without the economy there is no weekly event to apply: an empty state stands for it.
    EXPECT_EQ(
        machine.Kinds(),
        (KindsOf<InitMainControllersForEntityTypes, Core::EmptyState, C::ActivateMechanicsState,
                 Core::FuncState, Core::FuncState, CalculateOfflineProgressState,
                 C::StartCenterTime, InitMainControllersForEntityTypes,
                 InitMainControllersForEntityTypes, PrepareCameraState, Core::ActionState,
                 Core::ActionState, Core::ActionState>()));

    LoadAndCheck();
    SwitchToCenterState handOver;
    handOver.Enter(machine);
    // Input has no subsystem here: its state is empty.
    EXPECT_EQ(machine.Kinds(), (KindsOf<ShowScreenState, ShowScreenState, HideLoadingScreen,
                                        AllowSave, Core::EmptyState, SetSessionState>()));

    UnloadCurrentCenterState unload;
    unload.Enter(machine);
    EXPECT_EQ(
        machine.Kinds(),
        (KindsOf<Core::ActionState, Core::ActionState, Core::ActionState, PreUnloadCenterState,
                 PreUnloadCenterState, Core::FuncState, C::StopCenterTime,
                 C::DeactivateMechanicsState, DisableMainControllersForEntityTypes,
                 DisableMainControllersForEntityTypes, Core::ActionState,
                 UnloadAddressablesSceneState, WaitForFramesState, C::UnloadUnusedAssetsState>()));
}

TEST_F(CenterFlowTest, AFirstVisitMakesTheRoomsUnderTheirReferencesAndGoesInGame) {
    EXPECT_FALSE(center->EverLoaded());
    Testing::FacilityJournal().clear();
    LoadAndCheck();
    EXPECT_TRUE(center->EverLoaded());
    EXPECT_EQ(center->CurrentStatus(), CenterStatus::Active);
    EXPECT_EQ(session.CurrentCenterType(), CenterType::Center1);
    EXPECT_EQ(session.SessionState(), SessionState::InGame);
    EXPECT_TRUE(Shown(Project::UiScreens::GameView));
    EXPECT_FALSE(Shown(Project::UiScreens::WelcomeBack));
    EXPECT_EQ(center->OfflineController()->LastSeen(), Core::DateTime{})
        << "a first visit measures no time away";

    ASSERT_EQ(center->Laboratories.size(), 2u);
    EXPECT_EQ(Ref(RefContext::Laboratory), Lab(0).Entity());
    EXPECT_EQ(Ref(static_cast<RefContext>(static_cast<int>(RefContext::Laboratory) + 1)),
              Lab(1).Entity());
    EXPECT_EQ(Ref(RefContext::ContainmentRoom), Containment().Entity());
    EXPECT_EQ(Ref(RefContext::Obelisk), center->obelisk->Entity());
    EXPECT_EQ(Ref(RefContext::Block),
              center->Blocks[0] != nullptr
                  ? dynamic_cast<Core::MainController*>(center->Blocks[0])->Entity()
                  : nullptr);
    EXPECT_EQ(Core::EntityReferenceUtility::GetContextReferences(*center->Entity(),
                                                                 RefContext::RecoveryChamber)
                  .size(),
              4u);
    // The rooms take the states their configs give, and were initialised by the preparation.
    EXPECT_EQ(Lab(0).CurrentState(), ModuleState::Built);
    EXPECT_EQ(Lab(1).CurrentState(), ModuleState::Available);
    EXPECT_EQ(Chamber(1).Construction()->Shown(), ModuleState::Available);
    // The mechanics are switched on once, the day clock and the game's timers run.
    EXPECT_EQ(Testing::FacilityJournal(),
              (std::vector<std::string>{"VipCampaignController on", "AdsOffersController on"}));
    ASSERT_NE(center->CenterTimeController(), nullptr);
    EXPECT_TRUE(center->CenterTimeController()->IsActive());
    EXPECT_FALSE(center->CenterTimeController()->IsPaused());
    EXPECT_TRUE(Game::TimeSystem()->TimeIsRunning());
}

TEST_F(CenterFlowTest, AReloadIsARevisitThatRestoresWelcomesBackAndTicksOnce) {
    LoadAndCheck();
    std::vector<Core::Entity*> rooms;
    for (Project::IModule* module : center->InnerModules())
        rooms.push_back(dynamic_cast<Core::MainController*>(module)->Entity());
    Lab(1).SetCurrentState(ModuleState::Built);
    Testing::FacilityJournal().clear();
    int unloads = 0;
    auto unloadSub = Game::OnCenterUnload()->Subscribe([&](Platform::Rx::Unit) { ++unloads; });

    UnloadAndCheck();
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(center->CurrentStatus(), CenterStatus::NotActive);
    EXPECT_EQ(Platform::Engine::SceneManager::GetScene("Center1"), nullptr);
    EXPECT_TRUE(center->InnerModules().empty());
    EXPECT_FALSE(Game::TimeSystem()->TimeIsRunning());
    EXPECT_FALSE(center->CenterTimeController()->IsActive());
    EXPECT_EQ(center->OfflineController()->LastSeen(), moving.now);
    EXPECT_EQ(Testing::FacilityJournal(),
              (std::vector<std::string>{"AdsOffersController off", "VipCampaignController off"}));

    moving.now = moving.now + Core::TimeSpan::FromHours(2);
    ui.shown.clear();
    LoadAndCheck();
    std::vector<Core::Entity*> restored;
    for (Project::IModule* module : center->InnerModules())
        restored.push_back(dynamic_cast<Core::MainController*>(module)->Entity());
    EXPECT_EQ(restored, rooms);
    EXPECT_EQ(Lab(1).CurrentState(), ModuleState::Built) << "restored, not made from its config";
    EXPECT_EQ(center->Offline()->AwayInterval(), Core::TimeSpan::FromHours(2));
    EXPECT_TRUE(Shown(Project::UiScreens::WelcomeBack));
    EXPECT_EQ(session.SessionState(), SessionState::WelcomeBack);

    // One set of hourly stamps: minute 2 of the next hour ticks once.
    int ticks = 0;
    auto tickSub = center->OnTick().Subscribe([&](Platform::Rx::Unit) { ++ticks; });
    Project::IntradayTimeController& clock = *center->CenterTimeController();
    const Core::TimeSpan now = clock.CenterTimeOfDay();
    clock.SetTime(Core::TimeSpan::FromHours(static_cast<int>(now.TotalHours())) +
                  Core::TimeSpan::FromMinutes(61));
    ticks = 0;
    loop.RunFor(1.0);
    EXPECT_EQ(ticks, 1);
}

// A center load that goes wrong fails its flow with what went wrong; none leaves it waiting.
TEST_F(CenterFlowTest, ACenterLoadThatGoesWrongFailsTheFlow) {
    struct Case {
        const char* name;
        const char* scene;  // the file's text; null: no file
        const char* error;
    };
    const Case cases[] = {
        {"missing file", nullptr, "LoadCenterState: no scene Center1"},
        {"broken geometry",
         R"({"type": "Scene", "objects": [{"name": "Center", "position": [0, 0]}]})",
         "LoadCenterState: no scene Center1"},
        {"no center behaviour", R"({"type": "Scene", "objects": [{"name": "Center"}]})",
         "LoadCenterState: the scene Center1 holds no CenterBehaviour"},
    };
    const auto folder = std::filesystem::temp_directory_path() / "pv-center-flow";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "scenes");
        std::ofstream(folder / "addressables.json")
            << R"({"entries": [{"guid": "Center1", "path": "scenes/Center1.json"}]})";
        if (c.scene != nullptr) std::ofstream(folder / "scenes" / "Center1.json") << c.scene;
        Platform::Engine::ContentFolder::Override(folder.string());
        Platform::Engine::Addressables::Reset();

        ASSERT_TRUE(Run(LoadFlow())) << "the flow waits for ever";
        EXPECT_TRUE(flow->IsFailed());
        ASSERT_NE(flow->Error(), nullptr);
        EXPECT_EQ(flow->Error()->code, Project::ProjectErrors::Logic);
        EXPECT_EQ(flow->Error()->message, c.error);
        EXPECT_EQ(Game::CurrentCenter(), nullptr);
        Platform::Engine::SceneManager::UnloadScene("Center1");
    }
    std::filesystem::remove_all(folder);
}

// A later visit whose room reference leads to a room of another class: the restore raises
// inside the scene's completion, and the flow fails with it instead of waiting for ever.
TEST_F(CenterFlowTest, ARestoreThatRaisesFailsTheFlowWithItsError) {
    LoadAndCheck();
    UnloadAndCheck();
    Core::Entity* containment = Ref(RefContext::ContainmentRoom);
    Core::EntityReferenceUtility::AddReference(*center->Entity(), containment,
                                               RefContext::Laboratory);
    ASSERT_TRUE(Run(LoadFlow())) << "the flow waits for ever";
    EXPECT_TRUE(flow->IsFailed());
    ASSERT_NE(flow->Error(), nullptr);
    EXPECT_EQ(flow->Error()->code, Project::ProjectErrors::Logic);
    EXPECT_NE(flow->Error()->innerException, nullptr);
    EXPECT_EQ(Game::CurrentCenter(), nullptr);
}

// The flow dropped after each number of frames, through every wait of the load and of the
// unload: nothing it left behind runs on into the gone states (the sanitizers watch).
TEST_F(CenterFlowTest, AFlowDroppedDuringAnyWaitLeavesNothingRunning) {
    for (int frames = 0; frames < 8; ++frames) {
        SCOPED_TRACE(frames);
        flow = Core::SequenceSSM::CreateAndRun(LoadFlow());
        Frames(frames);
        const bool loaded = flow->IsFinished();
        flow.reset();
        Frames(5);
        if (!loaded) {
            EXPECT_NE(session.SessionState(), SessionState::InGame);
        }
        // Whatever the dropped load reached, a whole unload and load still work.
        if (Game::CurrentCenter() != nullptr) UnloadAndCheck();
        Platform::Engine::SceneManager::UnloadScene("Center1");
        LoadAndCheck();
        flow = Core::SequenceSSM::CreateAndRun(UnloadFlow());
        Frames(frames);
        flow.reset();
        Frames(5);
        Platform::Engine::SceneManager::UnloadScene("Center1");
        Game::SetCurrentCenter(nullptr);
    }
}

// The center disabled while its scene loads: the load fails rather than touching it.
TEST_F(CenterFlowTest, TheCenterGoingWhileItsSceneLoadsFailsTheLoad) {
    flow = Core::SequenceSSM::CreateAndRun(LoadFlow());
    ASSERT_TRUE(center->SceneHandle.IsValid());
    center->Disable();
    for (int i = 0; i < 10 && !flow->IsFinished(); ++i)
        Frames(1);
    ASSERT_TRUE(flow->IsFailed());
    EXPECT_EQ(flow->Error()->message,
              "LoadCenterState: the center Center1 went while its scene loaded");
}

// The release of unused assets fails on a message while it waits, and its routine reports
// nothing afterwards.
TEST_F(CenterFlowTest, AMessageFailsTheReleaseOfUnusedAssets) {
    RecordingMachine machine;
    CenterController::UnloadUnusedAssetsState release;
    release.Enter(machine);
    EXPECT_EQ(machine.completed + machine.failed, 0);
    release.HandleMessage(machine, "stop");
    EXPECT_EQ(machine.failed, 1);
    Frames(3);
    EXPECT_EQ(machine.completed, 0);

    RecordingMachine quiet;
    auto second = std::make_unique<CenterController::UnloadUnusedAssetsState>();
    second->Enter(quiet);
    Frames(2);
    EXPECT_EQ(quiet.completed, 1);
    // Destroyed while waiting: its routine resumes into nothing.
    RecordingMachine dropped;
    second->Enter(dropped);
    second.reset();
    Frames(2);
    EXPECT_EQ(dropped.completed + dropped.failed, 0);
}

}  // namespace
