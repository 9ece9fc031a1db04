#pragma once

#include <cstdint>
#include <string_view>

namespace Core {

// Asset ids are written into the database when it is authored and never computed by the
// running game. This is the function the authoring side uses for a new entry: the 32-bit
// FNV-1a hash of the name's UTF-8 bytes, read as a signed number; 0 (the "no asset" id)
// becomes 1. An entry keeps its id when renamed, so ids stay stable across builds.
struct AssetIds {
    static std::int32_t FromName(std::string_view name);
};

}  // namespace Core
