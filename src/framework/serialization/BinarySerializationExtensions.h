#pragma once

#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "framework/entities/DimensionName.h"
#include "framework/entities/OrderedMap.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinarySerializerRuntime.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/SerializationContext.h"
#include "framework/serialization/SerializationError.h"
#include "framework/serialization/TypeAliasFwd.h"

namespace Core {

class DateTime;

// The shared value and collection layouts of record bodies. A body writer and its reader use
// the same operation with the same arguments in the same order; nothing in a stream names a
// field. Counted collections carry their count as one byte (isByteLength, 0 to 255 items) or as
// an int32; each field has one fixed choice. Every count read is checked against the bytes
// left, so a damaged count fails cleanly instead of allocating.
class BinarySerializationExtensions {
public:
    // Enumerates, and so is written, in the platform dictionary's order: insertion order, a key
    // added after removals taking the most recently freed place.
    using IntIntDictionary = OrderedMap<std::int32_t, std::int32_t>;

    static void WriteTypeAlias(BinaryWriter& writer, TypeAlias alias) {
        writer.WriteUInt16(static_cast<std::uint16_t>(alias));
    }
    static TypeAlias ReadTypeAlias(BinaryReader& reader) {
        return static_cast<TypeAlias>(reader.ReadUInt16());
    }

    static void WriteDimensionName(BinaryWriter& writer, DimensionName name) {
        writer.WriteByte(static_cast<std::uint8_t>(name));
    }
    // A byte that names no dimension is a SerializationError.
    static DimensionName ReadDimensionName(BinaryReader& reader);
    // The dimension as reading its byte gives it back: the same error for a byte naming none.
    static DimensionName CheckedDimensionName(std::uint8_t value);

    // Ticks as int64; outside 0 to DateTime::MaxTicks is an error on either side.
    static void Write(BinaryWriter& writer, const DateTime& dateTime);
    static DateTime ReadDateTime(BinaryReader& reader);

    // The 10-byte context record, written and read with no context of its own.
    static void WriteSerializationContext(BinaryWriter& writer,
                                          const SerializationContext& context) {
        BinarySerializerRuntime::Serialize(context, writer, nullptr);
    }
    static SerializationContext ReadSerializationContext(BinaryReader& reader) {
        return *BinarySerializerRuntime::ReadContext(reader);
    }

    // One object record; the object must be present.
    template <typename T>
    static void WriteObject(BinaryWriter& writer, const T& object,
                            const SerializationContext* context) {
        if constexpr (IsPointerLike<T>) {
            if (!object) throw SerializationError("WriteObject: a null object cannot be written");
            BinarySerializerRuntime::Serialize(*object, writer, context);
        } else {
            BinarySerializerRuntime::Serialize(object, writer, context);
        }
    }
    static std::unique_ptr<ITypeAlias> ReadObject(BinaryReader& reader,
                                                  const SerializationContext* context) {
        return BinarySerializerRuntime::Deserialize(reader, context);
    }
    template <typename T>
    static std::unique_ptr<T> ReadObject(BinaryReader& reader,
                                         const SerializationContext* context) {
        return BinarySerializerRuntime::Deserialize<T>(reader, context);
    }

    // Optional string: presence bool, then the string.
    static void WriteObjectIfExists(BinaryWriter& writer, const std::optional<std::string>& text,
                                    const SerializationContext* context = nullptr) {
        WriteObjectIfExists(writer, text ? &*text : nullptr, context);
    }
    static void WriteObjectIfExists(BinaryWriter& writer, const std::string* text,
                                    const SerializationContext* context = nullptr) {
        writer.WriteBool(text != nullptr);
        if (text) writer.WriteString(*text);
    }
    static std::optional<std::string> ReadStringIfExists(BinaryReader& reader) {
        if (!reader.ReadBool()) return std::nullopt;
        return reader.ReadString();
    }
    // Optional object: presence bool, then an object record.
    template <typename T>
    requires(!std::is_same_v<std::remove_cv_t<T>, std::string>) static void WriteObjectIfExists(
        BinaryWriter& writer, const T* object, const SerializationContext* context) {
        writer.WriteBool(object != nullptr);
        if (object) BinarySerializerRuntime::Serialize(*object, writer, context);
    }
    template <typename T, typename D>
    static void WriteObjectIfExists(BinaryWriter& writer, const std::unique_ptr<T, D>& object,
                                    const SerializationContext* context) {
        WriteObjectIfExists(writer, static_cast<const T*>(object.get()), context);
    }
    static std::unique_ptr<ITypeAlias> ReadObjectIfExists(BinaryReader& reader,
                                                          const SerializationContext* context) {
        if (!reader.ReadBool()) return nullptr;
        return BinarySerializerRuntime::Deserialize(reader, context);
    }
    template <typename T>
    static std::unique_ptr<T> ReadObjectIfExists(BinaryReader& reader,
                                                 const SerializationContext* context) {
        if (!reader.ReadBool()) return nullptr;
        return BinarySerializerRuntime::Deserialize<T>(reader, context);
    }

    // The count in the field's width; answers whether items follow. A count that the width
    // cannot hold is refused before anything is written.
    static bool WriteGeneralCollectionData(BinaryWriter& writer, std::int64_t count,
                                           const SerializationContext* context, bool isByteLength);
    static std::int32_t ReadCollectionLength(BinaryReader& reader, bool isByteLength);
    // As above, and refuses a count whose items (each at least minItemSize bytes) cannot fit
    // in what is left.
    static std::int32_t ReadCollectionLength(BinaryReader& reader, bool isByteLength,
                                             std::size_t minItemSize);

    // Count, then one object record per item by the untyped dispatch. Items are objects,
    // pointers or owning pointers; a null item is refused before anything is written.
    template <std::ranges::forward_range R>
    static void WriteObjectsCollection(BinaryWriter& writer, const R& list,
                                       const SerializationContext* context, bool isByteLength) {
        RefuseNullItems(list, "WriteObjectsCollection");
        if (!WriteGeneralCollectionData(writer, std::ranges::distance(list), context, isByteLength))
            return;
        for (const auto& item : list)
            WriteObject(writer, item, context);
    }
    // Count, then each item's alias and SaveBinary body.
    template <std::ranges::forward_range R>
    static void WriteBinarySerializableList(BinaryWriter& writer, const R& sequence,
                                            const SerializationContext* context,
                                            bool isByteLength) {
        RefuseNullItems(sequence, "WriteBinarySerializableList");
        if (!WriteGeneralCollectionData(writer, std::ranges::distance(sequence), context,
                                        isByteLength))
            return;
        for (const auto& item : sequence) {
            const IBinarySerializable& object = Deref(item);
            BinarySerializerRuntime::Serialize(object, writer, context);
        }
    }
    // Every record is read untyped and must be a T (InvalidCastError otherwise).
    template <typename T>
    static std::vector<std::unique_ptr<T>> ReadObjectsList(BinaryReader& reader,
                                                           const SerializationContext* context,
                                                           bool isByteLength) {
        const std::int32_t count = ReadCollectionLength(reader, isByteLength, MinRecordSize);
        std::vector<std::unique_ptr<T>> list;
        list.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i)
            list.push_back(BinarySerializerRuntime::Deserialize<T>(reader, context));
        return list;
    }

    // Count, then int32 per item.
    static void WritePrimitivesCollection(BinaryWriter& writer,
                                          const std::vector<std::int32_t>& list,
                                          const SerializationContext* context, bool isByteLength);
    static std::vector<std::int32_t> ReadIntList(BinaryReader& reader,
                                                 const SerializationContext* context,
                                                 bool isByteLength);
    // Count, then one optional string per item.
    static void WritePrimitivesCollection(BinaryWriter& writer,
                                          const std::vector<std::string>& list,
                                          const SerializationContext* context, bool isByteLength);
    static void WritePrimitivesCollection(BinaryWriter& writer,
                                          const std::vector<std::optional<std::string>>& list,
                                          const SerializationContext* context, bool isByteLength);
    static std::vector<std::optional<std::string>> ReadStringList(
        BinaryReader& reader, const SerializationContext* context, bool isByteLength);

    // Presence bool; when present, int32 count, then int32 key and int32 value per entry in
    // the dictionary's iteration order. A key met twice on reading is an error.
    static void WriteDictionary(BinaryWriter& writer, const IntIntDictionary* dictionary);
    static void WriteDictionary(BinaryWriter& writer,
                                const std::optional<IntIntDictionary>& dictionary) {
        WriteDictionary(writer, dictionary ? &*dictionary : nullptr);
    }
    static std::optional<IntIntDictionary> ReadIntIntDictionary(BinaryReader& reader);

    // The smallest object record: a uint16 alias with an empty body.
    static constexpr std::size_t MinRecordSize = 2;

private:
    template <typename T>
    static constexpr bool IsPointerLike = std::is_pointer_v<T> || requires(const T& value) {
        value.get();
        static_cast<bool>(value);
    };

    template <typename T>
    static decltype(auto) Deref(const T& item) {
        if constexpr (IsPointerLike<T>)
            return *item;
        else
            return (item);
    }
    template <typename R>
    static void RefuseNullItems(const R& list, const char* operation) {
        using Item = std::ranges::range_value_t<R>;
        if constexpr (IsPointerLike<Item>) {
            for (const auto& item : list)
                if (!item)
                    throw SerializationError(std::string(operation) +
                                             ": a null item cannot be written");
        }
    }
};

}  // namespace Core
