#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>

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

// The regular centers the player travels between, in order.
constexpr std::array<CenterType, 2> Centers() {
    return {CenterType::Center1, CenterType::Center2};
}

}  // namespace CenterExtensions

}  // namespace Project
