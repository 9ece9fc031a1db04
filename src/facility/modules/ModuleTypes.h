#pragma once

#include <cstdint>

namespace Project {

// The kinds of rooms.
enum class ModuleType : std::int32_t {
    None = 0,
    TechnicalRoom = 100,
    OBSOLETE_3 = 101,
    Canteen = 102,
    Laboratory = 103,
    Obelisk = 104,
    OBSOLETE_1 = 105,
    OBSOLETE_2 = 106,
    ContainmentRoom = 107,
    RecoveryChamber = 108,
    Reception = 109,
    IncubatorRoom = 110,
    Corridor = 111,
    Generic = 700,
};

// The states of a room, in the order a room goes through them.
enum class ModuleState : std::int32_t {
    None = 0,
    NotAvailable = 3,
    Available = 6,
    Constructing = 9,
    Built = 12,
};

// Whether the number names a member (saved and authored values are checked with it).
constexpr bool IsDefinedModuleState(std::int32_t value) {
    return value == 0 || value == 3 || value == 6 || value == 9 || value == 12;
}

}  // namespace Project
