/*
 * Starts the social service, activates the app in it and goes through the same start again at each
 * resume. FacebookManager::Initialize asks the back-end to start, OnInitialized acts on the
 * status, and the caller is then told. After a fresh success the activation waits for consent
 * data, while a service that was already running is activated at once. One static state holds the
 * back-end and both subscriptions, and SetImplementation resets them together.
 */
#include "studio_library/features/analytics/facebook/FacebookManager.h"

#include "platform/app/Application.h"
#include "platform/sdk/LocalServices.h"
#include "studio_library/features/analytics/LarkAnalytics.h"
#include "studio_library/features/common/ServiceCallbacks.h"

namespace Larkspire::Utilities::Features::Analytics::Facebook {

namespace {

struct FacadeState {
    std::unique_ptr<FacebookImplementation> implementation;
    // Kept here so that SetImplementation can end a wait that is still pending.
    Platform::Rx::Subscription consentWait;
    Platform::Rx::Subscription pause;  // the application's pause stream, from Initialize on
    bool followsPause = false;
};

FacadeState& State() {
    static FacadeState state;
    return state;
}

}  // namespace

void FacebookMobile::Initialize(std::function<void(InitializationStatus)> onInitComplete) {
    // When the service is already up, as at a later resume, the answer comes before this method
    // returns.
    if (service.IsInitialized()) {
        onInitComplete(InitializationStatus::AlreadyInitialized);
        return;
    }
    service.Init([this, onInitComplete] {
        // The service's callback carries no result, so the outcome is read from the service
        // itself.
        onInitComplete(service.IsInitialized() ? InitializationStatus::Success
                                               : InitializationStatus::Failure);
    });
}

FacebookImplementation& FacebookManager::Implementation() {
    auto& slot = State().implementation;
    if (!slot) slot = std::make_unique<FacebookMobile>(Platform::Sdk::LocalServices::Social());
    return *slot;
}

void FacebookManager::SetImplementation(std::unique_ptr<FacebookImplementation> implementation) {
    // Both subscriptions end before the swap, so their callbacks cannot act on the new back-end on
    // behalf of the old one.
    State().consentWait.Dispose();
    State().pause.Dispose();
    State().followsPause = false;
    State().implementation = std::move(implementation);
}

void FacebookManager::Initialize(std::function<void()> onInitComplete) {
    auto complete = AnswerOnce(Platform::Sdk::SdkScheduler::Current(), InitializationTimeoutSeconds,
                               std::move(onInitComplete));
    State().followsPause = true;
    // A repeated Initialize keeps the one subscription; a second would initialise twice at each
    // resume.
    if (!State().pause.IsActive())
        State().pause = Platform::Application::PauseChanged().Subscribe(
            [](bool paused) { OnApplicationPause(paused); });
    try {
        Implementation().Initialize([complete](InitializationStatus status) {
            // Handled before the caller is told, so a service that was already running is
            // activated by the time the caller continues.
            OnInitialized(status);
            complete();
        });
    } catch (...) {
        complete();
    }
}

void FacebookManager::OnInitialized(InitializationStatus status) {
    switch (status) {
        case InitializationStatus::AlreadyInitialized:
            Implementation().Start();
            break;
        case InitializationStatus::Success:
            State().consentWait =
                LarkAnalytics::FirstConsentData().Subscribe([](const ConsentDataPtr& data) {
                    // The data-processing options must be in place when Start activates the app.
                    Implementation().SetConsentData(*data);
                    Implementation().Start();
                });
            break;
        case InitializationStatus::Failure:
            break;
    }
}

void FacebookManager::OnApplicationPause(bool paused) {
    // Only a resume counts, and only if Initialize has run since the last SetImplementation.
    if (paused || !State().followsPause) return;
    try {
        Implementation().Initialize([](InitializationStatus status) { OnInitialized(status); });
    } catch (...) {
        // Tried again at the next resume.
    }
}

}  // namespace Larkspire::Utilities::Features::Analytics::Facebook
