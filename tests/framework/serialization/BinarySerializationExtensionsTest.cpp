/*
 * Pins the byte layout of the serialization helpers and checks that their readers accept exactly
 * what the writers produce. Most tests write through a BinaryWriter, then compare the bytes with
 * literals or hand them to a BinaryReader. The fixture registers the test types first, because
 * object records start with a type alias that the reader resolves to a class. Other tests feed
 * refused values to the writers and damaged bytes to the readers, and expect a SerializationError.
 */
#include "framework/serialization/BinarySerializationExtensions.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/serialization/SerializationTestTypes.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/system/DateTime.h"

namespace {

using namespace SerializationTesting;
using Core::DateTime;
using Core::DimensionName;
using Core::SerializationError;
using Ext = Core::BinarySerializationExtensions;

class BinarySerializationExtensionsTest : public ::testing::Test {
protected:
    // The registry member is constructed before SetUp runs, so the test types are registered while
    // the scoped registry already exists.
    void SetUp() override { RegisterTestTypes(); }
    Core::ScopedTypeRegistry registry;
};

// Runs one write against a new writer, so the returned bytes hold nothing but that write's output.
Bytes Written(const std::function<void(BinaryWriter&)>& write) {
    BinaryWriter writer;
    write(writer);
    return writer.Bytes();
}

TEST_F(BinarySerializationExtensionsTest, ValuesAreLaidOutAsTheFormatFixes) {
    struct Case {
        const char* what;
        std::function<void(BinaryWriter&)> write;
        Bytes bytes;
    };
    const std::string text200(200, 'z');
    // String lengths are stored seven bits at a time, low group first, with the high bit set while
    // more follows. 200 is 1 * 128 + 72, giving 0x48 | 0x80 = 0xC8 and then 0x01.
    Bytes prefixed200 = {0xC8, 0x01};
    prefixed200.insert(prefixed200.end(), text200.begin(), text200.end());
    const Ext::IntIntDictionary one{{7, -1}};

    // Integers are little-endian: alias 1001 is 0x03E9 and becomes E9 03. Optional values start
    // with a presence byte, so an absent string is 00 while an empty one is 01 00.
    const Case cases[] = {
        {"type alias", [](auto& w) { Ext::WriteTypeAlias(w, TypeAlias::Entity); }, {0xE9, 0x03}},
        {"dimension", [](auto& w) { Ext::WriteDimensionName(w, DimensionName::Realm2); }, {41}},
        {"date",
         [](auto& w) { Ext::Write(w, DateTime(0x0102030405060708)); },
         {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}},
        {"context",
         [](auto& w) {
             // The record is alias 1007 (EF 03), the intention as an int32, 2 for File, and the
             // version as an int32, 1 here.
             Ext::WriteSerializationContext(
                 w, SerializationContext(Core::SerializationIntention::File, 1));
         },
         {0xEF, 0x03, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}},
        {"absent optional string",
         [](auto& w) { Ext::WriteObjectIfExists(w, std::optional<std::string>()); },
         {0x00}},
        {"empty optional string",
         [](auto& w) { Ext::WriteObjectIfExists(w, std::optional<std::string>("")); },
         {0x01, 0x00}},
        {"200-byte string", [&](auto& w) { w.WriteString(text200); }, prefixed200},
        {"absent object",
         [](auto& w) { Ext::WriteObjectIfExists(w, static_cast<const Sample*>(nullptr), nullptr); },
         {0x00}},
        {"present object",
         [](auto& w) {
             Other other;
             other.value = 3;
             // A presence byte comes first, then the object's own record: alias 10000 as 10 27 and
             // the one-byte value 3.
             Ext::WriteObjectIfExists(w, &other, nullptr);
         },
         {0x01, 0x10, 0x27, 0x03}},
        {"empty list, byte count",
         [](auto& w) { Ext::WritePrimitivesCollection(w, std::vector<int>{}, nullptr, true); },
         {0x00}},
        {"empty list, int32 count",
         [](auto& w) { Ext::WritePrimitivesCollection(w, std::vector<int>{}, nullptr, false); },
         {0x00, 0x00, 0x00, 0x00}},
        {"int list",
         [](auto& w) {
             // The last argument picks the width of the count: true gives one byte, false an
             // int32. The items follow as plain four-byte values, -1 being FF FF FF FF.
             Ext::WritePrimitivesCollection(w, std::vector<int>{1, -1}, nullptr, true);
         },
         {0x02, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"string list with a null",
         [](auto& w) {
             // String items carry their own presence byte. "a" takes 01 01 'a' (present, length,
             // text) and the null a single 00.
             Ext::WritePrimitivesCollection(
                 w, std::vector<std::optional<std::string>>{"a", std::nullopt}, nullptr, true);
         },
         {0x02, 0x01, 0x01, 'a', 0x00}},
        {"absent dictionary",
         [](auto& w) { Ext::WriteDictionary(w, std::optional<Ext::IntIntDictionary>()); },
         {0x00}},
        {"empty dictionary",
         [](auto& w) { Ext::WriteDictionary(w, Ext::IntIntDictionary{}); },
         {0x01, 0x00, 0x00, 0x00, 0x00}},
        {"dictionary",
         [&](auto& w) { Ext::WriteDictionary(w, &one); },
         {0x01, 0x01, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"objects collection",
         [](auto& w) {
             // Object items have no presence byte: after the int32 count, each one is just alias
             // and body. That leaves no way to express a null item, which is why the writers
             // refuse it.
             Other a, b;
             b.value = 1;
             std::vector<const Other*> list{&a, &b};
             Ext::WriteObjectsCollection(w, list, nullptr, false);
         },
         {0x02, 0x00, 0x00, 0x00, 0x10, 0x27, 0x00, 0x10, 0x27, 0x01}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Written(c.write), c.bytes) << c.what;
}

// The stream holds no markers between the sections, so the reads must come in the order of the
// writes and repeat the same count-width flag.
TEST_F(BinarySerializationExtensionsTest, CollectionsRoundTrip) {
    BinaryWriter writer;
    std::vector<std::unique_ptr<Sample>> samples;
    samples.push_back(std::make_unique<Sample>(1, "one"));
    samples.push_back(std::make_unique<Sample>(2, "two"));
    Ext::WriteBinarySerializableList(writer, samples, nullptr, false);
    Ext::WriteObjectsCollection(writer, samples, nullptr, true);
    Ext::WritePrimitivesCollection(writer, std::vector<std::string>{"x", ""}, nullptr, false);
    Ext::WriteDictionary(writer, Ext::IntIntDictionary{{1, 10}, {2, 20}});
    Ext::Write(writer, DateTime(DateTime::MaxTicks));
    Ext::WriteObjectIfExists(writer, std::optional<std::string>("here"));

    BinaryReader reader(writer.Bytes());
    // Both object writers produce the same list form, so one reader serves the two, with an int32
    // count here and a byte count next.
    const auto first = Ext::ReadObjectsList<Sample>(reader, nullptr, false);
    const auto second = Ext::ReadObjectsList<Sample>(reader, nullptr, true);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(first[1]->name, "two");
    EXPECT_EQ(second[0]->number, 1);
    // The empty string must come back as a present, empty value and not as nullopt.
    EXPECT_EQ(Ext::ReadStringList(reader, nullptr, false),
              (std::vector<std::optional<std::string>>{"x", ""}));
    EXPECT_EQ(Ext::ReadIntIntDictionary(reader), (Ext::IntIntDictionary{{1, 10}, {2, 20}}));
    EXPECT_EQ(Ext::ReadDateTime(reader).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(Ext::ReadStringIfExists(reader), "here");
    // Nothing may be left over; a reader that took too few bytes would show up here even if the
    // values looked right.
    EXPECT_EQ(reader.Remaining(), 0u);
}

// The dictionary is written in the platform dictionary's order: insertion order, a key added
// after a removal taking the freed place, whatever the keys' hashes.
TEST_F(BinarySerializationExtensionsTest, IntegerDictionaryKeepsInsertionOrderWithSlotReuse) {
    // The keys take places 0 to 4 in this order. They include a negative and a large one, so an
    // order based on hash or value would not match the expected bytes.
    Ext::IntIntDictionary counts;
    for (const std::int32_t key : {900, -3, 17, 65536, 2})
        counts.Add(key, key / 2);
    // The order of removal matters, because the place freed last is filled first. Place 2 is
    // freed, then place 1, so 40 goes to 1, key 1 goes to 2 and 7 gets the new place 5. The
    // written order is 900, 40, 1, 65536, 2, 7.
    counts.Remove(17);
    counts.Remove(-3);
    counts.Add(40, 4);  // the place of -3, the last freed
    counts.Add(1, 1);   // the place of 17
    counts.Add(7, 70);  // appended
    BinaryWriter writer;
    Ext::WriteDictionary(writer, &counts);
    const std::vector<std::uint8_t> golden = {
        0x01,                                            // present
        0x06, 0x00, 0x00, 0x00,                          // count
        0x84, 0x03, 0x00, 0x00, 0xC2, 0x01, 0x00, 0x00,  // 900: 450
        0x28, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00,  // 40: 4
        0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,  // 1: 1
        0x00, 0x00, 0x01, 0x00, 0x00, 0x80, 0x00, 0x00,  // 65536: 32768
        0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,  // 2: 1
        0x07, 0x00, 0x00, 0x00, 0x46, 0x00, 0x00, 0x00,  // 7: 70
    };
    EXPECT_EQ(writer.Bytes(), golden);
    // Read back in stream order, so writing it again gives the same bytes.
    BinaryReader reader(writer.Bytes());
    const auto read = Ext::ReadIntIntDictionary(reader);
    ASSERT_TRUE(read.has_value());
    BinaryWriter again;
    Ext::WriteDictionary(again, read);
    EXPECT_EQ(again.Bytes(), golden);
}

TEST_F(BinarySerializationExtensionsTest, WritersRefuseWhatCannotBeWrittenBeforeWritingAnything) {
    // One more item than a one-byte count can hold; 255, tried at the end of this test, is still
    // accepted.
    const std::vector<int> tooMany(256, 1);
    std::vector<const Sample*> withNull{nullptr};
    // Sized construction gives one empty unique_ptr, the owning counterpart of the null pointer
    // above.
    std::vector<std::unique_ptr<Sample>> ownedNull(1);
    const std::vector<std::function<void(BinaryWriter&)>> writes = {
        [&](auto& w) { Ext::WritePrimitivesCollection(w, tooMany, nullptr, true); },
        [&](auto& w) { Ext::WriteObjectsCollection(w, withNull, nullptr, true); },
        [&](auto& w) { Ext::WriteBinarySerializableList(w, ownedNull, nullptr, false); },
        [&](auto& w) { Ext::WriteObject(w, static_cast<const Sample*>(nullptr), nullptr); },
        [&](auto& w) { Ext::WriteGeneralCollectionData(w, -1, nullptr, false); },
    };
    for (std::size_t i = 0; i < writes.size(); ++i) {
        BinaryWriter writer;
        EXPECT_THROW(writes[i](writer), SerializationError) << i;
        // The check must come before the count or alias is written, otherwise a refused value
        // would leave half a record in the stream.
        EXPECT_EQ(writer.Size(), 0u) << i;
    }
    BinaryWriter writer;
    // The result tells whether items follow: true for 255, false for 0. A count of zero is valid
    // and does not throw, unlike -1.
    EXPECT_TRUE(Ext::WriteGeneralCollectionData(writer, 255, nullptr, true));
    EXPECT_FALSE(Ext::WriteGeneralCollectionData(writer, 0, nullptr, false));
}

TEST_F(BinarySerializationExtensionsTest, DamagedValuesRaiseSerializationErrors) {
    struct Case {
        const char* what;
        Bytes bytes;
        std::function<void(BinaryReader&)> read;
    };
    // Counts must be checked against the bytes that remain before memory is set aside: 0x7FFFFFFF
    // dictionary entries and 0x40000000 strings are claimed by streams of a few bytes. The short
    // int list promises two items but holds only half of the second, and the cut-off object has
    // its presence byte and half an alias.
    const Case cases[] = {
        {"duplicate dictionary key",
         {0x01, 0x02, 0, 0, 0, 0x05, 0, 0, 0, 0x01, 0, 0, 0, 0x05, 0, 0, 0, 0x02, 0, 0, 0},
         [](auto& r) { Ext::ReadIntIntDictionary(r); }},
        {"dictionary count beyond the stream",
         {0x01, 0xFF, 0xFF, 0xFF, 0x7F},
         [](auto& r) { Ext::ReadIntIntDictionary(r); }},
        {"negative list count",
         {0xFF, 0xFF, 0xFF, 0xFF},
         [](auto& r) { Ext::ReadIntList(r, nullptr, false); }},
        {"list count beyond the stream",
         {0x00, 0x00, 0x00, 0x40, 0x01},
         [](auto& r) { Ext::ReadStringList(r, nullptr, false); }},
        {"int list one item short",
         {0x02, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00},
         [](auto& r) { Ext::ReadIntList(r, nullptr, true); }},
        {"negative date",
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         [](auto& r) { Ext::ReadDateTime(r); }},
        {"date past the largest",
         {0x00, 0x40, 0x37, 0xF4, 0x75, 0x28, 0xCA, 0x2B},
         [](auto& r) { Ext::ReadDateTime(r); }},
        {"undefined dimension", {0x0B}, [](auto& r) { Ext::ReadDimensionName(r); }},
        {"list item of another class",
         {0x01, 0x10, 0x27, 0x00},
         [](auto& r) { Ext::ReadObjectsList<Sample>(r, nullptr, true); }},
        {"context record of another class",
         {0x10, 0x27, 0x00},
         [](auto& r) { Ext::ReadSerializationContext(r); }},
        {"optional object cut off",
         {0x01, 0x17},
         [](auto& r) { Ext::ReadObjectIfExists(r, nullptr); }},
    };
    for (const auto& c : cases) {
        BinaryReader reader(c.bytes);
        EXPECT_THROW(c.read(reader), SerializationError) << c.what;
    }
    // A list item of another class is a cast error in particular.
    const Bytes other = {0x01, 0x10, 0x27, 0x00};
    // The item's alias 10 27 is 10000, the class Other, while a Sample is asked for.
    BinaryReader reader(other);
    EXPECT_THROW(Ext::ReadObjectsList<Sample>(reader, nullptr, true), Core::InvalidCastError);
}

TEST_F(BinarySerializationExtensionsTest, DimensionNamesReadBackAndPrint) {
    for (auto name : {DimensionName::None, DimensionName::Application, DimensionName::AppTemp,
                      DimensionName::General, DimensionName::GameTemp, DimensionName::Realm1,
                      DimensionName::Realm2, DimensionName::Event1, DimensionName::Event2}) {
        // Each name gets its own stream, so a mismatch points at that value alone.
        const Bytes bytes = Written([&](auto& w) { Ext::WriteDimensionName(w, name); });
        BinaryReader reader(bytes);
        EXPECT_EQ(Ext::ReadDimensionName(reader), name);
    }
    EXPECT_STREQ(Core::DimensionNameToString(DimensionName::GameTemp), "GameTemp");
    // 11 is the same undefined value as the 0x0B byte refused by the reader above. Printing it
    // raises std::out_of_range, not a SerializationError.
    EXPECT_THROW(Core::DimensionNameToString(static_cast<DimensionName>(11)), std::out_of_range);
}

}  // namespace
