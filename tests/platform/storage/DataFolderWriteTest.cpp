#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/DataFolder.h"
#include "support/TempDataFolder.h"

using Platform::DataFolder;
using Platform::FileWriteError;

namespace {

std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void Touch(const std::filesystem::path& path, std::string_view text = "half a save") {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(DataFolderWrite, TemporaryNamesAreRecognised) {
    struct Case {
        const char* name;
        bool temporary;
    };
    const Case cases[] = {
        {"autosave.sav.tmp-3kq9x0ab", true},  // this build's names
        {"autosave.sav.tmp12345", true},      // earlier builds: the process id
        {"autosave.sav", false},
        {"autosave.sav.tmp", false},
        {"autosave.sav.tmp-3kq9x0a", false},   // one letter short
        {"autosave.sav.tmp-3KQ9X0AB", false},  // not our alphabet
        {".tmp-3kq9x0ab", false},              // no target name
        {"notes.tmp12a", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataFolder::IsTemporaryName(c.name), c.temporary) << c.name;
}

// A killed write leaves its temporary; the next write of the path removes it, and so does the
// start-up sweep, but neither touches the temporary of a write that is still running (locked)
// nor the temporaries of other files.
TEST(DataFolderWrite, StaleTemporariesGoAtTheNextWriteAndLiveOnesStay) {
    Testing::TempDataFolder folder;
    const auto file = folder.Path() / "autosave.sav";
    Touch(folder.Path() / "autosave.sav.tmp-aaaaaaaa");
    Touch(folder.Path() / "autosave.sav.tmp4242");
    Touch(folder.Path() / "backup.sav.tmp-bbbbbbbb");
    const auto running = folder.Path() / "autosave.sav.tmp-cccccccc";
    Touch(running);
    const int held = ::open(running.c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    DataFolder::Write(file, std::string_view("new"));
    EXPECT_EQ(Names(folder.Path()),
              (std::vector<std::string>{"autosave.sav", "autosave.sav.tmp-cccccccc",
                                        "backup.sav.tmp-bbbbbbbb"}));
    EXPECT_EQ(DataFolder::ReadText(file), "new");

    ::close(held);  // the other write died
    std::filesystem::create_directories(folder.Path() / "Saves" / "old");
    Touch(folder.Path() / "Saves" / "old" / "x.sav.tmp-dddddddd");
    DataFolder::RemoveStaleTemporariesIn(folder.Path(), true);
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"Saves", "autosave.sav"}));
    EXPECT_TRUE(Names(folder.Path() / "Saves" / "old").empty());
}

// Two writes of one path at once each have their own temporary: every result is one of the
// two contents, whole, and no write fails or leaves a file behind.
TEST(DataFolderWrite, ConcurrentWritesOfOnePathNeverMixTheirFiles) {
    Testing::TempDataFolder folder;
    const auto file = folder.Path() / "autosave.sav";
    const std::string first(64 * 1024, 'a');
    const std::string second(96 * 1024, 'b');
    std::atomic<int> failures{0};
    const auto writer = [&](const std::string& content) {
        for (int i = 0; i < 150; ++i) {
            try {
                DataFolder::Write(file, std::string_view(content));
            } catch (const FileWriteError&) {
                ++failures;
            }
        }
    };
    std::thread a(writer, std::cref(first));
    std::thread b(writer, std::cref(second));
    std::atomic<bool> stop{false};
    int checks = 0, mixed = 0;
    std::thread reader([&] {
        while (!stop) {
            if (auto text = DataFolder::ReadText(file)) {
                ++checks;
                if (*text != first && *text != second) ++mixed;
            }
        }
    });
    a.join();
    b.join();
    stop = true;
    reader.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(mixed, 0) << "of " << checks << " reads";
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"autosave.sav"});
}

// Beyond the file-size limit the write fails with its cause instead of killing the process,
// and the previous file stays. Run in a child, whose limit does not reach the test program.
TEST(DataFolderWrite, FileSizeLimitFailsTheWriteAndKeepsTheOldFile) {
    Testing::TempDataFolder folder;
    const auto file = folder.Path() / "userData.dat";
    DataFolder::Write(file, std::string_view("old"));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        int code = 1;
        try {
            DataFolder::Write(file, std::string_view(std::string(64 * 1024, 'x')));
        } catch (const FileWriteError& error) {
            code = error.Code().value() == EFBIG ? 0 : 2;
        } catch (...) {
            code = 3;
        }
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child was killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(DataFolder::ReadText(file), "old");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"userData.dat"});
}

TEST(DataFolderWrite, FailuresNameTheirCause) {
    Testing::TempDataFolder folder;
    Touch(folder.Path() / "Saves");  // a file where the folder should be
    try {
        DataFolder::Write(folder.Path() / "Saves" / "autosave.sav", std::string_view("x"));
        FAIL() << "the write succeeded";
    } catch (const FileWriteError& error) {
        EXPECT_TRUE(error.Code());
        EXPECT_NE(std::string(error.what()).find("Saves"), std::string::npos) << error.what();
    }
}

}  // namespace
