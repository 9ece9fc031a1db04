#include "framework/entities/time/TimeSpanComponent.h"

#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"

namespace Core {

void TimeSpanComponent::SaveBinary(BinaryWriter& writer, const SerializationContext*) const {
    writer.WriteInt64(timeSpan.Ticks());
}

void TimeSpanComponent::LoadBinary(BinaryReader& reader, const SerializationContext*) {
    timeSpan = TimeSpan(reader.ReadInt64());
}

}  // namespace Core
