/*
 * Builds the 48-byte request, checks and reads replies, and converts between NTP timestamps and
 * ticks. Timestamps cross the wire as two big-endian 32-bit words, and the byte shifts give the
 * same result whatever the host's byte order. CheckReply has to pass before a time is read from a
 * reply, since ReadTimestamp does not test the packet's length itself.
 */
#include "lifecycle/server_time/NtpPacket.h"

namespace Project {
namespace {

constexpr std::int64_t TicksPerMillisecond = 10'000;
constexpr std::int64_t TicksPerSecond = 10'000'000;
// 1900-01-01 00:00 in ticks since 0001-01-01.
constexpr std::int64_t Ticks1900 = 599'266'080'000'000'000;
constexpr std::uint64_t EraSeconds = std::uint64_t{1} << 32;

}  // namespace

NtpPacket::Buffer NtpPacket::MakeRequest(NtpTimestamp transmit, std::uint8_t header) {
    Buffer buffer{};
    buffer[0] = header;
    WriteTimestamp(buffer, TransmitOffset, transmit);
    return buffer;
}

NtpTimestamp NtpPacket::ReadTimestamp(std::span<const std::uint8_t> packet, std::size_t offset) {
    auto word = [&](std::size_t at) {
        return (std::uint32_t{packet[at]} << 24) | (std::uint32_t{packet[at + 1]} << 16) |
               (std::uint32_t{packet[at + 2]} << 8) | std::uint32_t{packet[at + 3]};
    };
    return {word(offset), word(offset + 4)};
}

void NtpPacket::WriteTimestamp(std::span<std::uint8_t> packet, std::size_t offset,
                               NtpTimestamp value) {
    auto word = [&](std::size_t at, std::uint32_t v) {
        packet[at] = static_cast<std::uint8_t>(v >> 24);
        packet[at + 1] = static_cast<std::uint8_t>(v >> 16);
        packet[at + 2] = static_cast<std::uint8_t>(v >> 8);
        packet[at + 3] = static_cast<std::uint8_t>(v);
    };
    word(offset, value.seconds);
    word(offset + 4, value.fraction);
}

NtpReplyCheck NtpPacket::CheckReply(std::span<const std::uint8_t> reply,
                                    NtpTimestamp sentTransmit) {
    // Has to come first: the later checks read as far as byte 47.
    if (reply.size() < Size) return NtpReplyCheck::TooShort;
    // The first byte packs leap (2 bits), version (3 bits) and mode (3 bits): 0x24 gives leap 0,
    // version 4, mode 4. The version is not checked.
    const std::uint8_t leap = reply[0] >> 6;
    const std::uint8_t mode = reply[0] & 0x07;
    const std::uint8_t stratum = reply[1];
    if (mode != 4) return NtpReplyCheck::NotServerMode;
    if (leap == 3) return NtpReplyCheck::Unsynchronised;
    if (stratum < 1 || stratum > 15) return NtpReplyCheck::BadStratum;
    if (ReadTimestamp(reply, OriginateOffset) != sentTransmit) return NtpReplyCheck::OriginMismatch;
    if (ReadTimestamp(reply, TransmitOffset).Raw() == 0) return NtpReplyCheck::ZeroTransmit;
    return NtpReplyCheck::None;
}

std::int64_t NtpTimestampToTicks(NtpTimestamp timestamp) {
    std::uint64_t seconds = timestamp.seconds;
    // With the top bit set, the seconds count from 1900 as they are; otherwise 2^32 is added, so 0
    // becomes 4,294,967,296.
    if ((seconds & 0x8000'0000u) == 0) seconds += EraSeconds;
    // Both products fit in 64 bits, the fraction's staying below 2^42. A fraction of 0x80000000
    // gives 500 ms.
    const std::uint64_t milliseconds =
        seconds * 1000 + (std::uint64_t{timestamp.fraction} * 1000) / EraSeconds;
    return Ticks1900 + static_cast<std::int64_t>(milliseconds) * TicksPerMillisecond;
}

NtpTimestamp TicksToNtpTimestamp(std::int64_t ticks) {
    const std::int64_t sinceEpoch = ticks - Ticks1900;
    const auto seconds = static_cast<std::uint64_t>(sinceEpoch / TicksPerSecond);
    const auto rest = static_cast<std::uint64_t>(sinceEpoch % TicksPerSecond);
    // Round the fraction up so that converting back truncates to the same millisecond.
    const std::uint64_t fraction = (rest * EraSeconds + TicksPerSecond - 1) / TicksPerSecond;
    // The cast drops the era, which NtpTimestampToTicks works out again from the top bit.
    return {static_cast<std::uint32_t>(seconds), static_cast<std::uint32_t>(fraction)};
}

}  // namespace Project
