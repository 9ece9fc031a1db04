#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/core/EconomyFakes.h"
#include "economy/core/ads/AdsController.h"
#include "economy/core/ads/IAdAction.h"
#include "economy/core/ads/RewardedAd.h"
#include "framework/serialization/TypeAlias.h"
#include "studio_library/features/advertising/AppLovinManager.h"
#include "studio_library/features/analytics/LarkAnalytics.h"
#include "studio_library/features/analytics/appsflyer/AppsFlyerManager.h"
#include "studio_library/features/support/RecordingSdk.h"
#include "support/TempDataFolder.h"

namespace Testing {

// An analytics back-end of one mask bit that writes "<name> <event id>" to the call log.
class RecordingAnalyticsBackEnd
    : public Larkspire::Utilities::Features::Analytics::IAnalyticsEventHandler {
public:
    RecordingAnalyticsBackEnd(CallLog& log, std::string name,
                              Larkspire::Utilities::Features::Analytics::AnalyticsMask mask)
        : log(log), name(std::move(name)), mask(mask) {}
    Larkspire::Utilities::Features::Analytics::AnalyticsMask EventMask() const override {
        return mask;
    }
    void HandleEvent(
        const Larkspire::Utilities::Features::Analytics::IAnalyticsEvent& ev) override {
        log.push_back(name + " " + ev.ID());
    }

private:
    CallLog& log;
    std::string name;
    Larkspire::Utilities::Features::Analytics::AnalyticsMask mask;
};

// A rewarded-ad action that writes what it hears to the call log, with the watched count seen
// at that moment.
class RecordingAdAction : public Project::IAdAction {
public:
    RecordingAdAction(CallLog& log, Project::AdSource source) : log(log), source(source) {}
    Project::AdSource AdSource() const override { return source; }
    void OnFinish() override {
        Project::AdsController* ads = Project::AdsController::Current();
        log.push_back("OnFinish " + std::to_string(ads != nullptr ? ads->TotalAdsWatched() : -1));
    }
    void OnFail() override { log.push_back("OnFail"); }

private:
    CallLog& log;
    Project::AdSource source;
};

// A loaded game with its ads controller, the attribution back-end over the recording
// attribution service, recorders for the game-analytics and Firebase bits, and ad mediation over
// the recording ad service with the rewarded unit initialised (not yet loaded).
class AdFlowFixture {
public:
    AdFlowFixture() {
        namespace Analytics = Larkspire::Utilities::Features::Analytics;
        namespace AppLovin = Larkspire::Utilities::Features::Advertising::AppLovin;
        Analytics::LarkAnalytics::Reset();
        Project::RewardedAd::Reset();
        ads.Bind(&status);
        (void)ads.Initialize();
        game.SetController(Core::TypeAlias::AdsController, &ads);

        auto appsFlyer = std::make_unique<Analytics::AppsFlyer::AppsFlyerMobile>(attribution, push);
        Analytics::LarkAnalytics::Register(appsFlyer.get());
        Analytics::AppsFlyer::AppsFlyerManager::SetImplementation(std::move(appsFlyer));
        Analytics::LarkAnalytics::Register(&devToDev);
        Analytics::LarkAnalytics::Register(&firebase);

        AppLovin::AppLovinManager::SetImplementation(
            std::make_unique<AppLovin::AppLovinMobile>(mediation, time.scheduler));
        AppLovin::AppLovinManager::Initialize({});
        mediation.Emit([](auto& l) { l.OnSdkInitialized({}); });
        log.clear();
    }
    ~AdFlowFixture() {
        namespace Analytics = Larkspire::Utilities::Features::Analytics;
        Project::RewardedAd::Reset();
        Larkspire::Utilities::Features::Advertising::AppLovin::AppLovinManager::SetImplementation(
            nullptr);
        Analytics::AppsFlyer::AppsFlyerManager::SetImplementation(nullptr);
        Analytics::LarkAnalytics::Reset();
    }
    AdFlowFixture(const AdFlowFixture&) = delete;
    AdFlowFixture& operator=(const AdFlowFixture&) = delete;

    void LoadRewarded() {
        mediation.ready["local-rewarded"] = true;
        mediation.Emit(
            [](auto& l) { l.OnAdLoaded(Platform::Sdk::AdFormat::Rewarded, "local-rewarded", {}); });
    }
    void Reward() {
        mediation.Emit([](auto& l) { l.OnAdReceivedReward("local-rewarded", {}); });
    }
    void FailDisplay() {
        mediation.Emit([](auto& l) {
            l.OnAdDisplayFailed(Platform::Sdk::AdFormat::Rewarded, "local-rewarded", {}, {});
        });
    }

    TempDataFolder folder;
    ScopedScheduler time;
    CallLog log;
    FakeEconomyGame game;
    FakeApp app;
    Project::AdsStatusComponent status;
    Project::AdsController ads;
    RecordingAttribution attribution{log};
    RecordingPushMessaging push;
    RecordingAnalyticsBackEnd devToDev{
        log, "devtodev", Larkspire::Utilities::Features::Analytics::AnalyticsMask::DevToDev};
    RecordingAnalyticsBackEnd firebase{
        log, "firebase", Larkspire::Utilities::Features::Analytics::AnalyticsMask::Firebase};
    // The ad service's own calls (loads and shows) go to a log of their own.
    CallLog adServiceLog;
    RecordingAdMediation mediation{adServiceLog};
};

}  // namespace Testing
