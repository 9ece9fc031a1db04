#pragma once

#include <cstddef>

#include "framework/numbers/BigNumber.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/SerializationContext.h"

namespace Project::BigNumberObject {

// An amount as an object record inside a body: the uint16 alias 20001, then the float base and
// the int32 grade.
inline constexpr std::size_t Size = 10;

void Write(Core::BinaryWriter& writer, const Core::BigNumber& value,
           const Core::SerializationContext* context);
// A record of another alias is an InvalidCastError; a base that is no finite number reads as 1.
Core::BigNumber Read(Core::BinaryReader& reader, const Core::SerializationContext* context);

}  // namespace Project::BigNumberObject
