/*
 * Converts dates, dimension names, counted collections and an optional dictionary to and from the
 * binary stream, refusing values outside their range. Collection writers put the count first and
 * then the items; readers check that count against the bytes left before reserving memory. The
 * width of the count is not recorded in the stream, so both sides must pass the same isByteLength.
 */
#include "framework/serialization/BinarySerializationExtensions.h"
#include "framework/serialization/ClockFields.h"

#include <fmt/format.h>

#include "framework/serialization/ClockFields.h"
#include "framework/system/DateTime.h"

namespace Core {

DimensionName BinarySerializationExtensions::ReadDimensionName(BinaryReader& reader) {
    return CheckedDimensionName(reader.ReadByte());
}

// Tests the raw byte before the cast, so callers never receive an enum value without a definition.
DimensionName BinarySerializationExtensions::CheckedDimensionName(std::uint8_t value) {
    if (!IsDefinedDimensionName(value))
        throw SerializationError(fmt::format("Unknown dimension name {}", value));
    return static_cast<DimensionName>(value);
}

namespace {

// Both ends are included. Writing and reading share this test, so a date that was accepted for
// writing also passes when read back.
bool IsValidTicks(std::int64_t ticks) {
    return ticks >= 0 && ticks <= DateTime::MaxTicks;
}

}  // namespace

void BinarySerializationExtensions::Write(BinaryWriter& writer, const DateTime& dateTime) {
    const std::int64_t ticks = dateTime.Ticks();
    if (!IsValidTicks(ticks)) throw SerializationError(fmt::format("Invalid date ticks {}", ticks));
    writer.WriteInt64(ticks);
}

DateTime BinarySerializationExtensions::ReadDateTime(BinaryReader& reader) {
    // Must run before the read: the position then still marks the first of the eight tick bytes,
    // whereas afterwards it would point past them.
    ClockFieldRecording::Note(reader.Position(), sizeof(std::int64_t));
    const std::int64_t ticks = reader.ReadInt64();
    if (!IsValidTicks(ticks)) throw SerializationError(fmt::format("Invalid date ticks {}", ticks));
    return DateTime(ticks);
}

// Writes the count even when it is zero and returns whether items have to follow, which lets
// callers stop early on an empty list. The context is not used.
bool BinarySerializationExtensions::WriteGeneralCollectionData(BinaryWriter& writer,
                                                               std::int64_t count,
                                                               const SerializationContext*,
                                                               bool isByteLength) {
    if (count < 0) throw SerializationError("Negative collection length");
    if (isByteLength) {
        // Without this check the cast below would wrap: 256 items would be recorded as 0, and a
        // reader would take the item bytes for whatever comes next.
        if (count > 255)
            throw SerializationError(
                fmt::format("A one-byte count cannot describe {} items", count));
        writer.WriteByte(static_cast<std::uint8_t>(count));
    } else {
        // Keeps the count within what the signed four-byte read can return as a non-negative
        // number.
        if (count > INT32_MAX)
            throw SerializationError(fmt::format("Too many items to count: {}", count));
        writer.WriteInt32(static_cast<std::int32_t>(count));
    }
    return count != 0;
}

std::int32_t BinarySerializationExtensions::ReadCollectionLength(BinaryReader& reader,
                                                                 bool isByteLength) {
    // A single byte is always 0 to 255, so only the four-byte form needs the test for negative
    // values.
    if (isByteLength) return reader.ReadByte();
    const std::int32_t count = reader.ReadInt32();
    if (count < 0) throw SerializationError("Negative collection length");
    return count;
}

// Adds a plausibility check to the plain read. With 4-byte items and 3999 bytes left, at most 999
// items fit, so a count of 1000 raises EndOfStreamError before the caller allocates anything.
std::int32_t BinarySerializationExtensions::ReadCollectionLength(BinaryReader& reader,
                                                                 bool isByteLength,
                                                                 std::size_t minItemSize) {
    const std::int32_t count = ReadCollectionLength(reader, isByteLength);
    reader.RequireItems(count, minItemSize);
    return count;
}

void BinarySerializationExtensions::WritePrimitivesCollection(BinaryWriter& writer,
                                                              const std::vector<std::int32_t>& list,
                                                              const SerializationContext* context,
                                                              bool isByteLength) {
    if (!WriteGeneralCollectionData(writer, static_cast<std::int64_t>(list.size()), context,
                                    isByteLength))
        return;
    for (const std::int32_t value : list)
        writer.WriteInt32(value);
}

std::vector<std::int32_t> BinarySerializationExtensions::ReadIntList(BinaryReader& reader,
                                                                     const SerializationContext*,
                                                                     bool isByteLength) {
    const std::int32_t count = ReadCollectionLength(reader, isByteLength, sizeof(std::int32_t));
    std::vector<std::int32_t> list;
    // The count has passed the check against the remaining bytes, so a damaged stream cannot make
    // this reservation larger than the data could fill.
    list.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        list.push_back(reader.ReadInt32());
    return list;
}

void BinarySerializationExtensions::WritePrimitivesCollection(BinaryWriter& writer,
                                                              const std::vector<std::string>& list,
                                                              const SerializationContext* context,
                                                              bool isByteLength) {
    if (!WriteGeneralCollectionData(writer, static_cast<std::int64_t>(list.size()), context,
                                    isByteLength))
        return;
    // The address of an element is never null, so each string is passed as present, even an empty
    // one. ReadStringList reads the items back through the matching optional form.
    for (const auto& text : list)
        WriteObjectIfExists(writer, &text);
}

void BinarySerializationExtensions::WritePrimitivesCollection(
    BinaryWriter& writer, const std::vector<std::optional<std::string>>& list,
    const SerializationContext* context, bool isByteLength) {
    if (!WriteGeneralCollectionData(writer, static_cast<std::int64_t>(list.size()), context,
                                    isByteLength))
        return;
    for (const auto& text : list)
        WriteObjectIfExists(writer, text);
}

std::vector<std::optional<std::string>> BinarySerializationExtensions::ReadStringList(
    BinaryReader& reader, const SerializationContext*, bool isByteLength) {
    // Strings vary in length, so the check assumes only one byte per item: 10 items with 9 bytes
    // left are refused, while longer shortfalls surface when the items are read.
    const std::int32_t count = ReadCollectionLength(reader, isByteLength, 1);
    std::vector<std::optional<std::string>> list;
    list.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        list.push_back(ReadStringIfExists(reader));
    return list;
}

// A leading flag keeps a null dictionary apart from an empty one: null is the flag alone, empty is
// the flag and a zero count. One entry takes 1 + 4 + 8 = 13 bytes.
void BinarySerializationExtensions::WriteDictionary(BinaryWriter& writer,
                                                    const IntIntDictionary* dictionary) {
    writer.WriteBool(dictionary != nullptr);
    if (!dictionary) return;
    writer.WriteInt32(static_cast<std::int32_t>(dictionary->Count()));
    for (const auto& entry : *dictionary) {
        writer.WriteInt32(entry.key);
        writer.WriteInt32(entry.value);
    }
}

std::optional<BinarySerializationExtensions::IntIntDictionary>
BinarySerializationExtensions::ReadIntIntDictionary(BinaryReader& reader) {
    if (!reader.ReadBool()) return std::nullopt;
    // The count is always four bytes here, matching WriteDictionary, and each entry needs eight
    // bytes for its key and value.
    const std::int32_t count = ReadCollectionLength(reader, false, 2 * sizeof(std::int32_t));
    IntIntDictionary dictionary(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        // Read into locals one after the other because C++ does not fix the order in which call
        // arguments are evaluated; two reads inside Add could swap key and value.
        const std::int32_t key = reader.ReadInt32();
        const std::int32_t value = reader.ReadInt32();
        // A repeated key rejects the whole dictionary instead of letting one entry replace or hide
        // another.
        if (dictionary.Contains(key))
            throw SerializationError(
                fmt::format("An item with the same key has already been added. Key: {}", key));
        dictionary.Add(key, value);
    }
    return dictionary;
}

}  // namespace Core
