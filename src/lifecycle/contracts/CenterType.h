#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>

#include "framework/entities/DimensionName.h"

namespace Project {

// The centers of the game. Stored as one byte; the regular centers are numbered from 40 and
// their index is the distance from 40.
enum class CenterType : std::uint8_t {
    None = 0,
    Center1 = 40,
    Center2 = 41,
    Center3 = 42,
    Event1 = 50,
    Event2 = 51,
};

namespace CenterExtensions {

// CenterType - 40: Center1 0, Center2 1, Center3 2 (the other values give what the sum gives).
constexpr int CenterIndex(CenterType type) {
    return static_cast<int>(type) - 40;
}

// 40 + index. An index that gives no byte is a std::out_of_range("index").
constexpr CenterType ToCenterType(int index) {
    if (index < -40 || index > 215) throw std::out_of_range("index");
    return static_cast<CenterType>(40 + index);
}

constexpr bool IsEvent(CenterType type) {
    return type == CenterType::Event1 || type == CenterType::Event2;
}

// Every value but the event centers (None and Center3 included).
constexpr bool IsRegular(CenterType type) {
    return !IsEvent(type);
}

// The realm of a center: Center1 Realm1, Center2 Realm2, Event1 Event1, Event2 Event2; any
// other value is a std::out_of_range("type").
constexpr Core::DimensionName AsDimensionName(CenterType type) {
    switch (type) {
        case CenterType::Center1:
            return Core::DimensionName::Realm1;
        case CenterType::Center2:
            return Core::DimensionName::Realm2;
        case CenterType::Event1:
            return Core::DimensionName::Event1;
        case CenterType::Event2:
            return Core::DimensionName::Event2;
        default:
            throw std::out_of_range("type");
    }
}

// The regular centers the player travels between, in order.
constexpr std::array<CenterType, 2> Centers() {
    return {CenterType::Center1, CenterType::Center2};
}

// "Center1", "Event1", ...: the name of the center's scene; the number for another value.
const char* CenterTypeName(CenterType type);

}  // namespace CenterExtensions

}  // namespace Project
