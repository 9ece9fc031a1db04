/*
 * Defines a callback-based update contract and a desktop implementation that answers it on the
 * spot. A caller asks for the update info first, then hands that info to StartUpdate together with
 * the options. The local class keeps no state and runs the callback before either call returns, so
 * a caller must be ready for its handler to run inside the call.
 */
#pragma once

#include <functional>

namespace Platform::Sdk {

enum class AppUpdateErrorCode {
    NoError = 0,
    NoErrorPartiallyAllowed = 1,
    ErrorUnknown = 2,
    ErrorApiNotAvailable = 3,
    ErrorUpdateUnavailable = 4,
    ErrorUserCanceled = 5,
    ErrorUpdateFailed = 6
};

enum class UpdateAvailability {
    Unknown = 0,
    UpdateNotAvailable = 1,
    UpdateAvailable = 2,
    DeveloperTriggeredUpdateInProgress = 3
};

struct AppUpdateInfo {
    UpdateAvailability updateAvailability = UpdateAvailability::Unknown;
    int availableVersionCode = 0;
};

struct AppUpdateOptions {
    bool immediate = true;
    bool allowAssetPackDeletion = false;

    static AppUpdateOptions ImmediateAppUpdateOptions(bool allowAssetPackDeletion) {
        return {true, allowAssetPackDeletion};
    }
};

// The in-app update service: the update check and the update flow.
class IAppUpdateService {
public:
    virtual ~IAppUpdateService() = default;
    virtual void GetAppUpdateInfo(
        std::function<void(AppUpdateErrorCode, const AppUpdateInfo&)> callback) = 0;
    virtual void StartUpdate(const AppUpdateInfo& info, const AppUpdateOptions& options,
                             std::function<void(AppUpdateErrorCode)> callback) = 0;
};

// The desktop build is never updated in place: every check answers "no update".
class LocalAppUpdateService final : public IAppUpdateService {
public:
    void GetAppUpdateInfo(
        std::function<void(AppUpdateErrorCode, const AppUpdateInfo&)> callback) override {
        if (callback) {
            // The info is a temporary that the handler sees by reference, so a handler that needs
            // it later must copy it.
            callback(AppUpdateErrorCode::NoError, {UpdateAvailability::UpdateNotAvailable, 0});
        }
    }
    void StartUpdate(const AppUpdateInfo& info, const AppUpdateOptions& options,
                     std::function<void(AppUpdateErrorCode)> callback) override {
        // Agrees with the check above: the answer is the same whatever info and options hold.
        if (callback) callback(AppUpdateErrorCode::ErrorUpdateUnavailable);
    }
};

}  // namespace Platform::Sdk
