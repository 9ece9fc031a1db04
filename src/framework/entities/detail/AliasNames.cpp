/*
 * Finds a type alias by its name in a hash map filled once, on the first call, from the shared
 * alias table, so a new table entry needs no change here.
 */
#include "framework/entities/detail/AliasNames.h"

#include <string>
#include <unordered_map>

#include "framework/serialization/TypeAlias.h"

namespace Core::Detail {

std::optional<TypeAlias> ParseTypeAlias(std::string_view name) {
    static const std::unordered_map<std::string, TypeAlias> byName = {
#define PARAVAULT_TYPE_ALIAS(name, value) {#name, TypeAlias::name},
#include "framework/serialization/TypeAliasTable.inc"
#undef PARAVAULT_TYPE_ALIAS
    };
    // The map is keyed by std::string, so the view is copied for the search.
    const auto it = byName.find(std::string(name));
    if (it == byName.end()) return std::nullopt;
    return it->second;
}

}  // namespace Core::Detail
