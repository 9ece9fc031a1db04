#pragma once

#include <cstdint>
#include <string>

#include "studio_library/features/analytics/IAnalyticsEvent.h"

namespace Larkspire::Utilities::Features::Analytics {

// The stage of an ad interaction.
enum class AdEventContext : std::int32_t {
    None = 0,
    PopupOpened = 1,
    View = 2,
    Click = 3,
    Reject = 4,
    Fail = 5,
    Finish = 6
};

// The member's name; throws std::out_of_range("context") for a value outside the enum.
const char* AdEventContextName(AdEventContext context);

// "video_ads": the global parameters, then the context's name and the placement.
struct AdInteractionEvent : IAnalyticsEvent {
    AdInteractionEvent(AdEventContext context, std::string placement)
        : context(context), placement(std::move(placement)) {}

    AdEventContext context;
    std::string placement;

    std::string ID() const override { return "video_ads"; }
    void FillParameters(IEventParameters& parameters) const override;
};

}  // namespace Larkspire::Utilities::Features::Analytics

namespace Larkspire::Utilities::Features::Analytics::AppsFlyer {

// The attribution form of an ad interaction, named by its stage.
struct AppsFlyerAdInteractionEvent : IAnalyticsEvent {
    AppsFlyerAdInteractionEvent(AdEventContext context, std::string placement)
        : context(context), placement(std::move(placement)) {}

    AdEventContext context;
    std::string placement;

    AnalyticsMask Mask() const override { return AnalyticsMask::AppsFlyer; }
    std::string ID() const override;
    void FillParameters(IEventParameters& parameters) const override;
};

struct AppsFlyerGenericEvent : IAnalyticsEvent {
    explicit AppsFlyerGenericEvent(std::string id) : id(std::move(id)) {}

    std::string id;

    AnalyticsMask Mask() const override { return AnalyticsMask::AppsFlyer; }
    std::string ID() const override { return id; }
    void FillParameters(IEventParameters& parameters) const override {}
};

}  // namespace Larkspire::Utilities::Features::Analytics::AppsFlyer

namespace Larkspire::Utilities::Features::Analytics::Firebase {

struct FirebaseGenericEvent : IAnalyticsEvent {
    explicit FirebaseGenericEvent(std::string id) : id(std::move(id)) {}

    std::string id;

    AnalyticsMask Mask() const override { return AnalyticsMask::Firebase; }
    std::string ID() const override { return id; }
    void FillParameters(IEventParameters& parameters) const override {}
};

}  // namespace Larkspire::Utilities::Features::Analytics::Firebase
