/*
 * Checks the single yes or no that an in-app update request gives to start-up. The answer is true
 * only if the check finds an update and the update flow then ends without an error.
 * ScriptedUpdates plays the service and answers at once, on demand or by throwing, while the
 * scheduler moves the time-out. The time limit covers the check alone; once the flow has started,
 * start-up waits for its result.
 */
#include "studio_library/features/in_app_update/UpdateManager.h"

#include <gtest/gtest.h>

#include "studio_library/features/support/RecordingSdk.h"

namespace {

using namespace Larkspire::Features::InAppUpdate;
using Platform::Sdk::AppUpdateErrorCode;
using Platform::Sdk::UpdateAvailability;

// An update service whose check and flow answer as the test says, or only when it says.
struct ScriptedUpdates : Platform::Sdk::IAppUpdateService {
    // The defaults describe a check that succeeds at once and finds no update, so a test sets only
    // what it needs.
    AppUpdateErrorCode infoError = AppUpdateErrorCode::NoError;
    UpdateAvailability availability = UpdateAvailability::UpdateNotAvailable;
    AppUpdateErrorCode flowResult = AppUpdateErrorCode::NoError;
    bool answerInfo = true;
    bool answerFlow = true;
    bool throwOnInfo = false;
    int flowsStarted = 0;
    // Filled only when a request arrives while the matching answer flag is off; calling an empty
    // one throws std::bad_function_call.
    std::function<void()> pendingInfo, pendingFlow;

    void GetAppUpdateInfo(
        std::function<void(AppUpdateErrorCode, const Platform::Sdk::AppUpdateInfo&)> cb) override {
        if (throwOnInfo) throw std::runtime_error("play store crashed");
        // Reads the error and availability when it runs, not when the check was made, so a test
        // can still change the outcome of a held answer.
        auto answer = [this, cb] { cb(infoError, {availability, 2}); };
        if (answerInfo) {
            answer();
        } else {
            pendingInfo = answer;
        }
    }
    void StartUpdate(const Platform::Sdk::AppUpdateInfo&, const Platform::Sdk::AppUpdateOptions& o,
                     std::function<void(AppUpdateErrorCode)> cb) override {
        ++flowsStarted;
        // Holds for each flow a test starts: immediate, and without leave to delete asset packs.
        EXPECT_TRUE(o.immediate);
        EXPECT_FALSE(o.allowAssetPackDeletion);
        auto answer = [this, cb] { cb(flowResult); };
        if (answerFlow) {
            answer();
        } else {
            pendingFlow = answer;
        }
    }
};

class UpdateManagerTest : public ::testing::Test {
protected:
    // Returns the answers that have arrived so far. The manager is destroyed on return, yet held
    // answers and time-outs still arrive in answers later, so a running request must not depend on
    // its manager staying alive.
    std::vector<bool> Request() {
        UpdateManager manager(std::make_unique<AndroidUpdateManager>(&service));
        manager.RequestUpdate([this](bool updated) { answers.push_back(updated); });
        return answers;
    }
    Testing::ScopedScheduler time;
    ScriptedUpdates service;
    std::vector<bool> answers;
};

TEST_F(UpdateManagerTest, AnswersByAvailabilityAndFlowResult) {
    struct Case {
        AppUpdateErrorCode infoError;
        UpdateAvailability availability;
        AppUpdateErrorCode flowResult;
        bool expected;
        int flows;
    };
    // In the second row an update is reported together with an error; the error wins and no flow
    // starts. In the last row the flow starts but the user cancels it, which counts as no update.
    const Case cases[] = {
        {AppUpdateErrorCode::NoError, UpdateAvailability::UpdateNotAvailable,
         AppUpdateErrorCode::NoError, false, 0},
        {AppUpdateErrorCode::ErrorApiNotAvailable, UpdateAvailability::UpdateAvailable,
         AppUpdateErrorCode::NoError, false, 0},
        {AppUpdateErrorCode::NoError, UpdateAvailability::UpdateAvailable,
         AppUpdateErrorCode::NoError, true, 1},
        {AppUpdateErrorCode::NoError, UpdateAvailability::UpdateAvailable,
         AppUpdateErrorCode::ErrorUserCanceled, false, 1},
    };
    for (const Case& c : cases) {
        // Also sets the flow count back to zero; the object keeps its address, which the managers
        // are given.
        service = ScriptedUpdates{};
        service.infoError = c.infoError;
        service.availability = c.availability;
        service.flowResult = c.flowResult;
        answers.clear();
        EXPECT_EQ(Request(), (std::vector<bool>{c.expected}));
        EXPECT_EQ(service.flowsStarted, c.flows);
    }
}

TEST_F(UpdateManagerTest, SilentOrThrowingServiceAnswersFalseOnce) {
    service.answerInfo = false;
    Request();
    time.scheduler.Advance(AndroidUpdateManager::InfoTimeoutSeconds);
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    // Makes the late answer one that would start a flow, so the zero flows below show that it was
    // really ignored.
    service.availability = UpdateAvailability::UpdateAvailable;
    service.pendingInfo();  // too late: ignored
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    EXPECT_EQ(service.flowsStarted, 0);

    answers.clear();
    // answerInfo is still false here, but the throw comes before it is looked at.
    service.throwOnInfo = true;
    EXPECT_EQ(Request(), (std::vector<bool>{false}));
}

TEST_F(UpdateManagerTest, StartUpWaitsForTheUpdateFlowBeyondTheCheckTimeOut) {
    service.availability = UpdateAvailability::UpdateAvailable;
    service.answerFlow = false;
    Request();
    // Three times the limit passes without an answer, because the check itself had already been
    // answered in time.
    time.scheduler.Advance(AndroidUpdateManager::InfoTimeoutSeconds * 3);
    EXPECT_TRUE(answers.empty());
    service.pendingFlow();
    EXPECT_EQ(answers, (std::vector<bool>{true}));
}

TEST_F(UpdateManagerTest, LocalServiceAnswersNoUpdate) {
    Platform::Sdk::LocalAppUpdateService local;
    UpdateManager manager(std::make_unique<AndroidUpdateManager>(&local));
    manager.RequestUpdate([this](bool updated) { answers.push_back(updated); });
    EXPECT_EQ(answers, (std::vector<bool>{false}));
}

}  // namespace
