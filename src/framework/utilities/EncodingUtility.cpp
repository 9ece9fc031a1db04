/*
 * Converts bytes to Base64 text and back through one alphabet and its compile-time inverse. The
 * encoder packs three bytes into 24 bits and cuts them into four 6-bit indexes; the decoder strips
 * whitespace, then feeds 6-bit values through a bit buffer. Neither direction keeps state between
 * calls, and bad input to the decoder ends in a FormatError.
 */
#include "framework/utilities/EncodingUtility.h"

#include <array>

namespace Core::Quillmoth {

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Entries start at -1 so that characters outside the alphabet, "=" included, differ from "A",
// whose value is 0.
constexpr std::array<int, 256> MakeDecodeTable() {
    std::array<int, 256> table{};
    for (auto& v : table)
        v = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(Alphabet[i])] = i;
    return table;
}

constexpr auto DecodeTable = MakeDecodeTable();

bool IsWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::string EncodingUtility::ToStringBase64(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        text += Alphabet[(v >> 18) & 63];
        text += Alphabet[(v >> 12) & 63];
        text += Alphabet[(v >> 6) & 63];
        text += Alphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    // One byte left over gives two characters: 0x4D becomes indexes 19 and 16, so "TQ==".
    if (rest == 1) {
        const std::uint32_t v = bytes[i] << 16;
        text += Alphabet[(v >> 18) & 63];
        text += Alphabet[(v >> 12) & 63];
        text += "==";
    } else if (rest == 2) {
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8);
        text += Alphabet[(v >> 18) & 63];
        text += Alphabet[(v >> 12) & 63];
        text += Alphabet[(v >> 6) & 63];
        text += '=';
    }
    return text;
}

std::vector<std::uint8_t> EncodingUtility::ToBytesArrayFromStringBase64(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (!IsWhitespace(c)) clean += c;
    }
    if (clean.size() % 4 != 0) throw FormatError("Base64 text length is not a multiple of 4");
    // At most two trailing characters are left out of the data; an "=" still inside it, as in
    // "ab=c" or "A===", fails the table lookup below.
    std::size_t padding = 0;
    if (!clean.empty() && clean.back() == '=') ++padding;
    if (clean.size() >= 2 && clean[clean.size() - 2] == '=') ++padding;

    std::vector<std::uint8_t> bytes;
    bytes.reserve(clean.size() / 4 * 3);
    const std::size_t dataEnd = clean.size() - padding;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (std::size_t i = 0; i < dataEnd; ++i) {
        const int v = DecodeTable[static_cast<unsigned char>(clean[i])];
        if (v < 0) throw FormatError("Base64 text holds a character outside its alphabet");
        // Bits already written out drift off the top, since only the low ones are read. For
        // "TQ==", 19 and 16 make 1232 with 12 bits held; shifting by 4 gives 0x4D and the last 4
        // bits are dropped.
        buffer = (buffer << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xFF));
        }
    }
    return bytes;
}

}  // namespace Core::Quillmoth
