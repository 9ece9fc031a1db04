/*
 * Checks the packet code on plain byte vectors, without a socket or a clock. A sound reply to a
 * fixed request timestamp is the baseline, and each row of the check table changes it in one
 * respect and names the verdict expected. The conversion tests go from NTP timestamps to ticks and
 * back, including the point where the 32-bit seconds counter wraps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/system/DateTime.h"
#include "lifecycle/server_time/NtpPacket.h"

using Core::DateTime;
using Core::DateTimeKind;
using Project::NtpPacket;
using Project::NtpReplyCheck;
using Project::NtpTimestamp;

namespace {

// The eight bytes all differ, so a swapped or shifted byte shows up in the comparisons.
constexpr NtpTimestamp Sent{0x12345678u, 0x9abcdef0u};

// A reply a sound server would send to `Sent`.
std::vector<std::uint8_t> GoodReply() {
    std::vector<std::uint8_t> reply(48, 0);
    // Gives 0x24. The low three bits are the mode, which the table rewrites with & ~7 while
    // keeping leap indicator and version.
    reply[0] = (0 << 6) | (4 << 3) | 4;  // no leap warning, version 4, server
    reply[1] = 2;
    // The echoed request timestamp ties the reply to the request; the checker compares it with the
    // value it is given.
    NtpPacket::WriteTimestamp(reply, NtpPacket::OriginateOffset, Sent);
    NtpPacket::WriteTimestamp(reply, NtpPacket::TransmitOffset, {0xEC000000u, 0x80000000u});
    return reply;
}

}  // namespace

TEST(NtpPacket, RequestIsClientHeaderWithOurTransmitTimestamp) {
    const auto request = NtpPacket::MakeRequest(Sent);
    EXPECT_EQ(request[0], 27);
    for (std::size_t i = 1; i < 40; ++i)
        EXPECT_EQ(request[i], 0) << i;
    // Network byte order: the most significant byte of the seconds comes first, then the fraction
    // in the same way.
    const std::uint8_t transmit[] = {0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 0xde, 0xf0};
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(request[40 + i], transmit[i]);
}

TEST(NtpPacket, ReplyChecks) {
    struct Case {
        const char* name;
        // A plain function pointer suffices because the lambdas in the table capture nothing.
        void (*spoil)(std::vector<std::uint8_t>&);
        NtpReplyCheck expected;
    };
    // The rows sit on the limits: 47 bytes fails while a 48 byte header with 20 extra bytes
    // passes, and stratum 15 passes while 0 and 16 fail. Changing byte 31, the last of the
    // originate field, shows that the comparison reaches its end.
    const Case cases[] = {
        {"sound", [](std::vector<std::uint8_t>&) {}, NtpReplyCheck::None},
        {"with extension bytes", [](std::vector<std::uint8_t>& r) { r.resize(68, 0xAA); },
         NtpReplyCheck::None},
        {"47 bytes", [](std::vector<std::uint8_t>& r) { r.resize(47); }, NtpReplyCheck::TooShort},
        {"empty", [](std::vector<std::uint8_t>& r) { r.clear(); }, NtpReplyCheck::TooShort},
        {"client mode", [](std::vector<std::uint8_t>& r) { r[0] = (r[0] & ~7) | 3; },
         NtpReplyCheck::NotServerMode},
        {"broadcast mode", [](std::vector<std::uint8_t>& r) { r[0] = (r[0] & ~7) | 5; },
         NtpReplyCheck::NotServerMode},
        {"leap indicator 3", [](std::vector<std::uint8_t>& r) { r[0] |= 0xC0; },
         NtpReplyCheck::Unsynchronised},
        {"leap indicator 1 is fine", [](std::vector<std::uint8_t>& r) { r[0] |= 0x40; },
         NtpReplyCheck::None},
        {"stratum 0 (kiss of death)", [](std::vector<std::uint8_t>& r) { r[1] = 0; },
         NtpReplyCheck::BadStratum},
        {"stratum 15", [](std::vector<std::uint8_t>& r) { r[1] = 15; }, NtpReplyCheck::None},
        {"stratum 16", [](std::vector<std::uint8_t>& r) { r[1] = 16; }, NtpReplyCheck::BadStratum},
        {"other originate", [](std::vector<std::uint8_t>& r) { r[31] ^= 1; },
         NtpReplyCheck::OriginMismatch},
        {"zero transmit",
         [](std::vector<std::uint8_t>& r) {
             NtpPacket::WriteTimestamp(r, NtpPacket::TransmitOffset, {0, 0});
         },
         NtpReplyCheck::ZeroTransmit},
    };
    for (const Case& c : cases) {
        // Built anew for every row, so that one row's damage does not carry over to the next.
        auto reply = GoodReply();
        c.spoil(reply);
        EXPECT_EQ(NtpPacket::CheckReply(reply, Sent), c.expected) << c.name;
    }
}

TEST(NtpPacket, TimestampConversionAcrossTheEraBoundary) {
    struct Case {
        NtpTimestamp timestamp;
        DateTime expected;
    };
    // Seconds with the top bit set count from 1900, the others from 2036-02-07 06:28:16, so the
    // representable range runs from 1968 to 2104. For the fraction, 4,294,967 / 2^32 s is
    // 0.9999999 ms and becomes 0.
    const Case cases[] = {
        // 1968-01-20 03:14:08, the first instant with the top bit set: still the first era.
        {{0x80000000u, 0}, DateTime(1968, 1, 20, 3, 14, 8)},
        {{3'975'000'000u, 0}, DateTime(2025, 12, 17, 22, 40, 0)},
        // Half a second, and a fraction just under a millisecond truncates to zero.
        {{3'975'000'000u, 0x80000000u}, DateTime(2025, 12, 17, 22, 40, 0, 500)},
        {{3'975'000'000u, 4'294'967u}, DateTime(2025, 12, 17, 22, 40, 0, 0)},
        {{3'975'000'000u, 0xFFFFFFFFu}, DateTime(2025, 12, 17, 22, 40, 0, 999)},
        // The last second of the first era and the wrap into the next one.
        {{0xFFFFFFFFu, 0}, DateTime(2036, 2, 7, 6, 28, 15)},
        {{0, 1}, DateTime(2036, 2, 7, 6, 28, 16)},
        {{86'400u, 0}, DateTime(2036, 2, 8, 6, 28, 16)},
        {{0x7FFFFFFFu, 0}, DateTime(2104, 2, 26, 9, 42, 23)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTime(Project::NtpTimestampToTicks(c.timestamp)), c.expected)
            << c.timestamp.seconds << "." << c.timestamp.fraction;
        // Only the seconds are compared, because a fraction below a millisecond is already lost in
        // the expected date.
        EXPECT_EQ(Project::TicksToNtpTimestamp(c.expected.Ticks()).seconds, c.timestamp.seconds);
    }
    // 123 ms is 528,280,977.408 units of 2^-32 s. Cutting that down to a whole number would read
    // back as 122 ms, so the conversion to a timestamp has to round up for the trip to be exact.
    const DateTime withMilliseconds(2030, 5, 6, 7, 8, 9, 123);
    EXPECT_EQ(DateTime(Project::NtpTimestampToTicks(
                  Project::TicksToNtpTimestamp(withMilliseconds.Ticks()))),
              withMilliseconds);
}
