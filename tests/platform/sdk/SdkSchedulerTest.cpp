/*
 * Tests the clock that the service tests rely on, first moved by hand and then by the engine's
 * frame loop. Calls are queued with a delay and run when the clock reaches them, by due time and
 * then by order of scheduling.
 */
#include "platform/sdk/SdkScheduler.h"

#include <gtest/gtest.h>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Time.h"

namespace {

using Platform::Sdk::ManualScheduler;

TEST(ManualSchedulerTest, RunsCallsInDueOrderWithTiesInSchedulingOrder) {
    ManualScheduler scheduler;
    std::vector<std::string> ran;
    scheduler.Schedule(2.0, [&] { ran.push_back("b"); });
    scheduler.Schedule(1.0, [&] { ran.push_back("a1"); });
    scheduler.Schedule(1.0, [&] { ran.push_back("a2"); });
    // Due at 1.5, so it lies inside the later five-second step and would show up there if Cancel
    // had not removed it.
    const auto cancelled = scheduler.Schedule(1.5, [&] { ran.push_back("never"); });
    scheduler.Cancel(cancelled);
    scheduler.Cancel(cancelled);  // twice is harmless
    scheduler.Advance(1.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"a1", "a2"}));
    // The clock stands at 1.0 and "b" is due at 2.0. If the cancelled call still counted, this
    // would be 0.5.
    EXPECT_DOUBLE_EQ(scheduler.NextDueIn(), 1.0);
    scheduler.Advance(5.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"a1", "a2", "b"}));
    EXPECT_EQ(scheduler.PendingCount(), 0u);
    // A negative value means that nothing is waiting.
    EXPECT_LT(scheduler.NextDueIn(), 0.0);
}

TEST(ManualSchedulerTest, CallsScheduledWhileAdvancingRunWhenDueInsideTheSameStep) {
    ManualScheduler scheduler;
    std::vector<double> times;
    // A named std::function, since the callback has to refer to itself to queue the next tick. The
    // limit of ten stops a runaway chain.
    std::function<void()> tick = [&] {
        times.push_back(scheduler.Now());
        if (times.size() < 10) scheduler.Schedule(1.0, tick);
    };
    scheduler.Schedule(1.0, tick);
    scheduler.Advance(3.5);
    // While a call runs, Now gives its due time and not the end of the step. The fourth tick is
    // due at 4.0, past 3.5, so it stays queued.
    EXPECT_EQ(times, (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_DOUBLE_EQ(scheduler.Now(), 3.5);
    // A zero delay runs at the next step, not inside the call that scheduled it.
    bool ran = false;
    scheduler.Schedule(0.0, [&] { ran = true; });
    EXPECT_FALSE(ran);
    scheduler.RunDue();
    EXPECT_TRUE(ran);
}

}  // namespace

namespace {

TEST(FrameLoopSchedulerTest, AdvancesWithTheFramesUnscaledTimeAndRejoinsAfterAReset) {
    // The frame loop is shared static state, so it is reset before the test and again at its end.
    Platform::Engine::FrameLoop::Reset();
    Platform::Sdk::FrameLoopScheduler scheduler;
    int ran = 0;
    scheduler.Schedule(1.0, [&] { ++ran; });
    Platform::Engine::Time::SetTimeScale(0.0f);  // paused game time does not hold services back
    Platform::Engine::FrameLoop::RunFrame(0.6f);
    EXPECT_EQ(ran, 0);
    // The two frames add up to 1.2 seconds, past the delay of 1.0. Scaled time would still be 0.
    Platform::Engine::FrameLoop::RunFrame(0.6f);
    EXPECT_EQ(ran, 1);

    // The reset drops what was attached to the loop, and the existing scheduler must join again by
    // itself: one frame of 0.6 has to reach the 0.5 delay.
    Platform::Engine::FrameLoop::Reset();
    scheduler.Schedule(0.5, [&] { ++ran; });
    Platform::Engine::FrameLoop::RunFrame(0.6f);
    EXPECT_EQ(ran, 2);
    Platform::Engine::FrameLoop::Reset();
}

}  // namespace
