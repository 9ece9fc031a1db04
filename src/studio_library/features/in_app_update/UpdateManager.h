#pragma once

#include <functional>
#include <memory>

#include "platform/sdk/AppUpdateService.h"

namespace Larkspire::Features::InAppUpdate {

class IUpdateManager {
public:
    virtual ~IUpdateManager() = default;
    virtual void RequestUpdate(std::function<void(bool)> callback) = 0;
};

// The update check: when an update is available, the immediate update flow runs and the
// answer is whether it ended without error; every other outcome answers false.
class AndroidUpdateManager final : public IUpdateManager {
public:
    // Waits on the service answer with false when they pass: the check, then the update flow.
    static constexpr double InfoTimeoutSeconds = 10.0;
    static constexpr double UpdateFlowTimeoutSeconds = 600.0;

    explicit AndroidUpdateManager(Platform::Sdk::IAppUpdateService* service = nullptr);

    void RequestUpdate(std::function<void(bool)> callback) override;
    Platform::Sdk::IAppUpdateService& UpdateManager();

private:
    Platform::Sdk::IAppUpdateService* updateManager;
};

// The caller creates one per check.
class UpdateManager {
public:
    UpdateManager();
    explicit UpdateManager(std::unique_ptr<IUpdateManager> implementation)
        : implementation(std::move(implementation)) {}

    // The callback runs exactly once, also when the service throws or never answers.
    void RequestUpdate(std::function<void(bool)> callback) {
        implementation->RequestUpdate(std::move(callback));
    }

private:
    std::unique_ptr<IUpdateManager> implementation;
};

}  // namespace Larkspire::Features::InAppUpdate
