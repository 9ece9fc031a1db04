/*
 * Converts a timer's calendar between JSON and its fields and builds the start date from them.
 * Reading is layered: whole object, interval, then single integer, with a growing path that puts
 * the full field name into errors. The combined values are checked last, and the object changes
 * only if everything passed.
 */
#include "economy/core/store/TimerSettings.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/assets/JsonFields.h"

namespace Project {

namespace {

// A missing key leaves the field as it was, so callers must fill it with the wanted default first.
void ReadInt(const nlohmann::json& json, const char* name, const std::string& path,
             std::int32_t& field) {
    const auto it = json.find(name);
    if (it == json.end()) return;
    // A number written as 1.0 is a float in the parsed JSON and is refused too.
    if (!it->is_number_integer()) throw std::invalid_argument(path + name + " is not an integer");
    // Read as 64 bits first so that a value too large for the field is reported instead of being
    // cut down by the cast.
    const auto value = it->get<std::int64_t>();
    if (value < INT32_MIN || value > INT32_MAX)
        throw std::invalid_argument(path + name + " is out of range");
    field = static_cast<std::int32_t>(value);
}

void ReadInterval(const nlohmann::json& json, const char* name, const std::string& path,
                  Larkspire::Utilities::Time::TimeInterval& interval) {
    const auto it = json.find(name);
    if (it == json.end()) return;
    // Nested names build up: the path "dayTimerSettings." and the name "GapDateTime" report a bad
    // day count as "dayTimerSettings.GapDateTime.days".
    const std::string inner = path + name + ".";
    Platform::Engine::RequireJsonObject(*it, {"days", "hours", "minutes", "seconds"}, path + name);
    // Parts are merged one by one: {"days": 3} over a gap of 7 days becomes 3 days and keeps the
    // other parts.
    ReadInt(*it, "days", inner, interval.days);
    ReadInt(*it, "hours", inner, interval.hours);
    ReadInt(*it, "minutes", inner, interval.minutes);
    ReadInt(*it, "seconds", inner, interval.seconds);
}

nlohmann::json IntervalJson(const Larkspire::Utilities::Time::TimeInterval& interval) {
    return {{"days", interval.days},
            {"hours", interval.hours},
            {"minutes", interval.minutes},
            {"seconds", interval.seconds}};
}

}  // namespace

// The days part of startDateTime serves as the day of the month, so the first is 1 and not 0.
// Values that form no date raise std::out_of_range.
Core::DateTime TimerSettings::StartInstant() const {
    return Core::DateTime(year, month, startDateTime.days, startDateTime.hours,
                          startDateTime.minutes, startDateTime.seconds);
}

nlohmann::json TimerSettings::ToJson() const {
    return {{"year", year},
            {"month", month},
            {"startDateTime", IntervalJson(startDateTime)},
            {"GapDateTime", IntervalJson(GapDateTime)}};
}

void TimerSettings::FromJson(const nlohmann::json& json, const std::string& path) {
    Platform::Engine::RequireJsonObject(json, {"year", "month", "startDateTime", "GapDateTime"},
                                        path);
    const std::string prefix = path.empty() ? std::string() : path + ".";
    // Fields are read into a copy, so a throw at any point below leaves this object untouched.
    TimerSettings read = *this;
    ReadInt(json, "year", prefix, read.year);
    ReadInt(json, "month", prefix, read.month);
    ReadInterval(json, "startDateTime", prefix, read.startDateTime);
    ReadInterval(json, "GapDateTime", prefix, read.GapDateTime);
    try {
        // Called for its exception alone; the date is discarded. It runs after all fields are
        // merged because a day may be valid in one month and not in another.
        read.StartInstant();
    } catch (const std::out_of_range& error) {
        throw std::invalid_argument(prefix + "startDateTime: the start is no date (" +
                                    error.what() + ")");
    }
    // Summed in 64 bits, since days times 86400 can exceed 32 bits. Seven days give 604800. Single
    // parts may be negative as long as the total is positive: 1 day and -1 hours give 82800.
    const std::int64_t gap = std::int64_t{read.GapDateTime.days} * 86400 +
                             std::int64_t{read.GapDateTime.hours} * 3600 +
                             std::int64_t{read.GapDateTime.minutes} * 60 + read.GapDateTime.seconds;
    // The upper bound keeps the gap within 32-bit seconds: 24855 whole days fit, 24856 do not. A
    // zero gap is refused because the timer would never advance to a later step.
    if (gap <= 0 || gap > INT32_MAX)
        throw std::invalid_argument(prefix + "GapDateTime must be a positive number of seconds");
    *this = read;
}

}  // namespace Project
