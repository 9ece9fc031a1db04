// Feeds arbitrary bytes to the record readers and the body extensions. Only SerializationError
// may come out; any other exception, a crash or a sanitizer report is a finding. A stream that
// reads must also write back and read again.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinarySerializationExtensions.h"
#include "framework/serialization/BinarySerializerRuntime.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"
#include "framework/system/DateTime.h"

namespace {

using Core::BinaryReader;
using Core::BinaryWriter;
using Core::SerializationContext;
using Core::TypeAlias;
using Ext = Core::BinarySerializationExtensions;

// A node using every body layout, nesting other records.
class FuzzNode : public Core::IBinarySerializable {
public:
    FuzzNode() = default;
    // Leaves every member at its default initializer, so a node built with the tag starts out the
    // same as a default-constructed one.
    explicit FuzzNode(Core::BlankTag) {}
    TypeAlias GetTypeAlias() const override { return TypeAlias::TestMainController; }
    // The calls must stay in step with LoadBinary: same order, same kinds, and the same flag for
    // each list (true for tags, false for values, true for children). A field added, moved or
    // given another flag on one side only would make the reader take the following bytes for the
    // wrong field, and CheckRoundTrip relies on the two sides agreeing.
    void SaveBinary(BinaryWriter& writer, const SerializationContext* context) const override {
        writer.WriteInt32(number);
        Ext::WriteObjectIfExists(writer, label);
        Ext::WriteDimensionName(writer, dimension);
        Ext::Write(writer, date);
        Ext::WritePrimitivesCollection(writer, tags, context, true);
        Ext::WritePrimitivesCollection(writer, values, context, false);
        Ext::WriteDictionary(writer, counts);
        Ext::WriteObjectIfExists(writer, child, context);
        Ext::WriteBinarySerializableList(writer, children, context, true);
    }
    void LoadBinary(BinaryReader& reader, const SerializationContext* context) override {
        number = reader.ReadInt32();
        label = Ext::ReadStringIfExists(reader);
        dimension = Ext::ReadDimensionName(reader);
        date = Ext::ReadDateTime(reader);
        tags = Ext::ReadStringList(reader, context, true);
        values = Ext::ReadIntList(reader, context, false);
        counts = Ext::ReadIntIntDictionary(reader);
        // No class is named in this call, unlike the list below, which accepts its elements as
        // FuzzNode. The member is therefore held as ITypeAlias, a base that also fits FuzzJson,
        // which is not an IBinarySerializable.
        child = Ext::ReadObjectIfExists(reader, context);
        children = Ext::ReadObjectsList<FuzzNode>(reader, context, true);
    }

    std::int32_t number = 0;
    std::optional<std::string> label;
    Core::DimensionName dimension = Core::DimensionName::None;
    Core::DateTime date;
    // Each element is optional as well, so a missing string inside the list stays distinct from an
    // empty one.
    std::vector<std::optional<std::string>> tags;
    std::vector<std::int32_t> values;
    // An absent dictionary and an empty one are different states, and both can be held here.
    std::optional<Ext::IntIntDictionary> counts;
    std::unique_ptr<Core::ITypeAlias> child;
    std::vector<std::unique_ptr<FuzzNode>> children;
};

// A small body, for records of the wrong class.
class FuzzLeaf : public Core::IBinarySerializable {
public:
    FuzzLeaf() = default;
    explicit FuzzLeaf(Core::BlankTag) {}
    TypeAlias GetTypeAlias() const override { return TypeAlias::ProjectController; }
    void SaveBinary(BinaryWriter& writer, const SerializationContext*) const override {
        writer.WriteString(text);
    }
    void LoadBinary(BinaryReader& reader, const SerializationContext*) override {
        text = reader.ReadString();
    }
    std::string text;
};

// A JSON body.
class FuzzJson : public Core::ITypeAlias, public Core::IJsonSerializable {
public:
    FuzzJson() = default;
    explicit FuzzJson(Core::BlankTag) {}
    TypeAlias GetTypeAlias() const override { return TypeAlias::NameComponent; }
    nlohmann::json ToJson() const override { return {{"level", level}, {"title", title}}; }
    void FromJson(const nlohmann::json& json) override {
        // A body that is not a JSON object contains no keys, so both fields keep their values. A
        // level of another kind, such as 1.5 or "3", is passed over too, whereas a title that is
        // not a string makes get throw.
        if (json.contains("level") && json.at("level").is_number_integer())
            level = json.at("level").get<std::int32_t>();
        if (json.contains("title")) title = json.at("title").get<std::string>();
    }
    std::int32_t level = 0;
    std::string title;
};

// Each alias must be the one the class returns from GetTypeAlias, so that a record written under
// an alias leads back to the same class.
void RegisterFuzzTypes() {
    Core::TypeUtilities::Register<FuzzNode>(TypeAlias::TestMainController);
    Core::TypeUtilities::Register<FuzzLeaf>(TypeAlias::ProjectController);
    Core::TypeUtilities::Register<FuzzJson>(TypeAlias::NameComponent);
}

// What was read must write back, and that writing must read again to as many bytes (the
// dictionaries' iteration order may differ between two reads, so the bytes themselves may).
void CheckRoundTrip(const Core::IBinarySerializable& object) {
    // The object is written as a stream holding a single record, which is then loaded through the
    // common base, so one check serves every binary class here.
    const auto first = Core::BinarySerializerRuntime::GetBytes({&object});
    const auto again =
        Core::BinarySerializerRuntime::LoadFromBytes<Core::IBinarySerializable>(first);
    const auto second = Core::BinarySerializerRuntime::GetBytes({again.get()});
    if (first.size() != second.size()) std::abort();
}

// Reads loose values until the bytes run out or a reader throws. The loop must end because each
// pass consumes at least the selector byte. For example, 0x0A gives 10 % 8 = 2, an integer list,
// and the byte after it supplies the list's flag.
void ReadValues(std::span<const std::uint8_t> bytes) {
    BinaryReader reader(bytes);
    while (reader.Remaining() > 0) {
        switch (reader.ReadByte() % 8) {
            case 0:
                Ext::ReadIntIntDictionary(reader);
                break;
            case 1:
                // The flag is an argument, so it is taken from the stream before the list itself
                // is read.
                Ext::ReadStringList(reader, nullptr, reader.ReadBool());
                break;
            case 2:
                Ext::ReadIntList(reader, nullptr, reader.ReadBool());
                break;
            case 3:
                Ext::ReadDateTime(reader);
                break;
            case 4:
                Ext::ReadDimensionName(reader);
                break;
            case 5:
                Ext::ReadObjectsList<FuzzNode>(reader, nullptr, reader.ReadBool());
                break;
            case 6:
                Ext::ReadSerializationContext(reader);
                break;
            // Takes the one remaining selector value, 7.
            default:
                Ext::ReadObjectIfExists(reader, nullptr);
                break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The comma expression runs the registration inside a static initializer: once per process,
    // and before the first input is read.
    static const bool registered = (RegisterFuzzTypes(), true);
    (void)registered;
    // Without this check data[0] would be read out of bounds and size - 1 would wrap around to a
    // huge length.
    if (size == 0) return 0;
    const std::span<const std::uint8_t> bytes(data + 1, size - 1);
    try {
        // The first byte only picks the reader and is not part of the stream: 0x06 gives 6 % 4 =
        // 2, the untyped read.
        switch (data[0] % 4) {
            case 0: {
                auto node = Core::BinarySerializerRuntime::LoadFromBytes<FuzzNode>(bytes);
                CheckRoundTrip(*node);
                break;
            }
            case 1: {
                // Expects two records in one stream, a node and then a leaf, and checks each one
                // separately.
                auto [node, leaf] =
                    Core::BinarySerializerRuntime::LoadFromBytes<FuzzNode, FuzzLeaf>(bytes);
                CheckRoundTrip(*node);
                CheckRoundTrip(*leaf);
                break;
            }
            case 2: {
                BinaryReader reader(bytes);
                const SerializationContext context = SerializationContext::Clone();
                auto object = Core::BinarySerializerRuntime::Deserialize(reader, &context);
                // The object may be a FuzzJson, which has no binary body. The cast then gives
                // null, as it does for a null object, and the round trip is skipped.
                if (auto* binary = dynamic_cast<Core::IBinarySerializable*>(object.get()))
                    CheckRoundTrip(*binary);
                break;
            }
            default:
                ReadValues(bytes);
                break;
        }
    } catch (const Core::SerializationError&) {
        // A damaged stream, reported as such: the expected outcome.
    }
    // Damaged input also ends here: libFuzzer takes 0 as a normal run and may keep the input in
    // its corpus.
    return 0;
}
