/*
 * Turns objects into records that open with a type alias, and turns such records back into
 * objects. Serialize and SerializeObject settle the alias first and then write a binary body or
 * JSON text. ReadRecord, DeserializeIntoTarget and DeserializeValue open alike: a NestingGuard,
 * then ReadEntry to find the registry entry, then a body load that reports failures as
 * SerializationError. The byte, file and clone functions are built on these two halves. In
 * GetBytes and SaveToFile the context record has to be written before the object records, because
 * loading reads it first and hands it to the records that follow.
 */
#include "framework/serialization/BinarySerializerRuntime.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "framework/serialization/BinarySerializationExtensions.h"
#include "framework/serialization/ClockFields.h"
#include "framework/serialization/TypeAlias.h"
#include "platform/assets/JsonFields.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"

namespace Core {
namespace {

// One count for the whole program, not one per reader: a body that opens a second BinaryReader and
// reads records from it adds to the same depth.
int nestingDepth = 0;

// Counts the records being read inside each other, so a damaged stream of nested records
// fails cleanly instead of exhausting the stack.
class NestingGuard {
public:
    NestingGuard() {
        // Checked before the increment, because a constructor that throws gets no destructor call
        // and the count would stay one too high. With 256 records open, the next one is refused
        // and the count remains 256.
        if (nestingDepth >= BinarySerializerRuntime::MaxNestingDepth)
            throw SerializationError("Records are nested too deeply");
        ++nestingDepth;
    }
    ~NestingGuard() { --nestingDepth; }
    // A copy would decrement twice for a single increment.
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
};

// A defined alias gives its name with the number in brackets; an undefined value gives the bare
// number, so an alias taken from a damaged stream can still be reported.
std::string DescribeAlias(TypeAlias alias) {
    const auto value = static_cast<unsigned>(alias);
    if (IsDefinedTypeAlias(alias)) return fmt::format("{} ({})", TypeAliasName(alias), value);
    return fmt::format("{}", value);
}

// The message says that the class has no type alias assigned and asks for a TypeAliasAttribute and
// an ITypeAlias implementation.
[[noreturn]] void ThrowNoAlias(std::type_index type) {
    throw SerializationError(
        fmt::format("Не назначен typeAlias для {}. Добавьте ему ", TypeUtilities::TypeName(type)) +
        "TypeAliasAttribute и реализацию ITypeAlias");
}

// dump() throws on strings that are not valid UTF-8, so building the text can fail even when
// ToJson succeeds. Exceptions of other kinds pass through unchanged.
std::string JsonText(const IJsonSerializable& object, std::type_index type) {
    try {
        return object.ToJson().dump();
    } catch (const nlohmann::json::exception& error) {
        throw SerializationError(fmt::format("{} cannot be written as JSON: {}",
                                             TypeUtilities::TypeName(type), error.what()));
    }
}

void ApplyJson(IJsonSerializable& object, const std::string& text) {
    // A save's JSON body is outside input: too deep a body is damaged, not a stack overflow.
    object.FromJson(Platform::Engine::ParseJsonText(text));
}

// The alias of a record and the registry's entry for it, with the errors of a read.
const TypeUtilities::Entry& ReadEntry(BinaryReader& reader, const std::type_index* expected) {
    TypeUtilities::ThrowIfBroken();
    const auto alias = static_cast<TypeAlias>(reader.ReadUInt16());
    // Alias 0 is an error whether or not a class is expected; `expected` just decides if the
    // message can name it.
    if (alias == TypeAlias::None) {
        if (expected)
            throw SerializationError(fmt::format("Не назначен typeAlias для {}",
                                                 TypeUtilities::ShortTypeName(*expected)));
        throw SerializationError("Не назначен typeAlias");
    }
    const TypeUtilities::Entry* entry = TypeUtilities::Find(alias);
    // An entry without makeBlank is refused here, so callers may call entry.makeBlank() without
    // testing it. On return the reader stands at the first byte of the body.
    if (!entry || !entry->makeBlank)
        throw SerializationError(
            fmt::format("No class can be read for type alias {}", DescribeAlias(alias)));
    return *entry;
}

[[noreturn]] void ThrowCast(std::type_index made, std::type_index expected) {
    throw InvalidCastError(fmt::format("Unable to cast object of type '{}' to type '{}'.",
                                       TypeUtilities::TypeName(made),
                                       TypeUtilities::TypeName(expected)));
}

template <typename Load>
void LoadBody(Load&& load, std::type_index made) {
    const ClockFieldRecording::RecordScope scope(made);
    try {
        load();
    } catch (const SerializationError&) {
        // Rethrown as it is, so an error from a record three levels down arrives with its own
        // message instead of being wrapped again at each level.
        throw;
    } catch (const std::exception& error) {
        // Whatever a body reader raises on damaged bytes reaches the callers as the one error
        // kind they handle.
        throw SerializationError(
            fmt::format("Reading {} failed: {}", TypeUtilities::TypeName(made), error.what()));
    }
}

// Prefers the registry's own conversion and falls back to dynamic_cast. A null result sends
// ReadRecord on to the JSON body, while DeserializeIntoTarget treats it as a cast error.
IBinarySerializable* BinarySide(const TypeUtilities::Entry& entry, ITypeAlias& object) {
    return entry.asBinary ? entry.asBinary(&object) : dynamic_cast<IBinarySerializable*>(&object);
}

// `expected` and `check` come as a pair: both null for the untyped read, both set for the typed
// one. The cast error below dereferences `expected` on the strength of that.
std::unique_ptr<ITypeAlias> ReadRecord(BinaryReader& reader, const SerializationContext* context,
                                       const std::type_index* expected,
                                       bool (*check)(const ITypeAlias&)) {
    NestingGuard guard;
    const TypeUtilities::Entry& entry = ReadEntry(reader, expected);
    auto object = entry.makeBlank();
    // A class registered by its own type is known exactly; anything else is checked.
    const bool exact = entry.asBinary && expected && entry.type == *expected;
    if (check && !exact && !check(*object)) {
        // typeid on this reference gives the dynamic class of the blank object, not ITypeAlias.
        const ITypeAlias& made = *object;
        ThrowCast(typeid(made), *expected);
    }

    // The binary body wins when a class has both forms. SerializeObject chooses in the same order,
    // and the two must agree because the stream does not say which kind of body follows.
    if (IBinarySerializable* binary = BinarySide(entry, *object)) {
        const ITypeAlias& made = *object;
        LoadBody([&] { binary->LoadBinary(reader, context); }, typeid(made));
        return object;
    }

    auto* json = dynamic_cast<IJsonSerializable*>(object.get());
    if (!json) {
        const ITypeAlias& made = *object;
        throw SerializationError(fmt::format("{} has neither a binary nor a JSON body",
                                             TypeUtilities::TypeName(typeid(made))));
    }
    // Read outside the try, so a string that cannot be read fails the untyped read too. Once it is
    // read, the reader stands past this record, which is what lets the untyped read carry on after
    // JSON that cannot be applied.
    const std::string text = reader.ReadString();
    try {
        ApplyJson(*json, text);
    } catch (const std::exception& error) {
        if (expected)
            throw SerializationError(fmt::format("The JSON body of {} cannot be applied: {}",
                                                 TypeUtilities::TypeName(*expected), error.what()));
        // The untyped read keeps what was filled and goes on.
        Platform::Log::Error(error.what());
    }
    return object;
}

}  // namespace

void BinarySerializerRuntime::Serialize(const IBinarySerializable& object, BinaryWriter& writer,
                                        const SerializationContext* context) {
    TypeUtilities::ThrowIfBroken();
    const TypeAlias alias = object.GetTypeAlias();
    // A record under alias 0 could never be read back.
    if (alias == TypeAlias::None) ThrowNoAlias(typeid(object));
    // From here on the alias is in the writer, so an exception from SaveBinary leaves a started
    // record behind.
    writer.WriteUInt16(static_cast<std::uint16_t>(alias));
    object.SaveBinary(writer, context);
}

void BinarySerializerRuntime::SerializeObject(const SerializableObject& object,
                                              BinaryWriter& writer,
                                              const SerializationContext* context) {
    if (object.binary) {
        Serialize(*object.binary, writer, context);
        return;
    }
    TypeUtilities::ThrowIfBroken();
    TypeAlias alias = TypeAlias::None;
    if (object.alias) {
        alias = object.alias->GetTypeAlias();
        // An object that implements ITypeAlias but answers None is refused; the registry is not
        // asked instead.
        if (alias == TypeAlias::None) ThrowNoAlias(object.type);
    } else {
        alias = TypeUtilities::GetTypeAlias(object.type);
        if (alias == TypeAlias::None) ThrowNoAlias(object.type);
        // The logged text says that the type has a TypeAliasAttribute but no ITypeAlias
        // implementation. This is not fatal: the record is still written if the object has a JSON
        // form.
        Platform::Log::Error(fmt::format("Для типа {} есть атрибут TypeAliasAttribute, ",
                                         TypeUtilities::TypeName(object.type)) +
                             "но нет реализации ITypeAlias");
    }
    if (!object.json)
        throw SerializationError(fmt::format("{} has neither a binary nor a JSON body",
                                             TypeUtilities::TypeName(object.type)));
    // The text is built before the first write, so a failed conversion leaves no lone alias in the
    // writer.
    const std::string text = JsonText(*object.json, object.type);
    writer.WriteUInt16(static_cast<std::uint16_t>(alias));
    writer.WriteString(text);
}

std::unique_ptr<ITypeAlias> BinarySerializerRuntime::Deserialize(
    BinaryReader& reader, const SerializationContext* context) {
    return ReadRecord(reader, context, nullptr, nullptr);
}

std::unique_ptr<ITypeAlias> BinarySerializerRuntime::DeserializeTyped(
    BinaryReader& reader, const SerializationContext* context, std::type_index expected,
    TypeCheck check) {
    return ReadRecord(reader, context, &expected, check);
}

// Returns null when `target` itself was filled, otherwise a new object for the caller to move
// from. There is no JSON fallback on this path.
std::unique_ptr<ITypeAlias> BinarySerializerRuntime::DeserializeIntoTarget(
    BinaryReader& reader, const SerializationContext* context, IBinarySerializable& target,
    std::type_index expected, TypeCheck check) {
    NestingGuard guard;
    const TypeUtilities::Entry& entry = ReadEntry(reader, &expected);
    // If T is a base class and the alias names a class derived from it, entry.type differs from
    // `expected` and the record is read into a new object below. In the direct case a body that
    // throws midway can leave `target` partly filled.
    if (entry.asBinary && entry.type == expected) {
        LoadBody([&] { target.LoadBinary(reader, context); }, expected);
        return nullptr;
    }
    // Another class under the alias: read it as the typed read would, for the caller to take.
    auto object = entry.makeBlank();
    if (!check(*object)) {
        const ITypeAlias& made = *object;
        ThrowCast(typeid(made), expected);
    }
    IBinarySerializable* binary = BinarySide(entry, *object);
    if (!binary) ThrowCast(typeid(*object), expected);
    LoadBody([&] { binary->LoadBinary(reader, context); }, typeid(*object));
    return object;
}

// `value` must point to the type that both `expected` and `load` stand for, since the void pointer
// carries no type of its own.
void BinarySerializerRuntime::DeserializeValue(BinaryReader& reader,
                                               const SerializationContext* context,
                                               std::type_index expected, ValueLoader load,
                                               void* value) {
    NestingGuard guard;
    const TypeUtilities::Entry& entry = ReadEntry(reader, &expected);
    // An exact comparison: a derived class is refused too. The blank object is made just to name
    // the actual class in the error.
    if (entry.type != expected) {
        const auto made = entry.makeBlank();
        const ITypeAlias& object = *made;
        ThrowCast(typeid(object), expected);
    }
    LoadBody([&] { load(value, reader, context); }, expected);
}

// An empty span still yields the context record. A null object throws and the local buffer is
// dropped, so the caller gets no partial bytes.
std::vector<std::uint8_t> BinarySerializerRuntime::GetBytes(
    std::span<const IBinarySerializable* const> objects) {
    const SerializationContext context = SerializationContext::Clone();
    BinaryWriter writer;
    BinarySerializationExtensions::WriteSerializationContext(writer, context);
    for (const IBinarySerializable* object : objects) {
        if (!object) throw SerializationError("GetBytes: a null object cannot be written");
        Serialize(*object, writer, &context);
    }
    return writer.TakeBytes();
}

void BinarySerializerRuntime::SaveToFile(const std::filesystem::path& path,
                                         const IBinarySerializable& object) {
    const SerializationContext context = SerializationContext::File();
    BinaryWriter writer;
    BinarySerializationExtensions::WriteSerializationContext(writer, context);
    Serialize(object, writer, &context);
    // The disk is touched after the whole stream exists in memory, so an object that fails to
    // serialize leaves the existing file alone.
    SaveToFile(path, writer.Bytes());
}

void BinarySerializerRuntime::SaveToFile(const std::filesystem::path& path,
                                         std::span<const std::uint8_t> bytes) {
    try {
        Platform::DataFolder::Write(path, bytes);
    } catch (const Platform::FileWriteError& error) {
        throw SerializationError(
            fmt::format("Could not write the file '{}': {}", path.string(), error.what()));
    }
}

std::vector<std::uint8_t> BinarySerializerRuntime::ReadFile(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload does not throw, so a directory or a path whose status cannot be read
    // is reported as not found, just like a missing file. A regular file that cannot be read gives
    // the plain SerializationError below.
    if (!std::filesystem::is_regular_file(path, error))
        throw FileNotFoundError(fmt::format("Could not find file '{}'.", path.string()));
    auto bytes = Platform::DataFolder::ReadAll(path);
    if (!bytes)
        throw SerializationError(fmt::format("Could not read the file '{}'.", path.string()));
    return std::move(*bytes);
}

void BinarySerializerRuntime::RequireEnd(const BinaryReader& reader) {
    if (reader.Remaining() != 0)
        throw SerializationError(
            fmt::format("{} unread bytes follow the last record", reader.Remaining()));
}

std::unique_ptr<SerializationContext> BinarySerializerRuntime::ReadContext(BinaryReader& reader) {
    // No context is passed because this record is the one that supplies it.
    return Deserialize<SerializationContext>(reader, nullptr);
}

std::unique_ptr<ITypeAlias> BinarySerializerRuntime::CreateBinaryClone(
    const IBinarySerializable& object, const SerializationContext* context) {
    const SerializationContext writeContext = SerializationContext::Clone();
    BinaryWriter writer;
    // Unlike in GetBytes, the buffer opens directly with the object's record. Both halves must
    // therefore agree on the context: the caller's for both, or a fresh Clone() for each.
    Serialize(object, writer, context ? context : &writeContext);
    const SerializationContext readContext = SerializationContext::Clone();
    BinaryReader reader(writer.Bytes());
    return Deserialize(reader, context ? context : &readContext);
}

std::unique_ptr<ITypeAlias> BinarySerializerRuntime::CreateEngineJsonClone(
    const ITypeAlias& object) {
    const auto* json = dynamic_cast<const IJsonSerializable*>(&object);
    if (!json)
        throw SerializationError(
            fmt::format("{} has no JSON form", TypeUtilities::TypeName(typeid(object))));
    // The blank is found by alias, so its class is whatever the registry holds for that alias.
    auto copy = TypeUtilities::GetUninitializedObject(object.GetTypeAlias());
    auto* target = dynamic_cast<IJsonSerializable*>(copy.get());
    // dynamic_cast of a null pointer gives null, so a missing object and a class without a JSON
    // form end in the same error.
    if (!target)
        throw SerializationError(fmt::format("No class with a JSON form is registered for {}",
                                             DescribeAlias(object.GetTypeAlias())));
    try {
        // The JSON value is handed over directly, with no text written or parsed in between.
        target->FromJson(json->ToJson());
    } catch (const nlohmann::json::exception& error) {
        throw SerializationError(error.what());
    }
    return copy;
}

}  // namespace Core
