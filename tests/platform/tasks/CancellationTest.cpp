/*
 * Checks how cancellation reaches waiting coroutines, registered callbacks and stream waits, with
 * frames advanced by hand through a headless loop. Small coroutines run to their first wait as
 * soon as they are called and record through a pointer how that wait ended. The tests then cancel
 * a source or run frames, and read the task's status. Several checks follow Cancel with no frame
 * between, because a waiter is expected to resume inside that call. The scheduler's pending count
 * is shared state, so some tests also require it to be back at zero.
 */
#include "platform/tasks/CancellationToken.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/HeadlessLoop.h"
#include "platform/rx/FrameObservables.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/tasks/ObservableTasks.h"
#include "platform/tasks/Scheduler.h"
#include "platform/tasks/Task.h"

namespace Platform::Tasks {
namespace {

using Engine::HeadlessLoop;

Task<void> CatchingDelay(CancellationToken token, bool* caught) {
    try {
        co_await Delay(10.0, DelayType::Scaled, token);
    } catch (const OperationCanceled&) {
        *caught = true;
        // Rethrowing is what leaves the task Canceled; swallowing the exception here would end it
        // as Succeeded.
        throw;
    }
}

Task<void> CancelOtherWhenCancelled(CancellationToken token, CancellationTokenSource* other) {
    try {
        co_await NextFrame(token);
    } catch (const OperationCanceled&) {
        // Runs inside the first source's Cancel call, so a second cancellation is nested in the
        // first. The exception stops here, which is why this task ends as Succeeded.
        other->Cancel();
    }
}

Task<void> CancelOnNextFrame(CancellationTokenSource* other) {
    co_await NextFrame();
    other->Cancel();
}

Task<void> CountedWait(CancellationToken token, int* resumes) {
    try {
        co_await NextFrame(token);
    } catch (const OperationCanceled&) {
        // Both ways out of the wait count, so the total shows how often the coroutine went on,
        // whichever way that was.
        ++*resumes;
        throw;
    }
    ++*resumes;
}

class CancellationTest : public ::testing::Test {
protected:
    HeadlessLoop loop;
};

TEST_F(CancellationTest, CancellingResumesTheWaiterAtOnceWithOperationCanceled) {
    CancellationTokenSource source;
    bool caught = false;
    auto task = CatchingDelay(source.Token(), &caught);
    loop.RunFrame();
    source.Cancel();
    EXPECT_TRUE(caught);
    EXPECT_EQ(task.Status(), TaskStatus::Canceled);
    EXPECT_EQ(Scheduler::PendingCount(), 0u);
}

TEST_F(CancellationTest, EachKindOfWaitHonoursAnAlreadyCancelledToken) {
    CancellationTokenSource source;
    source.Cancel();
    const auto token = source.Token();
    // The token is cancelled before the calls and no frame is run, so each wait has to notice it
    // on entry instead of queueing.
    std::vector<Task<void>> tasks;
    tasks.push_back([](CancellationToken t) -> Task<void> { co_await NextFrame(t); }(token));
    tasks.push_back([](CancellationToken t) -> Task<void> { co_await Yield(t); }(token));
    tasks.push_back([](CancellationToken t) -> Task<void> { co_await DelayFrame(3, t); }(token));
    tasks.push_back([](CancellationToken t) -> Task<void> {
        co_await Delay(1.0, DelayType::Unscaled, t);
    }(token));
    tasks.push_back([](CancellationToken t) -> Task<void> {
        // The condition already holds, yet the cancelled token takes precedence over it.
        co_await WaitUntil([] { return true; }, t);
    }(token));
    for (auto& task : tasks)
        EXPECT_EQ(task.Status(), TaskStatus::Canceled);
    EXPECT_EQ(Scheduler::PendingCount(), 0u);
}

TEST_F(CancellationTest, CancelAfterCompletionChangesNothingAndRegistrationsEnd) {
    CancellationTokenSource source;
    auto task = [](CancellationToken t) -> Task<int> {
        co_await NextFrame(t);
        co_return 1;
    }(source.Token());
    loop.RunFrame();
    int calls = 0;
    {
        // This registration ends with its scope, before Cancel, so its callback must not run. The
        // count of 1 below comes from the kept one, and the repeated Cancel adds nothing.
        auto registration = source.Token().Register([&] { ++calls; });
    }
    auto kept = source.Token().Register([&] { ++calls; });
    source.Cancel();
    source.Cancel();
    EXPECT_EQ(task.Result(), 1);
    EXPECT_EQ(calls, 1);
    auto late = source.Token().Register([&] { ++calls; });  // already cancelled: runs at once
    EXPECT_EQ(calls, 2);
}

TEST_F(CancellationTest, OneCancelledWaiterEndingAnotherDuringCancel) {
    CancellationTokenSource source;
    CancellationTokenSource other;
    auto second = [](CancellationToken t) -> Task<void> { co_await NextFrame(t); }(other.Token());
    auto first = CancelOtherWhenCancelled(source.Token(), &other);
    source.Cancel();
    EXPECT_EQ(first.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(second.Status(), TaskStatus::Canceled);
}

TEST_F(CancellationTest, CancellingAWaiterDueInTheSameFrameResumesItOnce) {
    CancellationTokenSource source;
    int resumes = 0;
    // Started before the waiter, and both wait for the same frame. The source is thus cancelled
    // while the waiter is itself due.
    auto canceller = CancelOnNextFrame(&source);
    auto waiter = CountedWait(source.Token(), &resumes);
    // The second frame would reveal a leftover queue entry that resumed the waiter again.
    loop.RunFrames(2);
    EXPECT_EQ(resumes, 1);
    EXPECT_EQ(waiter.Status(), TaskStatus::Canceled);
    EXPECT_EQ(Scheduler::PendingCount(), 0u);
}

TEST_F(CancellationTest, LinkedSourceFollowsAnyOfItsTokens) {
    CancellationTokenSource a, b;
    auto linked = CancellationTokenSource::CreateLinked({a.Token(), b.Token()});
    EXPECT_FALSE(linked->IsCancellationRequested());
    b.Cancel();
    EXPECT_TRUE(linked->IsCancellationRequested());
    // Cancellation passes from a token to the linked source, not across to the other token.
    EXPECT_FALSE(a.IsCancellationRequested());
}

TEST_F(CancellationTest, FirstValueOfAStream) {
    Rx::ReactiveProperty<int> property(5);
    auto current = FirstValue<int>(property);
    EXPECT_EQ(current.Result(), 5);  // a property answers at once

    auto subject = std::make_unique<Rx::Subject<int>>();
    auto next = FirstValue<int>(*subject);
    subject->OnNext(7);
    // The wait ended with 7, so this later value must not replace it.
    subject->OnNext(8);
    EXPECT_EQ(next.Result(), 7);

    CancellationTokenSource source;
    auto cancelled = FirstValue<int>(*subject, source.Token());
    source.Cancel();
    EXPECT_EQ(cancelled.Status(), TaskStatus::Canceled);
    // Cancelling also has to drop the subscription, or the subject would keep an observer nobody
    // waits for.
    EXPECT_FALSE(subject->HasObservers());

    auto orphaned = FirstValue<int>(*subject);
    subject.reset();  // the stream goes away without a value: the wait ends, cancelled
    loop.RunFrame();
    EXPECT_EQ(orphaned.Status(), TaskStatus::Canceled);

    auto frame = FirstValue<Rx::Unit>(Rx::NextFrame());
    Engine::FrameLoop::Reset();  // the frame stream will never emit: the wait is cancelled
    EXPECT_EQ(frame.Status(), TaskStatus::Canceled);

    Rx::Subject<int> empty;
    auto none = FirstValue<int>(empty);
    empty.OnCompleted();
    // A stream that completes without a value faults the wait, unlike one that is destroyed, which
    // cancels it.
    EXPECT_EQ(none.Status(), TaskStatus::Faulted);
}

}  // namespace
}  // namespace Platform::Tasks
