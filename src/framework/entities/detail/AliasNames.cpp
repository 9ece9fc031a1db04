#include "framework/entities/detail/AliasNames.h"

#include <string>
#include <unordered_map>

namespace Core::Detail {

std::optional<TypeAlias> ParseTypeAlias(std::string_view name) {
    static const std::unordered_map<std::string, TypeAlias> byName = [] {
        std::unordered_map<std::string, TypeAlias> map;
        for (std::uint32_t value = 0; value <= 0xFFFF; ++value) {
            const auto alias = static_cast<TypeAlias>(value);
            if (IsDefinedTypeAlias(alias)) map.emplace(TypeAliasName(alias), alias);
        }
        return map;
    }();
    const auto it = byName.find(std::string(name));
    if (it == byName.end()) return std::nullopt;
    return it->second;
}

}  // namespace Core::Detail
