/*
 * Reads and writes the two timer calendars as JSON and copies the component. Checking of the
 * single fields is left to TimerSettings, which gets the key as a path so that its errors name the
 * timer concerned.
 */
#include "economy/core/store/OffersUpdateTimerSettings.h"
#include "framework/serialization/TypeAlias.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/assets/JsonFields.h"

namespace Project {

Core::TypeAlias OffersUpdateTimerSettings::GetTypeAlias() const {
    return Core::TypeAlias::OffersUpdateTimerSettings;
}

nlohmann::json OffersUpdateTimerSettings::ToJson() const {
    return {{"dayTimerSettings", dayTimerSettings.ToJson()},
            {"weekTimerSettings", weekTimerSettings.ToJson()}};
}

void OffersUpdateTimerSettings::FromJson(const nlohmann::json& json) {
    Platform::Engine::RequireJsonObject(json, {"dayTimerSettings", "weekTimerSettings"},
                                        "OffersUpdateTimerSettings");
    // Work on copies that start from the current values: a missing key keeps its calendar, and an
    // error in either one leaves both members unchanged.
    TimerSettings day = dayTimerSettings;
    TimerSettings week = weekTimerSettings;
    if (const auto it = json.find("dayTimerSettings"); it != json.end())
        day.FromJson(*it, "dayTimerSettings");
    if (const auto it = json.find("weekTimerSettings"); it != json.end())
        week.FromJson(*it, "weekTimerSettings");
    // Reached only when both calendars were read without an error.
    dayTimerSettings = day;
    weekTimerSettings = week;
}

std::unique_ptr<Core::Component> OffersUpdateTimerSettings::CopyComponent() const {
    return std::make_unique<OffersUpdateTimerSettings>(*this);
}

}  // namespace Project
