/*
 * Fixes how a subject treats its observers, above all when they change something in the middle of
 * an emission, and how a CompositeDisposable ends the handles it holds. Subscribe returns a handle
 * that owns the subscription, and OnNext calls the observers in order on the caller's stack.
 * OnCompleted and OnError end all subscriptions. The expected logs show which observers still get
 * the value being sent when one of them re-enters the subject.
 */
#include "platform/rx/Subject.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/rx/CompositeDisposable.h"
#include "support/LogCapture.h"

namespace Platform::Rx {
namespace {

using Log = std::vector<std::string>;

TEST(SubjectTest, DeliversSynchronouslyInSubscriptionOrder) {
    Subject<int> subject;
    Log log;
    auto a = subject.Subscribe([&](int v) { log.push_back("a" + std::to_string(v)); });
    auto b = subject.Subscribe([&](int v) { log.push_back("b" + std::to_string(v)); });
    subject.OnNext(1);
    // Lands between the two rounds, which shows that OnNext returns only after both observers have
    // run.
    log.push_back("after");
    subject.OnNext(2);
    EXPECT_EQ(log, (Log{"a1", "b1", "after", "a2", "b2"}));
}

TEST(SubjectTest, DestroyingOrDisposingTheHandleEndsTheSubscription) {
    Subject<int> subject;
    int count = 0;
    {
        // The handle goes out of scope with the block, so this observer counts only the first
        // value.
        auto sub = subject.Subscribe([&](int) { ++count; });
        subject.OnNext(1);
    }
    auto sub = subject.Subscribe([&](int) { ++count; });
    // A move hands the subscription over without ending it, so the 2 is still counted. The second
    // Dispose below does nothing, and count ends at 1 + 1 = 2.
    Subscription moved = std::move(sub);
    subject.OnNext(2);
    moved.Dispose();
    moved.Dispose();
    subject.OnNext(3);
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(subject.HasObservers());
}

TEST(SubjectTest, UnsubscribingItselfOrALaterObserverDuringEmission) {
    Subject<int> subject;
    Log log;
    // Declared ahead of the subscriptions so that the first callback can reach c, which is
    // subscribed later.
    Subscription a, b, c;
    a = subject.Subscribe([&](int v) {
        log.push_back("a" + std::to_string(v));
        a.Dispose();  // itself
        c.Dispose();  // a later observer: not called for this value either
    });
    // Sits between the two that are removed during the emission of 1, and must neither be skipped
    // nor called twice.
    b = subject.Subscribe([&](int v) { log.push_back("b" + std::to_string(v)); });
    c = subject.Subscribe([&](int v) { log.push_back("c" + std::to_string(v)); });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(log, (Log{"a1", "b1", "b2"}));
}

TEST(SubjectTest, SubscribingDuringEmissionWaitsForTheNextValue) {
    Subject<int> subject;
    Log log;
    std::vector<Subscription> late;
    auto a = subject.Subscribe([&](int v) {
        log.push_back("a" + std::to_string(v));
        // Each call of a adds one more observer. The one added during 1 gets only the 2, and the
        // one added during 2 gets nothing, as no value follows.
        late.push_back(
            subject.Subscribe([&](int w) { log.push_back("late" + std::to_string(w)); }));
    });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(log, (Log{"a1", "a2", "late2"}));
}

TEST(SubjectTest, DestroyingTheSubjectInsideItsOwnEmission) {
    auto subject = std::make_unique<Subject<int>>();
    Log log;
    // Captured by value, so its use count tells whether the observer's captures are still held
    // somewhere; 1 means only the test's own pointer is left.
    auto captured = std::make_shared<int>(0);
    auto a = subject->Subscribe([&, captured](int v) {
        log.push_back("a" + std::to_string(v));
        // The subject dies while its OnNext is running this very callback. The callback has to
        // stay alive until it returns, and b must not be called.
        subject.reset();
        log.push_back("a-after" + std::to_string(*captured));  // own captures still valid
    });
    auto b = subject->Subscribe([&](int v) { log.push_back("b" + std::to_string(v)); });
    subject->OnNext(1);
    EXPECT_EQ(log, (Log{"a1", "a-after0"}));
    EXPECT_EQ(captured.use_count(), 1);  // observers released once the emission ended
    a.Dispose();                         // handles outliving the subject are harmless
}

TEST(SubjectTest, NestedEmissionReachesEveryoneAndCompactsAfterwards) {
    Subject<int> subject;
    Log log;
    Subscription a;
    a = subject.Subscribe([&](int v) {
        log.push_back("a" + std::to_string(v));
        if (v == 1) {
            // The nested emission reaches both observers before the outer one goes on, so b gets 2
            // ahead of 1. Then a ends itself, which leaves only b for the 3.
            subject.OnNext(2);
            a.Dispose();
        }
    });
    auto b = subject.Subscribe([&](int v) { log.push_back("b" + std::to_string(v)); });
    subject.OnNext(1);
    subject.OnNext(3);
    EXPECT_EQ(log, (Log{"a1", "a2", "b2", "b1", "b3"}));
}

TEST(SubjectTest, CompletionAndErrorEndEverySubscriptionAndReachLateSubscribers) {
    Subject<int> subject;
    Log log;
    auto a = subject.Subscribe([&](int v) { log.push_back(std::to_string(v)); },
                               [&] { log.push_back("done"); });
    subject.OnNext(1);
    subject.OnCompleted();
    subject.OnNext(2);
    // Subscribing to a completed subject calls the completion callback at once, with no value, and
    // leaves no observer behind.
    auto late = subject.Subscribe([&](int) { log.push_back("late value"); },
                                  [&] { log.push_back("late done"); });
    EXPECT_EQ(log, (Log{"1", "done", "late done"}));
    EXPECT_FALSE(subject.HasObservers());

    Subject<int> failing;
    std::string error;
    // With three callbacks the order is value, error, completion. An exception_ptr can be read
    // only by rethrowing it, hence the try block.
    auto b = failing.Subscribe([](int) {},
                               [&](std::exception_ptr e) {
                                   try {
                                       std::rethrow_exception(e);
                                   } catch (const std::exception& ex) {
                                       error = ex.what();
                                   }
                               },
                               [] {});
    failing.OnError(std::make_exception_ptr(std::runtime_error("bad")));
    EXPECT_EQ(error, "bad");
}

TEST(SubjectTest, CompletingInsideItsOwnEmission) {
    Subject<int> subject;
    Log log;
    auto a = subject.Subscribe(
        [&](int v) {
            log.push_back("a" + std::to_string(v));
            // Completion overtakes the value being sent: b is told that the stream is done but
            // does not get the 1, unlike in a nested OnNext, where the outer value still arrives.
            subject.OnCompleted();
        },
        [&] { log.push_back("a done"); });
    auto b = subject.Subscribe([&](int v) { log.push_back("b" + std::to_string(v)); },
                               [&] { log.push_back("b done"); });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(log, (Log{"a1", "a done", "b done"}));
    EXPECT_FALSE(subject.HasObservers());
}

TEST(SubjectTest, UnhandledErrorIsLogged) {
    Testing::LogCapture log;
    Subject<int> subject;
    // Gives no error callback, so the error ends up in the log with the text of the exception.
    auto sub = subject.Subscribe([](int) {});
    subject.OnError(std::make_exception_ptr(std::runtime_error("nobody listens")));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nobody listens"));
}

TEST(SubjectTest, ObserverThrowingLeavesTheSubjectUsable) {
    Subject<int> subject;
    int count = 0;
    auto a = subject.Subscribe([&](int v) {
        if (v == 1) throw std::runtime_error("observer failed");
        ++count;
    });
    // The exception leaves through OnNext to the caller. The observer stays subscribed and counts
    // the 2, so a throw must not leave the subject stuck in its emission.
    EXPECT_THROW(subject.OnNext(1), std::runtime_error);
    subject.OnNext(2);
    EXPECT_EQ(count, 1);
}

TEST(SubjectTest, UnitSubjectAndValueIgnoringCallbacks) {
    Subject<Unit> subject;
    int count = 0;
    // Unit carries no information, so OnNext needs no argument and the callback may leave out its
    // parameter.
    auto a = subject.Subscribe([&] { ++count; });
    subject.OnNext();
    subject.OnNext();
    EXPECT_EQ(count, 2);
}

TEST(CompositeDisposableTest, ClearKeepsItUsableDisposeEndsLaterAdditionsAtOnce) {
    Subject<int> subject;
    int count = 0;
    CompositeDisposable composite;
    // AddTo hands the temporary handle to the composite; otherwise it would be destroyed at the
    // end of the statement and take the subscription with it.
    subject.Subscribe([&](int) { ++count; }).AddTo(composite);
    composite.Add(subject.Subscribe([&](int) { ++count; }));
    subject.OnNext(1);
    EXPECT_EQ(count, 2);
    composite.Clear();
    subject.OnNext(2);
    EXPECT_EQ(count, 2);
    // Clear ended the first two but the composite still accepts handles. This one is ended by
    // Dispose before the 3 is sent, so count stays at 2.
    composite.Add(subject.Subscribe([&](int) { ++count; }));
    composite.Dispose();
    // A disposed composite ends what it is given at once and does not keep it, so its Count is 0.
    composite.Add(subject.Subscribe([&](int) { ++count; }));
    subject.OnNext(3);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(composite.Count(), 0u);
    EXPECT_FALSE(subject.HasObservers());
}

TEST(CompositeDisposableTest, ClearingFromInsideACallbackOfOneOfItsSubscriptions) {
    Subject<int> subject;
    CompositeDisposable composite;
    Log log;
    subject
        .Subscribe([&](int v) {
            log.push_back("a" + std::to_string(v));
            // Ends both subscriptions, including the one whose callback is running. The second
            // observer has not had its turn yet and misses even the 1.
            composite.Clear();
        })
        .AddTo(composite);
    subject.Subscribe([&](int v) { log.push_back("b" + std::to_string(v)); }).AddTo(composite);
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(log, (Log{"a1"}));
}

}  // namespace
}  // namespace Platform::Rx
