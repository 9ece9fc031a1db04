/*
 * Declares the game-analytics events, the back-end interface with a silent and a local version,
 * and a static facade over the one in use. Store and advertising code reports through the handler
 * pointers the facade returns; the shared base class turns each report into an event for the
 * analytics hub, and a back-end receives events in HandleEvent. Tutorial steps and level-ups skip
 * the hub and go straight to the back-end. The facade works before Initialize because the back-end
 * is created on demand, but Initialize is what registers it with the hub.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/GameAnalyticsService.h"
#include "studio_library/features/advertising/AdRevenueData.h"
#include "studio_library/features/analytics/IAnalyticsEvent.h"
#include "studio_library/features/purchasing/InAppPurchasing.h"

namespace Larkspire::Utilities::Features::Analytics::DevToDev {

// "ad_revenue": the revenue as a float, widened to double.
struct AdRevenueEvent : IAnalyticsEvent {
    explicit AdRevenueEvent(float revenue) : revenue(revenue) {}

    float revenue;

    AnalyticsMask Mask() const override { return AnalyticsMask::DevToDev; }
    std::string ID() const override { return "ad_revenue"; }
    void FillParameters(IEventParameters& parameters) const override {
        // The value was rounded when it became a float, and widening keeps that rounding: 0.1 is
        // sent as about 0.100000001. No global parameters are added, unlike in the two store
        // events.
        parameters.Add("revenue", static_cast<double>(revenue));
    }
};

// "in_app_purchase": the global parameters, then the four texts (a missing one is null).
struct InAppPurchaseEvent : IAnalyticsEvent {
    // Taken by value and moved, so literals, strings and std::nullopt all fit. The parameters hide
    // the fields of the same name, so code added to the constructor body would see the moved-from
    // parameters.
    InAppPurchaseEvent(std::optional<std::string> context, std::optional<std::string> productID,
                       std::optional<std::string> additionalContext,
                       std::optional<std::string> message)
        : context(std::move(context)),
          productID(std::move(productID)),
          additionalContext(std::move(additionalContext)),
          message(std::move(message)) {}

    std::optional<std::string> context;
    std::optional<std::string> productID;
    std::optional<std::string> additionalContext;
    std::optional<std::string> message;

    AnalyticsMask Mask() const override { return AnalyticsMask::DevToDev; }
    std::string ID() const override { return "in_app_purchase"; }
    void FillParameters(IEventParameters& parameters) const override;
};

// "in_app_store": the store could not start.
struct InAppStoreInitializationFailedEvent : IAnalyticsEvent {
    // Both texts are required here, whereas the purchase event allows missing ones.
    InAppStoreInitializationFailedEvent(std::string error, std::string message)
        : error(std::move(error)), message(std::move(message)) {}

    std::string error;
    std::string message;

    AnalyticsMask Mask() const override { return AnalyticsMask::DevToDev; }
    std::string ID() const override { return "in_app_store"; }
    void FillParameters(IEventParameters& parameters) const override;
};

// The game-analytics back-end: analytics bit 1; turns store and revenue reports into events.
class DevToDevImplementation : public IAnalyticsEventHandler,
                               public Purchasing::IPurchasingEventsHandler,
                               public Advertising::IAdvertisingEventsHandler {
public:
    // The same value that the events above return from Mask, which ties them to this back-end.
    // HandleEvent itself is left to the subclasses.
    AnalyticsMask EventMask() const override { return AnalyticsMask::DevToDev; }

    void OnInitializeFailed(const std::string& error, const std::string& message) override;
    void OnPurchaseInitiated(const std::string& productID) override;
    void OnProductNotAvailable(const std::string& productID) override;
    void OnPurchaseNotAvailable(const std::string& productID) override;
    void OnReceiptNotAvailable(const std::string& productID) override;
    void OnTransactionAlreadyCompleted(const std::string& productID) override;
    void OnPurchaseFailed(const std::string& productID, Purchasing::PurchaseFailureReason reason,
                          const std::string& message) override;
    void OnAdRevenuePaid(const Advertising::AdRevenueData& data) override;

    // This call and the two below produce no analytics event; each back-end handles them directly.
    virtual void Initialize() = 0;
    virtual void TutorialStep(int step) = 0;
    virtual void LevelUp(int level, const std::map<std::string, std::int64_t>& resources) = 0;
};

// Accepts everything and sends nothing anywhere.
class DevToDevDummy final : public DevToDevImplementation {
public:
    // The inherited report methods still log their events through the hub; the dummy only drops
    // what is delivered to it.
    void HandleEvent(const IAnalyticsEvent& ev) override {}
    void Initialize() override {}
    void TutorialStep(int step) override {}
    void LevelUp(int level, const std::map<std::string, std::int64_t>& resources) override {}
};

// The local game-analytics back-end: every call is kept in the local analytics log.
class DevToDevLocal final : public DevToDevImplementation {
public:
    explicit DevToDevLocal(Platform::Sdk::IGameAnalyticsService& service) : service(service) {}

    void HandleEvent(const IAnalyticsEvent& ev) override;
    void Initialize() override { service.Initialize(); }
    void TutorialStep(int step) override { service.TutorialStep(step); }
    void LevelUp(int level, const std::map<std::string, std::int64_t>& resources) override {
        service.LevelUp(level, resources);
    }

private:
    // Not owned: the service must outlive this object.
    Platform::Sdk::IGameAnalyticsService& service;
};

// The static entry to game analytics.
class DevToDevManager {
public:
    // Creates the local back-end when none is set. The reference is good until the next
    // SetImplementation.
    static DevToDevImplementation& Implementation();
    // Replaces the implementation (tests, another platform); nullptr restores the default.
    static void SetImplementation(std::unique_ptr<DevToDevImplementation> implementation);
    // Never null, and still owned by the manager: fetch it again after SetImplementation rather
    // than keep it.
    static Purchasing::IPurchasingEventsHandler* PurchasingEventsHandler() {
        return &Implementation();
    }
    static Advertising::IAdvertisingEventsHandler* AdvertisingEventsHandler() {
        return &Implementation();
    }

    // Set a custom implementation before this call, because the back-end current at this moment is
    // the one that is started and registered.
    static void Initialize();
    static void TutorialStep(int step) { Implementation().TutorialStep(step); }
    // Start and finish travel through the same call as ordinary steps, as -1 and -2, so an
    // ordinary step with either number could not be told apart from them.
    static void TutorialStarted() { Implementation().TutorialStep(-1); }
    static void TutorialFinished() { Implementation().TutorialStep(-2); }
    static void LevelUp(int level, const std::map<std::string, std::int64_t>& resources) {
        Implementation().LevelUp(level, resources);
    }
};

}  // namespace Larkspire::Utilities::Features::Analytics::DevToDev
