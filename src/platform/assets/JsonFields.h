#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Platform::Engine {

// Authored data refuses keys its reader does not know: a misspelt key would otherwise be
// dropped without a word. These serve readers that take no ContentContext (the JSON forms of
// components); ContentContext::Fields is the same rule for the others.

// The first key of the object that is not among the known ones; none for a value that is no
// object.
std::optional<std::string> UnknownJsonField(const nlohmann::json& object,
                                            std::initializer_list<std::string_view> known);
// Throws std::invalid_argument "<owner>: unknown field <key>" for that key.
void RefuseUnknownJsonFields(const nlohmann::json& object,
                             std::initializer_list<std::string_view> known, std::string_view owner);

}  // namespace Platform::Engine
