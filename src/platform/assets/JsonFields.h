#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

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
// The same, and throws "<owner> is not an object" for a value that is no object.
void RequireJsonObject(const nlohmann::json& object, std::initializer_list<std::string_view> known,
                       std::string_view owner);
// The whole number at `key`, `fallback` when it is absent; throws "<key>: expected a whole
// number" or "<key>: out of range" when it is not a 32-bit whole number.
std::int32_t JsonInt32(const nlohmann::json& object, std::string_view key, std::int32_t fallback);

}  // namespace Platform::Engine
