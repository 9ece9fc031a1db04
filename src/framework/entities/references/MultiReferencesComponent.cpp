/*
 * Saves, loads and copies lists of entity ids grouped by context. The stream holds counts ahead of
 * the items, so loading can check each count before reserving memory for it. Copying passes the
 * ids through RoundTripped instead of through a stream, and keeps the order of contexts and ids.
 */
#include "framework/entities/references/MultiReferencesComponent.h"

#include "framework/serialization/TypeAlias.h"

#include <fmt/format.h>

#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/SerializationError.h"

namespace Core {

namespace {
constexpr std::size_t IdRecordSize = 2 + 5;
// The key and the id count. A context with an empty list takes just these 8 bytes, so this is the
// least each stored context can occupy; one with two ids takes 8 + 2 × 7 = 22.
constexpr std::size_t ContextHeaderSize = 4 + 4;
}  // namespace

std::unique_ptr<Component> MultiReferencesComponent::CopyComponent() const {
    auto copy = std::make_unique<MultiReferencesComponent>();
    copy->references.Reserve(references.Count());
    for (const auto& entry : references) {
        std::vector<EntityId> ids;
        ids.reserve(entry.value.size());
        for (const EntityId& id : entry.value)
            ids.push_back(id.RoundTripped());
        copy->references.Add(entry.key, std::move(ids));
    }
    return copy;
}

void MultiReferencesComponent::SaveBinary(BinaryWriter& writer,
                                          const SerializationContext* context) const {
    writer.WriteInt32(static_cast<std::int32_t>(references.Count()));
    for (const auto& entry : references) {
        writer.WriteInt32(static_cast<std::int32_t>(entry.key));
        writer.WriteInt32(static_cast<std::int32_t>(entry.value.size()));
        for (const EntityId& id : entry.value)
            WriteEntityIdRecord(writer, id, context);
    }
}

void MultiReferencesComponent::LoadBinary(BinaryReader& reader,
                                          const SerializationContext* context) {
    const std::int32_t contexts = reader.ReadInt32();
    // Must come before the cast to size_t below, where a negative count would turn into a huge
    // reservation.
    reader.RequireItems(contexts, ContextHeaderSize);
    references.Clear();
    references.Reserve(static_cast<std::size_t>(contexts));
    for (std::int32_t i = 0; i < contexts; ++i) {
        const auto key = static_cast<RefContext>(reader.ReadInt32());
        const std::int32_t count = reader.ReadInt32();
        reader.RequireItems(count, IdRecordSize);
        // Tested before the ids are read. The map was already cleared, so when this throws it
        // holds only the contexts loaded so far.
        if (references.Contains(key))
            throw SerializationError(fmt::format(
                "MultiReferencesComponent: context {} is stored twice", static_cast<int>(key)));
        std::vector<EntityId> ids;
        ids.reserve(static_cast<std::size_t>(count));
        for (std::int32_t j = 0; j < count; ++j)
            ids.push_back(ReadEntityIdRecord(reader, context));
        references.Add(key, std::move(ids));
    }
}

}  // namespace Core

// The keys of the saved and registered classes declared in MultiReferencesComponent.h.
Core::TypeAlias Core::MultiReferencesComponent::GetTypeAlias() const {
    return Core::TypeAlias::MultiReferencesComponent;
}
