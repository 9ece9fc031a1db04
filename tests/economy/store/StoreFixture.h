#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "economy/EconomyContent.h"
#include "economy/core/EconomyFakes.h"
#include "economy/core/ads/AdsController.h"
#include "economy/store/InAppStore.h"
#include "economy/store/MasterOfCoins.h"
#include "framework/entities/Entity.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/time/TimeTestSupport.h"
#include "platform/assets/ContentLoader.h"
#include "studio_library/features/analytics/LarkAnalytics.h"

namespace Testing {

// A game cycle whose save lock the test sets; it records the autosaves it is asked for.
class StoreCycle : public FakeGameCycle {
public:
    bool IsSaveForbidden() const override { return forbidden; }
    void TryCreateAutoSave(bool toCloud) override { autosaves.push_back(toCloud); }
    bool forbidden = false;
    std::vector<bool> autosaves;
};

// The ids of the analytics events logged for the attribution back-end.
class EventIds : public Larkspire::Utilities::Features::Analytics::IAnalyticsEventHandler {
public:
    Larkspire::Utilities::Features::Analytics::AnalyticsMask EventMask() const override {
        return Larkspire::Utilities::Features::Analytics::AnalyticsMask::AppsFlyer;
    }
    void HandleEvent(
        const Larkspire::Utilities::Features::Analytics::IAnalyticsEvent& ev) override {
        ids.push_back(ev.ID());
    }
    long Count(const std::string& id) const { return std::count(ids.begin(), ids.end(), id); }
    std::vector<std::string> ids;
};

// The shipped product catalogue, read by its own reader from data/.
inline std::unique_ptr<Project::InAppsList> ShippedCatalogue() {
    Project::RegisterEconomyContent();
    const auto previous =
        Platform::Engine::ContentFolder::Override(std::string(PARAVAULT_SOURCE_DIR) + "/data");
    const char* file = "store/InAppsList.json";
    std::unique_ptr<Platform::Engine::Asset> asset = Platform::Engine::ContentTypes::MakeAsset(
        Platform::Engine::ReadContentJson(file), {file, ""});
    Platform::Engine::ContentFolder::Override(previous);
    return std::unique_ptr<Project::InAppsList>(
        dynamic_cast<Project::InAppsList*>(asset.release()));
}

// A loaded game in the game view with its ads controller, master of coins and store purchase
// state, the shipped manager settings, an application broker and a
// running time system on a fake server clock.
class StoreGame {
public:
    StoreGame() {
        Project::RegisterEconomyContent();
        Project::App::SetGameCycleController(&cycle);
        Project::App::SetMessageBroker(std::make_unique<Platform::Rx::MessageBroker>());
        statusSub =
            Project::App::MessageBroker()->Receive<Project::PurchaseStatusMessage>().Subscribe(
                [this](const Project::PurchaseStatusMessage& message) {
                    statuses.push_back(message.status);
                });
        Larkspire::Utilities::Features::Analytics::LarkAnalytics::Reset();
        Larkspire::Utilities::Features::Analytics::LarkAnalytics::Register(&events);
        game.UseTimeSystem(&time.system);

        income.managers = {{Project::IncomeManagerKind::Doran, 0.5f},
                           {Project::IncomeManagerKind::Tarrowby, 1.0f}};
        financial.managers = {{Project::FinancialManagerKind::Hours_1, 1},
                              {Project::FinancialManagerKind::Hours_3, 3},
                              {Project::FinancialManagerKind::Hours_8, 8}};
        offers.starter = "starter_offer";
        offers.neat = "neat_offer";
        ads.Bind(&adsStatus);
        inApps.Bind(&purchases);
        master.Bind(&financial, &financialStatus, &income, &incomeStatus, &offers, &offersStatus);
        game.SetController(Core::TypeAlias::AdsController, &ads);
        game.SetController(Core::TypeAlias::MasterOfCoins, &master);
        game.SetController(Core::TypeAlias::InAppsController, &inApps);
        (void)master.Initialize();
        // The session entity lives in no dimension, so the state is set without its change
        // notification.
        game.instance.Controller()->Component()->sessionState = Project::SessionState::InGame;
    }
    ~StoreGame() {
        game.ClearControllers();
        Larkspire::Utilities::Features::Analytics::LarkAnalytics::Reset();
        statusSub.Dispose();
        Project::App::SetGameCycleController(nullptr);
    }
    StoreGame(const StoreGame&) = delete;
    StoreGame& operator=(const StoreGame&) = delete;

    Project::InAppsStatusComponent& Purchases() { return purchases; }
    // Frames of one hour of server time.
    void RunHours(int hours) {
        for (int i = 0; i < hours; ++i)
            time.Frame(3600.0);
    }

    FakeEconomyGame game;
    TimeSystemFixture time;
    StoreCycle cycle;
    EventIds events;
    std::vector<Project::PurchaseStatus> statuses;
    Project::AdsStatusComponent adsStatus;
    Project::InAppsStatusComponent purchases;
    Project::FinancialManagersStatus financialStatus;
    Project::IncomeManagersStatus incomeStatus;
    Project::LimitedOffersStatus offersStatus;
    Project::IncomeManagersSettings income;
    Project::FinancialManagersSettings financial;
    Project::LimitedOffersSettings offers;
    Project::AdsController ads;
    Project::InAppsController inApps;
    Project::MasterOfCoins master;

private:
    Platform::Rx::Subscription statusSub;
};

}  // namespace Testing
