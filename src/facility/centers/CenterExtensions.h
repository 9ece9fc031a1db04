#pragma once

#include <stdexcept>

#include "economy/core/wallet/Currency.h"
#include "framework/entities/DimensionName.h"
#include "lifecycle/contracts/CenterType.h"

// What the facility adds to the center helpers of the lifecycle: the ordinal and the inverse of
// the realm mapping (the paraenergy of a center comes with the economy's currencies).
namespace Project::CenterExtensions {

// CenterType - 39: Center1 1, Center2 2.
constexpr int OrdinalNumber(CenterType type) {
    return static_cast<int>(type) - 39;
}

// Realm1 Center1, Realm2 Center2, Event1 Event1; any other name is a std::out_of_range("name").
constexpr CenterType AsCenterType(Core::DimensionName name) {
    switch (static_cast<int>(name)) {
        case 40:
            return CenterType::Center1;
        case 41:
            return CenterType::Center2;
        case 50:
            return CenterType::Event1;
        default:
            throw std::out_of_range("name");
    }
}

// No center builds the incubator room.
constexpr bool HasIncubatorRoom(CenterType) {
    return false;
}

}  // namespace Project::CenterExtensions
