/*
 * Keeps single references in a vector, looks them up by context and stores them behind a one-byte
 * count. Saving and copying share the same size check, so a component too large to save cannot be
 * copied either.
 */
#include "framework/entities/references/ReferencesComponent.h"

#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinarySerializerRuntime.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/SerializationError.h"
#include "framework/serialization/TypeAlias.h"

namespace Core {

namespace {
constexpr std::size_t ReferenceRecordSize = 2 + 11;
}

// Scans from the front, so the earliest entry wins if two share a context. The pointer refers into
// the vector and becomes invalid when the vector reallocates or the entry is erased.
EntityReference* ReferencesComponent::Find(RefContext context) {
    for (auto& reference : references)
        if (reference.context == context) return &reference;
    return nullptr;
}

namespace {
// The count is written as one byte: without this check 256 references would be stored as a count
// of 0.
void CheckReferenceCount(std::size_t count) {
    if (count > 255)
        throw SerializationError("ReferencesComponent: more than 255 references cannot be saved");
}
}  // namespace

std::unique_ptr<Component> ReferencesComponent::CopyComponent() const {
    CheckReferenceCount(references.size());
    auto copy = std::make_unique<ReferencesComponent>();
    copy->references.reserve(references.size());
    for (const EntityReference& reference : references)
        copy->references.emplace_back(reference.context, reference.entityId.RoundTripped());
    return copy;
}

void ReferencesComponent::SaveBinary(BinaryWriter& writer,
                                     const SerializationContext* context) const {
    CheckReferenceCount(references.size());
    writer.WriteByte(static_cast<std::uint8_t>(references.size()));
    for (const auto& reference : references)
        BinarySerializerRuntime::Serialize(reference, writer, context);
}

void ReferencesComponent::LoadBinary(BinaryReader& reader, const SerializationContext* context) {
    const std::uint8_t count = reader.ReadByte();
    reader.RequireItems(count, ReferenceRecordSize);
    references.clear();
    references.reserve(count);
    // An 8-bit index is enough: with the largest count, 255, the loop ends when i reaches 255,
    // before it could wrap.
    for (std::uint8_t i = 0; i < count; ++i)
        references.push_back(
            *BinarySerializerRuntime::Deserialize<EntityReference>(reader, context));
}

}  // namespace Core

// The keys of the saved and registered classes declared in ReferencesComponent.h.
Core::TypeAlias Core::ReferencesComponent::GetTypeAlias() const {
    return Core::TypeAlias::ReferencesComponent;
}
