// The real-clock values of a stream read are listed with their places and records, so two runs'
// saves can be compared apart from them.
#include "framework/serialization/ClockFields.h"

#include <gtest/gtest.h>

#include "framework/entities/time/DateTimeComponent.h"
#include "framework/entities/time/TimeSpanComponent.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinarySerializerRuntime.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"

namespace {

using namespace Core;

TEST(ClockFieldsTest, DatesAndPlayedTimesReadAreListedWithTheirPlaceAndRecord) {
    ScopedTypeRegistry registry;
    TypeUtilities::Register<DateTimeComponent>(TypeAlias::DateTimeComponent);
    TypeUtilities::Register<TimeSpanComponent>(TypeAlias::TimeSpanComponent);
    BinaryWriter writer;
    writer.WriteInt32(7);  // something that is no clock
    BinarySerializerRuntime::Serialize(DateTimeComponent(DateTime(1234567)), writer, nullptr);
    BinarySerializerRuntime::Serialize(TimeSpanComponent(TimeSpan(42)), writer, nullptr);
    const std::vector<std::uint8_t> bytes = writer.TakeBytes();

    const auto readAll = [&] {
        BinaryReader reader(bytes);
        reader.ReadInt32();
        BinarySerializerRuntime::Deserialize(reader, nullptr);
        BinarySerializerRuntime::Deserialize(reader, nullptr);
    };
    std::vector<ClockField> fields;
    {
        const ClockFieldRecording recording;
        readAll();
        fields = recording.Fields();
    }
    ASSERT_EQ(fields.size(), 2u);
    // int32, then each record's 2-byte alias before its body.
    EXPECT_EQ(fields[0].offset, 6u);
    EXPECT_EQ(fields[0].size, 8u);
    EXPECT_EQ(fields[0].record, "Core::DateTimeComponent");
    EXPECT_EQ(fields[1].offset, 16u);
    EXPECT_EQ(fields[1].record, "Core::TimeSpanComponent");
}

}  // namespace
