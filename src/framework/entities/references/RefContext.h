#pragma once

#include <cstddef>
#include <cstdint>

namespace Core {

// The name of a saved link between entities. Block, ContainmentRoom and Laboratory start
// ranges of one context per slot: the first value plus the slot's index.
enum class RefContext : std::int32_t {
    None = 0,
    InteractionPositions = 1,
    OBSOLETE_5 = 2,
    OBSOLETE_1 = 3,
    OBSOLETE_3 = 4,
    OBSOLETE_4 = 5,
    Obelisk = 6,
    OBSOLETE_2 = 7,
    RecoveryChamber = 8,
    OBSOLETE_6 = 9,
    IncubatorRoom = 10,
    Corridor = 11,
    EngineersGuild = 100,
    ScientistsGuild = 101,
    MysticsGuild = 102,
    MonstersGuild = 103,
    Block = 110,
    BlockRangeEnd = 129,
    ContainmentRoom = 130,
    ContainmentRoomRangeEnd = 139,
    Laboratory = 150,
    LaboratoryRangeEnd = 159,
};

// Compares contexts by value and hashes a context to its number.
struct RefContextEqualityComparer {
    bool operator()(RefContext x, RefContext y) const noexcept { return x == y; }
    std::size_t operator()(RefContext context) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(context));
    }
};

// The member's name, or the number for a slot inside a range or an undefined value.
const char* RefContextName(RefContext context);

}  // namespace Core
