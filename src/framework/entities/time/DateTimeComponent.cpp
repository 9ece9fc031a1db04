#include "framework/entities/time/DateTimeComponent.h"

#include "framework/serialization/BinarySerializationExtensions.h"

namespace Core {

void DateTimeComponent::SaveBinary(BinaryWriter& writer, const SerializationContext*) const {
    BinarySerializationExtensions::Write(writer, dateTime);
}

void DateTimeComponent::LoadBinary(BinaryReader& reader, const SerializationContext*) {
    dateTime = BinarySerializationExtensions::ReadDateTime(reader);
}

}  // namespace Core
