/*
 * Checks a property that sends its current value on subscribing and its changes afterwards, along
 * with read-only views of it and commands that a bool property can switch on and off. Deliveries
 * are recorded in order. Several tests set or destroy the property from its own callback, or let a
 * view and its source end at different times.
 */
#include "platform/rx/ReactiveProperty.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/rx/ReactiveCommand.h"

namespace Platform::Rx {
namespace {

TEST(ReactivePropertyTest, SendsCurrentValueOnSubscribeThenEveryChange) {
    ReactiveProperty<int> property(3);
    std::vector<int> seen;
    auto sub = property.Subscribe([&](int v) { seen.push_back(v); });
    property.SetValue(4);
    // Plain assignment notifies subscribers just as SetValue does.
    property = 5;
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(property.Value(), 5);
}

TEST(ReactivePropertyTest, EqualValueIsNotSentUnlessForced) {
    ReactiveProperty<std::string> property("a");
    std::vector<std::string> seen;
    auto sub = property.Subscribe([&](const std::string& v) { seen.push_back(v); });
    property.SetValue("a");
    property.SetValueAndForceNotify("a");
    property.SetValue("b");
    property.SetValue("b");
    // The first "a" is the value sent on subscribing and the second the forced one; the plain set
    // to "a" and the repeated "b" send nothing.
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "a", "b"}));
}

TEST(ReactivePropertyTest, SettingInsideACallbackDeliversBothValuesInOrder) {
    ReactiveProperty<int> property(0);
    std::vector<std::string> seen;
    auto a = property.Subscribe([&](int v) {
        seen.push_back("a" + std::to_string(v));
        // The inner set runs to its end before the outer one goes on to b. The test for 1 keeps
        // the callback from calling itself without end.
        if (v == 1) property.SetValue(2);
    });
    auto b = property.Subscribe([&](int v) { seen.push_back("b" + std::to_string(v)); });
    // Drops the initial a0 and b0, so that only the nested set is compared.
    seen.clear();
    property.SetValue(1);
    // b learns of 2 inside a's handling of 1, then still gets the 1 it was due.
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
    EXPECT_EQ(property.Value(), 2);
}

TEST(ReactivePropertyTest, ReadOnlyViewFollowsThePropertyAndOutlivesIt) {
    auto property = std::make_unique<ReactiveProperty<int>>(1);
    ReadOnlyReactiveProperty<int> view = property->ToReadOnlyReactiveProperty();
    std::vector<int> seen;
    auto sub =
        view.Select([](int v) { return v * 10; }).Subscribe([&](int v) { seen.push_back(v); });
    property->SetValue(2);
    property.reset();  // ends the subscription without completing it
    // The view keeps the last value it saw, 2, after the property is gone. A late subscriber is
    // not sent that value: the lists below would otherwise differ.
    EXPECT_EQ(view.Value(), 2);
    auto late = view.Subscribe([&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{10, 20}));
}

TEST(ReactivePropertyTest, DestroyingThePropertyFromItsOwnCallback) {
    auto property = std::make_unique<ReactiveProperty<int>>(0);
    int calls = 0;
    auto a = property->Subscribe([&](int v) {
        ++calls;
        // Destroys the property while its SetValue is still on the stack. The second observer is
        // next in order and must not be called any more.
        if (v == 1) property.reset();
    });
    auto b = property->Subscribe([&](int) { ++calls; });
    property->SetValue(1);
    EXPECT_EQ(calls, 3);  // both initial values, then a's 1
}

TEST(ReactivePropertyTest, PropertyFollowingAStreamStopsWhenItsLastCopyGoes) {
    Subject<int> stream;
    std::vector<int> seen;
    {
        // Holds -1 until the stream sends something. This is the only copy of the follower, so the
        // end of the block ends its subscription to the stream.
        auto follower = ReadOnlyReactiveProperty<int>::FromObservable(stream, -1);
        auto sub = follower.Subscribe([&](int v) { seen.push_back(v); });
        stream.OnNext(1);
        // Equal to the value held, so it is not passed on.
        stream.OnNext(1);
        stream.OnNext(2);
        EXPECT_EQ(follower.Value(), 2);
        EXPECT_TRUE(stream.HasObservers());
    }
    EXPECT_FALSE(stream.HasObservers());
    EXPECT_EQ(seen, (std::vector<int>{-1, 1, 2}));
}

TEST(ReactiveCommandTest, ExecutesOnlyWhileAllowed) {
    ReactiveProperty<bool> allowed(false);
    // Follows the property it is given: while that is false, Execute returns false and calls
    // nobody.
    ReactiveCommand<int> command(allowed);
    std::vector<int> seen;
    auto sub = command.Subscribe([&](int v) { seen.push_back(v); });
    EXPECT_FALSE(command.Execute(1));
    allowed.SetValue(true);
    EXPECT_TRUE(command.CanExecute().Value());
    EXPECT_TRUE(command.Execute(2));
    EXPECT_EQ(seen, (std::vector<int>{2}));

    // Without a gate the command can run from the start, and with no type argument its callbacks
    // take no value.
    ReactiveCommand<> plain;
    int clicks = 0;
    auto click = plain.Subscribe([&] { ++clicks; });
    plain.Execute();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Platform::Rx
