#include "economy/core/wallet/CurrencyData.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Core::BigNumber;
using Project::Currency;
using Project::CurrencyData;

// Records the balance stream and the change stream of one entry in one list, in call order.
struct Recorder {
    explicit Recorder(CurrencyData& entry)
        : amountSub(entry.amount.Subscribe(
              [this](const BigNumber& v) { events.push_back("amount " + v.ToString()); })),
          changeSub(entry.onValueChanged.Subscribe(
              [this](const BigNumber& v) { events.push_back("change " + v.ToString()); })) {
        events.clear();  // the balance's current value at subscription
    }
    std::vector<std::string> events;
    Platform::Rx::Subscription amountSub;
    Platform::Rx::Subscription changeSub;
};

TEST(CurrencyDataTest, SpendAddAndTheAffordabilityTests) {
    enum class Op { Add, Spend, TrySpend, CanSpend };
    struct Case {
        const char* what;
        Op op;
        BigNumber balance;
        BigNumber value;
        BigNumber after;
        std::vector<std::string> events;
        std::optional<bool> answer = std::nullopt;
    };
    const BigNumber billion(1.0f, 3);
    const Case cases[] = {
        {"spend past the balance empties it and reports what was taken",
         Op::Spend,
         100,
         150,
         0,
         {"amount 0", "change -100"}},
        {"spend within the balance", Op::Spend, 100, 40, 60, {"amount 60", "change -40"}},
        {"a negative add lowers the balance", Op::Add, 100, -30, 70, {"amount 70", "change -30"}},
        {"can spend exactly the balance", Op::CanSpend, 100, 100, 100, {}, true},
        {"cannot spend above the balance", Op::CanSpend, 100, 101, 100, {}, false},
        {"try-spend above the balance changes nothing", Op::TrySpend, 100, 150, 100, {}, false},
        {"try-spend of the balance", Op::TrySpend, 100, 100, 0, {"amount 0", "change -100"}, true},
        {"an add three grades smaller is lost but still reported",
         Op::Add,
         billion,
         5,
         billion,
         {"change 5"}},
        {"a spend three grades smaller is lost but still reported",
         Op::Spend,
         billion,
         5,
         billion,
         {"change -5"}},
        {"an add two grades smaller counts",
         Op::Add,
         billion,
         BigNumber(2.0f, 1),
         billion + BigNumber(2.0f, 1),
         {"amount 1B", "change 2,000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CurrencyData entry(Currency::Gems, c.balance);
        Recorder recorder(entry);
        std::optional<bool> answer;
        switch (c.op) {
            case Op::Add:
                entry.Add(c.value);
                break;
            case Op::Spend:
                entry.Spend(c.value);
                break;
            case Op::TrySpend:
                answer = entry.TrySpend(c.value);
                break;
            case Op::CanSpend:
                answer = entry.CanSpend(c.value);
                break;
        }
        EXPECT_EQ(entry.Value(), c.after) << entry.Value().ToString();
        EXPECT_EQ(recorder.events, c.events);
        EXPECT_EQ(answer, c.answer);
    }
}

TEST(CurrencyDataTest, BalancesBeyondTheFloatRangeAreComparedAsTheyAre) {
    // 10^42 is no float: a float comparison would take "infinity" and empty the entry.
    const BigNumber huge(1.0f, 14);
    CurrencyData entry(Currency::Data, huge);
    entry.Spend(BigNumber(1.0f, 13));
    EXPECT_GT(entry.Value(), BigNumber(998.0f, 13));
    EXPECT_LT(entry.Value(), huge);
    entry.Spend(BigNumber(5.0f, 20));
    EXPECT_EQ(entry.Value(), BigNumber::Zero);
}

TEST(CurrencyDataTest, ChangedSubSignalsOnSubscriptionAndAfterEachRealChange) {
    CurrencyData entry(Currency::Cash, BigNumber(1.0f, 3));
    int signals = 0;
    auto sub = entry.ChangedSub().Subscribe([&](const Platform::Rx::Unit&) { ++signals; });
    EXPECT_EQ(signals, 1);
    entry.Add(1);  // lost in the grade gap: the balance did not change
    EXPECT_EQ(signals, 1);
    entry.Spend(BigNumber(1.0f, 3));
    EXPECT_EQ(signals, 2);
}

}  // namespace
