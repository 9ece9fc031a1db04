/*
 * Passes the attribution events' fields on as a number and a name each; the name is wrapped in an
 * optional, so an empty string still arrives as a present value.
 */
#include "economy/core/analytics/AnalyticsEvents.h"

namespace Project {

void AppsFlyerLevelProgressEvent::FillParameters(IEventParameters& parameters) const {
    parameters.Add("level_number", level);
    parameters.Add("level_name", std::optional<std::string>(levelName));
}

void AppsFlyerTutorialStepEvent::FillParameters(IEventParameters& parameters) const {
    parameters.Add("step", step);
    parameters.Add("step_name", std::optional<std::string>(stepName));
}

}  // namespace Project
