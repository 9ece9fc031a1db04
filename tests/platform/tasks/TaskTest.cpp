/*
 * Exercises coroutine tasks from start to finish: results, exceptions, frame and time waits,
 * combinators and completion sources. Each helper coroutine runs to its first wait during the
 * call, and later parts run as the tests step the headless loop, so the number of frames run
 * decides which tasks are done. Tasks report through Status and Result, through a log vector owned
 * by the fixture, or, for failures nobody reads, through the captured error log. Time, the
 * scheduler and the frame loop are shared state that the tests change directly.
 */
#include "platform/tasks/Task.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/HeadlessLoop.h"
#include "platform/engine/Time.h"
#include "platform/tasks/Scheduler.h"
#include "platform/tasks/TaskCompletionSource.h"
#include "platform/tasks/WhenAll.h"
#include "support/LogCapture.h"

namespace Platform::Tasks {
namespace {

using Engine::HeadlessLoop;
using Engine::Time;

class TaskTest : public ::testing::Test {
protected:
    HeadlessLoop loop;
    // Coroutines hold pointers to this vector. As a fixture member it outlives the tasks, which
    // are locals of the test bodies.
    std::vector<std::string> log;
};

Task<int> AfterFrames(int frames, int value) {
    co_await DelayFrame(frames);
    co_return value;
}

Task<void> FailAfterFrame(std::string message) {
    co_await NextFrame();
    throw std::runtime_error(message);
}

// Test coroutines are plain functions: parameters live in the coroutine frame, whereas a
// capturing lambda's captures die with the closure at the end of the calling expression.
Task<int> Narrated(std::vector<std::string>* log) {
    log->push_back("start");
    co_await NextFrame();
    log->push_back("frame " + std::to_string(Time::FrameCount()));
    co_await Yield();
    log->push_back("frame " + std::to_string(Time::FrameCount()));
    co_return 42;
}

Task<int> Outer(std::vector<std::string>* log) {
    const int a = co_await AfterFrames(1, 2);
    // A finished task adds no frame, so the whole chain needs two: one for AfterFrames and one for
    // the failure below. The result is 2 * 3 = 6.
    const int b = co_await Task<int>::FromResult(3);
    try {
        co_await FailAfterFrame("inner failed");
    } catch (const std::runtime_error& e) {
        log->push_back(e.what());
    }
    co_return a* b;
}

Task<void> WaitFor(const bool* flag) {
    // The pointer is copied into the lambda, so the condition sees changes made after the call.
    // The flag has to outlive the wait.
    co_await WaitUntil([flag] { return *flag; });
}

Task<void> DelayOf(double seconds, DelayType type) {
    co_await Delay(seconds, type);
}

Task<void> DelayMs(int ms) {
    co_await Delay(std::chrono::milliseconds(ms), DelayType::Unscaled);
}

Task<void> FailingCondition() {
    co_await WaitUntil([] {
        // The frame count is still 0 at the call, so the first check returns false and the
        // exception comes from a later check, inside the frame loop.
        if (Time::FrameCount() >= 1) throw std::runtime_error("condition failed");
        return false;
    });
}

Task<void> CancelledAfterFrame() {
    co_await NextFrame();
    // No token is involved: the exception type alone makes the task Canceled rather than Faulted.
    throw OperationCanceled();
}

Task<void> GuardedLongWait(bool* cleanedUp) {
    // Lives in the coroutine frame, so its destructor shows that the suspended coroutine was
    // really torn down and not just marked as cancelled.
    struct Guard {
        bool* flag;
        ~Guard() { *flag = true; }
    } guard{cleanedUp};
    co_await Delay(1000.0);
}

// Taking the task by value lets this coroutine own it for as long as it waits.
Task<void> Awaiting(Task<void> inner) {
    co_await inner;
}

TEST_F(TaskTest, RunsAtOnceUntilItsFirstWaitThenResumesFromTheFrameLoop) {
    auto task = Narrated(&log);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    EXPECT_EQ(task.Status(), TaskStatus::Pending);
    // Reading a pending task is an error; Result does not block or run frames.
    EXPECT_THROW(task.Result(), std::logic_error);
    loop.RunFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "frame 1", "frame 2"}));
    EXPECT_EQ(task.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(task.Result(), 42);
}

TEST_F(TaskTest, AwaitingChainsResultsAndFailures) {
    auto outer = Outer(&log);
    Testing::LogCapture capture;
    loop.RunFrames(3);
    EXPECT_EQ(outer.Result(), 6);
    EXPECT_EQ(log, (std::vector<std::string>{"inner failed"}));
    EXPECT_TRUE(capture.Errors().empty());  // an awaited failure is not "unobserved"
}

TEST_F(TaskTest, FramesAndWaitUntil) {
    auto oneFrame = AfterFrames(1, 1);
    bool flag = false;
    auto waiting = WaitFor(&flag);
    const bool yes = true;
    auto ready = WaitFor(&yes);
    EXPECT_TRUE(ready.IsCompleted());  // no frame needed when the condition already holds
    loop.RunFrame();
    EXPECT_TRUE(oneFrame.IsCompleted());
    EXPECT_FALSE(waiting.IsCompleted());
    flag = true;
    loop.RunFrame();
    EXPECT_TRUE(waiting.IsCompleted());
}

TEST_F(TaskTest, ScaledDelayWaitsOutTimeScaleZeroUnscaledDoesNot) {
    Time::SetTimeScale(0.0f);
    auto scaled = DelayOf(1.0, DelayType::Scaled);
    auto unscaled = DelayOf(1.0, DelayType::Unscaled);
    auto real = DelayOf(1.0, DelayType::Realtime);
    auto millis = DelayMs(1000);
    // Nine frames of 0.1 s make 0.9 s, just short of the delay; the tenth reaches 1 s. The scaled
    // delay gains nothing in these frames or the next fifty, and then needs ten of its own once
    // the scale is 1.
    loop.RunFrames(9, 0.1);
    EXPECT_FALSE(unscaled.IsCompleted());
    loop.RunFrame(0.1);
    EXPECT_TRUE(unscaled.IsCompleted());
    EXPECT_TRUE(real.IsCompleted());
    EXPECT_TRUE(millis.IsCompleted());
    loop.RunFrames(50, 0.1);
    EXPECT_FALSE(scaled.IsCompleted());
    Time::SetTimeScale(1.0f);
    loop.RunFrames(10, 0.1);
    EXPECT_TRUE(scaled.IsCompleted());
}

TEST_F(TaskTest, ExceptionInAWaitConditionGoesToTheTask) {
    auto task = FailingCondition();
    loop.RunFrame();
    EXPECT_EQ(task.Status(), TaskStatus::Faulted);
    EXPECT_THROW(task.Result(), std::runtime_error);
}

TEST_F(TaskTest, UnobservedFailuresAreLoggedCancellationsAreNot) {
    Testing::LogCapture capture;
    // The coroutine runs on without a handle, whether by Forget or by dropping the task while it
    // is pending, and its failure is logged when it happens.
    FailAfterFrame("forgotten").Forget();
    { auto dropped = FailAfterFrame("dropped"); }
    {
        auto unread = FailAfterFrame("never read");
        loop.RunFrame();
        // Reading the status does not count as observing the failure. It is reported third, after
        // the two that had no handle.
        EXPECT_EQ(unread.Status(), TaskStatus::Faulted);
    }
    CancelledAfterFrame().Forget();
    loop.RunFrame();
    const auto errors = capture.Errors();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("forgotten"), std::string::npos);
    EXPECT_NE(errors[1].find("dropped"), std::string::npos);
    EXPECT_NE(errors[2].find("never read"), std::string::npos);
}

TEST_F(TaskTest, WhenAllKeepsOrderAndRethrowsTheFirstFailure) {
    std::vector<Task<int>> tasks;
    tasks.push_back(AfterFrames(3, 1));
    tasks.push_back(AfterFrames(1, 2));
    tasks.push_back(Task<int>::FromResult(3));
    auto all = WhenAll(std::move(tasks));
    // Tasks finish in the order 3, 2, 1, and after two frames the first is still pending. Results
    // keep the order of the input, not of completion.
    loop.RunFrames(2);
    EXPECT_FALSE(all.IsCompleted());
    loop.RunFrame();
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));

    Testing::LogCapture capture;
    auto failing =
        WhenAll(FailAfterFrame("first"), FailAfterFrame("second"), Task<void>::CompletedTask());
    loop.RunFrame();
    try {
        // Both tasks fail in the same frame, but only one exception can be rethrown here. The
        // other must reach the error log instead of vanishing.
        failing.Result();
        FAIL() << "expected the first failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "first");
    }
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "second"));
}

TEST_F(TaskTest, WhenAnyAnswersTheFirstToFinish) {
    std::vector<Task<int>> tasks;
    tasks.push_back(AfterFrames(5, 1));
    tasks.push_back(AfterFrames(2, 2));
    auto any = WhenAny(std::move(tasks));
    loop.RunFrames(2);
    // The answer is an index, not a value: 1 is the second task, due after two frames.
    EXPECT_EQ(any.Result(), 1u);
    loop.RunFrames(5);  // the other one finishes unobserved without trouble
}

TEST_F(TaskTest, CompletionSourceResumesAtOnceAndCancelsWhenAbandoned) {
    auto source = std::make_unique<TaskCompletionSource<std::string>>();
    auto task = source->GetTask();
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_TRUE(source->TrySetResult("done"));
    // The first result stands; a later attempt reports false and changes nothing.
    EXPECT_FALSE(source->TrySetResult("again"));
    EXPECT_EQ(task.Result(), "done");

    auto abandoned = std::make_unique<TaskCompletionSource<void>>();
    auto waiting = Awaiting(abandoned->GetTask());
    // Destroying the source leaves nobody to complete the task, so the awaiting coroutine is
    // cancelled instead of waiting for ever.
    abandoned.reset();
    loop.RunFrame();
    EXPECT_EQ(waiting.Status(), TaskStatus::Canceled);
}

TEST_F(TaskTest, ResettingTheLoopCancelsEveryWaitingTask) {
    bool cleanedUp = false;
    auto task = GuardedLongWait(&cleanedUp);
    // The delay has 1000 s to go and no frame is run, so both the cleanup and the Canceled status
    // must come from the reset itself.
    Engine::FrameLoop::Reset();
    EXPECT_TRUE(cleanedUp);
    EXPECT_EQ(task.Status(), TaskStatus::Canceled);
    EXPECT_EQ(Scheduler::PendingCount(), 0u);
}

}  // namespace
}  // namespace Platform::Tasks
