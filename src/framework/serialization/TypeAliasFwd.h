#pragma once

#include <cstdint>

namespace Core {

// The 16-bit key of every saved, cloned or registered class, declared without its members: a
// header that only names the type takes this one, so a new alias rebuilds only the files that
// use the members (framework/serialization/TypeAlias.h).
enum class TypeAlias : std::uint16_t;

// The member's name, for messages. An undefined value throws std::out_of_range("alias").
const char* TypeAliasName(TypeAlias alias);

// Whether the value is a member of the table (values read from a stream may be anything).
bool IsDefinedTypeAlias(TypeAlias alias);

}  // namespace Core
