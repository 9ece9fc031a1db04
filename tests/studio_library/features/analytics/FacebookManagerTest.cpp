/*
 * Drives the static FacebookManager through a FacebookMobile built on a recording social service,
 * and compares the ordered call log after start-up, consent, resume and time-out. The manager and
 * the consent held by LarkAnalytics are shared by the whole process, so the fixture resets both
 * around each test. Activation after the first initialisation waits for consent, while a later
 * resume activates without asking for it.
 */
#include "studio_library/features/analytics/facebook/FacebookManager.h"

#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "studio_library/features/analytics/LarkAnalytics.h"
#include "studio_library/features/support/RecordingSdk.h"

namespace {

using namespace Larkspire::Utilities::Features::Analytics;
using namespace Larkspire::Utilities::Features::Analytics::Facebook;

class FacebookManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        LarkAnalytics::Reset();
        FacebookManager::SetImplementation(std::make_unique<FacebookMobile>(social));
    }
    void TearDown() override {
        // Drops the implementation while social, log and the scheduler still exist, since fixture
        // members are destroyed only after TearDown.
        FacebookManager::SetImplementation(nullptr);
        LarkAnalytics::Reset();
    }
    void Initialize() {
        FacebookManager::Initialize([this] { log.push_back("onInitComplete"); });
    }
    // The device pauses and resumes the application.
    static void Resume() {
        Platform::Application::SetPaused(true);
        Platform::Application::SetPaused(false);
    }
    void GiveConsent() {
        LarkAnalytics::SetConsentData(
            std::make_shared<const ConsentData>(false, false, false, false));
    }

    Testing::ScopedScheduler time;
    // Must stay above social, whose initialiser takes it: members are built in declaration order.
    Testing::CallLog log;
    Testing::RecordingSocial social{log};
};

TEST_F(FacebookManagerTest, StartUpGoesOnBeforeConsentAndActivationWaitsForIt) {
    Initialize();
    EXPECT_EQ(log, (Testing::CallLog{"FB.Init", "onInitComplete"}));
    GiveConsent();
    EXPECT_EQ(log, (Testing::CallLog{"FB.Init", "onInitComplete", "FB.SetDataProcessingOptions 0",
                                     "FB.ActivateApp"}));
}

TEST_F(FacebookManagerTest, ResumeAfterSuccessActivatesAtOnceAndPauseDoesNothing) {
    Initialize();
    // Leaves only what pause and resume cause. No consent is given in this test, so the activation
    // below does not depend on it.
    log.clear();
    Platform::Application::SetPaused(true);
    EXPECT_TRUE(log.empty());
    Platform::Application::SetPaused(false);
    EXPECT_EQ(log, (Testing::CallLog{"FB.ActivateApp"}));
}

TEST_F(FacebookManagerTest, FailedInitialisationIsRetriedAtResume) {
    social.initSucceeds = false;
    GiveConsent();
    Initialize();
    // A failed initialisation still lets start-up go on, but activates nothing although consent is
    // already there.
    EXPECT_EQ(log, (Testing::CallLog{"FB.Init", "onInitComplete"}));
    log.clear();
    social.initSucceeds = true;
    Resume();
    // The consent that already exists meets the wait at once.
    EXPECT_EQ(log,
              (Testing::CallLog{"FB.Init", "FB.SetDataProcessingOptions 0", "FB.ActivateApp"}));
}

TEST_F(FacebookManagerTest, SilentServiceLetsStartUpGoOnAfterTheTimeOut) {
    social.answerInit = false;
    Initialize();
    // Stops 0.1 s short of the limit; the next step ends 0.1 s past it, so neither check sits on
    // the boundary.
    time.scheduler.Advance(FacebookManager::InitializationTimeoutSeconds - 0.1);
    EXPECT_EQ(log, (Testing::CallLog{"FB.Init"}));
    time.scheduler.Advance(0.2);
    EXPECT_EQ(log, (Testing::CallLog{"FB.Init", "onInitComplete"}));

    // The late answer is still handled, but start-up hears nothing twice.
    GiveConsent();
    social.pendingInit();
    EXPECT_EQ(log, (Testing::CallLog{"FB.Init", "onInitComplete", "FB.SetDataProcessingOptions 0",
                                     "FB.ActivateApp"}));
}

TEST_F(FacebookManagerTest, ResumeBeforeInitialiseOrAfterReplacementDoesNothing) {
    Resume();
    EXPECT_TRUE(log.empty());
    Initialize();
    // The new implementation was never initialised, and the replaced one must no longer react to a
    // resume.
    FacebookManager::SetImplementation(std::make_unique<FacebookMobile>(social));
    log.clear();
    Resume();
    EXPECT_TRUE(log.empty());
}

}  // namespace
