/*
 * Checks the network time fetch from settings and remembered server through to the resulting date,
 * using a loopback responder in place of public servers. The settings and the stored preference
 * are shared by the whole process, so a guard object swaps the settings for one test and puts them
 * back. Fetches run as tasks that complete while the frame loop is pumped. The remaining tests
 * cover parsing of the preference, shuffling, override parsing and cancellation without needing an
 * answer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

#include "UdpResponder.h"
#include "lifecycle/server_time/NTPTime.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tasks/CancellationToken.h"
#include "support/TempDataFolder.h"

using Core::DateTime;
using Platform::PlayerPrefs;
using Project::IPAddress;
using Project::NtpSettings;
using Project::NTPTime;
using Testing::UdpResponder;
using namespace std::chrono_literals;

namespace {

// Points the time fetch at loopback for one test and restores the settings afterwards.
class LocalTimeServers {
public:
    // The old settings are copied in the initializer list, before the body replaces them. The
    // destructor writes that copy back, so changes made by a test while the guard lives are undone
    // too.
    LocalTimeServers(std::vector<std::string> hosts, std::uint16_t port)
        : saved(NTPTime::Settings()) {
        NtpSettings settings;
        settings.servers = std::move(hosts);
        settings.port = port;
        settings.receiveTimeout = 300ms;
        NTPTime::SetSettings(settings);
    }
    ~LocalTimeServers() { NTPTime::SetSettings(saved); }

private:
    NtpSettings saved;
};

// Runs the fetch as the game does: a task resumed by the frame loop.
DateTime FetchNow() {
    // Declared before the task, so the task is destroyed first and the loop that resumes it
    // outlives it.
    Platform::Engine::HeadlessLoop loop;
    auto task = NTPTime::GetNetworkTime();
    for (int frame = 0; frame < 2000 && !task.IsCompleted(); ++frame) {
        std::this_thread::sleep_for(2ms);
        loop.RunFrame();
    }
    if (!task.IsCompleted()) {
        // A default date is also what a fetch without an answer returns, so the explicit failure
        // is what tells a hang from "no time". ASSERT macros cannot be used here because the
        // function returns a value.
        ADD_FAILURE() << "the fetch did not finish";
        return {};
    }
    return task.Result();
}

const DateTime ServerClock(2032, 7, 8, 9, 10, 11, 120);

}  // namespace

TEST(NTPTime, RememberedServerPreference) {
    Testing::TempDataFolder folder;
    struct Case {
        const char* stored;  // null: absent
        std::optional<IPAddress> expected;
    };
    // The 3 and 5 byte rows sit on either side of the four bytes of an IPv4 address, so a decoded
    // value of the wrong length is dropped, not cut or padded.
    const Case cases[] = {
        {nullptr, std::nullopt},
        {"", std::nullopt},
        {"not base64!", std::nullopt},
        {"fwAAAQ=", std::nullopt},   // cut padding
        {"fwAA", std::nullopt},      // 3 bytes
        {"fwAAAQE=", std::nullopt},  // 5 bytes
        {"fwAAAQ==", IPAddress::Parse("127.0.0.1")},
        {"AAAAAAAAAAAAAAAAAAAAAQ==", IPAddress::Parse("::1")},
    };
    for (const Case& c : cases) {
        // Without this the absent case, and any row that stores nothing, would read the value left
        // by an earlier row or test.
        PlayerPrefs::DeleteKey(NTPTime::TimeServerKey);
        if (c.stored) PlayerPrefs::SetString(NTPTime::TimeServerKey, c.stored);
        EXPECT_EQ(NTPTime::RememberedAddress(), c.expected) << (c.stored ? c.stored : "absent");
    }
    NTPTime::RememberAddress(*IPAddress::Parse("::1"));
    // Writing gives the same text that the last table row reads, so the two directions agree.
    EXPECT_EQ(PlayerPrefs::GetString(NTPTime::TimeServerKey), "AAAAAAAAAAAAAAAAAAAAAQ==");
}

TEST(NTPTime, ShufflesTheServerListInPlaceBeforeEachFetch) {
    Testing::TempDataFolder folder;
    LocalTimeServers servers({"a", "b", "c", "d", "e", "f"}, 123);
    std::set<std::vector<std::string>> orders;
    for (int i = 0; i < 20; ++i) {
        const auto request = NTPTime::PrepareRequest();
        // Equality with the list read after the call shows that the stored list itself was
        // reordered, not a private copy.
        EXPECT_EQ(request.hosts, NTPTime::ntpServer());
        orders.insert(request.hosts);
    }
    // This is a copy, so sorting it leaves the setting alone. Matching the six names shows that
    // shuffling neither loses nor repeats a host.
    auto sorted = NTPTime::ntpServer();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
    // Six names have 720 orders, so twenty fair shuffles all giving the same one is practically
    // impossible.
    EXPECT_GT(orders.size(), 1u);
}

TEST(NTPTime, FetchRemembersTheServerThatAnswered) {
    Testing::TempDataFolder folder;
    UdpResponder server([](auto request) {
        return std::vector{
            UdpResponder::Reply{UdpResponder::SoundReply(request, ServerClock.Ticks())}};
    });
    // The remembered ::1 has no server: one attempt per family, then the list is used.
    PlayerPrefs::SetString(NTPTime::TimeServerKey, "AAAAAAAAAAAAAAAAAAAAAQ==");
    LocalTimeServers servers({"127.0.0.1"}, server.Port());
    EXPECT_EQ(FetchNow(), ServerClock);
    EXPECT_EQ(PlayerPrefs::GetString(NTPTime::TimeServerKey), "fwAAAQ==");

    // Now the remembered server answers first; the listed one is a dead address.
    NTPTime::SetSettings([&] {
        // Starting from the current settings keeps the responder's port and the short timeout;
        // only the host list changes.
        NtpSettings s = NTPTime::Settings();
        s.servers = {"::1"};
        return s;
    }());
    EXPECT_EQ(FetchNow(), ServerClock);
    // One request per fetch: the attempt that pairs the remembered IPv4 address with the IPv6
    // family never reaches the responder.
    EXPECT_EQ(server.Requests(), 2);
    EXPECT_EQ(PlayerPrefs::GetString(NTPTime::TimeServerKey), "fwAAAQ==");
}

TEST(NTPTime, NoTimeAndNothingRememberedWhenNoServerAnswers) {
    Testing::TempDataFolder folder;
    std::uint16_t closedPort = 0;
    {
        // The responder obtains a real port and gives it up at the end of the block, which leaves
        // a number nobody listens on.
        UdpResponder gone([](auto) { return std::vector<UdpResponder::Reply>{}; });
        closedPort = gone.Port();
    }
    LocalTimeServers servers({"127.0.0.1", "::1"}, closedPort);
    EXPECT_EQ(FetchNow(), DateTime());
    EXPECT_FALSE(PlayerPrefs::HasKey(NTPTime::TimeServerKey));
}

TEST(NtpSettings, EnvironmentOverrides) {
    NtpSettings settings;
    // The first argument is the host list and the second the port; null stands for an override
    // that is not set. The blank after the comma is not part of the second host.
    settings.ApplyOverrides("127.0.0.1, ::1", "12345");
    EXPECT_EQ(settings.servers, (std::vector<std::string>{"127.0.0.1", "::1"}));
    EXPECT_EQ(settings.port, 12345);
    // 0 and 65536 lie just outside the valid range 1 to 65535, and "12a" must not be read as 12.
    // Each leaves the default port 123.
    for (const char* bad : {"0", "65536", "12a", "", "-1"}) {
        NtpSettings kept;
        kept.ApplyOverrides(nullptr, bad);
        EXPECT_EQ(kept.port, 123) << bad;
    }
    NtpSettings defaults;
    // Separators and blanks alone name no host, so the three default servers stay instead of an
    // empty list.
    defaults.ApplyOverrides(" , ", nullptr);
    EXPECT_EQ(defaults.servers.size(), 3u);

    // Outside input: what is not a host name or an address is never looked up.
    NtpSettings mixed;
    // Of seven entries three survive, in their given order. A leading dash, an empty label, a
    // slash and shell characters each rule an entry out, while an IPv6 scope such as %eth0 is
    // accepted.
    mixed.ApplyOverrides("-oProxy=x,time.example.org,a..b,bad/host,fe80::1%eth0,$(reboot),::1",
                         nullptr);
    EXPECT_EQ(mixed.servers, (std::vector<std::string>{"time.example.org", "fe80::1%eth0", "::1"}));
    NtpSettings noneUsable;
    noneUsable.ApplyOverrides((std::string(300, 'a') + " ;;").c_str(), nullptr);
    EXPECT_EQ(noneUsable.servers.size(), 3u) << "the defaults stay";
    std::string many;
    for (int i = 0; i < 40; ++i)
        many += "h" + std::to_string(i) + ",";
    NtpSettings capped;
    capped.ApplyOverrides(many.c_str(), nullptr);
    // Forty names are offered and the list stops at sixteen.
    EXPECT_EQ(capped.servers.size(), 16u);
}

TEST(NTPTime, CancellingTheFetchEndsTheTask) {
    Testing::TempDataFolder folder;
    UdpResponder server([](auto request) {
        return std::vector{
            UdpResponder::Reply{UdpResponder::SoundReply(request, ServerClock.Ticks()), 100ms}};
    });
    LocalTimeServers servers({"127.0.0.1"}, server.Port());
    Platform::Engine::HeadlessLoop loop;
    Platform::Tasks::CancellationTokenSource cancel;
    auto task = NTPTime::GetNetworkTime(cancel.Token());
    loop.RunFrame();
    cancel.Cancel();
    // There are no sleeps between these ten frames, so the task is expected to end through the
    // cancellation and not through the delayed answer.
    for (int frame = 0; frame < 10 && !task.IsCompleted(); ++frame)
        loop.RunFrame();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Status(), Platform::Tasks::TaskStatus::Canceled);
    EXPECT_FALSE(PlayerPrefs::HasKey(NTPTime::TimeServerKey));
}
