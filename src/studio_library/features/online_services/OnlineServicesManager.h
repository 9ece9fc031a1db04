#pragma once

#include <functional>
#include <memory>

#include "platform/sdk/OnlineServicesCore.h"

namespace Larkspire::Utilities::Features::OnlineServices {

class OnlineServicesImplementation {
public:
    virtual ~OnlineServicesImplementation() = default;
    virtual void Initialize(std::function<void(bool)> callback) = 0;
};

// Starts the online-services core in the "production" environment; a failed start is reported
// to the crash reporter. The callback always runs, last.
class OnlineServicesMobile final : public OnlineServicesImplementation {
public:
    static constexpr double InitializationTimeoutSeconds = 15.0;

    explicit OnlineServicesMobile(Platform::Sdk::IOnlineServicesCore& core) : core(core) {}

    void Initialize(std::function<void(bool)> callback) override;

private:
    Platform::Sdk::IOnlineServicesCore& core;
};

// The static entry to the online-services core.
class OnlineServicesManager {
public:
    static OnlineServicesImplementation& Implementation();
    // Replaces the implementation (tests, another platform); nullptr restores the default.
    static void SetImplementation(std::unique_ptr<OnlineServicesImplementation> implementation);

    static void Initialize(std::function<void(bool)> callback) {
        Implementation().Initialize(std::move(callback));
    }
};

}  // namespace Larkspire::Utilities::Features::OnlineServices
