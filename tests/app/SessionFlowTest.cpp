#include <gtest/gtest.h>

#include <filesystem>

#include "GameTestSupport.h"
#include "facility/centers/CenterController.h"
#include "facility/centers/OfflineController.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinarySerializerRuntime.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/application/App.h"
#include "lifecycle/contracts/NeighbourStates.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "lifecycle/game/WelcomeBack.h"
#include "lifecycle/saves/GameState.h"
#include "lifecycle/saves/SaveController.h"
#include "lifecycle/saves/SaveFile.h"
#include "lifecycle/saves/SaveLocks.h"
#include "lifecycle/time/IntradayTimeStatus.h"
#include "platform/app/Application.h"
#include "platform/storage/DataFolder.h"

using namespace Testing;
using Project::CenterStatus;
using Project::CenterType;
using Project::Game;
using Project::GameCycleState;
using Project::SessionState;
using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes Serialize(const Project::GameState& state) {
    Core::BinaryWriter writer;
    const auto context = Core::SerializationContext::Clone();
    Core::BinarySerializerRuntime::Serialize(state, writer, &context);
    return writer.Bytes();
}

std::unique_ptr<Project::GameState> Deserialize(const Bytes& bytes) {
    Core::BinaryReader reader(bytes);
    const auto context = Core::SerializationContext::Clone();
    return Core::BinarySerializerRuntime::Deserialize<Project::GameState>(reader, &context);
}

Project::GameInstanceComponent& SessionComponent(const Project::GameState& state) {
    Core::Entity* session =
        state.General().GetEntitiesByType(Core::TypeAlias::GameInstance).front();
    return *session->GetComponent<Project::GameInstanceComponent>(
        Core::TypeAlias::GameInstanceComponent);
}

// The day clocks of the centers, in the order of the game's centers.
std::vector<Project::IntradayTimeStatus*> CenterClocks(const Project::GameState& state) {
    std::vector<Project::IntradayTimeStatus*> clocks;
    for (Core::Entity* center :
         state.General().GetEntitiesByType(Core::TypeAlias::CenterController))
        clocks.push_back(
            center->GetComponent<Project::IntradayTimeStatus>(Core::TypeAlias::IntradayTimeStatus));
    return clocks;
}

class SessionFlowTest : public GameTest {
protected:
    // A load started since the last call (or since the test began).
    bool Reloading() {
        const Core::SequenceSSM* flow = cycle->LoadingFlow().get();
        const bool started = flow != nullptr && flow != lastFlow;
        lastFlow = flow;
        return started;
    }
    const Core::SequenceSSM* lastFlow = nullptr;
    Project::CenterController* Center(CenterType type) {
        return dynamic_cast<Project::CenterController*>(Game::GetCenter(type));
    }
};

// Losing focus in a session writes the autosave; coming back after more than two minutes loads
// the game again, after exactly two minutes it does not; an advertisement or a purchase that
// took the focus keeps the game from reloading however long it took, once. Focus lost during a
// load records nothing.
TEST_F(SessionFlowTest, FocusLossSavesAndALongAbsenceReloads) {
    ContinueGame();
    Reloading();
    ASSERT_FALSE(std::filesystem::exists(Slot("autosave")));
    Platform::Application::SetFocus(false);
    EXPECT_TRUE(std::filesystem::exists(Slot("autosave")));
    Sleep(120);
    Platform::Application::SetFocus(true);
    EXPECT_FALSE(Reloading()) << "exactly the limit does not reload";

    Platform::Application::SetFocus(false);
    Sleep(121);
    Platform::Application::SetFocus(true);
    EXPECT_TRUE(Reloading());
    ASSERT_TRUE(RunUntilSessionActive());
    EXPECT_EQ(Game::GameInstanceController()->SessionsCount(), 2) << "the autosave was loaded";

    Platform::Application::SetFocus(false);
    cycle->DontLoadOnFocus();
    Sleep(1000);
    Platform::Application::SetFocus(true);
    EXPECT_FALSE(Reloading());
    Platform::Application::SetFocus(false);
    Sleep(121);
    Platform::Application::SetFocus(true);
    EXPECT_TRUE(Reloading()) << "the flag held for one return only";
    ASSERT_TRUE(RunUntilSessionActive());

    // During a load nothing is noted, and the return does not reload.
    cycle->Continue();
    ASSERT_TRUE(RunUntil([&] { return cycle->GameCycleState() == GameCycleState::SessionClosed; }));
    Platform::Application::SetFocus(false);
    EXPECT_FALSE(cycle->LostFocusInGame());
    ASSERT_TRUE(RunUntilSessionActive());
    Reloading();
    Sleep(1000);
    Platform::Application::SetFocus(true);
    EXPECT_FALSE(Reloading());
}

// The scenarios' save lock keeps every autosave off, through the focus loss and a reload,
// until every step that took it has given it back.
TEST_F(SessionFlowTest, ScenarioLocksKeepTheAutosaveOffUntilAllAreGivenBack) {
    ContinueGame();
    const auto run = [](Core::StackStatePtr step) {
        ASSERT_TRUE(Core::SequenceSSM::CreateAndRun({std::move(step)})->IsCompleted());
    };
    run(std::make_shared<Project::ForbidSaveStep>());
    run(std::make_shared<Project::ForbidSaveStep>());
    run(std::make_shared<Project::AllowSaveStep>());
    cycle->TryCreateAutoSave(false);
    Platform::Application::SetFocus(false);
    Platform::Application::SetFocus(true);
    EXPECT_FALSE(std::filesystem::exists(Slot("autosave")));

    cycle->Continue();
    ASSERT_TRUE(RunUntilSessionActive());
    EXPECT_TRUE(cycle->IsSaveForbidden()) << "the load allowed saving with the flag alone";
    run(std::make_shared<Project::AllowSaveStep>());
    cycle->TryCreateAutoSave(false);
    EXPECT_TRUE(std::filesystem::exists(Slot("autosave")));
}

// A relocation unloads the first center and switches to the second; a relocation that fails is
// reported as Relocation and the game is loaded again from its autosave.
TEST_F(SessionFlowTest, TravelToAnotherCenterAndAFailedTravel) {
    ContinueGame();
    Center(CenterType::Center2)->SetCurrentStatus(CenterStatus::NotActive);
    Game::LoadCenter(CenterType::Center2);
    EXPECT_EQ(Game::GameInstanceController()->SessionState(), SessionState::Relocation);
    ASSERT_TRUE(RunUntil(
        [] { return Game::GameInstanceController()->SessionState() == SessionState::InGame; }));
    EXPECT_EQ(Game::CurrentCenter(), Center(CenterType::Center2));
    EXPECT_EQ(Game::GameInstanceController()->CurrentCenterType(), CenterType::Center2);
    EXPECT_EQ(Center(CenterType::Center1)->CurrentStatus(), CenterStatus::NotActive);
    EXPECT_TRUE(Center(CenterType::Center2)->EverLoaded());
    EXPECT_EQ(Platform::Engine::SceneManager::GetScene("Center1"), nullptr);
    EXPECT_NE(Platform::Engine::SceneManager::GetScene("Center2"), nullptr);
    EXPECT_FALSE(cycle->IsSaveForbidden());

    cycle->TryCreateAutoSave(false);
    Reloading();
    auto& makers = Project::NeighbourStates::Installed();
    const auto prepare = makers.prepareCurrentCenterState;
    // The next preparation fails, the ones after it work again.
    makers.prepareCurrentCenterState = [prepare, failed = std::make_shared<bool>(false)] {
        if (*failed) return prepare();
        *failed = true;
        return Core::StackStatePtr(
            std::make_shared<Project::MissingNeighbourState>("PrepareCurrentCenterState"));
    };
    Game::LoadCenter(CenterType::Center1);
    ASSERT_TRUE(RunUntil([&] { return Reloading(); }));
    ASSERT_TRUE(RunUntilSessionActive());
    EXPECT_EQ(*crashReports,
              std::vector<std::string>{
                  "Relocation PrepareCurrentCenterState: no subsystem provides this state"});
    EXPECT_EQ(Game::GameInstanceController()->SessionsCount(), 2);
    EXPECT_EQ(Game::GameInstanceController()->CurrentCenterType(), CenterType::Center2);
    makers.prepareCurrentCenterState = prepare;
}

// Saved at quit and started again, the game comes back as it was: the game state read from the
// autosave and the game running again are the same bytes but for what a load changes on
// purpose (one more session, the session state anew), and the time played goes on from where
// it was.
TEST_F(SessionFlowTest, SaveQuitAndStartAgain) {
    // A new game without tutorials: this harness shows no screens, so the introduction's first
    // message would wait (in progress, and so read back as waiting) for ever.
    cycle->NewGame(false);
    ASSERT_TRUE(RunUntilSessionActive());
    Center(CenterType::Center2)->SetCurrentStatus(CenterStatus::NotActive);
    Play(90);
    const Core::TimeSpan played = Game::GameInstanceController()->TotalTimePlayed();
    Platform::Application::Quit();
    const Bytes file = *Platform::DataFolder::ReadAll(Slot("autosave"));
    const Bytes saved = Serialize(*Project::SaveFile::ReadWhole(file).gameState);
    EXPECT_EQ(SessionComponent(*Deserialize(saved)).totalTimePlayed, played);
    Stop();

    Start();
    ASSERT_EQ(saves->AutoSave()->TotalTimePlayed(), played);
    cycle->Continue();
    // Frames of no time: nothing of the game moves while it loads.
    ASSERT_TRUE(RunUntil([&] { return cycle->GameCycleState() == GameCycleState::SessionActive; },
                         3000, 0.0));
    Project::GameInstanceController* session = Game::GameInstanceController();
    EXPECT_EQ(session->TotalTimePlayed(), played);
    EXPECT_EQ(session->SessionState(), SessionState::WelcomeBack);
    EXPECT_EQ(Center(CenterType::Center2)->CurrentStatus(), CenterStatus::NotActive);

    std::unique_ptr<Project::GameState> running = Deserialize(Serialize(*Game::GameState()));
    Project::GameInstanceComponent& component = SessionComponent(*running);
    EXPECT_EQ(component.sessionsCount, 2);
    // A load counts one more session, and the state of a saved session is not read back; the
    // day clock of the center returned to moves on by the time away.
    component.sessionsCount = 1;
    component.sessionState = SessionState::None;
    const std::unique_ptr<Project::GameState> before = Deserialize(saved);
    const auto savedClocks = CenterClocks(*before);
    const auto runningClocks = CenterClocks(*running);
    ASSERT_EQ(savedClocks.size(), runningClocks.size());
    for (std::size_t i = 0; i < savedClocks.size(); ++i)
        if (savedClocks[i] != nullptr && runningClocks[i] != nullptr)
            runningClocks[i]->centerTime = savedClocks[i]->centerTime;
    EXPECT_EQ(Serialize(*running), saved);

    Play(30);
    EXPECT_EQ(session->TotalTimePlayed(), played + Core::TimeSpan::FromSeconds(30));
}

// Back in a center visited before, the welcome-back screen shows; closing it pays what the
// center earned away once, however often and by whatever it is closed, and ends the raise.
TEST_F(SessionFlowTest, TheWelcomeBackPaysOncePerReturn) {
    ContinueGame();
    cycle->TryCreateAutoSave(false);
    cycle->Continue();
    ASSERT_TRUE(RunUntilSessionActive());
    EXPECT_EQ(screens.Shown(Project::UiScreens::WelcomeBack), 1);
    Project::GameInstanceController* session = Game::GameInstanceController();
    ASSERT_EQ(session->SessionState(), SessionState::WelcomeBack);
    Project::OfflineController* offline = Center(CenterType::Center1)->Offline();
    ASSERT_NE(offline, nullptr);

    offline->OfflineMultiplier.IncreaseForAds();
    Project::WelcomeBack::Continue();
    EXPECT_FALSE(offline->OfflineMultiplier.HaveActiveBonus()) << "paid, the raise ends";
    EXPECT_EQ(session->SessionState(), SessionState::InGame);
    offline->OfflineMultiplier.IncreaseForAds();
    Project::WelcomeBack::Continue();
    EXPECT_TRUE(offline->OfflineMultiplier.HaveActiveBonus()) << "nothing is paid twice";
}

// Cloud sign-in finishing during a session looks at the cloud save: one with more time played
// than the running game is loaded.
TEST_F(SessionFlowTest, ACloudSaveWithMoreTimePlayedIsLoadedWhenSignInCompletes) {
    ContinueGame();
    Play(60);
    cycle->TryCreateAutoSave(true);  // with the cloud copy
    ASSERT_TRUE(cloud->stored.has_value());
    const Bytes further = *cloud->stored;
    Stop();
    std::filesystem::remove(Slot("autosave"));
    cloud->stored.reset();
    Start();
    ContinueGame();
    EXPECT_EQ(Game::GameInstanceController()->SessionsCount(), 1) << "a new game";
    Reloading();

    cloud->stored = further;
    cloud->ready.SetValue(true);
    ASSERT_TRUE(Reloading());
    ASSERT_TRUE(RunUntilSessionActive());
    EXPECT_EQ(Game::GameInstanceController()->SessionsCount(), 2) << "the cloud save";
    EXPECT_GE(Game::GameInstanceController()->TotalTimePlayed(), Core::TimeSpan::FromSeconds(60));
}

}  // namespace
