#pragma once

#include <cstdint>

#include "framework/serialization/TypeAliasFwd.h"

namespace Core {

// The 16-bit key of every saved, cloned or registered class. The values are written into every
// saved game and the application state file: never renumber or reuse one. The members are
// those of TypeAliasTable.inc.
enum class TypeAlias : std::uint16_t {
#define PARAVAULT_TYPE_ALIAS(name, value) name = value,
#include "framework/serialization/TypeAliasTable.inc"
#undef PARAVAULT_TYPE_ALIAS
};

}  // namespace Core
