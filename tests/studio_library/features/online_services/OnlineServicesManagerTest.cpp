/*
 * Checks that the online services start in the "production" environment and that each way of
 * failing answers false and leaves one crash report. ScriptedCore decides whether initialisation
 * succeeds, fails through its callback, throws or stays silent. Reports travel through the static
 * FirebaseManager into crashes, so the fixture installs both implementations and removes both
 * again.
 */
#include "studio_library/features/online_services/OnlineServicesManager.h"

#include <gtest/gtest.h>

#include "studio_library/features/analytics/firebase/FirebaseManager.h"
#include "studio_library/features/support/RecordingSdk.h"

namespace {

using namespace Larkspire::Utilities::Features;
using namespace Larkspire::Utilities::Features::OnlineServices;

struct ScriptedCore : Platform::Sdk::IOnlineServicesCore {
    // FailAsync hands the error to the completion callback; ThrowAtOnce leaves by exception and
    // never calls it. The code under test has to handle both paths.
    enum class Mode { Succeed, FailAsync, ThrowAtOnce, Silent } mode = Mode::Succeed;
    std::string environment;
    std::string Name() const override { return "OnlineServicesCore"; }
    void InitializeAsync(const Platform::Sdk::InitializationOptions& options,
                         std::function<void(std::exception_ptr)> completion) override {
        // Stored before the switch, so the environment is known even when the call throws.
        environment = options.environmentName;
        switch (mode) {
            case Mode::Succeed:
                // A null exception pointer stands for success.
                completion(nullptr);
                break;
            case Mode::FailAsync:
                completion(std::make_exception_ptr(std::runtime_error("no network")));
                break;
            case Mode::ThrowAtOnce:
                throw std::runtime_error("bad options");
            case Mode::Silent:
                break;
        }
    }
};

class OnlineServicesManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Analytics::Firebase::FirebaseManager::SetImplementation(
            std::make_unique<Analytics::Firebase::FirebaseLocal>(crashes));
        OnlineServicesManager::SetImplementation(std::make_unique<OnlineServicesMobile>(core));
    }
    void TearDown() override {
        OnlineServicesManager::SetImplementation(nullptr);
        Analytics::Firebase::FirebaseManager::SetImplementation(nullptr);
    }
    Testing::ScopedScheduler time;
    Testing::RecordingCrashReporting crashes;
    ScriptedCore core;
    std::vector<bool> answers;
};

TEST_F(OnlineServicesManagerTest, StartsInProductionAndReportsEveryFailureOnce) {
    struct Case {
        ScriptedCore::Mode mode;
        bool expected;
        std::size_t reports;
    };
    const Case cases[] = {
        {ScriptedCore::Mode::Succeed, true, 0},
        {ScriptedCore::Mode::FailAsync, false, 1},
        {ScriptedCore::Mode::ThrowAtOnce, false, 1},
    };
    for (const Case& c : cases) {
        core.mode = c.mode;
        crashes.errors.clear();
        answers.clear();
        // The same implementation is initialised for each row, also after the success in the
        // first. Each call must reach the core again, so no earlier result may be remembered.
        OnlineServicesManager::Initialize([this](bool ok) { answers.push_back(ok); });
        EXPECT_EQ(answers, (std::vector<bool>{c.expected}));
        EXPECT_EQ(core.environment, "production");
        // Stops here on a wrong count, since the check below reads the first entry.
        ASSERT_EQ(crashes.errors.size(), c.reports);
        if (c.reports > 0) {
            // rfind with position 0 can match only at the start, so a result of 0 means the text
            // begins with this prefix. What follows it is left open.
            EXPECT_EQ(crashes.errors[0].rfind("не удалось инициализировать OnlineServicesCore", 0),
                      0u);
        }
    }
}

TEST_F(OnlineServicesManagerTest, SilentCoreAnswersFalseAfterTheTimeOut) {
    core.mode = ScriptedCore::Mode::Silent;
    OnlineServicesManager::Initialize([this](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(answers.empty());
    time.scheduler.Advance(OnlineServicesMobile::InitializationTimeoutSeconds);
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    // Running out of time counts as a failure and is reported like the others.
    EXPECT_EQ(crashes.errors.size(), 1u);
}

}  // namespace
