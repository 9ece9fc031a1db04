/*
 * Checks sign-in, save thinning, load and delete of the static CloudSavesManager against a
 * recording Play Games platform and a clock moved by hand. Storage is usable only after a
 * successful sign-in; before that a load answers nothing and a delete answers false. A silent
 * service is cut off by a time-out, and its late answer must not call the callback again. Each
 * test gets a fresh CloudSavesMobile, so no play time or save date carries over.
 */
#include "studio_library/features/cloud_saves/CloudSavesManager.h"

#include <gtest/gtest.h>

#include "studio_library/features/support/RecordingSdk.h"

namespace {

using namespace Larkspire::Utilities::Features::CloudSaves;
using Core::DateTime;
using Core::TimeSpan;
using Platform::Sdk::SavedGameRequestStatus;

// A fixed base keeps save dates independent of the real clock. At(200, 12), for example, means a
// save dated 12:03:20 with 12 minutes played.
const DateTime Noon(2026, 12, 26, 12, 0, 0);

class CloudSavesManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        CloudSavesManager::SetImplementation(std::make_unique<CloudSavesMobile>(platform));
    }
    void TearDown() override { CloudSavesManager::SetImplementation(nullptr); }
    // Relies on the platform answering at once, which is its behaviour unless a test switches that
    // off. The log is cleared so that tests see storage calls only.
    void SignIn() {
        CloudSavesManager::Initialize([](bool) {});
        log.clear();
    }
    CloudSavesMobile& Mobile() {
        // Valid only while the installed implementation is a CloudSavesMobile, as SetUp makes it;
        // with another type this cast would be undefined behaviour.
        return static_cast<CloudSavesMobile&>(CloudSavesManager::Implementation());
    }
    static SaveMetadata At(int secondsAfterNoon, int minutesPlayed) {
        return SaveMetadata(Noon.AddSeconds(secondsAfterNoon), TimeSpan(0, minutesPlayed, 0));
    }

    Testing::ScopedScheduler time;
    Testing::CallLog log;
    Testing::RecordingPlayGames platform{log};
    const Bytes bytes{1, 2, 3};
};

TEST_F(CloudSavesManagerTest, SignInTurnsReadyAndASecondInitialiseAnswersAtOnce) {
    std::vector<bool> ready;
    auto subscription = CloudSavesManager::IsReady().Subscribe([&](bool r) { ready.push_back(r); });
    std::vector<bool> answers;
    CloudSavesManager::Initialize([&](bool ok) { answers.push_back(ok); });
    CloudSavesManager::Initialize([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    // Subscribing delivers the current value false first, then the change to true. The second
    // initialise adds no further value.
    EXPECT_EQ(ready, (std::vector<bool>{false, true}));
    EXPECT_EQ(log, (Testing::CallLog{"Activate", "Authenticate"}));
}

TEST_F(CloudSavesManagerTest, FailedOrSilentSignInAnswersFalseAndWritesNothing) {
    platform.signIn = Platform::Sdk::SignInStatus::Canceled;
    std::optional<bool> answer;
    CloudSavesManager::Initialize([&](bool ok) { answer = ok; });
    EXPECT_EQ(answer, false);
    // Without a sign-in the save never reaches the platform, so the log below still holds just the
    // two sign-in calls.
    CloudSavesManager::Save(bytes, At(0, 10));
    EXPECT_EQ(log, (Testing::CallLog{"Activate", "Authenticate"}));

    // A sign-in that never answers lets start-up go on; a late success still turns ready.
    SetUp();
    // SetUp has just installed a new implementation, so the cancelled sign-in above no longer
    // counts.
    platform.signIn = Platform::Sdk::SignInStatus::Success;
    platform.answerSignIn = false;
    answer.reset();
    CloudSavesManager::Initialize([&](bool ok) { answer = ok; });
    time.scheduler.Advance(CloudSavesManager::SignInTimeoutSeconds);
    EXPECT_EQ(answer, false);
    platform.pendingSignIn();
    // A second call of the callback would have overwritten this with true.
    EXPECT_EQ(answer, false);
    EXPECT_TRUE(CloudSavesManager::IsReady().Value());
}

TEST_F(CloudSavesManagerTest, SaveRulesThinOutWrites) {
    SignIn();
    struct Step {
        int seconds;
        int minutesPlayed;
        bool written;
    };
    const Step steps[] = {
        {0, 10, true},    // the first save of a process
        {39, 11, false},  // inside the 40 s interval between save dates
        {40, 10, true},   // equal play time and exactly the interval do not block
        {100, 9, false},  // less play time than the last write of this process
        {200, 12, true},
    };
    // The rows build on each other. The 40 s count from the last written save and not from the
    // last attempt: the refused save at 39 s does not hold back the one at 40 s. The save at 100 s
    // is refused because 9 minutes is less than the 10 written before.
    for (const Step& s : steps) {
        log.clear();
        CloudSavesManager::Save(bytes, At(s.seconds, s.minutesPlayed));
        EXPECT_EQ(!log.empty(), s.written) << s.seconds;
    }
    EXPECT_EQ(Mobile().CloudSavePlaytime(), TimeSpan(0, 12, 0));
    // The description is the save date, noon plus 200 s, written month first.
    EXPECT_EQ(*platform.lastUpdate.description, "12/26/2026 12:03:20");
    EXPECT_EQ(*platform.lastUpdate.playedTimeMs, 12 * 60 * 1000);
    EXPECT_EQ(platform.lastStrategy, Platform::Sdk::ConflictResolutionStrategy::UseLongestPlaytime);
}

TEST_F(CloudSavesManagerTest, CloudCopyWithMorePlayTimeIsKeptAndFailedWritesChangeNothing) {
    SignIn();
    platform.cloudPlayedMs = 30 * 60 * 1000;
    CloudSavesManager::Save(bytes, At(0, 20));
    // The saved game has to be opened to learn its play time. 30 minutes in the cloud beat the 20
    // offered, so no commit follows.
    EXPECT_EQ(log, (Testing::CallLog{"Open PGSAutosave"}));
    EXPECT_EQ(Mobile().CloudSavePlaytime(), TimeSpan());
    // This early date is the starting value and means that nothing has been written yet.
    EXPECT_EQ(Mobile().LastCloudSave(), DateTime(1945, 5, 9));

    platform.cloudPlayedMs = 0;
    platform.commitStatus = SavedGameRequestStatus::InternalError;
    CloudSavesManager::Save(bytes, At(0, 20));
    EXPECT_EQ(Mobile().LastCloudSave(), DateTime(1945, 5, 9));
    // The failed write holds nothing back.
    platform.commitStatus = SavedGameRequestStatus::Success;
    log.clear();
    // One second after the failed attempt and with equal play time, the save still goes through,
    // because only a successful write starts the interval.
    CloudSavesManager::Save(bytes, At(1, 20));
    EXPECT_EQ(log, (Testing::CallLog{"Open PGSAutosave", "Commit"}));
    EXPECT_EQ(platform.cloudData, bytes);
}

TEST_F(CloudSavesManagerTest, LoadAnswersBytesOrNothing) {
    std::vector<std::optional<Bytes>> answers;
    const auto load = [&] { CloudSavesManager::Load([&](auto b) { answers.push_back(b); }); };
    load();  // no storage yet
    SignIn();
    load();  // the saved game holds zero bytes
    platform.cloudData = bytes;
    load();
    platform.openStatus = SavedGameRequestStatus::TimeoutError;
    load();
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[0], std::nullopt);
    EXPECT_EQ(answers[1], std::nullopt);
    EXPECT_EQ(answers[2], bytes);
    EXPECT_EQ(answers[3], std::nullopt);
}

TEST_F(CloudSavesManagerTest, SilentStorageAnswersLoadAndDeleteOnceAfterTheTimeOut) {
    SignIn();
    platform.answerOpen = false;
    platform.cloudData = bytes;
    std::vector<std::optional<Bytes>> loads;
    std::vector<bool> deletes;
    CloudSavesManager::Load([&](auto b) { loads.push_back(b); });
    // Copied now, because opening the saved game for the delete replaces pendingOpen.
    auto lateLoad = platform.pendingOpen;
    CloudSavesManager::Delete([&](bool ok) { deletes.push_back(ok); });
    auto lateDelete = platform.pendingOpen;
    time.scheduler.Advance(CloudSavesManager::StorageTimeoutSeconds - 0.1);
    EXPECT_TRUE(loads.empty());
    EXPECT_TRUE(deletes.empty());
    time.scheduler.Advance(0.2);
    EXPECT_EQ(loads, (std::vector<std::optional<Bytes>>{std::nullopt}));
    EXPECT_EQ(deletes, std::vector<bool>{false});
    // The storage answering late reaches nobody a second time.
    lateLoad();
    lateDelete();
    EXPECT_EQ(loads.size(), 1u);
    EXPECT_EQ(deletes.size(), 1u);
}

TEST_F(CloudSavesManagerTest, DeleteAnswersTheServicesRealResult) {
    std::vector<bool> answers;
    const auto remove = [&] { CloudSavesManager::Delete([&](bool ok) { answers.push_back(ok); }); };
    remove();  // no storage
    SignIn();
    remove();
    platform.deleteStatus = SavedGameRequestStatus::InternalError;
    remove();
    platform.openStatus = SavedGameRequestStatus::AuthenticationError;
    remove();
    // In order: not signed in, a successful delete, a failed delete, and a saved game that cannot
    // be opened.
    EXPECT_EQ(answers, (std::vector<bool>{false, true, false, false}));
}

}  // namespace
