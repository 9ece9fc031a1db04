/*
 * Supplies small serializable classes whose fields take different values by constructor, so a test
 * can tell a blank object from a constructed or loaded one. The binary classes write and read
 * their fields in one fixed order, while the JSON classes go through a json object.
 * RegisterTestTypes binds the aliased classes in the type registry, which has to happen before the
 * serializer can turn an alias into an object. One class is left out of it on purpose of the
 * lookups that must find nothing.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinarySerializationExtensions.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/IBinarySerializable.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"

// Small classes for the serializer's tests, under aliases that no class of the system uses.
namespace SerializationTesting {

using Core::BinaryReader;
using Core::BinaryWriter;
using Core::SerializationContext;
using Core::TypeAlias;

// A binary class whose constructor does work that its body does not save.
class Sample : public Core::IBinarySerializable {
public:
    static constexpr TypeAlias Alias = TypeAlias::TestMainController;  // 10007

    // Leaves number at 7 and flag at true from the member initialisers, but 42 replaces the 5 of
    // constructed. Seeing 42 therefore proves that the default constructor ran.
    Sample() : constructed(42) {}
    // Here constructed keeps its initialiser, 5, which sets these objects apart from default ones
    // (42) and blank ones (0).
    Sample(std::int32_t number, std::string name) : number(number), name(std::move(name)) {}
    // Names each field that has a non-zero initialiser, because an initialiser left out here would
    // still apply and the object would not be blank. A new field with a default needs an entry
    // here too.
    explicit Sample(Core::BlankTag) : number(0), flag(false), constructed(0) {}

    TypeAlias GetTypeAlias() const override { return Alias; }
    // The order int32, string, bool has to match LoadBinary, since the body carries no field
    // names. constructed is not written, so a loaded object shows what its constructor left there.
    void SaveBinary(BinaryWriter& writer, const SerializationContext*) const override {
        writer.WriteInt32(number);
        writer.WriteString(name);
        writer.WriteBool(flag);
    }
    void LoadBinary(BinaryReader& reader, const SerializationContext* context) override {
        number = reader.ReadInt32();
        name = reader.ReadString();
        flag = reader.ReadBool();
        // Keeps the bare pointer so a test can check which context reached the body. It is not
        // owned and must not be followed once the context is gone.
        seenContext = context;
    }

    std::int32_t number = 7;
    std::string name;
    bool flag = true;
    std::int32_t constructed = 5;  // never saved
    const SerializationContext* seenContext = nullptr;
};

// Another binary class, for wrong-class reads.
class Other : public Core::IBinarySerializable {
public:
    static constexpr TypeAlias Alias = TypeAlias::ProjectController;  // 10000

    Other() = default;
    explicit Other(Core::BlankTag) {}
    TypeAlias GetTypeAlias() const override { return Alias; }
    void SaveBinary(BinaryWriter& writer, const SerializationContext*) const override {
        writer.WriteByte(value);
    }
    void LoadBinary(BinaryReader& reader, const SerializationContext*) override {
        value = reader.ReadByte();
    }
    std::uint8_t value = 0;
};

// A binary class that nests records: an optional child and a list of samples.
class Holder : public Core::IBinarySerializable {
public:
    static constexpr TypeAlias Alias = TypeAlias::Unsorted;  // 50000

    Holder() = default;
    explicit Holder(Core::BlankTag) {}
    TypeAlias GetTypeAlias() const override { return Alias; }
    void SaveBinary(BinaryWriter& writer, const SerializationContext* context) const override {
        // The child may be null and goes first, then the samples. LoadBinary reads them in the
        // same order with the same final flag, and both pass the context on to the nested records.
        Core::BinarySerializationExtensions::WriteObjectIfExists(writer, child, context);
        Core::BinarySerializationExtensions::WriteBinarySerializableList(writer, samples, context,
                                                                         true);
    }
    void LoadBinary(BinaryReader& reader, const SerializationContext* context) override {
        // The child comes back as a plain ITypeAlias because its class is not fixed here, whereas
        // the list below asks for Sample.
        child = Core::BinarySerializationExtensions::ReadObjectIfExists(reader, context);
        samples =
            Core::BinarySerializationExtensions::ReadObjectsList<Sample>(reader, context, true);
    }
    std::unique_ptr<Core::ITypeAlias> child;
    std::vector<std::unique_ptr<Sample>> samples;
};

// An aliased class without a binary body: its body is its JSON text.
class JsonSample : public Core::ITypeAlias, public Core::IJsonSerializable {
public:
    static constexpr TypeAlias Alias = TypeAlias::NameComponent;  // 5002

    // Both constructors override the initialiser of level: 3 means constructed, 0 means blank, and
    // 1 is seen after neither.
    JsonSample() : level(3) {}
    explicit JsonSample(Core::BlankTag) : level(0) {}
    TypeAlias GetTypeAlias() const override { return Alias; }
    nlohmann::json ToJson() const override { return {{"level", level}, {"title", title}}; }
    void FromJson(const nlohmann::json& json) override {
        // A missing key leaves the field as it was, so partial JSON loads over the constructor's
        // values. A key with a value of the wrong type still throws from get.
        if (json.contains("level")) level = json.at("level").get<std::int32_t>();
        if (json.contains("title")) title = json.at("title").get<std::string>();
    }
    std::int32_t level = 1;
    std::string title;
};

// Registered under an alias but exposing none itself.
class UnexposedJson : public Core::IJsonSerializable {
public:
    // The class does not derive from ITypeAlias, so this constant serves the registration and
    // cannot be asked of an object through the interface.
    static constexpr TypeAlias Alias = TypeAlias::DescriptionComponent;  // 5011
    nlohmann::json ToJson() const override { return {{"id", id}}; }
    // Unlike JsonSample, a missing id is an error: at throws instead of keeping 9.
    void FromJson(const nlohmann::json& json) override { id = json.at("id").get<int>(); }
    int id = 9;
};

// Known to nobody.
class Unregistered : public Core::IJsonSerializable {
public:
    nlohmann::json ToJson() const override { return nlohmann::json::object(); }
    void FromJson(const nlohmann::json&) override {}
};

// Call it inside a ScopedTypeRegistry so that the bindings end with the test. Calling it twice in
// one scope is allowed, because the same class is bound to the same alias again.
inline void RegisterTestTypes() {
    Core::TypeUtilities::Register<Sample>(Sample::Alias);
    Core::TypeUtilities::Register<Other>(Other::Alias);
    Core::TypeUtilities::Register<Holder>(Holder::Alias);
    Core::TypeUtilities::Register<JsonSample>(JsonSample::Alias);
    Core::TypeUtilities::Register<UnexposedJson>(UnexposedJson::Alias);
}

using Bytes = std::vector<std::uint8_t>;

}  // namespace SerializationTesting
