/*
 * Start-up steps that bring up services such as updates, ads, analytics and cloud saves. Services
 * that answer through a callback go through CallService, which opens the state's wait, hands the
 * service an answer function and completes the state when that is called. A success flag in the
 * answer is ignored, so a service that reports failure does not stop the flow; an exception raised
 * before the answer does.
 */
#include "lifecycle/states/ServiceStates.h"

#include <functional>
#include <memory>

#include "lifecycle/contracts/AppSystems.h"
#include "lifecycle/contracts/GameAnalytics.h"
#include "platform/storage/PlayerPrefs.h"
#include "studio_library/features/advertising/AppLovinManager.h"
#include "studio_library/features/analytics/LarkAnalytics.h"
#include "studio_library/features/analytics/appsflyer/AppsFlyerManager.h"
#include "studio_library/features/analytics/devtodev/DevToDevManager.h"
#include "studio_library/features/analytics/facebook/FacebookManager.h"
#include "studio_library/features/analytics/firebase/FirebaseManager.h"
#include "studio_library/features/cloud_saves/CloudSavesManager.h"
#include "studio_library/features/in_app_update/UpdateManager.h"
#include "studio_library/features/online_services/OnlineServicesManager.h"

namespace Project {
namespace {

namespace Features = Larkspire::Utilities::Features;
namespace Analytics = Features::Analytics;
using Features::Advertising::AppLovin::AppLovinManager;

// Calls the facade with an answer that completes the state while its wait lasts. A facade that
// raises before it answered fails the state with the exception; one that raises after it
// answered is a fault of the next state's making and is not hidden.
void CallService(StateWait& wait, Core::IStackState& state, Core::IStackStateMachine& machine,
                 const std::function<void(std::function<void()>)>& call) {
    const StateWait::Token token = wait.Begin(machine);
    // Holds the wait and the state by reference but asks the token first, so an answer that comes
    // after the state is gone touches neither. A second answer finds the wait ended and does
    // nothing.
    auto answer = [token, &wait, &state] {
        Core::IStackStateMachine* current = token.Machine();
        if (!current) return;
        // Ended before completing, because StateCompleted may enter the next state or drop this
        // one; the machine pointer was taken beforehand for that reason.
        wait.End();
        current->StateCompleted(&state);
    };
    try {
        call(std::move(answer));
    } catch (...) {
        if (!token.Alive()) throw;
        wait.End();
        FailWithException(machine, state, ProjectErrors::Unknown, std::current_exception());
    }
}

// A function-local static, made on first use and kept until the process exits. It is returned by
// reference so that Enter can replace what the getter reads.
std::unique_ptr<Analytics::IGlobalParameters>& GlobalParametersHeld() {
    static std::unique_ptr<Analytics::IGlobalParameters> held;
    return held;
}

}  // namespace

void InAppUpdateState::Enter(Core::IStackStateMachine& stateMachine) {
    CallService(wait, *this, stateMachine, [](std::function<void()> answer) {
        // The manager is made per check and must outlive it: the answer releases it.
        auto manager = std::make_shared<Larkspire::Features::InAppUpdate::UpdateManager>();
        manager->RequestUpdate([manager, answer = std::move(answer)](bool) mutable {
            // The capture keeps the manager alive while the callback exists. Moving it into a
            // local gives up that hold, yet the local lasts until answer() has returned, so this
            // reference is released last.
            auto keep = std::move(manager);
            answer();
        });
    });
}

void InitAppLovin::Enter(Core::IStackStateMachine& stateMachine) {
    // With no stored value the default -1 makes this run wait for the initialisation callback,
    // which then stores 1. A later run reads 1 and goes on without waiting.
    const bool waitForAppLovinInitializationFinished =
        Platform::PlayerPrefs::GetInt(ConsentResolvedKey, -1) == -1;
    CallService(wait, *this, stateMachine,
                [waitForAppLovinInitializationFinished](std::function<void()> answer) {
                    // Handlers are registered before Initialize, so events raised from
                    // initialisation onwards already have receivers.
                    AppLovinManager::RegisterHandler(
                        Analytics::DevToDev::DevToDevManager::AdvertisingEventsHandler());
                    AppLovinManager::RegisterHandler(
                        Analytics::AppsFlyer::AppsFlyerManager::AdvertisingEventsHandler());
                    AppLovinManager::RegisterHandler(
                        Analytics::Firebase::FirebaseManager::AdvertisingEventsHandler());
                    AppLovinManager::Initialize([waitForAppLovinInitializationFinished, answer] {
                        // When the state does not wait, the answer is given below; returning here
                        // leaves the stored value alone and avoids answering twice.
                        if (!waitForAppLovinInitializationFinished) return;
                        Platform::PlayerPrefs::SetInt(ConsentResolvedKey, 1);
                        answer();
                    });
                    // Placed after the Initialize call, so an exception from it still finds the
                    // wait open and fails the state.
                    if (!waitForAppLovinInitializationFinished) answer();
                });
}

void IosSendAdAttribution::Enter(Core::IStackStateMachine& stateMachine) {
    stateMachine.StateCompleted(this);
}

void InitFirebase::Enter(Core::IStackStateMachine& stateMachine) {
    // Completes whether or not Firebase came up, since the flag is dropped.
    CallService(wait, *this, stateMachine, [](std::function<void()> answer) {
        Analytics::Firebase::FirebaseManager::Initialize(
            [answer = std::move(answer)](bool) { answer(); });
    });
}

// Null until InitAnalyticsSystems has run, and also when there was no current game analytics at
// that time. The object stays owned here, and entering the state again replaces it, so callers
// should not keep the pointer across that.
Analytics::IGlobalParameters* InitAnalyticsSystems::GlobalParameters() {
    return GlobalParametersHeld().get();
}

void InitAnalyticsSystems::Enter(Core::IStackStateMachine& stateMachine) {
    CallService(wait, *this, stateMachine, [](std::function<void()> answer) {
        // The hub keeps a plain pointer; the parameters stay for the process.
        std::unique_ptr<Analytics::IGlobalParameters> parameters;
        if (IGameAnalytics* game = GameAnalytics::Current())
            parameters = game->CreateGlobalParameters();
        // The hub must get the new pointer before the next line frees the old parameters; the
        // other way round, entering again would leave it pointing at a destroyed object for a
        // moment. Null is passed when there is no game analytics.
        Analytics::LarkAnalytics::SetGlobalParameters(parameters.get());
        GlobalParametersHeld() = std::move(parameters);
        Analytics::DevToDev::DevToDevManager::Initialize();
        Analytics::AppsFlyer::AppsFlyerManager::Initialize();
        // Only this call receives the answer, so the state waits for Facebook alone; the two calls
        // before it are given no callback.
        Analytics::Facebook::FacebookManager::Initialize(std::move(answer));
    });
}

void InitCloudSaves::Enter(Core::IStackStateMachine& stateMachine) {
    CallService(wait, *this, stateMachine, [](std::function<void()> answer) {
        Features::CloudSaves::CloudSavesManager::Initialize(
            [answer = std::move(answer)](bool) { answer(); });
    });
}

void InitOnlineServices::Enter(Core::IStackStateMachine& stateMachine) {
    CallService(wait, *this, stateMachine, [](std::function<void()> answer) {
        Features::OnlineServices::OnlineServicesManager::Initialize(
            [answer = std::move(answer)](bool) { answer(); });
    });
}

void InitInApps::Enter(Core::IStackStateMachine& stateMachine) {
    try {
        // Runs to its end inside Enter, so no wait is needed and an exception can be reported
        // directly.
        AppSystems::Run(AppSystems::Installed().initInApps);
    } catch (...) {
        FailWithException(stateMachine, *this, ProjectErrors::Unknown, std::current_exception());
        return;
    }
    // Outside the try, so an exception from a following state is not mistaken for a failed set-up
    // here.
    stateMachine.StateCompleted(this);
}

}  // namespace Project
