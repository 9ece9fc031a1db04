/*
 * Tests the runtime that turns whole objects into byte streams, files and clones and back again. A
 * stream from GetBytes or SaveToFile starts with a context record of intention and version,
 * followed by object records that each begin with a two-byte alias. Serialize and Deserialize work
 * on a single record without that context. The fixture registers the test types and installs a
 * fixed version source, since both feed the expected bytes. The later tests check how damaged
 * records and JSON bodies are reported.
 */
#include "framework/serialization/BinarySerializerRuntime.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "framework/serialization/SerializationContext.h"
#include "framework/serialization/SerializationTestTypes.h"
#include "platform/storage/DataFolder.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

using namespace SerializationTesting;
using Core::BinarySerializerRuntime;
using Core::SerializationError;
using Core::SerializationIntention;
using ::testing::HasSubstr;

class BinarySerializerRuntimeTest : public ::testing::Test {
protected:
    // The version source is static state shared by all contexts. Setting it returns the one
    // before, which TearDown puts back so that other tests do not see version 10203, that is 1 *
    // 10000 + 2 * 100 + 3.
    void SetUp() override {
        RegisterTestTypes();
        previous = SerializationContext::SetVersionSource([] { return 10203; });  // 1.2.3
    }
    void TearDown() override { SerializationContext::SetVersionSource(previous); }

    Core::ScopedTypeRegistry registry;
    SerializationContext::VersionSource previous;
};

// 10203 = 0x27DB
const Bytes CloneContext = {0xEF, 0x03, 0x01, 0x00, 0x00, 0x00, 0xDB, 0x27, 0x00, 0x00};

TEST_F(BinarySerializerRuntimeTest, ContextsCarryIntentionAndTheCurrentVersion) {
    // A default-built context keeps version 0 even though a source is installed; only the Clone
    // and File factories ask the source.
    const SerializationContext plain;
    EXPECT_EQ(plain.Intention(), SerializationIntention::Default);
    EXPECT_EQ(plain.Version(), 0);
    EXPECT_EQ(SerializationContext::Clone().Intention(), SerializationIntention::Clone);
    EXPECT_EQ(SerializationContext::File().Intention(), SerializationIntention::File);
    EXPECT_EQ(SerializationContext::File().Version(), 10203);

    // Clearing the source here does not upset the cleanup, because TearDown restores the pointer
    // saved in SetUp.
    SerializationContext::SetVersionSource(nullptr);
    EXPECT_EQ(SerializationContext::Clone().Version(), 0);  // no versions controller yet
}

TEST_F(BinarySerializerRuntimeTest, GetBytesOfNothingIsTheTenByteContextRecord) {
    EXPECT_EQ(BinarySerializerRuntime::GetBytes({}), CloneContext);
}

TEST_F(BinarySerializerRuntimeTest, GetBytesWritesOneRecordPerObjectAfterTheContext) {
    const Sample sample(258, "ab");
    Other other;
    other.value = 9;
    // No record count or length is stored. The records simply follow the ten context bytes, so the
    // reader has to know how many to ask for and of which classes.
    Bytes expected = CloneContext;
    const Bytes records = {0x17, 0x27,              // alias 10007
                           0x02, 0x01, 0x00, 0x00,  // number 258
                           0x02, 'a',  'b',         // name
                           0x01,                    // flag
                           0x10, 0x27,              // alias 10000
                           0x09};                   // value
    expected.insert(expected.end(), records.begin(), records.end());
    EXPECT_EQ(BinarySerializerRuntime::GetBytes({&sample, &other}), expected);
    // One null makes the whole call fail, even when a valid object comes before it.
    EXPECT_THROW(BinarySerializerRuntime::GetBytes({&sample, nullptr}), SerializationError);
}

TEST_F(BinarySerializerRuntimeTest, LoadFromBytesReadsOneOrTwoRecordsAndHandsOnTheContext) {
    const Sample first(1, "first");
    const Sample second(2, "second");
    const Bytes bytes = BinarySerializerRuntime::GetBytes({&first, &second});

    auto one = BinarySerializerRuntime::LoadFromBytes<Sample>(bytes);  // the second stays unread
    EXPECT_EQ(one->name, "first");

    auto [a, b] = BinarySerializerRuntime::LoadFromBytes<Sample, Sample>(bytes);
    EXPECT_EQ(a->number, 1);
    EXPECT_EQ(b->name, "second");
    // This field is not part of the saved body, so a loaded object has 0 there.
    EXPECT_EQ(b->constructed, 0);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_THROW((BinarySerializerRuntime::LoadFromBytes<Sample, Other>(bytes)),
                 Core::InvalidCastError);
}

TEST_F(BinarySerializerRuntimeTest, SaveToFileWritesTheFileContextAndReplacesLongerContent) {
    Testing::TempDataFolder folder;
    const auto path = folder.Path() / "state.dat";
    {
        // The inner scope closes the stream, so the 200 old bytes are on disk before the save
        // replaces them.
        std::ofstream old(path, std::ios::binary);
        old << std::string(200, 'x');
    }
    const Sample sample(5, "five");
    BinarySerializerRuntime::SaveToFile(path, sample);

    const auto bytes = Platform::DataFolder::ReadAll(path).value();
    // Same context layout as CloneContext but with intention 2 for File, followed by the Sample
    // alias 10007 (17 27).
    const Bytes head = {0xEF, 0x03, 0x02, 0x00, 0x00, 0x00, 0xDB, 0x27, 0x00, 0x00, 0x17, 0x27};
    // After the 12 head bytes come the number (4), the name as a length byte plus four letters (5)
    // and the flag (1), 22 in all. Any of the 200 old bytes left behind would break this size.
    ASSERT_EQ(bytes.size(), head.size() + 4 + 5 + 1);  // no old byte left behind
    EXPECT_TRUE(std::equal(head.begin(), head.end(), bytes.begin()));
    EXPECT_EQ(BinarySerializerRuntime::LoadFromFile<Sample>(path)->name, "five");

    const Sample other(6, "six");
    // Ready-made bytes are stored as they are, so this file keeps the Clone intention from
    // GetBytes. Loading accepts it, which shows that the intention does not have to be File.
    const Bytes saved = BinarySerializerRuntime::GetBytes({&sample, &other});
    BinarySerializerRuntime::SaveToFile(path, saved);
    EXPECT_EQ(Platform::DataFolder::ReadAll(path).value(), saved);
    auto [a, b] = BinarySerializerRuntime::LoadFromFile<Sample, Sample>(path);
    EXPECT_EQ(b->number, 6);
}

TEST_F(BinarySerializerRuntimeTest, FileErrorsAreSerializationErrors) {
    Testing::TempDataFolder folder;
    EXPECT_THROW(BinarySerializerRuntime::LoadFromFile<Sample>(folder.Path() / "missing.dat"),
                 Core::FileNotFoundError);

    // The parent "folder" is a file: the write fails and the blocking file is untouched.
    const auto blocker = folder.Path() / "blocker";
    ASSERT_TRUE(Platform::DataFolder::WriteAtomic(blocker, std::string_view("keep")));
    const Sample sample(1, "a");
    Testing::LogCapture log;
    EXPECT_THROW(BinarySerializerRuntime::SaveToFile(blocker / "state.dat", sample),
                 SerializationError);
    EXPECT_EQ(Platform::DataFolder::ReadText(blocker).value(), "keep");
}

TEST_F(BinarySerializerRuntimeTest, BinaryCloneDropsFieldsTheBodyDoesNotSave) {
    Sample original(3, "three");
    original.constructed = 99;
    // The clone goes through the binary form, so only what the body writes survives: 99 in the
    // original becomes 0 in the copy.
    auto copy = BinarySerializerRuntime::CreateBinaryClone(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->number, 3);
    EXPECT_EQ(copy->name, "three");
    EXPECT_EQ(copy->constructed, 0);
    ASSERT_NE(copy->seenContext, nullptr);  // a fresh clone context, gone with the call
    const SerializationContext custom(SerializationIntention::Custom, 77);
    // A context passed in is handed to the object as the same pointer, not as a copy. The caller's
    // context must therefore live as long as anyone may follow seenContext.
    EXPECT_EQ(BinarySerializerRuntime::CreateBinaryClone(original, &custom)->seenContext, &custom);

    // The child is held through a base type, so the clone has to rebuild the right class from the
    // alias in the stream. The list items must be new objects, not shared with the original.
    Holder holder;
    holder.child = std::make_unique<Sample>(4, "child");
    holder.samples.push_back(std::make_unique<Sample>(5, "listed"));
    auto deep = BinarySerializerRuntime::CreateBinaryClone(holder);
    ASSERT_NE(dynamic_cast<Sample*>(deep->child.get()), nullptr);
    EXPECT_EQ(static_cast<Sample&>(*deep->child).name, "child");
    ASSERT_EQ(deep->samples.size(), 1u);
    EXPECT_NE(deep->samples[0].get(), holder.samples[0].get());
    EXPECT_EQ(deep->samples[0]->number, 5);
}

TEST_F(BinarySerializerRuntimeTest, ObjectsWithoutBinaryBodyAreWrittenAsJsonText) {
    JsonSample json;
    json.level = 8;
    json.title = "t";
    BinaryWriter writer;
    BinarySerializerRuntime::Serialize(json, writer, nullptr);
    const std::string text = R"({"level":8,"title":"t"})";
    // The record is alias 5002 (0x138A, low byte first) and the JSON as a length-prefixed string.
    // The text has 23 characters, and a length below 128 fits in one prefix byte.
    Bytes expected = {0x8A, 0x13, static_cast<std::uint8_t>(text.size())};
    expected.insert(expected.end(), text.begin(), text.end());
    EXPECT_EQ(writer.Bytes(), expected);

    BinaryReader reader(writer.Bytes());
    auto read = BinarySerializerRuntime::Deserialize<JsonSample>(reader, nullptr);
    EXPECT_EQ(read->level, 8);
    EXPECT_EQ(read->title, "t");

    // The JSON clone comes back as a base type. The reference cast throws std::bad_cast if the
    // object were of another class, so the test would fail there.
    auto copy = BinarySerializerRuntime::CreateEngineJsonClone(json);
    EXPECT_EQ(dynamic_cast<JsonSample&>(*copy).title, "t");
}

TEST_F(BinarySerializerRuntimeTest, JsonFieldsAbsentFromTheTextStayBlank) {
    BinaryWriter writer;
    // Builds the record by hand, alias and then text, because the regular writer would include the
    // level field.
    writer.WriteUInt16(static_cast<std::uint16_t>(JsonSample::Alias));
    writer.WriteString(R"({"title":"only"})");
    BinaryReader reader(writer.Bytes());
    auto read = BinarySerializerRuntime::Deserialize<JsonSample>(reader, nullptr);
    EXPECT_EQ(read->level, 0);
    EXPECT_EQ(read->title, "only");
}

TEST_F(BinarySerializerRuntimeTest, BadJsonIsLoggedOnUntypedReadsAndRaisedOnTypedReads) {
    struct Case {
        const char* what;
        std::string body;
        const char* error;
    };
    // The error text of each case is looked for twice: in the log after the untyped read and in
    // the exception from the typed one.
    const Case cases[] = {
        {"a field of another type", R"({"title":"kept","level":"not a number"})", "number"},
        // Copying or writing such a value would overflow the stack: the body is damaged.
        {"nested 300,000 deep",
         R"({"title":"kept","extra":)" + std::string(300000, '[') + std::string(300000, ']') + "}",
         "nested deeper than 64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BinaryWriter writer;
        writer.WriteUInt16(static_cast<std::uint16_t>(JsonSample::Alias));
        writer.WriteString(c.body);
        {
            // This block ends the log capture before the typed read below, which gets its own
            // reader starting again at the first byte.
            BinaryReader reader(writer.Bytes());
            Testing::LogCapture log;
            ::testing::internal::CaptureStdout();
            // The untyped read reports the bad body in the log and still returns an object.
            auto read = BinarySerializerRuntime::Deserialize(reader, nullptr);
            EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
            EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, c.error));
            ASSERT_NE(read, nullptr);
            // The whole body is consumed even though it was bad, so a record behind it would still
            // start at the right place.
            EXPECT_EQ(reader.Remaining(), 0u);
        }
        BinaryReader reader(writer.Bytes());
        try {
            BinarySerializerRuntime::Deserialize<JsonSample>(reader, nullptr);
            // ADD_FAILURE records the failure without leaving the function, so the remaining cases
            // still run.
            ADD_FAILURE() << "read";
        } catch (const SerializationError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.error));
        }
    }
}

TEST_F(BinarySerializerRuntimeTest, UntypedWriteFallsBackToTheRegistryOrRefuses) {
    {
        BinaryWriter writer;
        Testing::LogCapture log;
        // The alias is found through the registry, so the record is written in spite of the logged
        // error. Only a type without any alias, tried next, stops the write.
        BinarySerializerRuntime::Serialize(UnexposedJson{}, writer, nullptr);
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error,
                                 "Для типа SerializationTesting::UnexposedJson есть атрибут "
                                 "TypeAliasAttribute, но нет реализации ITypeAlias"));
        ASSERT_GE(writer.Size(), 2u);
        EXPECT_EQ(Bytes(writer.Bytes().begin(), writer.Bytes().begin() + 2),
                  (Bytes{0x93, 0x13}));  // alias 5011  // alias 5011
    }
    BinaryWriter writer;
    try {
        BinarySerializerRuntime::Serialize(Unregistered{}, writer, nullptr);
        FAIL() << "no error";
    } catch (const SerializationError& error) {
        EXPECT_STREQ(error.what(),
                     "Не назначен typeAlias для SerializationTesting::Unregistered. Добавьте ему "
                     "TypeAliasAttribute и реализацию ITypeAlias");
    }
    // The alias is resolved before the first byte goes out, so a refused object leaves the stream
    // empty.
    EXPECT_EQ(writer.Size(), 0u);
}

TEST_F(BinarySerializerRuntimeTest, AliasZeroFailsBeforeAnyBodyByteIsRead) {
    const Bytes bytes = {0x00, 0x00, 0x01, 0x02};
    {
        BinaryReader reader(bytes);
        try {
            BinarySerializerRuntime::Deserialize(reader, nullptr);
            FAIL() << "no error";
        } catch (const SerializationError& error) {
            EXPECT_STREQ(error.what(), "Не назначен typeAlias");
        }
        // Only the two alias bytes are consumed; 01 02 remain unread. The typed read stops at the
        // same place but adds the requested class name to its message.
        EXPECT_EQ(reader.Position(), 2u);
    }
    BinaryReader reader(bytes);
    try {
        BinarySerializerRuntime::Deserialize<Sample>(reader, nullptr);
        FAIL() << "no error";
    } catch (const SerializationError& error) {
        EXPECT_STREQ(error.what(), "Не назначен typeAlias для Sample");
    }
    EXPECT_EQ(reader.Position(), 2u);
}

// Puts a valid context in front, so a case fails because of its records and not at the context
// check.
Bytes WithContext(const Bytes& records) {
    Bytes bytes = CloneContext;
    bytes.insert(bytes.end(), records.begin(), records.end());
    return bytes;
}

// A Holder record is alias 50000 (50 C3), a child presence byte, the child's record if present,
// then its list count. As the count follows the child, the outer counts pile up at the end: depth
// 1 gives 50 C3 01, 50 C3 00 00, 00.
Bytes NestedHolders(int depth) {
    Bytes bytes;
    for (int i = 0; i < depth; ++i) {
        bytes.insert(bytes.end(), {0x50, 0xC3, 0x01});  // Holder, child present
    }
    bytes.insert(bytes.end(), {0x50, 0xC3, 0x00, 0x00});  // innermost: no child, no samples
    for (int i = 0; i < depth; ++i)
        bytes.push_back(0x00);  // the outer ones' empty lists
    return bytes;
}

// Damaged streams end in a SerializationError of the right kind, never a crash or a huge
// allocation.
TEST_F(BinarySerializerRuntimeTest, DamagedStreamsRaiseSerializationErrors) {
    // Any stands for a SerializationError that is neither of the two narrower kinds, as the catch
    // order below shows.
    enum class Kind { Any, EndOfStream, InvalidCast };
    struct Case {
        const char* what;
        Bytes bytes;
        Kind kind;
        const char* text;
    };
    // Aliases are low byte first, so 39 30 is 12345 and E9 03 is 1001. The length FF FF FF FF 07
    // decodes to 0x7FFFFFFF and must be checked against the remaining bytes before anything is
    // allocated. In the last case the fifth byte still announces another, which the length format
    // does not allow.
    const Case cases[] = {
        {"empty", {}, Kind::EndOfStream, ""},
        {"half an alias", {0xEF}, Kind::EndOfStream, ""},
        {"truncated context", {0xEF, 0x03, 0x01, 0x00, 0x00}, Kind::EndOfStream, ""},
        {"first record is no context",
         {0x10, 0x27, 0x01},
         Kind::InvalidCast,
         "SerializationContext"},
        {"unknown alias", WithContext({0x39, 0x30}), Kind::Any, "12345"},
        {"defined alias without class", WithContext({0xE9, 0x03}), Kind::Any, "Entity (1001)"},
        {"wrong class", WithContext({0x10, 0x27, 0x01}), Kind::InvalidCast, "Sample"},
        {"alias zero", WithContext({0x00, 0x00}), Kind::Any, "Не назначен typeAlias для Sample"},
        {"truncated body", WithContext({0x17, 0x27, 0x01, 0x00}), Kind::EndOfStream, ""},
        {"string longer than the stream",
         WithContext({0x17, 0x27, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x07}),
         Kind::EndOfStream, ""},
        {"string prefix over five bytes",
         WithContext({0x17, 0x27, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}),
         Kind::Any, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The narrower errors must be caught before SerializationError, their base, or it would
        // take them all and the kind could not be told apart.
        try {
            BinarySerializerRuntime::LoadFromBytes<Sample>(c.bytes);
            ADD_FAILURE() << "no error";
        } catch (const Core::EndOfStreamError& error) {
            EXPECT_EQ(c.kind, Kind::EndOfStream) << error.what();
        } catch (const Core::InvalidCastError& error) {
            EXPECT_EQ(c.kind, Kind::InvalidCast) << error.what();
            EXPECT_THAT(error.what(), HasSubstr(c.text));
        } catch (const SerializationError& error) {
            EXPECT_EQ(c.kind, Kind::Any) << error.what();
            EXPECT_THAT(error.what(), HasSubstr(c.text));
        }
    }

    // The nested case is well formed apart from its depth, so only a limit on nesting can refuse
    // it. Together with the 100 levels accepted below, this places the limit somewhere between 100
    // and 1000.
    const Case holders[] = {
        {"list count beyond the stream", WithContext({0x50, 0xC3, 0x00, 0xFF, 0x17}),
         Kind::EndOfStream, ""},
        {"list item of another class", WithContext({0x50, 0xC3, 0x00, 0x01, 0x10, 0x27, 0x01}),
         Kind::InvalidCast, ""},
        {"records nested too deeply", WithContext(NestedHolders(1000)), Kind::Any, "nested"},
    };
    for (const auto& c : holders) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(BinarySerializerRuntime::LoadFromBytes<Holder>(c.bytes), SerializationError);
    }
    // A nesting depth that real data reaches reads fine.
    EXPECT_NE(BinarySerializerRuntime::LoadFromBytes<Holder>(WithContext(NestedHolders(100))),
              nullptr);
}

}  // namespace
