/*
 * Checks stream operators by pushing values through a subject or property and comparing what
 * arrives at the far end. A table runs operators on a single source over one fixed input; the
 * separate tests cover two-source operators and the release of source subscriptions. Recorder
 * keeps values and completion in one list, so their order is checked too.
 */
#include "platform/rx/Observable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"

namespace Platform::Rx {
namespace {

// Records values, then "C" for completion.
struct Recorder {
    std::vector<std::string> events;
    // The callbacks hold a pointer to this recorder, so it must stay in place and outlive the
    // handle. The tests declare it before the handle, which means it is destroyed after it.
    Subscription Attach(const Observable<int>& source) {
        return source.Subscribe([this](int v) { events.push_back(std::to_string(v)); },
                                [this] { events.push_back("C"); });
    }
};

struct OperatorCase {
    const char* name;
    // Receives the source as a plain Observable, so a case may build a whole chain, as StartWith
    // does with Take.
    std::function<Observable<int>(const Observable<int>&)> apply;
    std::vector<std::string> expected;  // for the inputs 1, 2, 2, 3, 4, then completion
};

class OperatorTableTest : public ::testing::TestWithParam<OperatorCase> {};

TEST_P(OperatorTableTest, TransformsTheStream) {
    Subject<int> source;
    Recorder recorder;
    // Attached before the first value, because a subject does not replay what it has already sent.
    auto sub = recorder.Attach(GetParam().apply(source));
    for (int v : {1, 2, 2, 3, 4})
        source.OnNext(v);
    // Operators such as First and Take have completed by now and must not pass on a second
    // completion; their expected lists hold a single C.
    source.OnCompleted();
    EXPECT_EQ(recorder.events, GetParam().expected);
}

// With the inputs 1, 2, 2, 3, 4, Skip(3) leaves 3 and 4, TakeWhile ends at 3 without sending it,
// and DistinctUntilChanged drops the second 2 because it follows an equal value.
// StartWith(0).Take(3) counts the added 0 among its three. The last lambda names each test after
// its case, so case names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Operators, OperatorTableTest,
    ::testing::Values(
        OperatorCase{"Where",
                     [](auto s) { return s.Where([](int v) { return v % 2 == 0; }); },
                     {"2", "2", "4", "C"}},
        OperatorCase{"Select",
                     [](auto s) { return s.Select([](int v) { return v * 10; }); },
                     {"10", "20", "20", "30", "40", "C"}},
        OperatorCase{"First", [](auto s) { return s.First(); }, {"1", "C"}},
        OperatorCase{
            "FirstWhere", [](auto s) { return s.First([](int v) { return v > 2; }); }, {"3", "C"}},
        OperatorCase{"Skip", [](auto s) { return s.Skip(3); }, {"3", "4", "C"}},
        OperatorCase{"Take", [](auto s) { return s.Take(2); }, {"1", "2", "C"}},
        OperatorCase{"TakeZero", [](auto s) { return s.Take(0); }, {"C"}},
        OperatorCase{"TakeWhile",
                     [](auto s) { return s.TakeWhile([](int v) { return v < 3; }); },
                     {"1", "2", "2", "C"}},
        OperatorCase{
            "Distinct", [](auto s) { return s.DistinctUntilChanged(); }, {"1", "2", "3", "4", "C"}},
        OperatorCase{
            "StartWith", [](auto s) { return s.StartWith(0).Take(3); }, {"0", "1", "2", "C"}}),
    [](const auto& info) { return info.param.name; });

TEST(OperatorsTest, FirstOnAPropertyEndsTheSourceSubscriptionAtOnce) {
    ReactiveProperty<int> property(7);
    Recorder recorder;
    // The property sends 7 while Subscribe is still running, so First completes before Attach has
    // a handle to return. The source must be released even then.
    auto sub = recorder.Attach(property.First());
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"7", "C"}));
    EXPECT_FALSE(property.HasObservers());
    property.SetValue(8);
    EXPECT_EQ(recorder.events.size(), 2u);
}

TEST(OperatorsTest, DisposingTheChainEndsTheSource) {
    Subject<int> source;
    Recorder recorder;
    auto sub = recorder.Attach(source.Where([](int) { return true; }).Take(5).Skip(0));
    EXPECT_TRUE(source.HasObservers());
    // No value was sent, so only the disposal can release the source, and it has to travel back
    // through Skip, Take and Where.
    sub.Dispose();
    EXPECT_FALSE(source.HasObservers());
}

TEST(OperatorsTest, TakeUntilCompletesWhenTheOtherStreamEmits) {
    Subject<int> source;
    Subject<Unit> stop;
    Recorder recorder;
    auto sub = recorder.Attach(source.TakeUntil(stop.AsObservable()));
    source.OnNext(1);
    // One value from stop ends both subscriptions: the 2 that follows is not delivered, and
    // neither subject keeps an observer.
    stop.OnNext();
    source.OnNext(2);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"1", "C"}));
    EXPECT_FALSE(source.HasObservers());
    EXPECT_FALSE(stop.HasObservers());
}

TEST(OperatorsTest, MergeInterleavesAndCompletesWhenAllHave) {
    Subject<int> a, b;
    Recorder recorder;
    auto sub = recorder.Attach(a.Merge(b));
    a.OnNext(1);
    b.OnNext(2);
    // One side ending does not complete the merged stream: the 3 from b still passes, and C
    // follows only once b has completed.
    a.OnCompleted();
    b.OnNext(3);
    b.OnCompleted();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"1", "2", "3", "C"}));
}

TEST(OperatorsTest, CombineLatestWaitsForBothThenFollowsEither) {
    Subject<int> a;
    // This side has a value from the start while a has none, so nothing is sent until a emits 1.
    // After that, a change on either side is paired with the latest value of the other.
    ReactiveProperty<std::string> b("x");
    std::vector<std::string> seen;
    auto sub = CombineLatest(a.AsObservable(), b.AsObservable(), [](int n, const std::string& s) {
                   return s + std::to_string(n);
               }).Subscribe([&](const std::string& v) { seen.push_back(v); });
    a.OnNext(1);
    b.SetValue("y");
    a.OnNext(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"x1", "y1", "y2"}));
}

TEST(OperatorsTest, SubscriberEndingItsOwnOperatorChainInsideOnNext) {
    Subject<int> source;
    std::vector<int> seen;
    Subscription sub;
    sub = source.Select([](int v) { return v + 1; }).Subscribe([&](int v) {
        seen.push_back(v);
        // Ends the chain from its far end while the source is still emitting. The 1 arrives as 2
        // through Select, and the second OnNext finds no observer.
        sub.Dispose();
    });
    source.OnNext(1);
    source.OnNext(2);
    EXPECT_EQ(seen, (std::vector<int>{2}));
    EXPECT_FALSE(source.HasObservers());
}

}  // namespace
}  // namespace Platform::Rx
