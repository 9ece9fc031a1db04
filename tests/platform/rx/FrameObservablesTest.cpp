/*
 * Runs frame-counted and time-based streams on a headless loop and compares the frame or order of
 * each emission with the expected one. Streams are subscribed first, then the loop is stepped,
 * which is what makes them emit. The subscription handles have to be held while frames run, since
 * dropping one ends its stream.
 */
#include "platform/rx/FrameObservables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/HeadlessLoop.h"
#include "platform/engine/Time.h"

namespace Platform::Rx {
namespace {

using Engine::FrameRegistration;
using Engine::HeadlessLoop;
using Engine::Time;

class FrameObservablesTest : public ::testing::Test {
protected:
    // Frame numbers at which the stream emitted, then "C<frame>" for completion.
    std::vector<std::string> log;
    // Values are ignored, so streams of different element types can share one log. The callbacks
    // capture this, so the handle must not outlive the fixture.
    template <typename T>
    Subscription Record(const Observable<T>& source) {
        return source.Subscribe(
            [this](const T&) { log.push_back(std::to_string(Time::FrameCount())); },
            [this] { log.push_back("C" + std::to_string(Time::FrameCount())); });
    }
    // gtest builds a new fixture for each test, and the expected numbers rely on the first frame
    // being 1 every time.
    HeadlessLoop loop;
};

TEST_F(FrameObservablesTest, FrameCountedStreams) {
    auto next = Record(NextFrame());
    auto interval = IntervalFrame(2).Subscribe([&](std::int64_t i) {
        log.push_back("i" + std::to_string(i) + "@" + std::to_string(Time::FrameCount()));
    });
    auto timer = Record(TimerFrame(3));
    loop.RunFrames(5);
    // The interval of 2 emits at frames 2 and 4 with values 0 and 1; its next turn would be frame
    // 6, so frame 5 adds nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"1", "C1", "i0@2", "3", "C3", "i1@4"}));
}

TEST_F(FrameObservablesTest, EveryUpdateCountsFromTheNextFrameUntilDisposed) {
    std::vector<std::int64_t> seen;
    loop.RunFrames(3);
    // Declared apart from its assignment so that the callback can dispose it; the first value
    // comes only when frames run, after the assignment.
    Subscription sub;
    sub = EveryUpdate().Subscribe([&](std::int64_t i) {
        seen.push_back(i);
        if (i == 2) sub.Dispose();
    });
    loop.RunFrames(5);
    EXPECT_EQ(seen, (std::vector<std::int64_t>{0, 1, 2}));
}

TEST_F(FrameObservablesTest, NextFrameSubscribedDuringAFrameFiresOnTheFollowingOne) {
    Subscription late, next;
    // Both streams are subscribed in the Update phase of frame 1. Even the LateUpdate one, whose
    // phase is yet to come in that frame, waits for frame 2.
    FrameRegistration update(Engine::FramePhase::Update, [&] {
        if (Time::FrameCount() == 1) {
            next = Record(NextFrame());
            late = Record(NextFrame(FramePhase::LateUpdate));
        }
    });
    loop.RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"2", "C2", "2", "C2"}));
}

TEST_F(FrameObservablesTest, ScaledTimersStopAtTimeScaleZeroUnscaledAndRealtimeDoNot) {
    Time::SetTimeScale(0.0f);
    std::vector<std::string> fired;
    auto scaled = Timer(1.0).Subscribe([&](auto) { fired.push_back("scaled"); });
    auto unscaled = Timer(1.0, TimeKind::Unscaled).Subscribe([&](auto) {
        fired.push_back("unscaled@" + std::to_string(Time::FrameCount()));
    });
    auto real = Timer(1.0, TimeKind::Realtime).Subscribe([&](auto) {
        fired.push_back("real@" + std::to_string(Time::FrameCount()));
    });
    // Ten frames of 0.1 s make up the 1.0 s delay, hence frame 10 for both; the scaled timer
    // gathers nothing at scale zero and is still pending.
    loop.RunFrames(20, 0.1);
    EXPECT_EQ(fired, (std::vector<std::string>{"unscaled@10", "real@10"}));
    Time::SetTimeScale(1.0f);
    loop.RunFrames(10, 0.1);
    EXPECT_EQ(fired.back(), "scaled");
}

TEST_F(FrameObservablesTest, IntervalEmitsOncePerPeriodPassed) {
    std::vector<std::int64_t> seen;
    auto sub =
        Interval(0.25, TimeKind::Unscaled).Subscribe([&](std::int64_t i) { seen.push_back(i); });
    loop.RunFrame(0.1);
    loop.RunFrame(0.6);  // 0.7 s: periods 0 and 1 are due
    loop.RunFrame(0.1);  // 0.8 s: period 2
    EXPECT_EQ(seen, (std::vector<std::int64_t>{0, 1, 2}));
    sub.Dispose();
    loop.RunFrame(1.0);
    EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
}  // namespace Platform::Rx
