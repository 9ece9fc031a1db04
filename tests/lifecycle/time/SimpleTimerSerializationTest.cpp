/*
 * Checks the binary form of a timer in both directions: a known timer must give exactly the
 * expected bytes, and those bytes must give the timer back. One 17-byte array serves as expected
 * output, as input and as the base for damaged copies. The body tests call SaveBinary and
 * LoadBinary directly, while the round trip goes through the serializer runtime, which puts a
 * two-byte id in front of the body.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinarySerializerRuntime.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/SerializationContext.h"
#include "framework/serialization/SerializationError.h"
#include "lifecycle/LifecycleContent.h"
#include "lifecycle/time/SimpleTimer.h"
#include "lifecycle/time/TimeTypes.h"

namespace {

using Core::DateTime;
using Project::SimpleTimer;
using Project::SimpleTimerState;

// No two bytes of the two values are alike, so a wrong byte order or swapped fields can't go
// unnoticed.
constexpr std::int64_t StartTicks = 0x0102030405060708;
constexpr std::int64_t FinishTicks = 0x1112131415161718;

// start ticks, finish ticks (little-endian), state byte.
constexpr std::array<std::uint8_t, 17> CanceledBody{
    0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01, 0x18,
    0x17, 0x16, 0x15, 0x14, 0x13, 0x12, 0x11, 0x02,
};

TEST(SimpleTimerSerializationTest, BodyIsSeventeenGoldenBytes) {
    SimpleTimer timer(DateTime(StartTicks), DateTime(FinishTicks), [](Project::ITimer&) {});
    timer.Cancel();
    Core::BinaryWriter writer;
    timer.SaveBinary(writer, nullptr);
    EXPECT_EQ(writer.Bytes(), std::vector<std::uint8_t>(CanceledBody.begin(), CanceledBody.end()));
    EXPECT_EQ(writer.Size(), SimpleTimer::BodySize);

    SimpleTimer loaded{Core::BlankTag{}};
    Core::BinaryReader reader(CanceledBody);
    loaded.LoadBinary(reader, nullptr);
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_EQ(loaded.StartTime().Ticks(), StartTicks);
    EXPECT_EQ(loaded.FinishTime().Ticks(), FinishTicks);
    EXPECT_EQ(loaded.State(), SimpleTimerState::Canceled);
    // The 17 bytes are used up by ticks and state (8 + 8 + 1), so neither the kind nor the
    // callback can come back from them.
    EXPECT_EQ(loaded.StartTime().Kind(), Core::DateTimeKind::Unspecified);
    EXPECT_FALSE(loaded.HasCallback());
}

TEST(SimpleTimerSerializationTest, RecordRoundTripsUnderItsAlias) {
    Project::RegisterLifecycleContent();
    Project::RegisterLifecycleContent();  // a second call is harmless
    SimpleTimer timer(DateTime(2026, 1, 2, 3, 4, 5), DateTime(2026, 1, 2, 4, 4, 5), nullptr);
    const Core::SerializationContext context;
    Core::BinaryWriter writer;
    Core::BinarySerializerRuntime::Serialize(timer, writer, &context);
    // ASSERT ends the test on a wrong size, which keeps the two index reads below in range. The id
    // is stored low byte first: 1011 is 3 * 256 + 243, so 243 comes before 3.
    ASSERT_EQ(writer.Size(), 2 + SimpleTimer::BodySize);
    EXPECT_EQ(writer.Bytes()[0], 1011 & 0xFF);
    EXPECT_EQ(writer.Bytes()[1], 1011 >> 8);

    Core::BinaryReader reader(writer.Bytes());
    auto loaded = Core::BinarySerializerRuntime::Deserialize<SimpleTimer>(reader, &context);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->FinishTime(), timer.FinishTime());
    EXPECT_EQ(loaded->State(), SimpleTimerState::Active);
}

TEST(SimpleTimerSerializationTest, DamagedBodiesAreRefused) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // Index 16 is the state byte; 7 and 15 are the top bytes of the start and finish ticks. 0x80
    // there sets the sign bit, while 0x7F stays positive but lies beyond the last calendar date.
    std::vector<std::uint8_t> badState(CanceledBody.begin(), CanceledBody.end());
    badState[16] = 5;
    std::vector<std::uint8_t> negative(CanceledBody.begin(), CanceledBody.end());
    negative[7] = 0x80;
    std::vector<std::uint8_t> pastMax(CanceledBody.begin(), CanceledBody.end());
    pastMax[15] = 0x7F;
    const Case cases[] = {
        {"short", std::vector<std::uint8_t>(CanceledBody.begin(), CanceledBody.end() - 1)},
        {"unknown state", badState},
        {"negative ticks", negative},
        {"ticks past the calendar", pastMax},
    };
    for (const Case& c : cases) {
        SimpleTimer timer{Core::BlankTag{}};
        Core::BinaryReader reader(c.bytes);
        EXPECT_THROW(timer.LoadBinary(reader, nullptr), Core::SerializationError) << c.what;
        // The state must still read None after the throw, even when both tick values were readable
        // and just the last byte was bad or absent.
        EXPECT_EQ(timer.State(), SimpleTimerState::None) << c.what << ": left half-read";
    }
}

}  // namespace
