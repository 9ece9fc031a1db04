/*
 * Runs single time exchanges over real UDP on loopback and checks which replies are taken, which
 * are refused and how a failure is reported. The responder's handler gets the raw request, builds
 * a sound reply from it and may then spoil or delay that reply. A refused reply does not end an
 * exchange: the client goes on listening until its timeout, so a later sound reply can still win.
 * Name resolution is checked with numeric hosts, which need no name server.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "UdpResponder.h"
#include "framework/system/DateTime.h"
#include "lifecycle/server_time/NtpClient.h"

using Core::DateTime;
using Project::AddressFamily;
using Project::IPAddress;
using Project::NtpClient;
using Testing::UdpResponder;
using namespace std::chrono_literals;

namespace {

const IPAddress Loopback = *IPAddress::Parse("127.0.0.1");
const DateTime ServerClock(2031, 3, 4, 5, 6, 7, 890);
// Long enough for a loopback reply and short enough for the refusal table, where each of the seven
// cases uses up the whole wait, about 2.1 s together.
constexpr auto Timeout = 300ms;

UdpResponder::Reply Send(std::vector<std::uint8_t> bytes) {
    // Sets just the bytes; the reply's delay keeps its default.
    return {std::move(bytes)};
}

}  // namespace

TEST(NtpClient, TakesTheServersTransmitTimestamp) {
    UdpResponder server([](auto request) {
        return std::vector{Send(UdpResponder::SoundReply(request, ServerClock.Ticks()))};
    });
    const auto result =
        NtpClient::Exchange(Loopback, AddressFamily::InterNetwork, server.Port(), Timeout);
    EXPECT_EQ(result.time, ServerClock) << result.failure;
    // The expected date was built without a kind, so the UTC marking has to come from the exchange
    // itself.
    EXPECT_EQ(result.time.Kind(), Core::DateTimeKind::Utc);
}

TEST(NtpClient, RequestsCarryAFreshTransmitTimestamp) {
    std::vector<std::vector<std::uint8_t>> seen;
    UdpResponder server([&seen](auto request) {
        // The bytes are copied because they are compared after the handler has returned.
        seen.emplace_back(request.begin(), request.end());
        return std::vector{Send(UdpResponder::SoundReply(request, ServerClock.Ticks()))};
    });
    for (int i = 0; i < 2; ++i)
        NtpClient::Exchange(Loopback, AddressFamily::InterNetwork, server.Port(), Timeout);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].size(), 48u);
    // 27 is binary 00 011 011: leap indicator 0, version 3, mode 3 (client).
    EXPECT_EQ(seen[0][0], 27);
    // Bytes 40 to 47 hold the transmit timestamp, which a server echoes as originate. It must
    // differ between requests, or a reply to the first would also match the second.
    EXPECT_NE(std::vector(seen[0].begin() + 40, seen[0].end()),
              std::vector(seen[1].begin() + 40, seen[1].end()));
}

// Each of these replies is refused, so the exchange ends with no time once the wait is over.
TEST(NtpClient, RefusesUnsoundReplies) {
    using Bytes = std::vector<std::uint8_t>;
    struct Case {
        const char* name;
        // Returns a whole reply and not just bytes, so that a case can set the delay as well as
        // the content.
        std::function<UdpResponder::Reply(Bytes)> spoil;
    };
    const Case cases[] = {
        {"short",
         [](Bytes r) {
             r.resize(40);
             return Send(r);
         }},
        {"unsynchronised",
         [](Bytes r) {
             // Sets both leap bits, giving indicator 3, which means the server's clock is not
             // synchronised.
             r[0] |= 0xC0;
             return Send(r);
         }},
        {"stratum 0",
         [](Bytes r) {
             r[1] = 0;
             return Send(r);
         }},
        {"client mode",
         [](Bytes r) {
             r[0] = 27;
             return Send(r);
         }},
        {"spoofed origin",
         [](Bytes r) {
             r[24] ^= 0x80;
             return Send(r);
         }},
        {"dated 1900",
         [](Bytes r) {
             std::fill(r.begin() + 40, r.end(), 0);
             return Send(r);
         }},
        {"late",
         [](Bytes r) {
             // Sound bytes sent 600 ms after the request, when the 300 ms wait is already over.
             return UdpResponder::Reply{r, 2 * Timeout};
         }},
    };
    for (const Case& c : cases) {
        UdpResponder server([&c](auto request) {
            return std::vector{c.spoil(UdpResponder::SoundReply(request, ServerClock.Ticks()))};
        });
        const auto result =
            NtpClient::Exchange(Loopback, AddressFamily::InterNetwork, server.Port(), Timeout);
        EXPECT_EQ(result.time, DateTime()) << c.name;
        EXPECT_FALSE(result.failure.empty()) << c.name;
        // The responder is new for each case, so a count of one shows that a refusal does not make
        // the client send again.
        EXPECT_EQ(server.Requests(), 1) << c.name;
    }
}

TEST(NtpClient, KeepsWaitingPastARefusedReply) {
    UdpResponder server([](auto request) {
        // The forged reply carries the year 2001, so the resulting time reveals which of the two
        // replies was taken.
        auto forged = UdpResponder::SoundReply(request, DateTime(2001, 1, 1).Ticks());
        forged[24] ^= 1;
        return std::vector{Send(forged),
                           Send(UdpResponder::SoundReply(request, ServerClock.Ticks()))};
    });
    const auto result =
        NtpClient::Exchange(Loopback, AddressFamily::InterNetwork, server.Port(), Timeout);
    EXPECT_EQ(result.time, ServerClock) << result.failure;
}

TEST(NtpClient, FailsWithoutAServerOrWithTheWrongFamily) {
    std::uint16_t closedPort = 0;
    {
        UdpResponder gone([](auto) { return std::vector<UdpResponder::Reply>{}; });
        closedPort = gone.Port();
    }
    EXPECT_EQ(NtpClient::Exchange(Loopback, AddressFamily::InterNetwork, closedPort, 2s).time,
              DateTime());
    const auto v6 = NtpClient::Exchange(Loopback, AddressFamily::InterNetworkV6, closedPort, 2s);
    EXPECT_EQ(v6.time, DateTime());
    // The port is closed as well, so the text is checked to make sure that the mismatch between an
    // IPv4 address and the IPv6 family is what was reported.
    EXPECT_NE(v6.failure.find("family"), std::string::npos);
}

TEST(NtpClient, ResolvesNumericHostsWithoutRepeats) {
    const auto v4 = NtpClient::Resolve("127.0.0.1");
    ASSERT_TRUE(v4.has_value());
    // A system lookup can list one address several times, for instance once per socket type; a
    // single entry is expected here.
    ASSERT_EQ(v4->size(), 1u);
    EXPECT_EQ(v4->front(), Loopback);
    const auto v6 = NtpClient::Resolve("::1");
    ASSERT_TRUE(v6.has_value());
    EXPECT_EQ(v6->front().Family(), AddressFamily::InterNetworkV6);
}
