#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "framework/system/DateTime.h"
#include "studio_library/time/TimeInterval.h"

namespace Project {

// The authored calendar of one offer timer: steps of the gap counted from the start instant.
struct TimerSettings {
    std::int32_t year = 2024;
    std::int32_t month = 1;
    // Its days field is the day of the month, the rest the time of day.
    Larkspire::Utilities::Time::TimeInterval startDateTime{1, 0, 0, 0};
    Larkspire::Utilities::Time::TimeInterval GapDateTime{1, 0, 0, 0};

    // year-month-days hours:minutes:seconds; std::out_of_range when that is no date.
    Core::DateTime StartInstant() const;
    // The gap in whole seconds.
    std::int32_t GapSeconds() const { return GapDateTime.TotalSeconds(); }

    // {"year", "month", "startDateTime": {"days", "hours", "minutes", "seconds"},
    //  "GapDateTime": {...}}; absent fields keep their values. A start that is no date or a gap
    // that is not positive is a std::invalid_argument naming the field (path is its prefix).
    nlohmann::json ToJson() const;
    void FromJson(const nlohmann::json& json, const std::string& path);
};

}  // namespace Project
