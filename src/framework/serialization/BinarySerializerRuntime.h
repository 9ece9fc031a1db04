#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/IBinarySerializable.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/SerializationContext.h"
#include "framework/serialization/SerializationError.h"
#include "framework/serialization/TypeUtilities.h"

namespace Core {

// A file to load does not exist (callers test for the file first).
class FileNotFoundError : public SerializationError {
public:
    using SerializationError::SerializationError;
};

// A borrowed view of any object for the untyped write: its dynamic class and the serialization
// interfaces it implements.
struct SerializableObject {
    std::type_index type;
    const IBinarySerializable* binary = nullptr;
    const ITypeAlias* alias = nullptr;
    const IJsonSerializable* json = nullptr;

    template <typename T>
    static SerializableObject Of(const T& object) {
        SerializableObject view{std::type_index(typeid(object))};
        if constexpr (std::is_polymorphic_v<T>) {
            view.binary = dynamic_cast<const IBinarySerializable*>(&object);
            view.alias = dynamic_cast<const ITypeAlias*>(&object);
            view.json = dynamic_cast<const IJsonSerializable*>(&object);
        }
        return view;
    }
};

// Writes and reads object records: the uint16 alias of the object's class, then its body
// (SaveBinary's bytes, or the JSON text as a string for a class without a binary body). A stream
// opens with a SerializationContext record that every later record is written and read with.
// Stateless: every call owns its own buffer, writer and reader.
class BinarySerializerRuntime {
public:
    // Records nested deeper than this are refused as damaged input (a stack guard).
    static constexpr int MaxNestingDepth = 256;

    static void Serialize(const IBinarySerializable& object, BinaryWriter& writer,
                          const SerializationContext* context);
    // The untyped dispatch: a binary body, else an aliased object's JSON body, else the
    // registry's alias for the class with a JSON body (logged), else an error.
    template <typename T>
    requires(!std::is_base_of_v<IBinarySerializable, T> && !std::is_pointer_v<T> &&
             !BinaryValue<T>) static void Serialize(const T& object, BinaryWriter& writer,
                                                    const SerializationContext* context) {
        SerializeObject(SerializableObject::Of(object), writer, context);
    }
    // A binary value: its alias, then its body.
    template <BinaryValue T>
    static void Serialize(const T& value, BinaryWriter& writer,
                          const SerializationContext* context) {
        TypeUtilities::ThrowIfBroken();
        writer.WriteUInt16(static_cast<std::uint16_t>(T::GetTypeAlias()));
        value.SaveBinary(writer, context);
    }
    static void SerializeObject(const SerializableObject& object, BinaryWriter& writer,
                                const SerializationContext* context);

    // One record, untyped.
    static std::unique_ptr<ITypeAlias> Deserialize(BinaryReader& reader,
                                                   const SerializationContext* context);
    // One record that must be a T (InvalidCastError otherwise, before its body is read).
    template <typename T>
    static std::unique_ptr<T> Deserialize(BinaryReader& reader,
                                          const SerializationContext* context) {
        if constexpr (BinaryValue<T>) {
            return std::make_unique<T>(DeserializeValue<T>(reader, context));
        } else {
            return DeserializeObject<T>(reader, context);
        }
    }
    // A binary value's record, read into the value itself (no object is made).
    template <BinaryValue T>
    static T DeserializeValue(BinaryReader& reader, const SerializationContext* context) {
        T value{};
        DeserializeValue(
            reader, context, std::type_index(typeid(T)),
            [](void* target, BinaryReader& from, const SerializationContext* with) {
                static_cast<T*>(target)->LoadBinary(from, with);
            },
            &value);
        return value;
    }
    // One record that must be a T, read into `target` itself: the errors of Deserialize<T>, and
    // no new object when the alias's class is T (a class derived from T is read and moved in).
    template <typename T>
    requires std::is_base_of_v<IBinarySerializable, T>
    static void DeserializeInto(BinaryReader& reader, const SerializationContext* context,
                                T& target) {
        auto other = DeserializeIntoTarget(reader, context, target, std::type_index(typeid(T)),
                                           [](const ITypeAlias& candidate) {
                                               return dynamic_cast<const T*>(&candidate) != nullptr;
                                           });
        if (other) target = std::move(*dynamic_cast<T*>(other.get()));
    }

private:
    template <typename T>
    static std::unique_ptr<T> DeserializeObject(BinaryReader& reader,
                                                const SerializationContext* context) {
        static_assert(std::is_base_of_v<ITypeAlias, T>, "records are read as ITypeAlias classes");
        auto object = DeserializeTyped(reader, context, std::type_index(typeid(T)),
                                       [](const ITypeAlias& candidate) {
                                           return dynamic_cast<const T*>(&candidate) != nullptr;
                                       });
        // A T: checked (or known from the registry) before the body was read.
        auto* typed = static_cast<T*>(object.release());
        return std::unique_ptr<T>(typed);
    }

public:
    // The context record (SerializationContext::Clone()), then one record per object.
    static std::vector<std::uint8_t> GetBytes(std::span<const IBinarySerializable* const> objects);
    static std::vector<std::uint8_t> GetBytes(
        std::initializer_list<const IBinarySerializable*> objects) {
        return GetBytes(std::span(objects.begin(), objects.size()));
    }

    // Written atomically (a temporary file renamed over the target), so a failed write leaves
    // the previous file whole instead of a truncated one. A failure raises SerializationError
    // naming its cause.
    static void SaveToFile(const std::filesystem::path& path, const IBinarySerializable& object);
    static void SaveToFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

    // The context record, then one typed record: bytes after it stay unread (listing saves reads
    // the save entity alone). The two-record form reads a whole save: bytes after its second
    // record mean the file is damaged (a count that lost entities, say) and are a
    // SerializationError.
    template <typename T>
    static std::unique_ptr<T> LoadFromBytes(std::span<const std::uint8_t> bytes) {
        BinaryReader reader(bytes);
        const auto context = ReadContext(reader);
        return Deserialize<T>(reader, context.get());
    }
    template <typename T1, typename T2>
    static std::pair<std::unique_ptr<T1>, std::unique_ptr<T2>> LoadFromBytes(
        std::span<const std::uint8_t> bytes) {
        BinaryReader reader(bytes);
        const auto context = ReadContext(reader);
        auto first = Deserialize<T1>(reader, context.get());
        auto second = Deserialize<T2>(reader, context.get());
        RequireEnd(reader);
        return {std::move(first), std::move(second)};
    }
    // A missing file raises FileNotFoundError.
    template <typename T>
    static std::unique_ptr<T> LoadFromFile(const std::filesystem::path& path) {
        const auto bytes = ReadFile(path);
        return LoadFromBytes<T>(bytes);
    }
    template <typename T1, typename T2>
    static std::pair<std::unique_ptr<T1>, std::unique_ptr<T2>> LoadFromFile(
        const std::filesystem::path& path) {
        const auto bytes = ReadFile(path);
        return LoadFromBytes<T1, T2>(bytes);
    }

    // A deep copy through a private buffer: written with the context (or a fresh
    // SerializationContext::Clone()), read back untyped. Fields SaveBinary skips come back blank.
    static std::unique_ptr<ITypeAlias> CreateBinaryClone(const IBinarySerializable& object,
                                                         const SerializationContext* context);
    template <typename T>
    requires std::is_base_of_v<IBinarySerializable, T>
    static std::unique_ptr<T> CreateBinaryClone(const T& object,
                                                const SerializationContext* context = nullptr) {
        auto copy = CreateBinaryClone(static_cast<const IBinarySerializable&>(object), context);
        auto* typed = dynamic_cast<T*>(copy.get());
        if (!typed) throw InvalidCastError("The copy is of another class than its original");
        copy.release();
        return std::unique_ptr<T>(typed);
    }
    // A blank instance of the object's alias class, overwritten from the object's JSON.
    static std::unique_ptr<ITypeAlias> CreateEngineJsonClone(const ITypeAlias& object);

    // The context record that opens every stream; anything else is an InvalidCastError.
    static std::unique_ptr<SerializationContext> ReadContext(BinaryReader& reader);

    // Unread bytes left are a SerializationError naming how many.
    static void RequireEnd(const BinaryReader& reader);

private:
    using TypeCheck = bool (*)(const ITypeAlias&);
    using ValueLoader = void (*)(void*, BinaryReader&, const SerializationContext*);
    static std::unique_ptr<ITypeAlias> DeserializeTyped(BinaryReader& reader,
                                                        const SerializationContext* context,
                                                        std::type_index expected, TypeCheck check);
    static std::unique_ptr<ITypeAlias> DeserializeIntoTarget(BinaryReader& reader,
                                                             const SerializationContext* context,
                                                             IBinarySerializable& target,
                                                             std::type_index expected,
                                                             TypeCheck check);
    static void DeserializeValue(BinaryReader& reader, const SerializationContext* context,
                                 std::type_index expected, ValueLoader load, void* value);
    static std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path);
};

}  // namespace Core
