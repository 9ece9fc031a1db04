/*
 * Tests saved game slots kept as files, going through sign-in, open, read, commit and delete. The
 * fixture wraps the callback calls in helpers that run the scheduler and return plain values, so
 * the tests read as straight steps. A game must be opened first, because read, commit and delete
 * take the metadata that open returns. The slot files outlive a platform object, so making a
 * second one in the same folder stands for a restart.
 */
#include "platform/sdk/SavedGamesService.h"

#include <fstream>

#include <gtest/gtest.h>

#include "platform/storage/DataFolder.h"
#include "support/TempDataFolder.h"

namespace {

using namespace Platform::Sdk;
using Bytes = std::vector<std::uint8_t>;

class LocalPlayGamesPlatformTest : public ::testing::Test {
protected:
    // Activate has to come before Authenticate, as NothingWorksBeforeSignIn shows. Each call
    // builds a new platform on the shared scheduler and folder.
    std::unique_ptr<LocalPlayGamesPlatform> SignedIn() {
        auto platform = std::make_unique<LocalPlayGamesPlatform>(scheduler);
        platform->Activate();
        std::optional<SignInStatus> status;
        platform->Authenticate([&](SignInStatus s) { status = s; });
        // The callback holds a reference to the local status, so it has to run before this
        // function returns. The other helpers run the scheduler for the same reason.
        scheduler.RunDue();
        EXPECT_EQ(status, SignInStatus::Success);
        return platform;
    }
    std::pair<SavedGameRequestStatus, SavedGameMetadata> Open(ISavedGamesClient& client,
                                                              const std::string& name) {
        std::pair<SavedGameRequestStatus, SavedGameMetadata> result{};
        client.OpenWithAutomaticConflictResolution(
            name, DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
            [&](SavedGameRequestStatus s, const SavedGameMetadata& m) {
                result = {s, m};
            });
        scheduler.RunDue();
        return result;
    }
    // The expected status is a parameter so that the damaged-file test can ask for a failure. A
    // mismatch is reported but does not stop the test.
    Bytes Read(ISavedGamesClient& client, const SavedGameMetadata& game,
               SavedGameRequestStatus expected = SavedGameRequestStatus::Success) {
        Bytes bytes;
        SavedGameRequestStatus status{};
        client.ReadBinaryData(game, [&](SavedGameRequestStatus s, const Bytes& b) {
            status = s;
            bytes = b;
        });
        scheduler.RunDue();
        EXPECT_EQ(status, expected);
        return bytes;
    }
    void Commit(ISavedGamesClient& client, const SavedGameMetadata& game, std::int64_t playedMs,
                Bytes data) {
        SavedGameMetadataUpdate update;
        update.playedTimeMs = playedMs;
        update.description = "12/26/2026 12:00:00";
        SavedGameRequestStatus status{};
        client.CommitUpdate(
            game, update, std::move(data),
            [&](SavedGameRequestStatus s, const SavedGameMetadata&) { status = s; });
        scheduler.RunDue();
        EXPECT_EQ(status, SavedGameRequestStatus::Success);
    }

    Testing::TempDataFolder folder;
    ManualScheduler scheduler;
};

// The inner block destroys the first platform, so the play time, description and bytes checked
// afterwards can come only from the slot file.
TEST_F(LocalPlayGamesPlatformTest, SlotSurvivesARestartOfTheProcess) {
    {
        auto platform = SignedIn();
        auto [status, game] = Open(*platform->SavedGame(), "PGSAutosave");
        ASSERT_EQ(status, SavedGameRequestStatus::Success);
        EXPECT_EQ(game.totalTimePlayedMs, 0);
        EXPECT_TRUE(Read(*platform->SavedGame(), game).empty());  // a new slot holds nothing
        Commit(*platform->SavedGame(), game, 90000, {7, 8, 9});
    }
    auto platform = SignedIn();
    auto [status, game] = Open(*platform->SavedGame(), "PGSAutosave");
    EXPECT_EQ(game.totalTimePlayedMs, 90000);
    EXPECT_EQ(game.description, "12/26/2026 12:00:00");
    EXPECT_EQ(Read(*platform->SavedGame(), game), (Bytes{7, 8, 9}));
}

TEST_F(LocalPlayGamesPlatformTest, ConflictKeepsTheLongestPlayTimeAndRemovesTheOthers) {
    auto platform = SignedIn();
    const auto folderPath = LocalPlayGamesPlatform::Folder();
    // The longest game is neither in the main slot file nor the one with the highest last field
    // (3, on "middle"). Choosing by either of those would give the wrong winner.
    SavedGameMetadata shortGame{"PGSAutosave", false, 1000, "short", 1};
    SavedGameMetadata longGame{"PGSAutosave", false, 5000, "long", 2};
    SavedGameMetadata middle{"PGSAutosave", false, 3000, "middle", 3};
    ASSERT_TRUE(LocalPlayGamesPlatform::WriteSlotFile(
        LocalPlayGamesPlatform::SlotPath("PGSAutosave"), shortGame, {1}));
    // Conflicting copies are files beside the slot, named with the slot name, ".conflict-" and a
    // suffix. They are written directly, without going through the client.
    ASSERT_TRUE(LocalPlayGamesPlatform::WriteSlotFile(
        folderPath / "PGSAutosave.conflict-tablet.slot", longGame, {2}));
    ASSERT_TRUE(LocalPlayGamesPlatform::WriteSlotFile(
        folderPath / "PGSAutosave.conflict-phone.slot", middle, {3}));

    auto [status, game] = Open(*platform->SavedGame(), "PGSAutosave");
    EXPECT_EQ(game.totalTimePlayedMs, 5000);
    EXPECT_EQ(Read(*platform->SavedGame(), game), (Bytes{2}));
    // The winner's own copy goes too: its 5000 ms and its byte 2 now belong to the slot, so the
    // next open has nothing left to resolve.
    EXPECT_FALSE(std::filesystem::exists(folderPath / "PGSAutosave.conflict-tablet.slot"));
    EXPECT_FALSE(std::filesystem::exists(folderPath / "PGSAutosave.conflict-phone.slot"));
}

TEST_F(LocalPlayGamesPlatformTest, ALoneConflictingCopyBecomesTheSlot) {
    auto platform = SignedIn();
    // No main slot file is written in this test, so an open that looked only at SlotPath would
    // report an empty new game and hide the 5000 ms of play.
    const auto copy = LocalPlayGamesPlatform::Folder() / "PGSAutosave.conflict-tablet.slot";
    ASSERT_TRUE(LocalPlayGamesPlatform::WriteSlotFile(
        copy, SavedGameMetadata{"PGSAutosave", false, 5000, "tablet", 2}, {7, 7}));

    auto [status, game] = Open(*platform->SavedGame(), "PGSAutosave");
    EXPECT_EQ(status, SavedGameRequestStatus::Success);
    EXPECT_EQ(game.totalTimePlayedMs, 5000);
    EXPECT_EQ(Read(*platform->SavedGame(), game), (Bytes{7, 7}));  // not hidden from a load
    EXPECT_FALSE(std::filesystem::exists(copy));
    // A later save with more play time goes through and is what the next open reads.
    Commit(*platform->SavedGame(), game, 6000, {8});
    // Nothing of the old copy may come back here: the commit of 6000 ms must be what this open
    // finds, with the byte 8 in place of 7, 7.
    auto [again, reopened] = Open(*platform->SavedGame(), "PGSAutosave");
    EXPECT_EQ(reopened.totalTimePlayedMs, 6000);
    EXPECT_EQ(Read(*platform->SavedGame(), reopened), (Bytes{8}));
}

TEST_F(LocalPlayGamesPlatformTest, DeleteRemovesTheSlotAndUnsafeNamesAreRefused) {
    auto platform = SignedIn();
    auto [status, game] = Open(*platform->SavedGame(), "PGSAutosave");
    Commit(*platform->SavedGame(), game, 10, {1});
    std::optional<SavedGameRequestStatus> deleted;
    // The answer arrives through the scheduler like the others, and the optional shows that it
    // really came. Success must also mean that the file is gone.
    platform->SavedGame()->Delete(game, [&](SavedGameRequestStatus s) { deleted = s; });
    scheduler.RunDue();
    EXPECT_EQ(deleted, SavedGameRequestStatus::Success);
    EXPECT_FALSE(std::filesystem::exists(LocalPlayGamesPlatform::SlotPath("PGSAutosave")));

    // Slot names become file names, so path separators, an empty name and dots are refused. A dot
    // also separates the slot name from ".conflict-" and ".slot" on disk.
    for (const char* name : {"../escape", "a/b", "", "dot.name"}) {
        EXPECT_EQ(Open(*platform->SavedGame(), name).first, SavedGameRequestStatus::BadInputError)
            << name;
    }
}

TEST_F(LocalPlayGamesPlatformTest, DamagedSlotFilesAreRejected) {
    auto platform = SignedIn();
    auto [status, game] = Open(*platform->SavedGame(), "PGSAutosave");
    Commit(*platform->SavedGame(), game, 10, {1, 2, 3, 4});
    const auto path = LocalPlayGamesPlatform::SlotPath("PGSAutosave");
    // Takes the bytes of a valid file as the base for all the damaged versions. The commit above
    // has to have succeeded, as the result is dereferenced unchecked.
    const Bytes good = *Platform::DataFolder::ReadAll(path);

    // Truncated anywhere, a wrong magic or a length past the end: unreadable, never a crash.
    std::vector<Bytes> damaged;
    // The cuts leave nothing, two short beginnings, and a file that lacks only its last byte, so
    // the reader has to check the data length as well as the header.
    for (std::size_t size : {std::size_t{0}, std::size_t{5}, std::size_t{20}, good.size() - 1}) {
        damaged.emplace_back(good.begin(), good.begin() + size);
    }
    Bytes badMagic = good;
    badMagic[0] = 'X';
    damaged.push_back(badMagic);
    Bytes hugeDescription = good;
    // Read as a little-endian 32-bit number these four bytes are 0x7fffffff, or 2147483647, far
    // more than the file holds. The reader must compare the length with the bytes that remain
    // before it uses it.
    hugeDescription[24] = 0xff;
    hugeDescription[25] = 0xff;
    hugeDescription[26] = 0xff;
    hugeDescription[27] = 0x7f;
    damaged.push_back(hugeDescription);
    for (const Bytes& bytes : damaged) {
        // Each version replaces the slot on disk and is read twice, once directly and once through
        // the client with the metadata from the earlier open. The client must answer with
        // InternalError and not stay silent.
        ASSERT_TRUE(Platform::DataFolder::WriteAtomic(path, bytes));
        EXPECT_FALSE(LocalPlayGamesPlatform::ReadSlotFile(path).has_value()) << bytes.size();
        Read(*platform->SavedGame(), game, SavedGameRequestStatus::InternalError);
    }
}

TEST_F(LocalPlayGamesPlatformTest, NothingWorksBeforeSignIn) {
    // Built directly, because SignedIn would activate it. Without a sign-in there is no client to
    // fetch, but the platform is itself a client, so Open can be called on it and must be turned
    // away.
    LocalPlayGamesPlatform platform(scheduler);
    EXPECT_EQ(platform.SavedGame(), nullptr);
    std::optional<SignInStatus> status;
    platform.Authenticate([&](SignInStatus s) { status = s; });  // not activated
    scheduler.RunDue();
    EXPECT_EQ(status, SignInStatus::InternalError);
    EXPECT_EQ(Open(platform, "PGSAutosave").first, SavedGameRequestStatus::AuthenticationError);
}

}  // namespace
