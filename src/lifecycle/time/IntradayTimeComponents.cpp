/*
 * Reads and writes the two components behind a center's day clock: the settings as JSON and the
 * status as binary ticks. The settings give the time at which a new clock starts, while the status
 * holds the time it has reached. Both loaders check their input before they change the object.
 */
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/ClockFields.h"
#include "framework/serialization/SerializationError.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/time/IntradayTimeSettings.h"
#include "lifecycle/time/IntradayTimeStatus.h"
#include "platform/assets/JsonFields.h"

namespace Project {

Core::TypeAlias IntradayTimeSettings::GetTypeAlias() const {
    return Core::TypeAlias::IntradayTimeSettings;
}

// The default values give 2020-01-01 00:00:00. Numbers that form no date raise std::out_of_range,
// which FromJson uses as its check.
Core::DateTime IntradayTimeSettings::StartTime() const {
    return Core::DateTime(year, month, timeInterval.days, timeInterval.hours, timeInterval.minutes,
                          timeInterval.seconds);
}

namespace {

void ReadInt(const nlohmann::json& json, const char* name, const std::string& path, int& field) {
    const auto it = json.find(name);
    // The caller's value stays in place, so JSON with only some of the fields overlays the current
    // settings.
    if (it == json.end()) return;
    if (!it->is_number_integer()) {
        throw std::invalid_argument(path + name + " is not an integer");
    }
    // Read as 64 bits first, so that 3000000000 is refused instead of being narrowed to a wrong
    // int.
    const auto value = it->get<std::int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) {
        throw std::invalid_argument(path + name + " is out of range");
    }
    field = static_cast<int>(value);
}

}  // namespace

nlohmann::json IntradayTimeSettings::ToJson() const {
    return {{"year", year},
            {"month", month},
            {"timeInterval",
             {{"days", timeInterval.days},
              {"hours", timeInterval.hours},
              {"minutes", timeInterval.minutes},
              {"seconds", timeInterval.seconds}}}};
}

void IntradayTimeSettings::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) throw std::invalid_argument("IntradayTimeSettings is not an object");
    Platform::Engine::RefuseUnknownJsonFields(json, {"year", "month", "timeInterval"},
                                              "IntradayTimeSettings");
    // Reading goes into a copy, so an exception at a later field leaves this object unchanged. The
    // copy starts from the current values because absent fields must keep them.
    IntradayTimeSettings read = *this;
    ReadInt(json, "year", "", read.year);
    ReadInt(json, "month", "", read.month);
    if (const auto it = json.find("timeInterval"); it != json.end()) {
        if (!it->is_object()) throw std::invalid_argument("timeInterval is not an object");
        Platform::Engine::RefuseUnknownJsonFields(*it, {"days", "hours", "minutes", "seconds"},
                                                  "IntradayTimeSettings.timeInterval");
        ReadInt(*it, "days", "timeInterval.", read.timeInterval.days);
        ReadInt(*it, "hours", "timeInterval.", read.timeInterval.hours);
        ReadInt(*it, "minutes", "timeInterval.", read.timeInterval.minutes);
        ReadInt(*it, "seconds", "timeInterval.", read.timeInterval.seconds);
    }
    try {
        // Called only for its check; the result is dropped. Year 2021, month 2 and days 30 are all
        // valid integers but form no date, and this is where they are refused.
        read.StartTime();
    } catch (const std::out_of_range& error) {
        throw std::invalid_argument(std::string("the start is no date: ") + error.what());
    }
    // From here on only plain integers are assigned, so nothing can throw and leave the settings
    // half updated.
    year = read.year;
    month = read.month;
    timeInterval = read.timeInterval;
}

std::unique_ptr<Core::Component> IntradayTimeSettings::CopyComponent() const {
    return std::make_unique<IntradayTimeSettings>(*this);
}

Core::TypeAlias IntradayTimeStatus::GetTypeAlias() const {
    return Core::TypeAlias::IntradayTimeStatus;
}

void IntradayTimeStatus::SaveBinary(Core::BinaryWriter& writer,
                                    const Core::SerializationContext*) const {
    writer.WriteInt64(centerTime.Ticks());
}

// The field's place is noted before the read, while the reader's position is still the first of
// the eight bytes.
void IntradayTimeStatus::LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext*) {
    // The center's day clock runs on server time.
    Core::ClockFieldRecording::Note(reader.Position(), sizeof(std::int64_t));
    const std::int64_t ticks = reader.ReadInt64();
    // Checked on the raw number, before a DateTime is made from it. Both limits are themselves
    // accepted, and a refused value leaves centerTime as it was.
    if (ticks < Core::DateTime::MinTicks || ticks > Core::DateTime::MaxTicks) {
        throw Core::SerializationError("IntradayTimeStatus: date-time ticks out of range");
    }
    centerTime = Core::DateTime(ticks);
}

}  // namespace Project
