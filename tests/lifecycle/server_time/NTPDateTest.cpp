/*
 * Drives an NTPDate behaviour against a UDP responder on loopback and checks the time it settles
 * on, the events it raises and the number of requests it sends. Each test starts a responder,
 * creates the behaviour on that responder's port, then pumps frames until the time is initialized.
 * The fixture's counters are fed by the event subscriptions, so they tell a served answer from a
 * fallback.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "UdpResponder.h"
#include "lifecycle/server_time/NTPDate.h"

#include "platform/app/Application.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/scene/Scene.h"
#include "support/LogCapture.h"

using Core::DateTime;
using Platform::Engine::SceneManager;
using Project::NTPDate;
using Testing::UdpResponder;
using namespace std::chrono_literals;

namespace {

class NTPDateTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the behaviour goes while the loop, the
    // log and the counters its handlers touch still exist.
    void TearDown() override { SceneManager::Reset(); }

    NTPDate& Create(std::uint16_t port) {
        auto& date =
            SceneManager::CreateScene("Clock").CreateObject("NTPDate").AddBehaviour<NTPDate>(
                "127.0.0.1", port);
        // The handlers capture the fixture, and the returned subscriptions are stored so that they
        // last as long as the counters they increment.
        subscriptions.push_back(date.OnTimeInitialized.Subscribe([this](auto) { ++initialized; }));
        subscriptions.push_back(date.OnTimeRequestError.Subscribe([this](auto) { ++errors; }));
        return date;
    }

    // Frames of a tenth of a second with short real pauses, bounded.
    void RunUntil(const std::function<bool()>& done) {
        // The condition is tested before each frame, so no extra frame runs once it holds. The
        // bound allows at least 500 x 2 ms = 1 s of real time for the socket, and 50 s of frame
        // time.
        for (int frame = 0; frame < 500 && !done(); ++frame) {
            std::this_thread::sleep_for(2ms);
            loop.RunFrame(0.1);
            SceneManager::Update(0.1f);
        }
    }

    Platform::Engine::HeadlessLoop loop;
    Testing::LogCapture log;
    std::vector<Platform::Rx::Subscription> subscriptions;
    int initialized = 0;
    int errors = 0;
};

const DateTime ServerClock(2034, 1, 2, 3, 4, 5, 600, Core::DateTimeKind::Utc);

}  // namespace

TEST_F(NTPDateTest, TakesTheServersTimeAndAdvancesItWithRealTime) {
    std::vector<std::uint8_t> firstByte;
    UdpResponder server([&](auto request) {
        firstByte.push_back(request[0]);
        return std::vector{
            UdpResponder::Reply{UdpResponder::SoundReply(request, ServerClock.Ticks())}};
    });
    NTPDate& date = Create(server.Port());
    RunUntil([&] { return date.IsTimeInitialized(); });
    ASSERT_TRUE(date.IsTimeInitialized());
    // Comparing with a one-element vector checks the header byte and also that just one request
    // went out.
    EXPECT_EQ(firstByte, std::vector<std::uint8_t>{NTPDate::NTP_HEADER});
    EXPECT_EQ(date.Date(), ServerClock);
    loop.RunFor(2.0);
    // The date follows the loop's stepped clock, not the system clock, so exactly two seconds can
    // be expected without a tolerance.
    EXPECT_EQ(date.Date(), ServerClock + Core::TimeSpan::FromSeconds(2));
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(errors, 0);

    // Real time that went back while paused asks again; a plain resume does not.
    Platform::Application::SetPaused(true);
    Platform::Application::SetPaused(false);
    EXPECT_EQ(server.Requests(), 1);
    Platform::Engine::SteppedClock restarted;
    Platform::Engine::Time::SetClock(&restarted);
    Platform::Application::SetPaused(true);
    Platform::Application::SetPaused(false);
    RunUntil([&] { return server.Requests() == 2; });
    EXPECT_EQ(server.Requests(), 2);
    // The engine was given a pointer to a local clock, which must be replaced before the test body
    // ends because TearDown still runs afterwards.
    Platform::Engine::Time::SetClock(&loop.Clock());
}

TEST_F(NTPDateTest, FallsBackToTheDeviceClockWithoutASoundAnswer) {
    // A forged answer (wrong originate timestamp) is no answer.
    UdpResponder server([&](auto request) {
        auto reply = UdpResponder::SoundReply(request, ServerClock.Ticks());
        // Byte 24 is the first of the eight originate bytes; one flipped bit is enough for a
        // mismatch.
        reply[24] ^= 1;
        return std::vector{UdpResponder::Reply{reply}};
    });
    NTPDate& date = Create(server.Port());
    RunUntil([&] { return date.IsTimeInitialized(); });
    ASSERT_TRUE(date.IsTimeInitialized());
    // The failure is reported once, yet the time still counts as initialized, because the device
    // clock takes over.
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "NTP is using device time."));
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    const auto device = DateTime::FromUnixTimeMilliseconds(now);
    // The two clocks are read at different moments, so the absolute difference gets a ten second
    // margin.
    EXPECT_LT((date.Date() - device).Duration(), Core::TimeSpan::FromSeconds(10));
}

TEST_F(NTPDateTest, ResetForgetsTheTimeAndAsksAgain) {
    UdpResponder server([&](auto request) {
        return std::vector{
            UdpResponder::Reply{UdpResponder::SoundReply(request, ServerClock.Ticks())}};
    });
    NTPDate& date = Create(server.Port());
    RunUntil([&] { return date.IsTimeInitialized(); });
    date.Reset();
    EXPECT_FALSE(date.IsTimeInitialized());
    RunUntil([&] { return date.IsTimeInitialized(); });
    EXPECT_EQ(server.Requests(), 2);
    EXPECT_EQ(initialized, 2);
    EXPECT_EQ(errors, 0);
}
