#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "framework/serialization/IBinarySerializable.h"
#include "framework/serialization/TypeUtilities.h"
#include "framework/system/TimeSpan.h"

namespace Project {

// A time of day in hours and minutes, the form in which configs name times of day.
class IntradayTime : public Core::IBinarySerializable {
public:
    int hours = 0;
    int minutes = 0;

    IntradayTime() = default;
    explicit IntradayTime(Core::BlankTag) {}
    IntradayTime(int hours, int minutes) : hours(hours), minutes(minutes) {}
    IntradayTime(const IntradayTime&) = default;
    IntradayTime& operator=(const IntradayTime&) = default;

    Core::TypeAlias GetTypeAlias() const override;
    // Hours as one unsigned byte, then minutes as one unsigned byte.
    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;

    int CompareTo(const IntradayTime& other) const;
    friend bool operator==(const IntradayTime& a, const IntradayTime& b) {
        return a.hours == b.hours && a.minutes == b.minutes;
    }
    friend std::strong_ordering operator<=>(const IntradayTime& a, const IntradayTime& b) {
        return a.CompareTo(b) <=> 0;
    }
    // Wraps around midnight: 01:10 - 23:50 is 1:20, 00:00 - 00:01 is 23:59.
    friend IntradayTime operator-(const IntradayTime& left, const IntradayTime& right);

    int TotalSeconds() const { return hours * 3600 + minutes * 60; }
    Core::TimeSpan ToTimeSpan() const { return Core::TimeSpan(hours, minutes, 0); }
    // "7:5" for 07:05: no leading zeros.
    std::string ToString() const;
    std::size_t Hash() const {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(minutes ^ (hours * 397)));
    }
};

}  // namespace Project

template <>
struct std::hash<Project::IntradayTime> {
    std::size_t operator()(const Project::IntradayTime& value) const noexcept {
        return value.Hash();
    }
};
