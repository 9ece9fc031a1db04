#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "framework/entities/Entity.h"
#include "framework/serialization/ClockFields.h"
#include "framework/serialization/SerializationContext.h"
#include "lifecycle/saves/GameState.h"

namespace Project {

// The slot file (and the cloud save, which holds the same bytes): the context record, the save
// entity as a record, then the game state as a record. Every reader raises on damaged bytes.
class SaveFile {
public:
    struct Head {
        std::unique_ptr<Core::SerializationContext> context;
        std::unique_ptr<Core::Entity> saveEntity;
    };
    struct Whole {
        std::unique_ptr<Core::SerializationContext> context;
        std::unique_ptr<Core::Entity> saveEntity;
        std::unique_ptr<GameState> gameState;
    };

    static std::vector<std::uint8_t> Bytes(const Core::Entity& saveEntity,
                                           const GameState& gameState);
    // The context record and the save entity only (what a listing needs).
    static Head ReadHead(std::span<const std::uint8_t> bytes);
    // Everything; bytes after the game state are an error, since they mean a damaged count.
    static Whole ReadWhole(std::span<const std::uint8_t> bytes);
    // Where the bytes hold real-clock values (every date, with the record holding it), read as
    // ReadWhole reads them; damaged bytes raise as there.
    static std::vector<Core::ClockField> ClockFields(std::span<const std::uint8_t> bytes);
    // The version number of the save entity's VersionComponent; an entity without one raises.
    static std::int32_t VersionOf(const Core::Entity& saveEntity);
};

}  // namespace Project
