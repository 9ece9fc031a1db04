// Feeds arbitrary bytes to the reply checks as an NTP reply. The first 8 bytes are the transmit
// timestamp of our request (so that matching replies are reached), the rest is the reply. A
// reply that is taken must convert to a time inside the 1968-2104 window, and converting that
// time back and again must land on the same millisecond.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "framework/system/DateTime.h"
#include "lifecycle/server_time/NtpPacket.h"

namespace {

constexpr std::int64_t TicksPerMillisecond = 10'000;
// 1968-01-20 03:14:08 and 2104-02-26 09:42:24 UTC: the ends of the two-era window.
constexpr std::int64_t WindowStart = 620'740'916'480'000'000;
constexpr std::int64_t WindowEnd = 663'690'589'440'000'000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8) return 0;
    const Project::NtpTimestamp sent = Project::NtpPacket::ReadTimestamp({data, size}, 0);
    const std::span<const std::uint8_t> reply(data + 8, size - 8);
    const Project::NtpReplyCheck check = Project::NtpPacket::CheckReply(reply, sent);
    if (check != Project::NtpReplyCheck::None) return 0;

    const Project::NtpTimestamp server =
        Project::NtpPacket::ReadTimestamp(reply, Project::NtpPacket::TransmitOffset);
    const std::int64_t ticks = Project::NtpTimestampToTicks(server);
    if (ticks < WindowStart || ticks >= WindowEnd || ticks % TicksPerMillisecond != 0) std::abort();
    const Core::DateTime time(ticks, Core::DateTimeKind::Utc);
    if (time.Ticks() != ticks) std::abort();
    if (Project::NtpTimestampToTicks(Project::TicksToNtpTimestamp(ticks)) != ticks) std::abort();

    // The request we would send carries the timestamp back unchanged.
    const auto request = Project::NtpPacket::MakeRequest(server);
    if (Project::NtpPacket::ReadTimestamp(request, Project::NtpPacket::TransmitOffset) != server)
        std::abort();
    return 0;
}
