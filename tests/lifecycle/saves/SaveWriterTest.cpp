#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "SavesTestSupport.h"
#include "framework/entities/components/TestComponent.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/contracts/GameRootView.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "lifecycle/saves/GameState.h"
#include "lifecycle/saves/SaveController.h"
#include "lifecycle/saves/SaveFile.h"
#include "lifecycle/saves/SaveStates.h"
#include "platform/storage/DataFolder.h"
#include "support/FakeCenter.h"

using namespace Testing;
using Core::TypeAlias;
using Project::ProjectErrors;
using Bytes = std::vector<std::uint8_t>;

namespace {

class CenterWithOffline : public Testing::FakeCenter, public Project::IGameRootView {
public:
    CenterWithOffline() {
        offlineProgress = &offline;
        Project::GameRootView::SetCurrent(this);
    }
    ~CenterWithOffline() override { Project::GameRootView::SetCurrent(nullptr); }
    Project::ICenterController* CurrentCenter() override { return this; }
    Project::IContractsController* ContractsController() override { return nullptr; }
    Project::ITutorialObjects* TutorialObjects() override { return nullptr; }
    FakeOffline offline;
};

std::vector<std::string> TemporariesOfAutosave() {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(Project::AllSavesController::SavesDirectory())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("autosave.sav.tmp", 0) == 0) names.push_back(name);
    }
    return names;
}

class SaveWriterTest : public SavesFixture {
protected:
    std::shared_ptr<Core::SequenceSSM> AutoSave(bool cloud = false) {
        return Run({std::make_shared<Project::CreateAutoSaveState>(cloud)});
    }
};

TEST_F(SaveWriterTest, StampsTheCenterAndTheSaveAndSendsTheSameBytesToTheCloud) {
    CenterWithOffline center;
    AddGameEntity(Project::Game::GameState()->General(), TypeAlias::StaffController, 4);
    clock.now = Core::DateTime(2024, 6, 1, 8, 0, 0);
    session->SetPlayed(Core::TimeSpan(4, 30, 0));

    auto machine = AutoSave(true);
    ASSERT_TRUE(machine->IsCompleted());
    EXPECT_EQ(center.offline.lastSeen, clock.now);
    const auto& autosave = Saves().AutoSave();
    ASSERT_NE(autosave, nullptr);
    EXPECT_EQ(autosave->SaveDateTime(), clock.now);
    EXPECT_EQ(autosave->TotalTimePlayed(), Core::TimeSpan(4, 30, 0));
    EXPECT_EQ(autosave->Version(), 10203);
    ASSERT_EQ(cloud->saved.size(), 1u);
    EXPECT_EQ(Platform::DataFolder::ReadAll(Slot("autosave")), cloud->saved[0]);

    // Without the cloud flag nothing goes to the cloud.
    ASSERT_TRUE(AutoSave(false)->IsCompleted());
    EXPECT_EQ(cloud->saved.size(), 1u);
}

TEST_F(SaveWriterTest, ASaveBeforeTheWelcomeBackPaysKeepsTheCentersTimeAway) {
    CenterWithOffline center;
    const Core::DateTime left(2024, 6, 1, 8, 0, 0);
    center.offline.lastSeen = left;
    clock.now = Core::DateTime(2024, 6, 1, 20, 0, 0);
    // Back in the center: the welcome-back screen shows the earnings, then the game loses focus.
    // (The session's state is announced on its entity, which lives in the game here.)
    Core::Entity& sessionEntity =
        AddGameEntity(Project::Game::GameState()->General(), TypeAlias::GameInstance, 1);
    Project::GameInstanceController playing;
    playing.SetEntity(&sessionEntity);
    Project::Game::SetGameInstanceController(session->Controller());  // the fixture's goes
    Project::Game::SetGameInstanceController(&playing);
    playing.SetSessionState(Project::SessionState::WelcomeBack);
    ASSERT_TRUE(AutoSave()->IsCompleted());
    EXPECT_EQ(center.offline.lastSeen, left);
    ASSERT_NE(Saves().AutoSave(), nullptr);
    EXPECT_EQ(Saves().AutoSave()->SaveDateTime(), clock.now);
    // Once paid, saves stamp the center again.
    EXPECT_TRUE(playing.TakeOfflineIncomeDue());
    ASSERT_TRUE(AutoSave()->IsCompleted());
    EXPECT_EQ(center.offline.lastSeen, clock.now);
    Project::Game::SetGameInstanceController(&playing);
    Project::Game::SetGameInstanceController(session->Controller());
}

TEST_F(SaveWriterTest, AManualSaveIsNamedByItsDateAndVersion) {
    ASSERT_TRUE(Run({std::make_shared<Project::CreateManualSaveState>()})->IsCompleted());
    EXPECT_TRUE(std::filesystem::exists(Slot("2024-03-05 14-30-00 v1-2-3")));
    ASSERT_EQ(Saves().SaveControllers().size(), 1u);
    EXPECT_EQ(Saves().AutoSave(), nullptr);

    Project::Game::Disable();  // no game
    auto manual = Run({std::make_shared<Project::CreateManualSaveState>()});
    ASSERT_TRUE(manual->IsFailed());
    ASSERT_NE(manual->Error(), nullptr);
    EXPECT_EQ(manual->Error()->code, ProjectErrors::InEditorOnly);
    EXPECT_EQ(manual->Error()->message, "Нет GameState, нельзя сохраниться");
    auto automatic = AutoSave();
    EXPECT_TRUE(automatic->IsFailed());
    EXPECT_EQ(automatic->Error(), nullptr);
}

// A write that cannot be done fails the writer with the cause and leaves the old save whole;
// a save made for the failed write does not stay in the temporary dimension.
TEST_F(SaveWriterTest, AFailedWriteFailsWithItsCauseAndKeepsTheOldFile) {
    ASSERT_TRUE(AutoSave()->IsCompleted());
    const auto old = Platform::DataFolder::ReadAll(Slot("autosave"));

    // The slot's path is taken by a folder: the rename over it fails.
    std::filesystem::create_directories(Slot("2024-03-05 14-30-00 v1-2-3") / "x");
    auto manual = Run({std::make_shared<Project::CreateManualSaveState>()});
    ASSERT_TRUE(manual->IsFailed());
    ASSERT_NE(manual->Error(), nullptr);
    EXPECT_EQ(manual->Error()->code, ProjectErrors::Saves);
    EXPECT_NE(manual->Error()->message.find("2024-03-05 14-30-00 v1-2-3"), std::string::npos)
        << manual->Error()->message;
    ASSERT_TRUE(manual->Error()->innerException);
    EXPECT_THROW(std::rethrow_exception(manual->Error()->innerException), Platform::FileWriteError);
    EXPECT_EQ(AppTemp().GetEntitiesByType(TypeAlias::SaveController).size(), 1u);

    // Beyond the file-size limit (in a child, whose limit does not reach the tests).
    AddGameEntity(Project::Game::GameState()->General(), TypeAlias::StaffController, 1);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        auto failed = AutoSave();
        const bool ok = failed->IsFailed() && failed->Error() &&
                        failed->Error()->code == ProjectErrors::Saves &&
                        failed->Error()->message.find("File too large") != std::string::npos;
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Platform::DataFolder::ReadAll(Slot("autosave")), old);
    EXPECT_TRUE(TemporariesOfAutosave().empty());
}

TEST_F(SaveWriterTest, WithoutAServerClockNothingIsWritten) {
    Project::ServerClock::SetCurrent(nullptr);
    auto machine = AutoSave();
    ASSERT_TRUE(machine->IsFailed());
    ASSERT_NE(machine->Error(), nullptr);
    EXPECT_EQ(machine->Error()->code, ProjectErrors::Saves);
    EXPECT_FALSE(std::filesystem::exists(Slot("autosave")));
    EXPECT_TRUE(AppTemp().GetEntitiesByType(TypeAlias::SaveController).empty());
}

TEST_F(SaveWriterTest, DeletingTheAutosaveRemovesItsFileAndAlwaysCompletes) {
    ASSERT_TRUE(AutoSave()->IsCompleted());
    ASSERT_TRUE(Run({std::make_shared<Project::DeleteAutoSaveState>()})->IsCompleted());
    EXPECT_FALSE(std::filesystem::exists(Slot("autosave")));
    EXPECT_NE(Saves().AutoSave(), nullptr);  // the slot is not cleared
    EXPECT_TRUE(Run({std::make_shared<Project::DeleteSaveState>(Slot("missing"))})->IsCompleted());
    EXPECT_TRUE(Run({std::make_shared<Project::DeleteSaveState>("")})->IsCompleted());
}

// A child writes the autosave in a loop, alternating two game states of different sizes, and is
// killed at random moments: half of the kills at any time, half at a random point shortly after
// a write has created its temporary file. Afterwards the slot file is always one of the two
// saves, whole; the temporary a kill leaves goes at the next write.
TEST_F(SaveWriterTest, ASaveKilledMidWriteLeavesTheOldOrTheNewFileWhole) {
    Core::Dimension& general = Project::Game::GameState()->General();
    for (int i = 0; i < 6000; ++i)
        AddGameEntity(general, TypeAlias::StaffController, i);
    Core::Entity& toggled = *general.GetEntityById(10000);
    ASSERT_TRUE(AutoSave()->IsCompleted());
    const Bytes without = *Platform::DataFolder::ReadAll(Slot("autosave"));
    toggled.AddOrReplace(std::make_unique<Core::TestComponent>());
    ASSERT_TRUE(AutoSave()->IsCompleted());
    const Bytes with = *Platform::DataFolder::ReadAll(Slot("autosave"));
    ASSERT_NE(without.size(), with.size());

    std::mt19937 random(12345);
    const auto pause = [&](int from, int to) {
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(from, to)(random)));
    };
    int midWrite = 0;
    constexpr int Kills = 24;
    for (int kill = 0; kill < Kills; ++kill) {
        const auto stale = TemporariesOfAutosave();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (bool add = false;; add = !add) {
                if (add)
                    toggled.AddOrReplace(std::make_unique<Core::TestComponent>());
                else
                    toggled.RemoveInstanceComponent(TypeAlias::TestComponent);
                if (!AutoSave()->IsCompleted()) ::_exit(3);
            }
        }
        if (kill % 2 == 0) {
            pause(500, 40000);
        } else {
            // Wait for a write to be under way (a new temporary exists, or the slot file itself
            // changes size), then a little more.
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (std::chrono::steady_clock::now() < until) {
                const auto names = TemporariesOfAutosave();
                if (std::any_of(names.begin(), names.end(), [&](const std::string& name) {
                        return std::find(stale.begin(), stale.end(), name) == stale.end();
                    }))
                    break;
                std::error_code ec;
                const auto size = std::filesystem::file_size(Slot("autosave"), ec);
                if (!ec && size != without.size() && size != with.size()) break;
            }
            pause(0, 1500);
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << WEXITSTATUS(status);
        if (!TemporariesOfAutosave().empty()) ++midWrite;
        const auto file = Platform::DataFolder::ReadAll(Slot("autosave"));
        ASSERT_TRUE(file);
        ASSERT_TRUE(*file == without || *file == with)
            << "kill " << kill << ": a file of " << file->size() << " bytes";
        // A killed write leaves at most its own temporary: the next write removed the older one.
        EXPECT_LE(TemporariesOfAutosave().size(), 1u);
    }
    EXPECT_GE(midWrite, 3) << "of " << Kills << " kills";

    ASSERT_TRUE(AutoSave()->IsCompleted());
    EXPECT_TRUE(TemporariesOfAutosave().empty());
    EXPECT_EQ(*Platform::DataFolder::ReadAll(Slot("autosave")), with);
}

}  // namespace
