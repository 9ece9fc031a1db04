#include "platform/sdk/LocalServices.h"

namespace Platform::Sdk {

LocalAdMediationService& LocalServices::AdMediation() {
    static LocalAdMediationService service(SdkScheduler::Default());
    return service;
}

LocalAttributionService& LocalServices::Attribution() {
    static LocalAttributionService service;
    return service;
}

LocalPushMessaging& LocalServices::PushMessaging() {
    static LocalPushMessaging service;
    return service;
}

LocalGameAnalyticsService& LocalServices::GameAnalytics() {
    static LocalGameAnalyticsService service;
    return service;
}

LocalCrashReportingService& LocalServices::CrashReporting() {
    static LocalCrashReportingService service;
    return service;
}

LocalSocialService& LocalServices::Social() {
    static LocalSocialService service;
    return service;
}

SandboxBillingService& LocalServices::Billing() {
    static SandboxBillingService service(SdkScheduler::Default(), DefaultCataloguePath());
    return service;
}

LocalPlayGamesPlatform& LocalServices::PlayGames() {
    static LocalPlayGamesPlatform service(SdkScheduler::Default());
    return service;
}

LocalAppUpdateService& LocalServices::AppUpdate() {
    static LocalAppUpdateService service;
    return service;
}

LocalOnlineServicesCore& LocalServices::OnlineServicesCore() {
    static LocalOnlineServicesCore service;
    return service;
}

}  // namespace Platform::Sdk
