#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "framework/serialization/SerializationError.h"

namespace Core {

// Reads what BinaryWriter wrote from a borrowed byte span. Every read is checked against
// what is left: a short stream raises EndOfStreamError, never reads out of bounds.
class BinaryReader {
public:
    explicit BinaryReader(std::span<const std::uint8_t> source) : bytes(source) {}

    bool ReadBool() { return ReadByte() != 0; }
    std::uint8_t ReadByte() {
        Require(1);
        return bytes[position++];
    }
    std::int16_t ReadInt16() { return ReadRaw<std::int16_t>(); }
    std::uint16_t ReadUInt16() { return ReadRaw<std::uint16_t>(); }
    std::int32_t ReadInt32() { return ReadRaw<std::int32_t>(); }
    std::uint32_t ReadUInt32() { return ReadRaw<std::uint32_t>(); }
    std::int64_t ReadInt64() { return ReadRaw<std::int64_t>(); }
    std::uint64_t ReadUInt64() { return ReadRaw<std::uint64_t>(); }
    float ReadFloat() { return ReadRaw<float>(); }
    double ReadDouble() { return ReadRaw<double>(); }
    std::string ReadString();
    // At most five bytes; a longer prefix or a value above INT32_MAX is a SerializationError.
    std::int32_t Read7BitEncodedInt();
    std::span<const std::uint8_t> ReadBytes(std::size_t count) {
        Require(count);
        auto result = bytes.subspan(position, count);
        position += count;
        return result;
    }

    std::size_t Position() const { return position; }
    void Seek(std::size_t to) {
        if (to > bytes.size()) throw EndOfStreamError();
        position = to;
    }
    std::size_t Remaining() const { return bytes.size() - position; }

    // For counted collections: refuses a count whose items could not possibly fit in what is
    // left (each item takes at least minItemSize bytes), so a damaged count never causes a
    // huge allocation.
    void RequireItems(std::int64_t count, std::size_t minItemSize) const {
        if (count < 0) throw SerializationError("Negative collection length");
        if (minItemSize > 0 && static_cast<std::uint64_t>(count) > Remaining() / minItemSize)
            throw EndOfStreamError();
    }

private:
    void Require(std::size_t count) const {
        if (count > Remaining()) throw EndOfStreamError();
    }
    template <typename T>
    T ReadRaw() {
        Require(sizeof(T));
        T value;
        std::memcpy(&value, bytes.data() + position, sizeof(T));
        position += sizeof(T);
        return value;
    }

    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

}  // namespace Core
