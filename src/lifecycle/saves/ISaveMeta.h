#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "framework/entities/Entity.h"
#include "framework/errors/ProjectError.h"
#include "framework/system/TimeSpan.h"
#include "lifecycle/saves/GameState.h"

namespace Project {

// The answer of a read: the save entity and the game state, or the error.
using ReadSaveDataCallback =
    std::function<void(std::unique_ptr<Core::Entity> saveEntity,
                       std::unique_ptr<GameState> gameState, std::optional<ProjectError> error)>;

// A loadable save: a local slot file (SaveController) or the cloud save (SaveMeta).
class ISaveMeta {
public:
    virtual ~ISaveMeta() = default;
    // The version number of the application that wrote the save.
    virtual std::int32_t Version() const = 0;
    virtual bool IsLocal() const = 0;
    virtual bool IsCloud() const = 0;
    virtual bool IsBackup() const = 0;
    virtual Core::TimeSpan TotalTimePlayed() const = 0;
    // Reads the save and answers through the callback (it may answer before returning).
    virtual void ReadSaveData(ReadSaveDataCallback callback) = 0;
};

}  // namespace Project
