#pragma once

#include <cstdint>

namespace Core {

// The 16-bit key of every saved, cloned or registered class. The values are written into every
// saved game and the application state file: never renumber or reuse one. The members are
// those of TypeAliasTable.inc.
enum class TypeAlias : std::uint16_t {
#define PARAVAULT_TYPE_ALIAS(name, value) name = value,
#include "framework/serialization/TypeAliasTable.inc"
#undef PARAVAULT_TYPE_ALIAS
};

// The member's name, for messages. An undefined value throws std::out_of_range("alias").
const char* TypeAliasName(TypeAlias alias);

// Whether the value is a member of the table (values read from a stream may be anything).
bool IsDefinedTypeAlias(TypeAlias alias);

}  // namespace Core
