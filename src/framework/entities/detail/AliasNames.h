#pragma once

#include <optional>
#include <string_view>

#include "framework/serialization/TypeAliasFwd.h"

namespace Core::Detail {

// The alias whose member name is the text (exact, case-sensitive); nothing for any other text.
std::optional<TypeAlias> ParseTypeAlias(std::string_view name);

}  // namespace Core::Detail
