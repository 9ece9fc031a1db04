/*
 * Turns a stage of an ad interaction and its placement into an analytics event, in a general form
 * and an attribution form. The general form has a fixed ID and carries the stage as a parameter,
 * while the attribution form puts the stage in the ID and sends ad type, placement and connection
 * state instead. Both rely on AdEventContextName for stages without a name of their own.
 */
#include "studio_library/features/analytics/AdInteractionEvent.h"

#include <stdexcept>

#include "platform/network/Reachability.h"
#include "studio_library/features/analytics/LarkAnalytics.h"

namespace Larkspire::Utilities::Features::Analytics {

const char* AdEventContextName(AdEventContext context) {
    switch (context) {
        case AdEventContext::None:
            return "None";
        case AdEventContext::PopupOpened:
            return "PopupOpened";
        case AdEventContext::View:
            return "View";
        case AdEventContext::Click:
            return "Click";
        case AdEventContext::Reject:
            return "Reject";
        case AdEventContext::Fail:
            return "Fail";
        case AdEventContext::Finish:
            return "Finish";
    }
    // Reached only by a value cast from outside the enum, such as 7; the switch has no default, so
    // a compiler can warn when a new stage is not handled.
    throw std::out_of_range("context");
}

void AdInteractionEvent::FillParameters(IEventParameters& parameters) const {
    // Globals go in first, so with a sink that keeps the first value of a name, a global called
    // "placement" would win over the one below.
    LarkAnalytics::AppendGlobalParameters(parameters);
    parameters.Add("context", AdEventContextName(context));
    parameters.Add("placement", placement);
}

}  // namespace Larkspire::Utilities::Features::Analytics

namespace Larkspire::Utilities::Features::Analytics::AppsFlyer {

std::string AppsFlyerAdInteractionEvent::ID() const {
    switch (context) {
        case AdEventContext::PopupOpened:
            return "af_ad_popupOpened";
        case AdEventContext::View:
            return "af_ad_view";
        case AdEventContext::Click:
            return "af_ad_click";
        case AdEventContext::Reject:
            return "af_ad_rejected";
        case AdEventContext::Fail:
            return "af_ad_failed";
        case AdEventContext::Finish:
            return "af_ad_finished";
        default:
            // None gives "None" here, and a value outside the enum throws from the call.
            return AdEventContextName(context);
    }
}

void AppsFlyerAdInteractionEvent::FillParameters(IEventParameters& parameters) const {
    parameters.Add("af_adrev_ad_type", "rewarded");
    parameters.Add("placement", placement);
    // Any state other than NotReachable counts as online, read when the event is filled.
    const bool online =
        Platform::Reachability::Current() != Platform::NetworkReachability::NotReachable;
    parameters.Add("connection", online ? "true" : "false");
}

}  // namespace Larkspire::Utilities::Features::Analytics::AppsFlyer
