#include "framework/messages/GameMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/rx/MessageBroker.h"

// Stand-ins for the game types the records carry, complete only in this test.
namespace Project {
class FacilityTier {
public:
    int level = 0;
};
class MonsterController {};
class IFacility {
public:
    virtual ~IFacility() = default;
};
enum class ModuleType : std::int32_t { None = 0, TechnicalRoom = 100 };
}  // namespace Project

namespace {

using namespace Project::Messages;

TEST(GameMessagesTest, RecordsKeepWhatThePublisherGave) {
    Project::MonsterController monster;
    MonsterCatchedMessage caught(&monster);
    EXPECT_EQ(caught.Agent(), &monster);
    EXPECT_EQ(caught.obj, &monster);

    CashSpentMessage spent(Project::ModuleType::TechnicalRoom, Core::BigNumber(250));
    EXPECT_EQ(spent.module, Project::ModuleType::TechnicalRoom);
    EXPECT_EQ(spent.amount, Core::BigNumber(250));

    // The record copies the tiers: changing the facility's tiers afterwards, as its next
    // upgrade does, leaves the record as it was.
    Project::FacilityTier previous, current;
    previous.level = 2;
    current.level = 3;
    Project::IFacility facility;
    FacilityUpgradeMessage upgraded(nullptr, &facility, 3, previous, current);
    previous.level = 8;
    current.level = 9;
    EXPECT_EQ(upgraded.previousTier->level, 2);
    EXPECT_EQ(upgraded.currentTier->level, 3);
    EXPECT_EQ(upgraded.Facility(), &facility);
    EXPECT_EQ(upgraded.index, 3);
}

TEST(GameMessagesTest, BrokerDeliversToCurrentReceiversAndDropsTheRest) {
    Platform::Rx::MessageBroker broker;
    broker.Publish(BreachClosedMessage{});  // nobody listens: dropped, not queued

    std::vector<int> received;
    auto subscription = broker.Receive<ReceiveCurrenciesMessage>().Subscribe(
        [&](const ReceiveCurrenciesMessage& m) { received.push_back(m.number); });
    int breaches = 0;
    auto breachSubscription = broker.Receive<BreachClosedMessage>().Subscribe(
        [&](const BreachClosedMessage&) { ++breaches; });
    EXPECT_EQ(breaches, 0);

    broker.Publish(ReceiveCurrenciesMessage(static_cast<Project::Currency>(20), 3));
    EXPECT_EQ(received, (std::vector<int>{3}));  // delivered before Publish returns
    broker.Publish(BreachClosedMessage{});
    EXPECT_EQ(breaches, 1);
}

}  // namespace
