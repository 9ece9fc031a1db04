#include "framework/entities/components/InitializedComponent.h"

#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/SerializationError.h"

namespace Core {

void InitializedComponent::SaveBinary(BinaryWriter& writer, const SerializationContext*) const {
    if (initializedControllers.size() > 255)
        throw SerializationError("InitializedComponent: more than 255 controllers cannot be saved");
    writer.WriteBool(firstTimeInitialization);
    writer.WriteBool(involveSceneObject);
    writer.WriteByte(static_cast<std::uint8_t>(mode));
    writer.WriteByte(static_cast<std::uint8_t>(initializedControllers.size()));
    for (TypeAlias alias : initializedControllers)
        writer.WriteUInt16(static_cast<std::uint16_t>(alias));
}

void InitializedComponent::LoadBinary(BinaryReader& reader, const SerializationContext*) {
    firstTimeInitialization = reader.ReadBool();
    involveSceneObject = reader.ReadBool();
    mode = static_cast<SceneObjectInitializationMode>(reader.ReadByte());
    const std::uint8_t count = reader.ReadByte();
    reader.RequireItems(count, 2);
    initializedControllers.clear();
    initializedControllers.reserve(count);
    for (std::uint8_t i = 0; i < count; ++i)
        initializedControllers.push_back(static_cast<TypeAlias>(reader.ReadUInt16()));
}

}  // namespace Core
