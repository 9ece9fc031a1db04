/*
 * Checks that a data folder can be held by one lock at a time and that a refusal explains itself.
 * Acquire returns an owning pointer, or null with the reason in the problem text, and destroying
 * the holder frees the folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/storage/DataFolderLock.h"
#include "support/TempDataFolder.h"

using Platform::DataFolderLock;

namespace {

TEST(DataFolderLockTest, ASecondGameOnTheFolderIsRefusedUntilTheFirstEnds) {
    Testing::TempDataFolder folder;
    const auto data = folder.Path() / "fresh";  // made by the lock
    std::string problem;
    auto first = DataFolderLock::Acquire(data, problem);
    ASSERT_NE(first, nullptr) << problem;
    EXPECT_TRUE(std::filesystem::exists(data / DataFolderLock::FileName));

    // Another open of the file stands for another process: flock locks belong to the open.
    auto second = DataFolderLock::Acquire(data, problem);
    EXPECT_EQ(second, nullptr);
    // The message carries the holder's process id, which here is the test's own because both opens
    // are made by this process.
    EXPECT_NE(problem.find("another paravault (process " + std::to_string(::getpid()) + ")"),
              std::string::npos)
        << problem;
    EXPECT_NE(problem.find(data.string()), std::string::npos) << "the message names the folder";

    first.reset();
    // Cleared so that the refusal above cannot appear in the message of the third attempt.
    problem.clear();
    auto third = DataFolderLock::Acquire(data, problem);
    EXPECT_NE(third, nullptr) << "a lock ends with its holder: " << problem;
}

TEST(DataFolderLockTest, AFolderThatCannotBeMadeIsAClearError) {
    Testing::TempDataFolder folder;
    // The temporary stream closes at the end of this statement, leaving a plain file. A folder
    // cannot be made beneath a file, so Acquire has to fail.
    std::ofstream(folder.Path() / "file") << "not a folder";
    std::string problem;
    EXPECT_EQ(DataFolderLock::Acquire(folder.Path() / "file" / "data", problem), nullptr);
    EXPECT_NE(problem.find("cannot open the lock file"), std::string::npos) << problem;
}

}  // namespace
