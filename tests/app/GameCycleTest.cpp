#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "framework/assets/AssetSystem.h"
#include "lifecycle/application/App.h"
#include "lifecycle/application/AppConfig.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "lifecycle/game/GlobalGameConfigs.h"
#include "lifecycle/server_time/SetLoadingState.h"
#include "lifecycle/versions/ProjectVersion.h"
#include "lifecycle/versions/VersionsController.h"
#include "platform/app/Application.h"
#include "platform/engine/Random.h"
#include "platform/network/Reachability.h"
#include "platform/storage/DataFolder.h"
#include "support/LogCapture.h"

using namespace Testing;
using Project::CenterStatus;
using Project::CenterType;
using Project::Game;
using Project::GameCycleState;
using Project::SessionState;
using Project::TechScreenMode;

namespace {

class GameCycleTest : public GameTest {
protected:
    // Every value of the shared loading progress from now on.
    std::vector<float>& RecordProgress() {
        progressSub = Project::SetLoadingState::ManualProgress().Changes().Subscribe(
            [this](float value) { progress.push_back(value); });
        return progress;
    }
    std::vector<float> progress;
    Platform::Rx::Subscription progressSub;
};

// The first start of the game: no saves, so a new game with tutorials; the session ends in game
// in its first center with its first session counted, and the loading progress goes through
// the sequence's steps in order.
TEST_F(GameCycleTest, ContinueWithoutSavesStartsANewGame) {
    LogCapture log;
    RecordProgress();
    ContinueGame();
    Project::GameInstanceController* session = Game::GameInstanceController();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->SessionState(), SessionState::InGame);
    EXPECT_EQ(session->SessionsCount(), 1);
    EXPECT_EQ(session->CurrentCenterType(), CenterType::Center1);
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.3f, 0.7f, 0.75f, 0.85f, 0.95f}));
    ASSERT_NE(Game::CurrentCenter(), nullptr);
    EXPECT_EQ(Game::CurrentCenter()->CenterType(), CenterType::Center1);
    EXPECT_EQ(Game::CurrentCenter()->CurrentStatus(), CenterStatus::Active);
    EXPECT_EQ(Game::GetCenter(CenterType::Center2)->CurrentStatus(), CenterStatus::Locked);
    EXPECT_FALSE(cycle->IsSaveForbidden());
    EXPECT_EQ(screens.Shown(Project::UiScreens::GameView), 1);
    EXPECT_EQ(screens.Shown(Project::UiScreens::WelcomeBack), 0) << "a first visit";
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

// Without a network the technical message asks to retry; its button waits a second of game
// time and loads again, this time with the network back. Disabling the game cycle during that
// second drops the retry.
TEST_F(GameCycleTest, WithoutANetworkTheRetryWaitsASecondAndLoads) {
    Platform::Reachability::Force(Platform::NetworkReachability::NotReachable);
    cycle->Continue();
    ASSERT_TRUE(RunUntil([&] { return screens.LastTechMessage() != nullptr; }));
    EXPECT_EQ(screens.LastTechMessage()->first, TechScreenMode::NoInternet);
    EXPECT_EQ(*crashReports, std::vector<std::string>{"NoConnection NewGame "});

    Platform::Reachability::Force(Platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    RecordProgress();
    screens.LastTechMessage()->second();
    for (int frame = 0; frame < 9; ++frame)
        loop->RunFrame(0.1);
    EXPECT_TRUE(progress.empty()) << "no load before the second is over";
    ASSERT_TRUE(RunUntilSessionActive());
    EXPECT_EQ(progress.front(), 0.25f);

    // A retry whose game cycle goes before the second ends does nothing.
    Platform::Reachability::Force(Platform::NetworkReachability::NotReachable);
    screens.requests.clear();
    cycle->Continue();
    ASSERT_TRUE(RunUntil([&] { return screens.LastTechMessage() != nullptr; }));
    screens.LastTechMessage()->second();
    loop->RunFrame(0.5);
    progress.clear();
    cycle->Disable();
    cycle = nullptr;
    loop->RunFrames(30, 0.1);
    EXPECT_TRUE(progress.empty());
}

// A new game whose configuration lacks one of its required entities cannot start: the error is
// reported and the player gets the technical message with a retry instead of an endless
// loading screen.
TEST_F(GameCycleTest, ANewGameThatCannotStartOffersARetry) {
    auto* configs = Core::AssetSystem::GetObject<Project::GlobalGameConfigs>();
    ASSERT_NE(configs, nullptr);
    auto& infos = configs->gameConfigs.front().entityCreationInfos;
    const auto complete = infos;
    infos.erase(infos.begin() + 1);  // the weekly event's entity
    cycle->Continue();
    ASSERT_TRUE(RunUntil([&] { return screens.LastTechMessage() != nullptr; }));
    EXPECT_EQ(screens.LastTechMessage()->first, TechScreenMode::LoadingFailed);
    EXPECT_EQ(*crashReports,
              std::vector<std::string>{"NoEntityWithType NewGame Event_1_Controller, General"});

    infos = complete;
    screens.LastTechMessage()->second();
    ASSERT_TRUE(RunUntilSessionActive());
    EXPECT_EQ(Game::GameInstanceController()->SessionsCount(), 1);
}

// A new game's id is drawn from the game's seeded generator: one seed, one id, so a seeded run
// replays the same session.
TEST_F(GameCycleTest, ANewGamesIdFollowsTheSeed) {
    const auto newGameId = [this](std::uint32_t seed) {
        Stop();
        std::filesystem::remove_all(Project::AllSavesController::SavesDirectory());
        cloud->stored.reset();
        Start();
        Platform::Engine::Random::InitState(seed);
        ContinueGame();
        EXPECT_EQ(Game::GameInstanceController()->SessionsCount(), 1) << "a new game";
        return Game::GameInstanceController()->GameInstanceId();
    };
    const std::string first = newGameId(7);
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(newGameId(7), first);
    EXPECT_NE(newGameId(8), first);
}

// A save from a later version of the game is not loaded: the store page is offered and the game
// stays where it is.
TEST_F(GameCycleTest, ASaveOfALaterVersionOffersTheStorePage) {
    ContinueGame();
    auto later = std::make_unique<Project::VersionsController>();
    Project::ProjectVersion version;
    version.major = 9;
    later->Initialize(&version);
    Project::App::SetVersionsController(std::move(later));
    cycle->TryCreateAutoSave(false);
    Stop();
    Start();
    cycle->Continue();
    ASSERT_TRUE(RunUntil([&] { return screens.LastTechMessage() != nullptr; }));
    EXPECT_EQ(screens.LastTechMessage()->first, TechScreenMode::IncompatibleSave);
    screens.LastTechMessage()->second();
    EXPECT_EQ(Platform::Application::OpenedURLs().back(), Project::AppConfig::StoreURL());
    loop->RunFrames(10);
    EXPECT_EQ(cycle->GameCycleState(), GameCycleState::SessionClosed);
}

// A preferred autosave that cannot be decoded gives way to the cloud save, that one to the
// backup and that one to a new game; the failed cloud save and backup are reported again
// with their own codes, and the unreadable autosave is kept aside.
TEST_F(GameCycleTest, ABrokenAutosaveFallsBackToTheCloudTheBackupAndANewGame) {
    ContinueGame();
    cycle->TryCreateAutoSave(false);
    auto bytes = *Platform::DataFolder::ReadAll(Slot("autosave"));
    bytes.pop_back();  // the game state is cut; the save entity still reads
    Stop();
    Platform::DataFolder::Write(Slot("autosave"), bytes);
    Platform::DataFolder::Write(Slot("backup"), bytes);
    cloud->stored = bytes;
    Start();
    ContinueGame();
    EXPECT_EQ(Game::GameInstanceController()->SessionsCount(), 1) << "a new game";
    // The new game's autosave does not replace the unreadable one, which stays for a look.
    cycle->TryCreateAutoSave(false);
    EXPECT_EQ(Platform::DataFolder::ReadAll(Project::AllSavesController::SavesDirectory() /
                                            "autosave.sav.unreadable"),
              bytes);
    EXPECT_NE(Platform::DataFolder::ReadAll(Slot("autosave")), bytes);
    // Each report keeps the reason the save could not be read.
    const std::string reason = " (Unable to read beyond the end of the stream.)";
    EXPECT_EQ(*crashReports,
              (std::vector<std::string>{"SaveDeserializationException " + reason,
                                        "SaveDeserializationException " + reason,
                                        "CloudSaveFail SaveDeserializationException " + reason,
                                        "SaveDeserializationException " + reason,
                                        "BackupSaveFail SaveDeserializationException " + reason}));
}

// A save that reads but names a center the game does not have fails after it became the game
// state: loading it again would fail for ever, so it is given up for the backup like a damaged
// one, instead of a retry that loads it again.
TEST_F(GameCycleTest, ASaveThatFailsAfterItIsSetGivesWayToTheBackup) {
    ContinueGame();
    cycle->TryCreateAutoSave(false);
    Platform::DataFolder::Write(Slot("backup"), *Platform::DataFolder::ReadAll(Slot("autosave")));
    ASSERT_EQ(Game::GetCenter(CenterType::Center3), nullptr);
    Game::GameInstanceController()->SetCurrentCenterType(CenterType::Center3);
    cycle->TryCreateAutoSave(false);
    Stop();
    Start();
    ContinueGame();
    EXPECT_EQ(Game::GameInstanceController()->CurrentCenterType(), CenterType::Center1);
    EXPECT_EQ(Game::GameInstanceController()->SessionsCount(), 2) << "the backup, not a new game";
    EXPECT_EQ(screens.LastTechMessage(), nullptr);
    EXPECT_EQ(*crashReports, std::vector<std::string>{"Logic LoadCenterState: no center Center3"});
}

}  // namespace
