#include "framework/serialization/BinarySerializerRuntime.h"

#include <iostream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "framework/serialization/BinarySerializationExtensions.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"

namespace Core {
namespace {

int& NestingDepth() {
    static int depth = 0;
    return depth;
}

// Counts the records being read inside each other, so a damaged stream of nested records
// fails cleanly instead of exhausting the stack.
class NestingGuard {
public:
    NestingGuard() {
        if (NestingDepth() >= BinarySerializerRuntime::MaxNestingDepth)
            throw SerializationError("Records are nested too deeply");
        ++NestingDepth();
    }
    ~NestingGuard() { --NestingDepth(); }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
};

std::string DescribeAlias(TypeAlias alias) {
    const auto value = static_cast<unsigned>(alias);
    if (IsDefinedTypeAlias(alias)) return fmt::format("{} ({})", TypeAliasName(alias), value);
    return fmt::format("{}", value);
}

[[noreturn]] void ThrowNoAlias(std::type_index type) {
    throw SerializationError(
        fmt::format("Не назначен typeAlias для {}. Добавьте ему ", TypeUtilities::TypeName(type)) +
        "TypeAliasAttribute и реализацию ITypeAlias");
}

std::string JsonText(const IJsonSerializable& object, std::type_index type) {
    try {
        return object.ToJson().dump();
    } catch (const nlohmann::json::exception& error) {
        throw SerializationError(fmt::format("{} cannot be written as JSON: {}",
                                             TypeUtilities::TypeName(type), error.what()));
    }
}

void ApplyJson(IJsonSerializable& object, const std::string& text) {
    object.FromJson(nlohmann::json::parse(text));
}

std::unique_ptr<ITypeAlias> ReadRecord(BinaryReader& reader, const SerializationContext* context,
                                       const std::type_index* expected,
                                       bool (*check)(const ITypeAlias&)) {
    NestingGuard guard;
    TypeUtilities::ThrowIfBroken();
    const auto alias = static_cast<TypeAlias>(reader.ReadUInt16());
    if (alias == TypeAlias::None) {
        if (expected)
            throw SerializationError(fmt::format("Не назначен typeAlias для {}",
                                                 TypeUtilities::ShortTypeName(*expected)));
        throw SerializationError("Не назначен typeAlias");
    }
    auto object = TypeUtilities::GetUninitializedObject(alias);
    if (!object)
        throw SerializationError(
            fmt::format("No class can be read for type alias {}", DescribeAlias(alias)));
    if (check && !check(*object)) {
        const ITypeAlias& made = *object;
        throw InvalidCastError(fmt::format("Unable to cast object of type '{}' to type '{}'.",
                                           TypeUtilities::TypeName(typeid(made)),
                                           TypeUtilities::TypeName(*expected)));
    }

    if (auto* binary = dynamic_cast<IBinarySerializable*>(object.get())) {
        try {
            binary->LoadBinary(reader, context);
        } catch (const SerializationError&) {
            throw;
        } catch (const std::exception& error) {
            // Whatever a body reader raises on damaged bytes reaches the callers as the one
            // error kind they handle.
            const ITypeAlias& made = *object;
            throw SerializationError(fmt::format(
                "Reading {} failed: {}", TypeUtilities::TypeName(typeid(made)), error.what()));
        }
        return object;
    }

    auto* json = dynamic_cast<IJsonSerializable*>(object.get());
    if (!json) {
        const ITypeAlias& made = *object;
        throw SerializationError(fmt::format("{} has neither a binary nor a JSON body",
                                             TypeUtilities::TypeName(typeid(made))));
    }
    const std::string text = reader.ReadString();
    try {
        ApplyJson(*json, text);
    } catch (const std::exception& error) {
        if (expected)
            throw SerializationError(fmt::format("The JSON body of {} cannot be applied: {}",
                                                 TypeUtilities::TypeName(*expected), error.what()));
        // The untyped read keeps what was filled and goes on.
        std::cout << error.what() << std::endl;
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
        if (alias == TypeAlias::None) ThrowNoAlias(object.type);
    } else {
        alias = TypeUtilities::GetTypeAlias(object.type);
        if (alias == TypeAlias::None) ThrowNoAlias(object.type);
        Platform::Log::Error(fmt::format("Для типа {} есть атрибут TypeAliasAttribute, ",
                                         TypeUtilities::TypeName(object.type)) +
                             "но нет реализации ITypeAlias");
    }
    if (!object.json)
        throw SerializationError(fmt::format("{} has neither a binary nor a JSON body",
                                             TypeUtilities::TypeName(object.type)));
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
    if (!std::filesystem::is_regular_file(path, error))
        throw FileNotFoundError(fmt::format("Could not find file '{}'.", path.string()));
    auto bytes = Platform::DataFolder::ReadAll(path);
    if (!bytes)
        throw SerializationError(fmt::format("Could not read the file '{}'.", path.string()));
    return std::move(*bytes);
}

std::unique_ptr<SerializationContext> BinarySerializerRuntime::ReadContext(BinaryReader& reader) {
    return Deserialize<SerializationContext>(reader, nullptr);
}

std::unique_ptr<ITypeAlias> BinarySerializerRuntime::CreateBinaryClone(
    const IBinarySerializable& object, const SerializationContext* context) {
    const SerializationContext writeContext = SerializationContext::Clone();
    BinaryWriter writer;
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
    auto copy = TypeUtilities::GetUninitializedObject(object.GetTypeAlias());
    auto* target = dynamic_cast<IJsonSerializable*>(copy.get());
    if (!target)
        throw SerializationError(fmt::format("No class with a JSON form is registered for {}",
                                             DescribeAlias(object.GetTypeAlias())));
    try {
        target->FromJson(json->ToJson());
    } catch (const nlohmann::json::exception& error) {
        throw SerializationError(error.what());
    }
    return copy;
}

}  // namespace Core
