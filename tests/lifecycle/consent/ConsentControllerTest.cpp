/*
 * Checks how stored consent is read and how a new consent travels to the preferences and the ad
 * service. The fixture installs an ad manager backed by a local service, so a test can ask that
 * service directly what it was told. A controller takes its answer from the preferences when
 * constructed, so each case stores its value first.
 */
#include "lifecycle/consent/ConsentController.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/sdk/AdMediationService.h"
#include "platform/sdk/SdkScheduler.h"
#include "platform/storage/PlayerPrefs.h"
#include "studio_library/features/advertising/AppLovinManager.h"
#include "support/TempDataFolder.h"

namespace {

using Larkspire::Utilities::Features::Advertising::AppLovin::AppLovinManager;
using Larkspire::Utilities::Features::Advertising::AppLovin::AppLovinMobile;
using Project::ConsentController;
using Project::ConsentStatus;

class ConsentControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppLovinManager::SetImplementation(
            std::make_unique<AppLovinMobile>(service, scheduler, nullptr));
    }
    // The manager is process-wide and its implementation works on this fixture's service and
    // scheduler, so it must go before they are destroyed.
    void TearDown() override { AppLovinManager::SetImplementation(nullptr); }

    Testing::TempDataFolder folder;
    // Declared before the service, which is built from it and is therefore destroyed first.
    Platform::Sdk::ManualScheduler scheduler;
    Platform::Sdk::LocalAdMediationService service{scheduler};
};

TEST_F(ConsentControllerTest, OnlyAStoredOneCountsAsConsent) {
    for (const std::optional<int> stored : {std::optional<int>{}, std::optional<int>{0},
                                            std::optional<int>{2}, std::optional<int>{1}}) {
        Platform::PlayerPrefs::DeleteAll();
        if (stored) Platform::PlayerPrefs::SetInt(ConsentController::PreferenceKey, *stored);
        const ConsentController controller;
        // An empty optional never equals 1, so this also covers the case with nothing stored.
        const bool consented = stored == 1;
        EXPECT_EQ(controller.consentedAlready, consented) << stored.value_or(-1);
        EXPECT_EQ(controller.GetConsentStatus(),
                  consented ? ConsentStatus::ConsentedAlready : ConsentStatus::Required);
    }
}

TEST_F(ConsentControllerTest, AcceptingReachesTheAdServiceAtOnceAndIsRemembered) {
    // Start-up tells the ad service the stored consent: none yet.
    AppLovinManager::Initialize({});
    ASSERT_FALSE(service.HasUserConsent());

    ConsentController controller;
    controller.OnConsent();
    EXPECT_TRUE(controller.consentedAlready);
    EXPECT_TRUE(service.HasUserConsent());  // not only at the next start
    EXPECT_TRUE(ConsentController().consentedAlready);
    // Reading after a reload shows that the value was stored and not just held in memory. The
    // default of -1 tells a missing entry from a stored 0.
    Platform::PlayerPrefs::Reload();
    EXPECT_EQ(Platform::PlayerPrefs::GetInt(ConsentController::PreferenceKey, -1), 1);
}

}  // namespace
