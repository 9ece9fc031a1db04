#include "framework/entities/time/VersionComponent.h"

#include <fmt/format.h>

#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"

namespace Core {

std::string VersionComponent::ToString() const {
    return fmt::format("{}-{}-{}", major, minor, build);
}

void VersionComponent::SaveBinary(BinaryWriter& writer, const SerializationContext*) const {
    writer.WriteByte(static_cast<std::uint8_t>(major));
    writer.WriteByte(static_cast<std::uint8_t>(minor));
    writer.WriteByte(static_cast<std::uint8_t>(build));
}

void VersionComponent::LoadBinary(BinaryReader& reader, const SerializationContext*) {
    major = reader.ReadByte();
    minor = reader.ReadByte();
    build = reader.ReadByte();
}

}  // namespace Core
