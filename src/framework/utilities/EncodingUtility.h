#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Core::Quillmoth {

// Text that is not valid standard Base64.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EncodingUtility {
public:
    // Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
    static std::string ToStringBase64(std::span<const std::uint8_t> bytes);
    // The bytes of standard Base64 text; whitespace is skipped, anything else malformed
    // (wrong length, stray characters, misplaced padding) raises FormatError.
    static std::vector<std::uint8_t> ToBytesArrayFromStringBase64(std::string_view text);
};

}  // namespace Core::Quillmoth
