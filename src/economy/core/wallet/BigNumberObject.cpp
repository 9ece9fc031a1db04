/*
 * Stores one amount as a tagged record, the type alias first and then the number's own fields.
 * Read checks the alias before it loads anything, so a stream that is out of step is not taken for
 * a number.
 */
#include "economy/core/wallet/BigNumberObject.h"

#include <string>

#include "framework/serialization/SerializationError.h"
#include "framework/serialization/TypeAlias.h"

namespace Project::BigNumberObject {

void Write(Core::BinaryWriter& writer, const Core::BigNumber& value,
           const Core::SerializationContext* context) {
    writer.WriteUInt16(static_cast<std::uint16_t>(Core::TypeAlias::BigNumber));
    value.SaveBinary(writer, context);
}

Core::BigNumber Read(Core::BinaryReader& reader, const Core::SerializationContext* context) {
    const std::uint16_t alias = reader.ReadUInt16();
    // The two alias bytes are already consumed when this throws, so the reader no longer stands at
    // the start of the record.
    if (alias != static_cast<std::uint16_t>(Core::TypeAlias::BigNumber)) {
        throw Core::InvalidCastError("Expected a BigNumber record (20001), found type alias " +
                                     std::to_string(alias));
    }
    Core::BigNumber value;
    value.LoadBinary(reader, context);
    return value;
}

}  // namespace Project::BigNumberObject
