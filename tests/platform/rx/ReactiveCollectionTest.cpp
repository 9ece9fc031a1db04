/*
 * Checks the change events of an observable list and an observable map, and which bad calls throw
 * and which return false. The event tests subscribe to the change streams first, gather the
 * handles in a CompositeDisposable, then edit the container and compare the whole log. That fixes
 * both the content of the events and their order across streams.
 */
#include "platform/rx/ReactiveCollection.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveDictionary.h"

namespace Platform::Rx {
namespace {

TEST(ReactiveCollectionTest, ReportsEachKindOfChangeAfterItHappened) {
    ReactiveCollection<std::string> list;
    std::vector<std::string> log;
    CompositeDisposable subs;
    list.ObserveAdd()
        .Subscribe([&](const auto& e) {
            // Reading Count inside the callback proves that the change is already made: the first
            // add logs n1, not n0.
            log.push_back("add " + e.value + "@" + std::to_string(e.index) + " n" +
                          std::to_string(list.Count()));
        })
        .AddTo(subs);
    list.ObserveRemove()
        .Subscribe([&](const auto& e) {
            log.push_back("remove " + e.value + "@" + std::to_string(e.index));
        })
        .AddTo(subs);
    list.ObserveReplace()
        .Subscribe([&](const auto& e) {
            log.push_back("replace " + e.oldValue + ">" + e.newValue + "@" +
                          std::to_string(e.index));
        })
        .AddTo(subs);
    list.ObserveMove()
        .Subscribe([&](const auto& e) {
            log.push_back("move " + e.value + " " + std::to_string(e.oldIndex) + ">" +
                          std::to_string(e.newIndex));
        })
        .AddTo(subs);
    list.ObserveReset().Subscribe([&] { log.push_back("reset"); }).AddTo(subs);
    // The argument true sends the current count on subscribing, which gives the leading "count 0".
    list.ObserveCountChanged(true)
        .Subscribe([&](int n) { log.push_back("count " + std::to_string(n)); })
        .AddTo(subs);

    list.Add("a");
    list.Add("b");
    // An insert is reported as an add. The list is now z, a, b; Set turns it into z, A, b, and
    // Move(0, 2) into A, b, z, so A is later removed at index 0.
    list.Insert(0, "z");
    list.Set(1, "A");
    list.Move(0, 2);
    EXPECT_TRUE(list.Remove("A"));
    // A value that is not found gives false and no event.
    EXPECT_FALSE(list.Remove("missing"));
    list.Clear();
    // Clearing an empty list still reports a reset, but no count, since that stays at 0.
    list.Clear();
    // Each add, remove or reset comes ahead of its count; replace and move leave the size alone
    // and send no count.
    EXPECT_EQ(log,
              (std::vector<std::string>{"count 0", "add a@0 n1", "count 1", "add b@1 n2", "count 2",
                                        "add z@0 n3", "count 3", "replace a>A@1", "move z 0>2",
                                        "remove A@0", "count 2", "reset", "count 0", "reset"}));
}

TEST(ReactiveCollectionTest, CurrentCountIsTakenWhenSubscribing) {
    ReactiveCollection<int> list;
    // Asking for the stream does not fix the count. It is read on subscribing, after two adds, so
    // the first value is 2 and not 0.
    auto counts = list.ObserveCountChanged(true);
    list.Add(1);
    list.Add(2);
    std::vector<int> seen;
    auto sub = counts.Subscribe([&](int n) { seen.push_back(n); });
    list.RemoveAt(0);
    EXPECT_EQ(seen, (std::vector<int>{2, 1}));
}

TEST(ReactiveCollectionTest, BadIndexIsAProgrammingError) {
    ReactiveCollection<int> list(std::vector<int>{1, 2});
    // With two elements, index 2 is the first one past the end. The final check shows that the
    // refused calls left the size as it was.
    EXPECT_THROW(list.RemoveAt(2), std::out_of_range);
    EXPECT_THROW(list.Insert(3, 0), std::out_of_range);
    EXPECT_THROW(list.Move(0, -1), std::out_of_range);
    EXPECT_THROW((void)list[5], std::out_of_range);
    EXPECT_EQ(list.Count(), 2);
}

TEST(ReactiveDictionaryTest, AddSetRemoveAndTheirEvents) {
    ReactiveDictionary<int, std::string> map;
    std::vector<std::string> log;
    CompositeDisposable subs;
    map.ObserveAdd()
        .Subscribe([&](const auto& e) { log.push_back("add " + std::to_string(e.key) + e.value); })
        .AddTo(subs);
    map.ObserveReplace()
        .Subscribe(
            [&](const auto& e) { log.push_back("replace " + e.oldValue + ">" + e.newValue); })
        .AddTo(subs);
    map.ObserveRemove()
        .Subscribe([&](const auto& e) { log.push_back("remove " + e.value); })
        .AddTo(subs);
    map.ObserveCountChanged()
        .Subscribe([&](int n) { log.push_back("count " + std::to_string(n)); })
        .AddTo(subs);

    map.Add(2, "b");
    // Set on a missing key is reported as an add with a new count; on a key that exists it is a
    // replace with no count.
    map.Set(1, "a");
    map.Set(2, "B");
    // Add, unlike Set, refuses a key that exists, and the log shows no event for it.
    EXPECT_THROW(map.Add(1, "again"), std::invalid_argument);
    EXPECT_TRUE(map.Remove(1));
    EXPECT_FALSE(map.Remove(1));
    // TryGetValue answers a missing key with a null pointer where At throws. ASSERT ends the test
    // here, before a null could be dereferenced below.
    ASSERT_NE(map.TryGetValue(2), nullptr);
    EXPECT_EQ(*map.TryGetValue(2), "B");
    EXPECT_EQ(map.TryGetValue(1), nullptr);
    EXPECT_THROW((void)map.At(1), std::out_of_range);
    EXPECT_EQ(log, (std::vector<std::string>{"add 2b", "count 1", "add 1a", "count 2",
                                             "replace b>B", "remove a", "count 1"}));
}

}  // namespace
}  // namespace Platform::Rx
