#include "framework/entities/detail/ObjectRecords.h"

#include "framework/entities/Component.h"
#include "framework/serialization/BinarySerializerRuntime.h"

namespace Core::Detail {

void WriteRecord(BinaryWriter& writer, const ITypeAlias& object,
                 const SerializationContext* context) {
    if (const auto* binary = dynamic_cast<const IBinarySerializable*>(&object)) {
        BinarySerializerRuntime::Serialize(*binary, writer, context);
        return;
    }
    BinarySerializerRuntime::SerializeObject(SerializableObject::Of(object), writer, context);
}

std::unique_ptr<ITypeAlias> ReadRecord(BinaryReader& reader, const SerializationContext* context) {
    return BinarySerializerRuntime::Deserialize(reader, context);
}

void WriteComponentRecord(BinaryWriter& writer, const Component& component,
                          const SerializationContext* context) {
    if (const IBinarySerializable* binary = component.AsBinarySerializable()) {
        BinarySerializerRuntime::Serialize(*binary, writer, context);
        return;
    }
    BinarySerializerRuntime::SerializeObject(SerializableObject::Of(component), writer, context);
}

std::unique_ptr<Component> ReadComponentRecord(BinaryReader& reader,
                                               const SerializationContext* context) {
    return ReadRecordAs<Component>(reader, context, "Component");
}

}  // namespace Core::Detail
