/*
 * Runs the probe against two loopback responders, one that replies with a correct time and one
 * that stays silent, and checks both the returned verdict and the text written to the stream.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "UdpResponder.h"
#include "framework/system/DateTime.h"
#include "lifecycle/server_time/TimeServerProbe.h"

using namespace std::chrono_literals;
using Project::NtpSettings;
using Project::TimeServerProbe;
using Testing::UdpResponder;

namespace {

TEST(TimeServerProbe, AnswersWhetherAServerRepliesWithASoundTime) {
    UdpResponder sound([](auto request) {
        return std::vector{UdpResponder::Reply{
            UdpResponder::SoundReply(request, Core::DateTime(2031, 3, 4, 5, 6, 7, 0).Ticks()),
            0ms}};
    });
    UdpResponder silent([](auto) { return std::vector<UdpResponder::Reply>{}; });
    NtpSettings settings;
    settings.servers = {"127.0.0.1"};

    std::ostringstream out;
    settings.port = sound.Port();
    EXPECT_TRUE(TimeServerProbe::Run(settings, 300ms, out)) << out.str();
    EXPECT_NE(out.str().find("127.0.0.1 port " + std::to_string(sound.Port()) + " answered"),
              std::string::npos)
        << out.str();

    // Empties the stream, so the search below sees the second run's text and not what the first
    // run wrote.
    out.str("");
    settings.port = silent.Port();
    EXPECT_FALSE(TimeServerProbe::Run(settings, 100ms, out));
    EXPECT_NE(out.str().find("no time server answered"), std::string::npos) << out.str();
}

}  // namespace
