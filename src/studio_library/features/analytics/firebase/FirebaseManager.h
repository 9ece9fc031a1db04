#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/sdk/CrashReportingService.h"
#include "studio_library/features/advertising/AdRevenueData.h"
#include "studio_library/features/analytics/IAnalyticsEvent.h"

namespace Larkspire::Utilities::Features::Analytics::Firebase {

// "ad_impression" with the six revenue parameters; no global parameters.
struct FirebaseAdRevenueEvent : IAnalyticsEvent {
    explicit FirebaseAdRevenueEvent(Advertising::AdRevenueData data) : data(std::move(data)) {}

    Advertising::AdRevenueData data;

    AnalyticsMask Mask() const override { return AnalyticsMask::Firebase; }
    std::string ID() const override { return "ad_impression"; }
    void FillParameters(IEventParameters& parameters) const override;
};

// The crash-reporting back-end: analytics bit 2 and an ad-revenue handler.
class FirebaseImplementation : public IAnalyticsEventHandler,
                               public Advertising::IAdvertisingEventsHandler {
public:
    AnalyticsMask EventMask() const override { return AnalyticsMask::Firebase; }
    void OnAdRevenuePaid(const Advertising::AdRevenueData& data) override;
    virtual void Initialize(std::function<void(bool)> callback) = 0;
    virtual void HandleException(const std::exception& exception, const std::string& message) = 0;
};

// Accepts every call and does nothing; its start answers false.
class FirebaseDummy final : public FirebaseImplementation {
public:
    void HandleEvent(const IAnalyticsEvent& ev) override {}
    void Initialize(std::function<void(bool)> callback) override {
        if (callback) callback(false);
    }
    void HandleException(const std::exception& exception, const std::string& message) override {}
};

// Behaves as the dummy towards the game (its start answers false, so it never joins the hub)
// but keeps every reported error in the local crash log.
class FirebaseLocal final : public FirebaseImplementation {
public:
    explicit FirebaseLocal(Platform::Sdk::ICrashReportingService& service) : service(service) {}

    void HandleEvent(const IAnalyticsEvent& ev) override;
    void Initialize(std::function<void(bool)> callback) override;
    void HandleException(const std::exception& exception, const std::string& message) override;

private:
    Platform::Sdk::ICrashReportingService& service;
};

// The static entry to crash reporting.
class FirebaseManager {
public:
    static constexpr double InitializationTimeoutSeconds = 10.0;

    static FirebaseImplementation& Implementation();
    // Replaces the implementation (tests, another platform); nullptr restores the default.
    static void SetImplementation(std::unique_ptr<FirebaseImplementation> implementation);
    static Advertising::IAdvertisingEventsHandler* AdvertisingEventsHandler() {
        return &Implementation();
    }

    // On success the back-end joins the analytics hub; the callback hears the success flag
    // (false after the time-out or when the start throws).
    static void Initialize(std::function<void(bool)> callback);
    // Never throws: a report that fails is dropped.
    static void HandleException(const std::exception& exception, const std::string& message);
};

}  // namespace Larkspire::Utilities::Features::Analytics::Firebase
