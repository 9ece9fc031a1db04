#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace Core {

static_assert(std::endian::native == std::endian::little, "the binary format is little-endian");

// Appends little-endian primitives to a growing byte buffer, laid out as .NET's
// BinaryWriter does (strings: 7-bit length prefix, then UTF-8 bytes).
class BinaryWriter {
public:
    BinaryWriter() = default;
    explicit BinaryWriter(std::size_t reserve) { bytes.reserve(reserve); }

    void WriteBool(bool value) { WriteByte(value ? 1 : 0); }
    void WriteByte(std::uint8_t value) { bytes.push_back(value); }
    void WriteInt16(std::int16_t value) { WriteRaw(value); }
    void WriteUInt16(std::uint16_t value) { WriteRaw(value); }
    void WriteInt32(std::int32_t value) { WriteRaw(value); }
    void WriteUInt32(std::uint32_t value) { WriteRaw(value); }
    void WriteInt64(std::int64_t value) { WriteRaw(value); }
    void WriteUInt64(std::uint64_t value) { WriteRaw(value); }
    void WriteFloat(float value) { WriteRaw(value); }
    void WriteDouble(double value) { WriteRaw(value); }
    // A length-prefixed UTF-8 string; the text is written as given.
    void WriteString(std::string_view text);
    // The unsigned 7-bit variable-length integer of string prefixes.
    void Write7BitEncodedInt(std::uint32_t value);
    void WriteBytes(std::span<const std::uint8_t> data) {
        bytes.insert(bytes.end(), data.begin(), data.end());
    }

    const std::vector<std::uint8_t>& Bytes() const { return bytes; }
    std::vector<std::uint8_t> TakeBytes() { return std::move(bytes); }
    std::size_t Size() const { return bytes.size(); }
    void Clear() { bytes.clear(); }

private:
    template <typename T>
    void WriteRaw(T value) {
        const auto size = bytes.size();
        bytes.resize(size + sizeof(T));
        std::memcpy(bytes.data() + size, &value, sizeof(T));
    }

    std::vector<std::uint8_t> bytes;
};

}  // namespace Core
