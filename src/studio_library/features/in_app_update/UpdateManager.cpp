/*
 * Asks the app update service whether an update exists, then runs the immediate update flow and
 * turns its result into one bool. The stages are chained: the answer of the check, real or
 * fallback, enters onInfo, which either answers false or starts the flow. AnswerOnce guards both
 * stages, so a reply, a throw and a time-out can compete and the first one wins.
 */
#include "studio_library/features/in_app_update/UpdateManager.h"

#include "platform/sdk/LocalServices.h"
#include "studio_library/features/common/ServiceCallbacks.h"

namespace Larkspire::Features::InAppUpdate {

using Larkspire::Utilities::Features::AnswerOnce;
using Platform::Sdk::AppUpdateErrorCode;

AndroidUpdateManager::AndroidUpdateManager(Platform::Sdk::IAppUpdateService* service)
    : updateManager(service) {}

// A null service from the constructor is replaced by the local one on first use and kept from then
// on.
Platform::Sdk::IAppUpdateService& AndroidUpdateManager::UpdateManager() {
    if (updateManager == nullptr) updateManager = &Platform::Sdk::LocalServices::AppUpdate();
    return *updateManager;
}

void AndroidUpdateManager::RequestUpdate(std::function<void(bool)> callback) {
    Platform::Sdk::IScheduler& scheduler = Platform::Sdk::SdkScheduler::Current();
    // The callbacks hold this pointer and not the manager, so the manager may be destroyed while
    // an answer is pending; the service and the scheduler must live on.
    Platform::Sdk::IAppUpdateService* service = &UpdateManager();
    // Each stage has its own wait; the check's time-out ends when the check answers.
    auto onInfo = [service, &scheduler, callback = std::move(callback)](
                      AppUpdateErrorCode error, Platform::Sdk::AppUpdateInfo info) {
        if (error != AppUpdateErrorCode::NoError ||
            info.updateAvailability != Platform::Sdk::UpdateAvailability::UpdateAvailable) {
            if (callback) callback(false);
            return;
        }
        // The flow's wait starts only now, so both stages together can take up to 10 + 600 = 610
        // seconds.
        auto flowAnswer = AnswerOnce(scheduler, UpdateFlowTimeoutSeconds, callback, false);
        try {
            service->StartUpdate(info,
                                 Platform::Sdk::AppUpdateOptions::ImmediateAppUpdateOptions(false),
                                 [flowAnswer](AppUpdateErrorCode result) {
                                     flowAnswer(result == AppUpdateErrorCode::NoError);
                                 });
        } catch (...) {
            // Does nothing if the service answered before it threw.
            flowAnswer(false);
        }
    };
    auto infoAnswer = AnswerOnce(
        scheduler, InfoTimeoutSeconds,
        std::function<void(AppUpdateErrorCode, Platform::Sdk::AppUpdateInfo)>(std::move(onInfo)),
        AppUpdateErrorCode::ErrorUnknown, Platform::Sdk::AppUpdateInfo{});
    try {
        service->GetAppUpdateInfo(
            [infoAnswer](AppUpdateErrorCode error, const Platform::Sdk::AppUpdateInfo& info) {
                infoAnswer(error, info);
            });
    } catch (...) {
        infoAnswer(AppUpdateErrorCode::ErrorUnknown, Platform::Sdk::AppUpdateInfo{});
    }
}

UpdateManager::UpdateManager() : implementation(std::make_unique<AndroidUpdateManager>()) {}

}  // namespace Larkspire::Features::InAppUpdate
