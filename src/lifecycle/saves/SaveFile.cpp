/*
 * Converts between a save's bytes and its objects. The readers take the records in the order they
 * were written, and the context comes first because the entity and the game state are deserialized
 * with it. ReadHead stops after the entity, so damage further on shows only in ReadWhole.
 */
#include "lifecycle/saves/SaveFile.h"

#include "framework/entities/time/VersionComponent.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinarySerializerRuntime.h"
#include "framework/serialization/SerializationError.h"

namespace Project {

std::vector<std::uint8_t> SaveFile::Bytes(const Core::Entity& saveEntity,
                                          const GameState& gameState) {
    return Core::BinarySerializerRuntime::GetBytes({&saveEntity, &gameState});
}

SaveFile::Head SaveFile::ReadHead(std::span<const std::uint8_t> bytes) {
    Core::BinaryReader reader(bytes);
    Head head;
    head.context = Core::BinarySerializerRuntime::ReadContext(reader);
    head.saveEntity =
        Core::BinarySerializerRuntime::Deserialize<Core::Entity>(reader, head.context.get());
    return head;
}

SaveFile::Whole SaveFile::ReadWhole(std::span<const std::uint8_t> bytes) {
    Core::BinaryReader reader(bytes);
    Whole whole;
    whole.context = Core::BinarySerializerRuntime::ReadContext(reader);
    whole.saveEntity =
        Core::BinarySerializerRuntime::Deserialize<Core::Entity>(reader, whole.context.get());
    whole.gameState =
        Core::BinarySerializerRuntime::Deserialize<GameState>(reader, whole.context.get());
    // Too small a realm count, say 1 where 2 were written, would leave a record unread; this check
    // turns that into an error.
    Core::BinarySerializerRuntime::RequireEnd(reader);
    return whole;
}

std::int32_t SaveFile::VersionOf(const Core::Entity& saveEntity) {
    const Core::VersionComponent* version = saveEntity.GetVersionComponent();
    if (!version) throw Core::SerializationError("The save entity has no VersionComponent");
    return version->AppVersion();
}

std::vector<Core::ClockField> SaveFile::ClockFields(std::span<const std::uint8_t> bytes) {
    // Must exist before ReadWhole runs, since the fields are gathered during that read; the
    // objects it returns are discarded.
    const Core::ClockFieldRecording recording;
    ReadWhole(bytes);
    return recording.Fields();
}

}  // namespace Project
