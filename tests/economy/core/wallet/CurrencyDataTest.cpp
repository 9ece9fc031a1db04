/*
 * Checks a single currency entry: how Add, Spend and TrySpend move its balance and what its
 * streams report. The amount stream carries the balance and repeats it on subscription, while
 * onValueChanged carries the signed change and stays silent until one happens. Spend takes at most
 * the balance and returns what it took, whereas TrySpend takes all or nothing. Much of the code
 * deals with amounts of very different size, where single-precision arithmetic loses digits but
 * the comparison must stay exact.
 */
#include "economy/core/wallet/CurrencyData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using Core::BigNumber;
using Project::Currency;
using Project::CurrencyData;

// Records the balance stream and the change stream of one entry in one list, in call order.
struct Recorder {
    // The handlers capture this and write to events while the constructor is still running, so
    // events must be declared before the subscriptions, and a Recorder must not be copied or
    // moved.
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
        // Stays empty for Add and Spend. The loop compares it as an optional, so those rows expect
        // no answer, which differs from expecting false.
        std::optional<bool> answer = std::nullopt;
    };
    // One at grade 3, or 1 * 1000^3. Adding 5, three grades below, leaves the balance as it was:
    // the amount stream is silent, but onValueChanged still reports the 5. Adding 2,000, two
    // grades below, does count, although the balance still prints as 1B because the text is
    // rounded.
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

// Balances as arithmetic leaves them (bases above 1000 or with more than three decimals): a
// spend compares and takes them as they are, never rounded through a float.
TEST(CurrencyDataTest, UnroundedBalancesOfEveryGradeAreSpentAsTheyAre) {
    struct Case {
        const char* what;
        BigNumber balance;
        BigNumber value;
        BigNumber after;
        BigNumber taken;
        bool affordable;
    };
    const BigNumber raw(1234567.0f, 0);
    // The amounts are equal or a hair apart on purpose, so rounding either side would flip the
    // answer. In the price row, 2,000,000 - 1,234,567 = 765,433, or 765.433 at grade 1. In the
    // last row, 2 billion less 1,250,000 thousand leaves 750 million.
    const Case cases[] = {
        {"a seven-digit balance spent whole", raw, raw, 0, raw, true},
        {"a balance of 1.23 billion spent whole", BigNumber(1234567890.0f, 0),
         BigNumber(1234567890.0f, 0), 0, BigNumber(1234567890.0f, 0), true},
        {"a grade-one balance spent whole", BigNumber(1234.567f, 1), BigNumber(1234.567f, 1), 0,
         BigNumber(1234.567f, 1), true},
        {"a grade-two balance spent whole", BigNumber(1234.567f, 2), BigNumber(1234.567f, 2), 0,
         BigNumber(1234.567f, 2), true},
        {"a price of 1,234,567 takes exactly that", BigNumber(2.0f, 2), raw, BigNumber(765.433f, 1),
         raw, true},
        {"one below the balance leaves one", raw, BigNumber(1234566.0f, 0), 1,
         BigNumber(1234566.0f, 0), true},
        {"one above the balance takes the balance", raw, BigNumber(1234568.0f, 0), 0, raw, false},
        {"the same amount in another grade", BigNumber(1.5f, 2), BigNumber(1500.0f, 1), 0,
         BigNumber(1.5f, 2), true},
        {"a grade below, unrounded", BigNumber(2.0f, 3), BigNumber(1250000.0f, 1),
         BigNumber(750.0f, 2), BigNumber(1250000.0f, 1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CurrencyData entry(Currency::Cash, c.balance);
        // Has to be asked before Spend, which changes the balance it is compared with.
        EXPECT_EQ(entry.CanSpend(c.value), c.affordable);
        std::vector<BigNumber> changes;
        auto sub =
            entry.onValueChanged.Subscribe([&](const BigNumber& v) { changes.push_back(v); });
        const BigNumber taken = entry.Spend(c.value);
        EXPECT_EQ(CurrencyData::CompareExactly(taken, c.taken), 0) << taken.ToString();
        // What is left carries the amounts' own single-precision subtraction.
        const double after = static_cast<float>(c.after);
        // The tolerance is one millionth of the expected rest, but never less than 0.000001, so
        // that a rest of zero is still compared with some room.
        EXPECT_NEAR(static_cast<float>(entry.Value()), after, 1e-6 * std::max(1.0, after))
            << entry.Value().ToString();
        // The tolerance above would accept a tiny negative rest, so the sign is checked
        // separately.
        EXPECT_GE(entry.Value().Base(), 0.0f);
        // Stops the test here if nothing was reported, since the next line reads the first
        // element.
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(CurrencyData::CompareExactly(changes[0], -c.taken), 0);
    }
}

// Neither stream may report anything in these cases. Spending -30 must not turn into an income of
// 30, and a balance already at -50 is neither lowered further nor reset to zero.
TEST(CurrencyDataTest, NothingIsTakenForNoValueOrFromNoBalance) {
    struct Case {
        const char* what;
        BigNumber balance;
        BigNumber value;
    };
    const Case cases[] = {
        {"a zero value", 100, 0},
        {"a negative value", 100, -30},
        {"an empty balance", 0, 30},
        {"a negative balance", -50, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CurrencyData entry(Currency::Gems, c.balance);
        Recorder recorder(entry);
        EXPECT_EQ(entry.Spend(c.value), BigNumber::Zero);
        EXPECT_EQ(entry.Value(), c.balance);
        EXPECT_TRUE(recorder.events.empty());
    }
}

// Random incomes and prices of every size: no history leaves a balance below zero, and a spend
// takes what was asked unless the balance was smaller, then the whole balance.
TEST(CurrencyDataTest, NoHistoryOfAddsAndSpendsGoesBelowZero) {
    // The seed is fixed, so a failing history number comes up again on the next run with the same
    // standard library.
    std::mt19937 random(20260);
    // Bases far above 1000 give amounts that are not in their shortest form, and grades 0 to 4 put
    // many pairs three or more grades apart, where the smaller amount is lost in the arithmetic.
    std::uniform_real_distribution<float> base(1.0f, 999999.0f);
    std::uniform_int_distribution<int> grade(0, 4);
    std::uniform_int_distribution<int> step(0, 2);
    for (int history = 0; history < 2000; ++history) {
        CurrencyData entry(Currency::Cash, BigNumber(base(random), grade(random)));
        for (int i = 0; i < 20; ++i) {
            const BigNumber value(base(random), grade(random));
            // One step in three is an income and the others are spends, so balances often run out.
            // Once the balance is zero, the amount taken is expected to be zero too.
            if (step(random) == 0) {
                entry.Add(value);
                continue;
            }
            const BigNumber before = entry.Value();
            const BigNumber taken = entry.Spend(value);
            ASSERT_GE(entry.Value().Base(), 0.0f)
                << "history " << history << ": " << before.ToString() << " - " << value.ToString();
            // Refers to one of two locals that both live until the end of the step, so no copy is
            // made. When the two are equal, either one is right.
            const BigNumber& expected =
                CurrencyData::CompareExactly(value, before) < 0 ? value : before;
            ASSERT_EQ(CurrencyData::CompareExactly(taken, expected), 0) << "history " << history;
        }
    }
}

TEST(CurrencyDataTest, BalancesBeyondTheFloatRangeAreComparedAsTheyAre) {
    // 10^42 is no float: a float comparison would take "infinity" and empty the entry.
    const BigNumber huge(1.0f, 14);
    CurrencyData entry(Currency::Data, huge);
    // Takes 10^39 from 10^42, which leaves 999 at grade 13. The two bounds below allow for
    // rounding but not for an emptied entry.
    entry.Spend(BigNumber(1.0f, 13));
    EXPECT_GT(entry.Value(), BigNumber(998.0f, 13));
    EXPECT_LT(entry.Value(), huge);
    // 5 * 10^60 is more than the balance, so this time emptying the entry is the right result.
    entry.Spend(BigNumber(5.0f, 20));
    EXPECT_EQ(entry.Value(), BigNumber::Zero);
}

TEST(CurrencyDataTest, ChangedSubSignalsOnSubscriptionAndAfterEachRealChange) {
    CurrencyData entry(Currency::Cash, BigNumber(1.0f, 3));
    int signals = 0;
    auto sub = entry.ChangedSub().Subscribe([&](const Platform::Rx::Unit&) { ++signals; });
    EXPECT_EQ(signals, 1);
    // ChangedSub follows the balance and not onValueChanged, which does report an amount that was
    // lost this way.
    entry.Add(1);  // lost in the grade gap: the balance did not change
    EXPECT_EQ(signals, 1);
    entry.Spend(BigNumber(1.0f, 3));
    EXPECT_EQ(signals, 2);
}

}  // namespace
