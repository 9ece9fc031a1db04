/*
 * Encodes and decodes strings as a byte count in 7-bit groups, lowest group first, followed by the
 * raw bytes. The text's encoding is not checked on either side.
 */
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"

namespace Core {

void BinaryWriter::Write7BitEncodedInt(std::uint32_t value) {
    while (value >= 0x80) {
        // The cast keeps the low byte, whose top bit says more follows: 300 gives 0xAC, then 0x02.
        WriteByte(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    WriteByte(static_cast<std::uint8_t>(value));
}

void BinaryWriter::WriteString(std::string_view text) {
    Write7BitEncodedInt(static_cast<std::uint32_t>(text.size()));
    WriteBytes(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::int32_t BinaryReader::Read7BitEncodedInt() {
    std::uint32_t result = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        std::uint8_t byte = ReadByte();
        // Four bits remain at shift 28; a set continuation bit also exceeds 0x0F, so no sixth byte
        // is read.
        if (shift == 28 && byte > 0x0F) break;  // more than 32 bits
        result |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) {
            if (result > 0x7FFFFFFFu) throw SerializationError("Negative string length");
            return static_cast<std::int32_t>(result);
        }
    }
    throw SerializationError("Bad 7-bit encoded length");
}

std::string BinaryReader::ReadString() {
    const auto length = static_cast<std::size_t>(Read7BitEncodedInt());
    const auto text = ReadBytes(length);
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

}  // namespace Core
