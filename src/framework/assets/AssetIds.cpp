/*
 * Hashes a name's bytes to a 32-bit id with FNV-1a, turning 0 into 1.
 */
#include "framework/assets/AssetIds.h"

namespace Core {

std::int32_t AssetIds::FromName(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    if (hash == 0) hash = 1;
    return static_cast<std::int32_t>(hash);
}

}  // namespace Core
