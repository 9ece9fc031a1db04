#include "framework/entities/time/TimeSpanComponent.h"

#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/ClockFields.h"
#include "framework/serialization/TypeAlias.h"

namespace Core {

void TimeSpanComponent::SaveBinary(BinaryWriter& writer, const SerializationContext*) const {
    writer.WriteInt64(timeSpan.Ticks());
}

void TimeSpanComponent::LoadBinary(BinaryReader& reader, const SerializationContext*) {
    // Time played and the like: measured on the real clock.
    ClockFieldRecording::Note(reader.Position(), sizeof(std::int64_t));
    timeSpan = TimeSpan(reader.ReadInt64());
}

}  // namespace Core

// The keys of the saved and registered classes declared in TimeSpanComponent.h.
Core::TypeAlias Core::TimeSpanComponent::GetTypeAlias() const {
    return Core::TypeAlias::TimeSpanComponent;
}
