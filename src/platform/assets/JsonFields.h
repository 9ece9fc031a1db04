#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Platform::Engine {

// The deepest nesting of arrays and objects that any JSON the game reads may use (authored
// content, prefs, save bodies, the store's and the services' files). Copying, comparing and
// printing a JSON value recurse once per level, so deeper text is refused before it is parsed:
// thousands of levels would overflow the stack.
inline constexpr int MaxJsonDepth = 64;

// Whether the JSON text nests arrays and objects no deeper than maxDepth (brackets inside
// strings do not count). Malformed text is left to the parser.
bool JsonDepthWithin(std::string_view text, int maxDepth = MaxJsonDepth);

// Parses JSON text the game did not author itself in this run: text nested deeper than
// MaxJsonDepth is damaged like text that is not JSON, and either throws std::invalid_argument
// saying which.
nlohmann::json ParseJsonText(std::string_view text);
// The same, answering a discarded value (is_discarded()) for such text instead of throwing.
nlohmann::json ParseJsonTextOrDiscarded(std::string_view text);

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
