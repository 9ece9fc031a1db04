/*
 * Saves the application state to its file and reads it back, checking the exact bytes, what
 * survives a restart, damaged files, a failed write and leftover temporaries. SaveState writes
 * what the process holds. Restart drops that and loads again, so checks made after it see what
 * came from the file or a newly created state. The tests work on the file at App::UserDataPath()
 * and on the process-wide state in App.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "../saves/SavesTestSupport.h"
#include "framework/entities/DimensionsUtility.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/states/ApplicationStates.h"
#include "platform/storage/DataFolder.h"
#include "support/LogCapture.h"

using namespace Testing;
using Core::DimensionName;
using Core::TypeAlias;
using Project::App;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Says that ApplicationState cannot be loaded, most likely because the save comes from an outdated
// version of the game. The damaged-file test looks for this text in the log, so it has to follow
// the wording used by the loader.
constexpr const char* LoadError =
    "Не удается загрузить ApplicationState, скорее всего сейв был произведен в устаревшей версии "
    "игры.";

class ApplicationStateTest : public SavesFixture {
protected:
    std::shared_ptr<Core::SequenceSSM> SaveState() {
        return Run({std::make_shared<Project::SaveApplicationState>()});
    }
    // A start of the application: what the process holds is gone, the file is read again.
    void Restart() {
        // The held state goes first, so nothing from before the restart can pass for loaded data.
        App::SetApplicationState(nullptr);
        App::LoadOrCreateAppState();
    }
};

TEST_F(ApplicationStateTest, AnEmptyStateIsExactlyTwentyFiveBytes) {
    ASSERT_TRUE(SaveState()->IsCompleted());
    // Numbers are stored low byte first: 10203 is 0x27DB and appears as DB 27 00 00.
    const Bytes expected = {0xEF, 0x03, 0x02, 0x00, 0x00, 0x00,  // context record, File
                            0xDB, 0x27, 0x00, 0x00,              // version 10203 (1.2.3)
                            0xF1, 0x03, 0xE8, 0x03, 0x0A, 0xEB, 0x03, 0x10,
                            0x27, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(Platform::DataFolder::ReadAll(App::UserDataPath()), expected);
}

TEST_F(ApplicationStateTest, TheStoredDimensionSurvivesARestartAndTheTemporaryOneDoesNot) {
    // With no file to read, the restart has to create a state, and it starts without entities.
    std::filesystem::remove(App::UserDataPath());
    Restart();
    ASSERT_NE(App::ApplicationState(), nullptr);
    EXPECT_EQ(App::ApplicationState()->Application().EntitiesCount(), 0);
    AddGameEntity(App::ApplicationState()->Application(), TypeAlias::StaffController, 7);
    AddGameEntity(Core::DimensionsUtility::GetDimension(DimensionName::AppTemp),
                  TypeAlias::StaffController, 8);
    ASSERT_TRUE(SaveState()->IsCompleted());

    Restart();
    Project::ApplicationState& state = *App::ApplicationState();
    // Compares addresses: the lookup by name must lead to the newly loaded state's own dimension,
    // not to one left from before the restart.
    EXPECT_EQ(&Core::DimensionsUtility::GetDimension(DimensionName::Application),
              &state.Application());
    ASSERT_EQ(state.Application().EntitiesCount(), 1);
    EXPECT_EQ(state.Application().GetEntityById(10000)->GetVersionComponent()->ToString(), "0-7-7");
    // Asked before the lookup below, which hands out a dimension even when the state reports no
    // temporary one.
    EXPECT_FALSE(state.HasTemp());
    EXPECT_EQ(Core::DimensionsUtility::GetDimension(DimensionName::AppTemp).EntitiesCount(), 0);
}

TEST_F(ApplicationStateTest, AnUnreadableFileIsLoggedAndReplacedByANewState) {
    AddGameEntity(App::ApplicationState()->Application(), TypeAlias::StaffController, 1);
    ASSERT_TRUE(SaveState()->IsCompleted());
    const Bytes good = *Platform::DataFolder::ReadAll(App::UserDataPath());
    // Overwrites bytes in a copy and keeps the length, so the replacement has to fit between the
    // offset and the end. The good bytes stay intact for the next case.
    const auto with = [&](std::size_t at, std::vector<std::uint8_t> replacement) {
        Bytes bytes = good;
        std::copy(replacement.begin(), replacement.end(), bytes.begin() + at);
        return bytes;
    };
    Bytes trailing = good;
    trailing.push_back(0);
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // The offsets follow the stream's head: the version takes bytes 6 to 9, the alias bytes 12 and
    // 13, and the dimension's name byte 14.
    const Case cases[] = {
        {"not a stream", Bytes{'h', 'e', 'l', 'l', 'o'}},
        {"cut short", Bytes(good.begin(), good.begin() + 20)},
        {"an alias without class", with(12, {0x92, 0x10})},
        {"a record that is no dimension", with(12, {0xE9, 0x03})},
        {"the temporary dimension", with(14, {20})},
        {"bytes after the state", trailing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stream is a temporary, closed at the end of this statement, so the bytes are on file
        // before Restart reads them.
        std::ofstream(App::UserDataPath(), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(c.bytes.data()),
                   static_cast<std::streamsize>(c.bytes.size()));
        // A new capture for each case, so an error logged by an earlier one cannot satisfy the
        // check.
        LogCapture log;
        Restart();
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, LoadError));
        ASSERT_NE(App::ApplicationState(), nullptr);
        // The good file holds one entity, so a count of zero shows that a new state replaced it.
        EXPECT_EQ(App::ApplicationState()->Application().EntitiesCount(), 0);
    }
    // A file from another version reads the same way: the stored version is not compared.
    std::ofstream(App::UserDataPath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(with(6, {0xFF, 0xFF, 0, 0}).data()),
               static_cast<std::streamsize>(good.size()));
    LogCapture log;
    Restart();
    EXPECT_TRUE(log.Errors().empty());
    // The one saved entity is back although the file now claims version 65535, so the state was
    // loaded and not created anew.
    EXPECT_EQ(App::ApplicationState()->Application().EntitiesCount(), 1);
}

// A failed write of userData.dat is logged and start-up goes on; the old file stays whole.
// The write runs in a child, under a file-size limit that does not reach the tests.
TEST_F(ApplicationStateTest, AFailedWriteIsLoggedTheStateCompletesAndTheOldFileStays) {
    ASSERT_TRUE(SaveState()->IsCompleted());
    const Bytes old = *Platform::DataFolder::ReadAll(App::UserDataPath());
    // Fifty entities push the new stream well past the 64 bytes allowed below, while the empty
    // state saved above takes just 25.
    for (int i = 0; i < 50; ++i)
        AddGameEntity(App::ApplicationState()->Application(), TypeAlias::StaffController, i);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Sets both the soft and the hard limit. Writing past it raises SIGXFSZ, which by default
        // kills the process; the write returns the error "File too large" only if that signal is
        // ignored or handled.
        rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        LogCapture log;
        // The child reports through its exit code, since a failed expectation in it would not
        // reach the parent. Leaving by _exit skips exit handlers and the flushing of inherited
        // output buffers.
        const bool completed = SaveState()->IsCompleted();
        const bool logged = log.Contains(Platform::LogLevel::Error, "File too large");
        ::_exit(completed && logged ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by the size-limit signal ends up here. The signal number is read only when
    // the assertion fails, which is when it has a meaning.
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Platform::DataFolder::ReadAll(App::UserDataPath()), old);
}

TEST_F(ApplicationStateTest, StartUpRemovesTheTemporariesOfKilledWrites) {
    const auto stale = Platform::DataFolder::Path() / "userData.dat.tmp-0123abcd";
    std::ofstream(stale) << "half";
    Restart();
    EXPECT_FALSE(std::filesystem::exists(stale));
}

}  // namespace
