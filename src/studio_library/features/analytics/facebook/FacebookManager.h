#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/sdk/SocialService.h"
#include "studio_library/features/analytics/ConsentData.h"

namespace Larkspire::Utilities::Features::Analytics::Facebook {

enum class InitializationStatus : std::int32_t { Failure = 0, Success = 1, AlreadyInitialized = 2 };

class FacebookImplementation {
public:
    virtual ~FacebookImplementation() = default;
    virtual void SetConsentData(const ConsentData& data) = 0;
    virtual void Initialize(std::function<void(InitializationStatus)> onInitComplete) = 0;
    virtual void Start() = 0;
};

class FacebookMobile final : public FacebookImplementation {
public:
    explicit FacebookMobile(Platform::Sdk::ISocialService& service) : service(service) {}

    // The consent values are not passed on; an empty option list is.
    void SetConsentData(const ConsentData& data) override { service.SetDataProcessingOptions({}); }
    void Initialize(std::function<void(InitializationStatus)> onInitComplete) override;
    void Start() override { service.ActivateApp(); }

private:
    Platform::Sdk::ISocialService& service;
};

// The static entry to the social network: initialised at start-up, the app activated once
// consent data exists, and initialised again at every resume.
class FacebookManager {
public:
    // How long start-up waits for the initialisation to answer.
    static constexpr double InitializationTimeoutSeconds = 10.0;

    static FacebookImplementation& Implementation();
    // Replaces the implementation (tests, another platform); nullptr restores the default. Also
    // forgets a pending wait for consent and ends the pause subscription.
    static void SetImplementation(std::unique_ptr<FacebookImplementation> implementation);

    // onInitComplete (may be empty) runs once, right after the initialisation's answer, or when
    // the time-out passes first, or when the initialisation throws; a late answer is still
    // handled.
    static void Initialize(std::function<void()> onInitComplete);
    static void OnInitialized(InitializationStatus status);
    // The application's pause changes (true when paused): Initialize subscribes it to
    // Platform::Application's pause stream, so every resume after it initialises again.
    static void OnApplicationPause(bool paused);
};

}  // namespace Larkspire::Utilities::Features::Analytics::Facebook
