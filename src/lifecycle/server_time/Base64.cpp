/*
 * Turns bytes into Base64 text and back, working on groups of 24 bits: three bytes on one side,
 * four characters of 6 bits on the other. Decoding gives up at the first bad character and returns
 * no partial result.
 */
#include "lifecycle/server_time/Base64.h"

#include <algorithm>

namespace Project {
namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        // Missing bytes stay zero in the group. The single byte 0x4D gives 0x4D0000, whose first
        // two 6-bit values are 19 and 16, so the text is "TQ==".
        std::uint32_t group = std::uint32_t{bytes[i]} << 16;
        if (n > 1) group |= std::uint32_t{bytes[i + 1]} << 8;
        if (n > 2) group |= bytes[i + 2];
        text += Alphabet[(group >> 18) & 63];
        text += Alphabet[(group >> 12) & 63];
        text += n > 1 ? Alphabet[(group >> 6) & 63] : '=';
        text += n > 2 ? Alphabet[group & 63] : '=';
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
    // Empty text passes this check and decodes to an empty vector, not to nullopt.
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int padding = 0;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            if (c == '=') {
                // Padding only in the last two places of the last group.
                if (!last || k < 2) return std::nullopt;
                ++padding;
                // Shifts as a real character would, so the bytes keep their places: "TQ==" ends as
                // 0x4D0000, and two paddings leave only the byte 0x4D.
                group <<= 6;
                continue;
            }
            const int value = ValueOf(c);
            // The padding test refuses a character after '=', as in "TQ=A".
            if (value < 0 || padding > 0) return std::nullopt;
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        if (padding < 2) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        if (padding < 1) bytes.push_back(static_cast<std::uint8_t>(group));
    }
    return bytes;
}

}  // namespace Project
