#pragma once

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"

namespace Larkspire::Required {

enum class ClassID : std::int32_t {
    SerializationContext = -900,
    Entity = -899,
    BattlePassController = -898,
    BattlePassStatus = -897,
};

}  // namespace Larkspire::Required

namespace Larkspire::Utilities::Serialization {

using Core::BinaryReader;
using Core::BinaryWriter;
using Required::ClassID;

// The common base of every class tagged with a class id.
class IClassIdObject {
public:
    virtual ~IClassIdObject() = default;
};

class ISerializationContext {
public:
    virtual ~ISerializationContext() = default;
};

class ISerializable : public virtual IClassIdObject {
public:
    virtual void Save(BinaryWriter& writer, ISerializationContext* context) const = 0;
    virtual void Load(BinaryReader& reader, ISerializationContext* context) = 0;
};

class SerializationContext : public ISerializable, public ISerializationContext {
public:
    std::int32_t Version = 0;
    // major * 10000 + minor * 100 + build of the application's version text; missing parts
    // count as 0.
    static SerializationContext CurrentVersion();
    static std::int32_t ParseVersion(const std::string& text);
    void Save(BinaryWriter& writer, ISerializationContext*) const override {
        writer.WriteInt32(Version);
    }
    void Load(BinaryReader& reader, ISerializationContext*) override {
        Version = reader.ReadInt32();
    }
};

// The library's own serializer: an object is its int32 class id followed by the body it
// writes itself. There is no reflection: tagged classes are declared with RegisterClass.
class Serializer {
public:
    struct Entry {
        std::type_index type;
        ClassID id;
        std::string name;
        std::function<std::unique_ptr<IClassIdObject>()> make;
    };

    template <typename T>
    static void RegisterClass(ClassID id, std::string name) {
        Register(Entry{typeid(T), id, std::move(name), [] { return std::make_unique<T>(); }});
    }
    static void Register(Entry entry);
    // Every tagged class with its id, in declaration order. A class declared under an id that
    // an earlier class holds (logged) reads that id from now on; the earlier class still
    // writes itself under it.
    static const std::vector<Entry>& ClassIDs();
    static void Reset();

    template <typename T>
    static void Serialize(const T& obj, BinaryWriter& writer, ISerializationContext* context) {
        const Entry* entry = Find(typeid(obj));
        if (!entry) {
            LogMissingId(typeid(obj).name());
            return;
        }
        writer.WriteInt32(static_cast<std::int32_t>(entry->id));
        obj.Save(writer, context);
    }
    // Throws Core::SerializationError when the id names no class.
    template <typename T>
    static std::unique_ptr<T> Deserialize(BinaryReader& reader, ISerializationContext* context) {
        const auto id = static_cast<ClassID>(reader.ReadInt32());
        auto instance = CreateInstance<T>(id);
        if (!instance)
            throw Core::SerializationError("Unknown class id " +
                                           std::to_string(static_cast<int>(id)));
        instance->Load(reader, context);
        return instance;
    }
    // A new object of the id's class, constructed (initial values apply before a Load); null
    // and logged when no class carries the id. A class that is no T is an invalid-cast error.
    template <typename T>
    static std::unique_ptr<T> CreateInstance(ClassID id) {
        auto object = Make(id, typeid(T).name());
        if (!object) return nullptr;
        auto* typed = dynamic_cast<T*>(object.get());
        if (!typed)
            throw Core::InvalidCastError("Class id " + std::to_string(static_cast<int>(id)));
        object.release();
        return std::unique_ptr<T>(typed);
    }
    template <typename T>
    static std::unique_ptr<T> Copy(const T& source) {
        auto context = SerializationContext::CurrentVersion();
        BinaryWriter writer;
        Serialize(source, writer, &context);
        BinaryReader reader(writer.Bytes());
        return Deserialize<T>(reader, &context);
    }
    template <typename T>
    static std::vector<ClassID> GetIDsOfType() {
        std::vector<ClassID> ids;
        for (const auto& entry : ClassIDs()) {
            auto probe = entry.make();
            if (dynamic_cast<T*>(probe.get())) ids.push_back(entry.id);
        }
        return ids;
    }

private:
    static const Entry* Find(std::type_index type);
    static std::unique_ptr<IClassIdObject> Make(ClassID id, const char* wanted);
    static void LogMissingId(const char* typeName);
};

struct SerializerExtensions {
    template <typename T, typename Operation>
    static void WriteCollection(BinaryWriter& writer, const T& list, Operation operation) {
        writer.WriteInt32(
            static_cast<std::int32_t>(std::distance(std::begin(list), std::end(list))));
        for (const auto& element : list)
            operation(writer, element);
    }
    // Reads the count, then calls the operation that many times. Each item takes at least
    // minItemSize bytes, so a damaged count cannot run away.
    template <typename Operation>
    static void ReadCollection(BinaryReader& reader, Operation operation,
                               std::size_t minItemSize = 1) {
        const std::int32_t count = reader.ReadInt32();
        reader.RequireItems(count, minItemSize);
        for (std::int32_t i = 0; i < count; ++i)
            operation(reader);
    }
};

}  // namespace Larkspire::Utilities::Serialization
