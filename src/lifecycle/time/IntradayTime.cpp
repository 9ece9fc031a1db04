/*
 * Saves, compares, subtracts and prints a time of day kept as separate hours and minutes.
 */
#include "lifecycle/time/IntradayTime.h"

#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/TypeAlias.h"

namespace Project {

Core::TypeAlias IntradayTime::GetTypeAlias() const {
    return Core::TypeAlias::IntradayTime;
}

void IntradayTime::SaveBinary(Core::BinaryWriter& writer, const Core::SerializationContext*) const {
    writer.WriteByte(static_cast<std::uint8_t>(hours));
    writer.WriteByte(static_cast<std::uint8_t>(minutes));
}

void IntradayTime::LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext*) {
    // Both bytes are read before either field changes, so a read that throws leaves the old time
    // whole.
    const std::uint8_t h = reader.ReadByte();
    const std::uint8_t m = reader.ReadByte();
    hours = h;
    minutes = m;
}

int IntradayTime::CompareTo(const IntradayTime& other) const {
    if (hours != other.hours) return hours < other.hours ? -1 : 1;
    if (minutes != other.minutes) return minutes < other.minutes ? -1 : 1;
    return 0;
}

IntradayTime operator-(const IntradayTime& left, const IntradayTime& right) {
    int minutes = left.minutes - right.minutes;
    int hours = left.hours - right.hours;
    // Borrows an hour: 01:10 - 23:50 starts as -22 hours and -40 minutes, becomes -23 and 20, and
    // the wrap below makes it 1:20.
    if (minutes < 0) {
        hours -= 1;
        minutes += 60;
    }
    // One wrap is enough within a day: 00:00 - 23:59 reaches -24, the lowest case, and becomes 0.
    if (hours < 0) hours += 24;
    return IntradayTime(hours, minutes);
}

std::string IntradayTime::ToString() const {
    return std::to_string(hours) + ":" + std::to_string(minutes);
}

}  // namespace Project
