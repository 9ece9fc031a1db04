/*
 * Steps the frame loop by hand through a HeadlessLoop and has the callbacks write down their
 * names, so that the order of calls can be compared as a list. The loop, the time and the shared
 * random numbers are reached through static functions, so their state belongs to the process; the
 * tests expect the frame count to start afresh with a new HeadlessLoop. The first tests cover
 * order, changes during a frame and failures, the later ones how time advances.
 */
#include "platform/engine/FrameLoop.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/HeadlessLoop.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "support/LogCapture.h"

namespace Platform::Engine {
namespace {

class FrameLoopTest : public ::testing::Test {
protected:
    HeadlessLoop loop;
    std::vector<std::string> calls;
};

TEST_F(FrameLoopTest, PhasesRunUpdateThenLateUpdateByOrderThenRegistration) {
    // Registered first and with the lowest order, yet the last to run: order numbers sort
    // callbacks within a phase, not across phases.
    FrameRegistration late(
        FramePhase::LateUpdate, [&] { calls.push_back("late"); }, -50);
    FrameRegistration b(FramePhase::Update, [&] { calls.push_back("b"); });
    FrameRegistration a(
        FramePhase::Update, [&] { calls.push_back("a"); }, -1);
    FrameRegistration c(FramePhase::Update, [&] { calls.push_back("c"); });
    loop.RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "late"}));
}

TEST_F(FrameLoopTest, RegisteringDuringAPhaseStartsNextFrameOrInALaterPhaseOfThisFrame) {
    std::vector<FrameRegistration> added;
    FrameRegistration first(FramePhase::Update, [&] {
        calls.push_back("first@" + std::to_string(Time::FrameCount()));
        // The guard keeps the second frame from adding them again. The Update pass is already
        // under way, so the new Update callback waits for frame 2, while LateUpdate has not begun
        // and runs its new one in frame 1.
        if (added.empty()) {
            added.emplace_back(FramePhase::Update, [&] {
                calls.push_back("update@" + std::to_string(Time::FrameCount()));
            });
            added.emplace_back(FramePhase::LateUpdate, [&] {
                calls.push_back("late@" + std::to_string(Time::FrameCount()));
            });
        }
    });
    loop.RunFrames(2);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"first@1", "late@1", "first@2", "update@2", "late@2"}));
}

TEST_F(FrameLoopTest, UnregisteringDuringAFrameIsSafeForSelfAndOthers) {
    // The callback captures both ids by reference, because they are filled in after it is created.
    // It reads them when the frame runs, by which time both are set.
    FrameLoop::Id self = 0, other = 0;
    auto payload = std::make_shared<int>(7);
    self = FrameLoop::Register(FramePhase::Update, [&, payload] {
        calls.push_back("self" + std::to_string(*payload));  // captures survive self-removal
        FrameLoop::Unregister(self);
        FrameLoop::Unregister(other);
        calls.push_back("still" + std::to_string(*payload));
    });
    // Comes after self in the same phase, so it is removed before its first turn and leaves no
    // entry.
    other = FrameLoop::Register(FramePhase::Update, [&] { calls.push_back("other"); });
    loop.RunFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"self7", "still7"}));
    EXPECT_FALSE(FrameLoop::IsRegistered(self));
    // Back to 1 once the loop has let go of the removed callback and with it the captured copy of
    // the pointer.
    EXPECT_EQ(payload.use_count(), 1);
}

TEST_F(FrameLoopTest, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    Testing::LogCapture log;
    // Registered first, so an exception that escaped would keep the good callback from running. It
    // throws in both frames.
    FrameRegistration bad(FramePhase::Update, [] { throw std::runtime_error("broken"); });
    FrameRegistration good(FramePhase::Update, [&] { calls.push_back("good"); });
    loop.RunFrames(2);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken"));
}

TEST_F(FrameLoopTest, ResetDropsCallbacksAndTime) {
    int count = 0;
    // The returned id is not kept, so it takes the Reset to remove this callback. The frame after
    // it leaves count at 1 and is itself numbered 1 again.
    FrameLoop::Register(FramePhase::Update, [&] { ++count; });
    Time::SetTimeScale(0.5f);
    loop.RunFrame();
    FrameLoop::Reset();
    loop.RunFrame();
    EXPECT_EQ(count, 1);
    EXPECT_EQ(Time::FrameCount(), 1);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(FrameLoopTest, TimeScaleScalesDeltaButNotUnscaledOrRealTime) {
    Time::SetTimeScale(0.0f);
    loop.RunFrames(10, 0.1);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    EXPECT_DOUBLE_EQ(Time::ScaledTime(), 0.0);
    EXPECT_NEAR(Time::UnscaledTime(), 1.0, 1e-6);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 1.0, 1e-9);
    Time::SetTimeScale(2.0f);
    // The new scale applies from the next frame on: 0.1 * 2 = 0.2. The ten frames at scale 0 still
    // counted, which makes this the eleventh.
    loop.RunFrame(0.1);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.2f);
    EXPECT_EQ(Time::FrameCount(), 11);
}

TEST_F(FrameLoopTest, ScaledDeltaIsCappedAfterAStall) {
    loop.RunFrame(5.0);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 5.0f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::MaximumDeltaTime());
}

TEST_F(FrameLoopTest, NegativeTimeScaleIsRejected) {
    Testing::LogCapture log;
    Time::SetTimeScale(-1.0f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(FrameLoopTest, FrameWithoutDeltaUsesTheClock) {
    FrameLoop::RunFrame();  // first frame after a reset: no previous reading
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.0f);
    // Without a given delta the frame takes the difference between two clock readings, so moving
    // the clock by 0.25 is what the next frame sees.
    loop.Clock().Advance(0.25);
    FrameLoop::RunFrame();
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.25f);
}

TEST_F(FrameLoopTest, HeadlessRunsAreDeterministic) {
    // Both runs build their loop from the same arguments and their results are compared exactly,
    // down to the last bit of the scaled time. Two seconds in steps of 1/60 make the 120 frames.
    auto run = [] {
        HeadlessLoop headless(0.0, 17u);
        Time::SetTimeScale(0.75f);
        int picks = 0;
        FrameRegistration pick(FramePhase::Update, [&] { picks += Random::Range(0, 100); });
        headless.RunFor(2.0);
        return std::make_tuple(Time::FrameCount(), Time::ScaledTime(), picks);
    };
    const auto first = run();
    EXPECT_EQ(first, run());
    EXPECT_EQ(std::get<0>(first), 120);
}

}  // namespace
}  // namespace Platform::Engine
