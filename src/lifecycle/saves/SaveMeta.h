#pragma once

#include <cstdint>
#include <vector>

#include "lifecycle/saves/ISaveMeta.h"

namespace Project {

// The cloud save, made from its downloaded bytes (the same layout as a slot file).
class SaveMeta final : public ISaveMeta {
public:
    // Reads the version and the time played from the save entity at the front; bytes that do
    // not read set HasError (Version stays -1).
    explicit SaveMeta(std::vector<std::uint8_t> data);

    std::int32_t Version() const override { return version; }
    bool IsLocal() const override { return false; }
    bool IsCloud() const override { return true; }
    bool IsBackup() const override { return false; }
    Core::TimeSpan TotalTimePlayed() const override { return totalTimePlayed; }
    bool HasError() const { return hasError; }
    const std::vector<std::uint8_t>& Data() const { return data; }

    // HasError: SaveDeserializationException; a later version: IncompatibleSave; otherwise as a
    // local save, from the bytes. Answers before returning.
    void ReadSaveData(ReadSaveDataCallback callback) override;

private:
    std::vector<std::uint8_t> data;
    std::int32_t version = -1;
    Core::TimeSpan totalTimePlayed;
    bool hasError = false;
};

}  // namespace Project
