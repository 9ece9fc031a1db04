#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace Project {

// A 64-bit NTP timestamp: seconds since the era start and a fraction in units of 2^-32 s.
struct NtpTimestamp {
    std::uint32_t seconds = 0;
    std::uint32_t fraction = 0;

    std::uint64_t Raw() const { return (std::uint64_t{seconds} << 32) | fraction; }
    friend bool operator==(const NtpTimestamp&, const NtpTimestamp&) = default;
};

// Why a reply was refused; None for a reply that is taken.
enum class NtpReplyCheck {
    None = 0,
    TooShort,
    NotServerMode,
    Unsynchronised,
    BadStratum,
    OriginMismatch,
    ZeroTransmit,
};

// The client side of one SNTP exchange: the request we send and the checks of the reply.
class NtpPacket {
public:
    static constexpr std::size_t Size = 48;
    // Leap indicator 0, version 3, mode 3 (client).
    static constexpr std::uint8_t RequestHeader = 27;

    using Buffer = std::array<std::uint8_t, Size>;

    // The request carries our transmit timestamp; a genuine server copies it into the reply's
    // originate field, which is how a reply is matched to its request.
    static Buffer MakeRequest(NtpTimestamp transmit, std::uint8_t header = RequestHeader);

    // Checks a reply to a request sent with `sentTransmit`: at least 48 bytes, mode 4 (server),
    // leap indicator not 3 (clock unsynchronised), stratum 1 to 15, our timestamp echoed as the
    // originate timestamp, and a non-zero transmit timestamp.
    static NtpReplyCheck CheckReply(std::span<const std::uint8_t> reply, NtpTimestamp sentTransmit);

    static NtpTimestamp ReadTimestamp(std::span<const std::uint8_t> packet, std::size_t offset);
    static void WriteTimestamp(std::span<std::uint8_t> packet, std::size_t offset,
                               NtpTimestamp value);

    static constexpr std::size_t OriginateOffset = 24;
    static constexpr std::size_t TransmitOffset = 40;
};

// Converts an NTP timestamp to 100-ns ticks since 0001-01-01 00:00 UTC, truncated to whole
// milliseconds. The 32-bit seconds wrap on 2036-02-07 06:28:16 UTC: a value with the top bit
// clear is taken to be in the following era, so the window runs from 1968 to 2104.
std::int64_t NtpTimestampToTicks(NtpTimestamp timestamp);

// The inverse for times inside the window (used for requests and tests).
NtpTimestamp TicksToNtpTimestamp(std::int64_t ticks);

}  // namespace Project
