/*
 * Starts the online-services core through a replaceable implementation and turns its outcome into
 * a bool. The core answers with an exception_ptr, null meaning success; a time-out and a throw
 * from the call itself are put in the same form, so all of them end in one lambda that reports a
 * failure first and then runs the callback.
 */
#include "studio_library/features/online_services/OnlineServicesManager.h"

#include <stdexcept>

#include "platform/sdk/LocalServices.h"
#include "studio_library/features/analytics/firebase/FirebaseManager.h"
#include "studio_library/features/common/ServiceCallbacks.h"

namespace Larkspire::Utilities::Features::OnlineServices {

namespace {

std::unique_ptr<OnlineServicesImplementation>& Slot() {
    static std::unique_ptr<OnlineServicesImplementation> implementation;
    return implementation;
}

// The error must not be null, since it is rethrown here to recover its type; anything not derived
// from std::exception is reported as "unknown error".
void Report(const std::string& coreName, std::exception_ptr error) {
    const std::string message = "не удалось инициализировать " + coreName;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        Analytics::Firebase::FirebaseManager::HandleException(exception, message);
    } catch (...) {
        Analytics::Firebase::FirebaseManager::HandleException(std::runtime_error("unknown error"),
                                                              message);
    }
}

}  // namespace

void OnlineServicesMobile::Initialize(std::function<void(bool)> callback) {
    // Read up front so that the lambda needs no access to this object when the answer comes.
    const std::string coreName = core.Name();
    // A core that never answers is treated like one that failed, so start-up goes on.
    auto answer =
        AnswerOnce(Platform::Sdk::SdkScheduler::Current(), InitializationTimeoutSeconds,
                   std::function<void(std::exception_ptr)>(
                       [coreName, callback = std::move(callback)](std::exception_ptr error) {
                           const bool success = error == nullptr;
                           if (!success) Report(coreName, error);
                           if (callback) callback(success);
                       }),
                   std::make_exception_ptr(std::runtime_error("time-out")));
    try {
        core.InitializeAsync(
            Platform::Sdk::InitializationOptions().SetEnvironmentName("production"), answer);
    } catch (...) {
        // Ignored if the core had already answered before throwing.
        answer(std::current_exception());
    }
}

OnlineServicesImplementation& OnlineServicesManager::Implementation() {
    auto& slot = Slot();
    if (!slot) {
        slot = std::make_unique<OnlineServicesMobile>(
            Platform::Sdk::LocalServices::OnlineServicesCore());
    }
    return *slot;
}

// Destroys the previous implementation, so a reference from Implementation() must not be kept
// across this call.
void OnlineServicesManager::SetImplementation(
    std::unique_ptr<OnlineServicesImplementation> implementation) {
    Slot() = std::move(implementation);
}

}  // namespace Larkspire::Utilities::Features::OnlineServices
