/*
 * Checks a broker that hands each published message to the receivers of exactly that type before
 * Publish returns. Nothing is stored, so a receiver must have subscribed to the stream from
 * Receive beforehand. Disposing or destroying the broker ends its subscriptions.
 */
#include "platform/rx/MessageBroker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace Platform::Rx {
namespace {

struct Built {
    int id;
};
struct Spent {
    std::string what;
};

TEST(MessageBrokerTest, DeliversByExactTypeInSubscriptionOrderBeforePublishReturns) {
    MessageBroker broker;
    std::vector<std::string> log;
    auto a = broker.Receive<Built>().Subscribe(
        [&](const Built& m) { log.push_back("a" + std::to_string(m.id)); });
    auto b = broker.Receive<Built>().Subscribe(
        [&](const Built& m) { log.push_back("b" + std::to_string(m.id)); });
    auto c = broker.Receive<Spent>().Subscribe([&](const Spent& m) { log.push_back(m.what); });
    broker.Publish(Built{1});
    log.push_back("returned");
    broker.Publish(Spent{"cash"});
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "returned", "cash"}));
}

TEST(MessageBrokerTest, MessageWithoutReceiversIsDroppedNotQueued) {
    MessageBroker broker;
    broker.Publish(Built{1});  // no stream for the type yet
    // Taking the stream is not yet a subscription, so message 2 is lost as well and only 3
    // arrives.
    auto stream = broker.Receive<Built>();
    broker.Publish(Built{2});  // a stream, but nobody subscribed
    std::vector<int> seen;
    auto sub = stream.Subscribe([&](const Built& m) { seen.push_back(m.id); });
    broker.Publish(Built{3});
    EXPECT_EQ(seen, (std::vector<int>{3}));
}

TEST(MessageBrokerTest, DisposeEndsEverySubscriptionEvenFromInsideAReceiver) {
    auto broker = std::make_unique<MessageBroker>();
    int count = 0;
    auto a = broker->Receive<Built>().Subscribe([&](const Built&) {
        ++count;
        // Destroys the broker while its Publish is still on the stack. The second receiver is next
        // in order but must not be called, so count stays at 1.
        broker.reset();
    });
    auto b = broker->Receive<Built>().Subscribe([&](const Built&) { ++count; });
    broker->Publish(Built{1});
    EXPECT_EQ(count, 1);

    MessageBroker disposed;
    disposed.Dispose();
    Testing::LogCapture log;
    // Using a disposed broker does not throw: Receive and Publish together log one error and
    // deliver nothing.
    auto late = disposed.Receive<Built>().Subscribe([&](const Built&) { ++count; });
    disposed.Publish(Built{2});
    EXPECT_EQ(count, 1);
    EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
}  // namespace Platform::Rx
