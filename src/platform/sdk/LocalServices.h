#pragma once

#include "platform/sdk/AdMediationService.h"
#include "platform/sdk/AppUpdateService.h"
#include "platform/sdk/AttributionService.h"
#include "platform/sdk/BillingService.h"
#include "platform/sdk/CrashReportingService.h"
#include "platform/sdk/GameAnalyticsService.h"
#include "platform/sdk/OnlineServicesCore.h"
#include "platform/sdk/SavedGamesService.h"
#include "platform/sdk/SocialService.h"

namespace Platform::Sdk {

// The local back-ends the desktop and headless game use, one per process, made on first use
// over the default scheduler (SdkScheduler::Default, which the game loop advances).
class LocalServices {
public:
    static LocalAdMediationService& AdMediation();
    static LocalAttributionService& Attribution();
    static LocalPushMessaging& PushMessaging();
    static LocalGameAnalyticsService& GameAnalytics();
    static LocalCrashReportingService& CrashReporting();
    static LocalSocialService& Social();
    static SandboxBillingService& Billing();
    static LocalPlayGamesPlatform& PlayGames();
    static LocalAppUpdateService& AppUpdate();
    static LocalOnlineServicesCore& OnlineServicesCore();
};

}  // namespace Platform::Sdk
