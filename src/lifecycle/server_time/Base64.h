#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Project {

// Standard Base64 (RFC 4648 alphabet, padded) for the remembered time server.
std::string Base64Encode(std::span<const std::uint8_t> bytes);
// Strict: only the alphabet, a length that is a multiple of 4 and padding at the end;
// anything else is std::nullopt.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace Project
