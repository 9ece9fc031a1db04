/*
 * Builds costs with Create and Add, applies them to a fake game and checks both the resulting
 * balances and the exact order of the signals sent on the way. Cash belongs to whichever center is
 * current, while Gems and Data sit in the global wallet, so several tests switch the center or the
 * whole session between building a cost and using it. Tests that record events set their balances
 * first and call Record afterwards, so the setup leaves no entries in the list. The later tests
 * cover what feeds a cost or stands beside it: timers, JSON price lists, rarities and contract
 * rewards.
 */
#include "economy/core/wallet/CurrencyCost.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "economy/core/EconomyFakes.h"
#include "economy/core/wallet/ContractReward.h"
#include "economy/core/wallet/Rarity.h"
#include "economy/core/wallet/TotalCurrencyInfo.h"
#include "framework/messages/EconomyMessages.h"
#include "lifecycle/time/TimeTestSupport.h"
#include "platform/assets/ContentLoader.h"
#include "support/LogCapture.h"

namespace {

using Core::BigNumber;
using Project::Currency;
using Project::CurrencyCost;

// Collects the types in the order the walk gives them. Currencies whose amount is zero or negative
// are missing from the result, because the walk skips them.
std::vector<Currency> TypesOf(const CurrencyCost& cost) {
    std::vector<Currency> types;
    for (const auto pair : cost.Currencies())
        types.push_back(pair.type);
    return types;
}

class CurrencyCostTest : public ::testing::Test {
protected:
    // Every change of Cash and Gems and every cash-spent message, in order.
    void Record() {
        // Listens to Center1's Cash entry itself, so a spend from another center's Cash would
        // leave no event. The value passed is the signed change and not the new balance: spending
        // 100 records "cash -100".
        subs.push_back(game.center1.money->onValueChanged.Subscribe(
            [this](const BigNumber& v) { events.push_back("cash " + v.ToString()); }));
        subs.push_back(game.global.gems->onValueChanged.Subscribe(
            [this](const BigNumber& v) { events.push_back("gems " + v.ToString()); }));
        subs.push_back(game.broker.Receive<Project::Messages::CashSpentMessage>().Subscribe(
            [this](const Project::Messages::CashSpentMessage& m) {
                events.push_back("cash spent " + m.amount.ToString() + " module " +
                                 std::to_string(static_cast<int>(m.module)));
            }));
    }

    // The order of these members matters: they are destroyed in reverse, so the subscriptions go
    // first, while the streams in game and the list their handlers write to still exist.
    Testing::FakeEconomyGame game;
    std::vector<std::string> events;
    std::vector<Platform::Rx::Subscription> subs;
};

TEST_F(CurrencyCostTest, TheEmptyCostWalksNothingAndIsAlwaysAffordable) {
    Record();
    const CurrencyCost empty = CurrencyCost::Empty();
    EXPECT_TRUE(empty.Currencies().Empty());
    EXPECT_TRUE(empty.CanSpend());
    // With no currency to check, the answer is success even though nothing is paid.
    EXPECT_TRUE(empty.TrySpend());
    empty.Spend();
    empty.Grant();
    EXPECT_TRUE(events.empty());
}

TEST_F(CurrencyCostTest, ACostThatOneCurrencyCannotCoverIsNotPaidAtAll) {
    game.SetBalance(Currency::Cash, 100);
    game.SetBalance(Currency::Gems, 4);
    // Cash is covered exactly (100 of 100) and Gems fall one short (4 of 5). Paying each currency
    // as it is checked would take the Cash before the Gems fail, so the empty event list shows
    // that all the checks come before the first payment.
    CurrencyCost cost = CurrencyCost::Create(Currency::Cash, 100);
    cost.Add(Currency::Gems, 5);
    Record();
    EXPECT_FALSE(cost.CanSpend());
    EXPECT_FALSE(cost.TrySpend());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(game.Balance(Currency::Cash), BigNumber(100));
    EXPECT_EQ(game.Balance(Currency::Gems), BigNumber(4));
}

TEST_F(CurrencyCostTest, SpendWithoutTheTestEmptiesAndAnnouncesTheCashFirst) {
    game.SetBalance(Currency::Cash, 100);
    game.SetBalance(Currency::Gems, 4);
    // Gems are added before Cash on purpose: the payment order comes from the cost's fields and
    // not from the calls to Add.
    CurrencyCost cost = CurrencyCost::Create(Currency::Gems, 5);
    cost.Add(Currency::Cash, 100);
    Record();
    cost.Spend();
    // The message goes out between the two payments, so its receivers run while the Gems are still
    // unpaid. Spend makes no affordability check: 5 Gems are asked, 4 are there, and the change is
    // -4.
    EXPECT_EQ(events,
              (std::vector<std::string>{"cash -100", "cash spent 100 module 0", "gems -4"}));
    EXPECT_EQ(game.Balance(Currency::Cash), BigNumber::Zero);
    EXPECT_EQ(game.Balance(Currency::Gems), BigNumber::Zero);

    // The message carries the amount asked, not the amount taken.
    events.clear();
    game.SetBalance(Currency::Cash, 30);
    CurrencyCost::Create(Currency::Cash, 100).Spend();
    EXPECT_EQ(events, (std::vector<std::string>{"cash -30", "cash spent 100 module 0"}));
}

TEST_F(CurrencyCostTest, CashThatCouldNotBeTakenIsNotAnnouncedAsSpent) {
    game.SetBalance(Currency::Gems, 10);
    CurrencyCost cost = CurrencyCost::Create(Currency::Cash, 100);
    cost.Add(Currency::Gems, 5);
    Record();
    cost.Spend();  // an empty Cash balance gives nothing
    EXPECT_EQ(events, (std::vector<std::string>{"gems -5"}));

    events.clear();
    game.SetBalance(Currency::Cash, 100);
    // Gems are global and need no center, so their half of the cost is still paid. The first spend
    // left 5 of the 10, just enough for the second.
    game.currentCenter = nullptr;  // no center loaded: no Cash entry to spend from
    Testing::LogCapture log;
    cost.Spend();
    EXPECT_EQ(events, (std::vector<std::string>{"gems -5"}));
}

// Receivers of the cash message run inside Spend, after the Cash is taken and before the Gems are.
// The Gems entry must therefore be looked up after the message: an entry fetched at the start
// would belong to the session that was just replaced.
TEST_F(CurrencyCostTest, AReceiverThatTearsTheGameDownStopsTheSpend) {
    game.SetBalance(Currency::Cash, 100);
    game.SetBalance(Currency::Gems, 10);
    CurrencyCost cost = CurrencyCost::Create(Currency::Cash, 10);
    cost.Add(Currency::Gems, 5);
    Testing::EconomySession reloaded;
    Project::GlobalCurrencyStatusComponent& wallet = reloaded.Wallet();
    wallet.gems->Add(10);
    // The receiver makes the game root answer another session, as a reload does.
    auto sub = game.broker.Receive<Project::Messages::CashSpentMessage>().Subscribe(
        [&](const auto&) { game.UseSession(reloaded.Controller()); });
    // Cash leaves the old session, the receiver swaps in the new one, and the 5 Gems come from the
    // new wallet: 10 - 5 = 5.
    cost.Spend();
    EXPECT_EQ(game.global.gems->Value(), BigNumber(10)) << "the old wallet is left alone";
    EXPECT_EQ(wallet.gems->Value(), BigNumber(5));

    // With the game gone the rest of the cost reaches nothing.
    game.UseSession(game.instance.Controller());
    // The earlier receiver is still subscribed, so both run during the next spend. The one that
    // sets no session has to have the last word for the Gems lookup to fail.
    auto teardown = game.broker.Receive<Project::Messages::CashSpentMessage>().Subscribe(
        [&](const auto&) { game.UseSession(nullptr); });
    Testing::LogCapture log;
    cost.Spend();
    game.UseSession(game.instance.Controller());
    EXPECT_EQ(game.global.gems->Value(), BigNumber(10));
    // The currency that could not be reached is reported as an error in the log. Spend does not
    // throw for it.
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Gems"));
}

TEST_F(CurrencyCostTest, TrySpendPaysEveryCurrencyItCan) {
    game.SetBalance(Currency::Cash, 100);
    game.SetBalance(Currency::Paraenergy_C2, 7);
    CurrencyCost cost = CurrencyCost::Create(Currency::Cash, 60);
    cost.Add(Currency::Paraenergy_C2, 7);
    // The check accepts an amount equal to the balance: 7 of 7 leaves zero, and 60 of 100 leaves
    // 40.
    EXPECT_TRUE(cost.TrySpend());
    EXPECT_EQ(game.Balance(Currency::Cash), BigNumber(40));
    EXPECT_EQ(game.Balance(Currency::Paraenergy_C2), BigNumber::Zero);
    // Grant walks the same amounts in the other direction, so it undoes the spend exactly: 40 + 60
    // = 100 and 0 + 7 = 7.
    cost.Grant();
    EXPECT_EQ(game.Balance(Currency::Cash), BigNumber(100));
    EXPECT_EQ(game.Balance(Currency::Paraenergy_C2), BigNumber(7));
}

TEST_F(CurrencyCostTest, NegativeAmountsTakePartInNothingThatWalksTheCost) {
    CurrencyCost cost = CurrencyCost::Create(Currency::Data, -10);
    cost.Add(Currency::Paraenergy_C3, 4);
    cost.Add(Currency::Cash, 0);
    // Of -10 Data, 4 Paraenergy_C3 and 0 Cash only the positive amount is walked. Grant therefore
    // leaves the Data balance at 3 instead of lowering it.
    EXPECT_EQ(TypesOf(cost), (std::vector<Currency>{Currency::Paraenergy_C3}));
    game.SetBalance(Currency::Data, 3);
    cost.Grant();
    EXPECT_EQ(game.Balance(Currency::Data), BigNumber(3));
    EXPECT_EQ(cost.Get(Currency::Data), BigNumber(-10));
    // Get, the product and the binary form work on the stored amounts and not on the walk, so the
    // negative amount survives all three: -10 * 2 = -20 here, and -10 again after the round trip.
    EXPECT_EQ((cost * 2.0f).Get(Currency::Data), BigNumber(-20));

    Core::BinaryWriter writer;
    cost.SaveBinary(writer, nullptr);
    CurrencyCost read;
    Core::BinaryReader reader(writer.Bytes());
    read.LoadBinary(reader, nullptr);
    EXPECT_EQ(read.Get(Currency::Data), BigNumber(-10));
}

TEST_F(CurrencyCostTest, CurrenciesIsASnapshotInFieldOrder) {
    CurrencyCost cost = CurrencyCost::Create(Currency::Paraenergy_C1, 1);
    cost.Add(Currency::Trophey_Epic, 2);
    cost.Add(Currency::Cash, 3);
    // Taken before the Gems are added and walked only afterwards. Gems must not appear in it, and
    // a second walk must give the same result as the first.
    const auto sequence = cost.Currencies();
    cost.Add(Currency::Gems, 9);
    std::vector<Currency> first;
    for (const auto pair : sequence)
        first.push_back(pair.type);
    std::vector<Currency> second;
    for (const auto pair : sequence)
        second.push_back(pair.type);
    // The reverse of the order in which the three were added.
    const std::vector<Currency> expected{Currency::Cash, Currency::Trophey_Epic,
                                         Currency::Paraenergy_C1};
    EXPECT_EQ(first, expected);
    EXPECT_EQ(second, expected);
    // A value outside the enum throws on writing and on reading alike, so a bad currency number
    // cannot pass for a zero amount.
    EXPECT_THROW(cost.Add(static_cast<Currency>(99), 1), std::out_of_range);
    EXPECT_THROW(cost.Get(static_cast<Currency>(-1)), std::out_of_range);
}

TEST_F(CurrencyCostTest, ProductScalesEveryAmountAndKeepsZerosZero) {
    CurrencyCost cost = CurrencyCost::Create(Currency::Gems, 40);
    // The second argument is a grade, a power of one thousand: this is 2 * 1000^2, two million,
    // and 1.5 times that is 3 at the same grade.
    cost.Add(Currency::Trophey_Rare, BigNumber(2.0f, 2));
    const CurrencyCost product = cost * 1.5f;
    EXPECT_EQ(product.Get(Currency::Gems), BigNumber(60));
    EXPECT_EQ(product.Get(Currency::Trophey_Rare), BigNumber(3.0f, 2));
    EXPECT_EQ(product.Get(Currency::Cash), BigNumber::Zero);
    // Zero times infinity is NaN in floating point, so a zero amount has to stay zero without
    // going through the multiplication.
    const CurrencyCost infinite = cost * std::numeric_limits<float>::infinity();
    EXPECT_EQ(infinite.Get(Currency::Cash), BigNumber::Zero);
}

TEST_F(CurrencyCostTest, CurrencyChangedSubSignalsEachCurrencyAndItsChanges) {
    game.SetBalance(Currency::Gems, 10);
    CurrencyCost cost = CurrencyCost::Create(Currency::Cash, 5);
    cost.Add(Currency::Gems, 5);
    const auto stream = cost.CurrencyChangedSub();
    // The entries are looked up when subscribing: Center2's Cash, not Center1's.
    game.currentCenter = &game.center2;
    int signals = 0;
    auto sub = stream.Subscribe([&](const Platform::Rx::Unit&) { ++signals; });
    // Each of the two currencies signals once on subscription. One change of each then makes four.
    EXPECT_EQ(signals, 2);
    game.center2.money->Add(1);
    game.global.gems->Spend(1);
    EXPECT_EQ(signals, 4);
    // Center1's Cash was not the current one at subscription and Data is not in the cost, so
    // neither counts.
    game.center1.money->Add(1);
    game.global.data->Add(1);
    EXPECT_EQ(signals, 4);
    sub.Dispose();
    game.global.gems->Add(1);
    EXPECT_EQ(signals, 4);
}

// The price is minutes times multiplier, cut down to a whole number and held between 1 and the
// largest 32-bit int: 2.9 * 1 gives 2, 10 * 0.5 gives 5, and -30 gives 1. The limits matter before
// the conversion, because turning NaN or 3.0e9 into an int is undefined in C++. NaN ends up at the
// lower limit.
TEST(SpeedUpCostTest, GemsForTheMinutesLeftAndNeverBelowOne) {
    struct Case {
        float minutes;
        float multiplier;
        BigNumber gems;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 1},          {2.9f, 1.0f, 2},
        {10.0f, 0.5f, 5},         {1.99f, 1.0f, 1},
        {-30.0f, 1.0f, 1},        {3.0e9f, 1.0f, BigNumber(static_cast<float>(INT32_MAX))},
        {std::nanf(""), 1.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.minutes) + " x " + std::to_string(c.multiplier));
        const CurrencyCost cost = CurrencyCost::SpeedUpCost(c.minutes, c.multiplier);
        EXPECT_EQ(cost.Get(Currency::Gems), c.gems);
        EXPECT_EQ(std::vector<Currency>{Currency::Gems}, TypesOf(cost));
    }
}

TEST(SpeedUpCostTest, TheTimersTimeLeftIsPriced) {
    Testing::TimeSystemFixture time;
    // Ten and a half minutes at 2 Gems each cost 21. Cutting the minutes to 10 before multiplying
    // would give 20, so the fraction must be dropped last.
    const auto running = time.system.AddTimer(Core::TimeSpan(0, 10, 30), nullptr);
    EXPECT_EQ(CurrencyCost::SpeedUpCost(running, 2.0f).Get(Currency::Gems), BigNumber(21));
    const auto passed = time.system.AddTimer(1.0f, nullptr);
    time.Frame(2.0);
    EXPECT_EQ(CurrencyCost::SpeedUpCost(passed, 1.0f).Get(Currency::Gems), BigNumber(1));
    // No timer means no cost at all, unlike a timer that has run out, which still costs the
    // minimum of one Gem.
    EXPECT_TRUE(CurrencyCost::SpeedUpCost(nullptr, 1.0f).Currencies().Empty());
    EXPECT_EQ(CurrencyCost::SpeedUpCost(nullptr, 1.0f), CurrencyCost::Empty());
}

TEST(PriceListTest, EntriesAddUpInOrder) {
    // A type may be given by name or by number. "Data" and 1 are the same currency, so their
    // entries add up to 10 + 15 = 25.
    const auto list = Project::TotalCurrencyInfo::FromJson(nlohmann::json::parse(
        R"([{"type": "Data", "amount": 10}, {"type": 1, "amount": 15}, {"type": 10, "amount": 2}])"));
    const CurrencyCost cost = list.ToCost();
    EXPECT_EQ(cost.Get(Currency::Data), BigNumber(25));
    EXPECT_EQ(cost.Get(Currency::Gems), BigNumber(2));
    EXPECT_EQ(TypesOf(cost), (std::vector<Currency>{Currency::Data, Currency::Gems}));

    // An amount may be an object or a plain number here, even within one list: 1,500,000 + 500 =
    // 1,500,500, which is 1.5005 at grade 2.
    const auto big = Project::TotalCurrencyInfo_BigNumber::FromJson(nlohmann::json::parse(
        R"([{"type": "Cash", "amount": {"base": 1.5, "grade": 2}}, {"type": 0, "amount": 500}])"));
    EXPECT_EQ(big.ToCost().Get(Currency::Cash), BigNumber(1.5005f, 2));
}

TEST(PriceListTest, MalformedEntriesNameTheirField) {
    struct Case {
        const char* json;
        const char* field;
    };
    // The message must point at the entry that failed, counted from zero: a good first entry
    // followed by a bad one reports index 1. Amounts past the 32-bit range or with a fraction are
    // refused, not cut, and a misspelt key is refused instead of leaving the amount unset.
    const Case cases[] = {
        {R"({"type": 0})", "not an array"},
        {R"([{"amount": 5}])", "currencies[0].type"},
        {R"([{"type": 0, "amount": 5}, {"type": 3, "amount": 1}])", "currencies[1].type"},
        {R"([{"type": "Gold", "amount": 1}])", "currencies[0].type"},
        {R"([{"type": 10, "amount": 3000000000}])", "currencies[0].amount"},
        {R"([{"type": 10, "amount": 1.5}])", "currencies[0].amount"},
        {R"([{"type": 10, "amonut": 5}])", "currencies[0]: unknown field amonut"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            Project::TotalCurrencyInfo::FromJson(nlohmann::json::parse(c.json));
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos) << error.what();
        }
    }
}

TEST(RarityTest, TheAuthoredNameRefusesAMisspeltKey) {
    Project::RarityInfo::RegisterContentType();
    const Platform::Engine::ContentContext at{"configs/rarities/RarityEpic.json", ""};
    const auto made = Platform::Engine::ContentTypes::MakeAsset(
        nlohmann::json::parse(R"({"type": "RarityInfo", "rarity": 1,
            "rarityName": {"key": "rarity_epic", "default": "Epic"}})"),
        at);
    EXPECT_EQ(dynamic_cast<Project::RarityInfo&>(*made).name.localizationKey, "rarity_epic");
    try {
        Platform::Engine::ContentTypes::MakeAsset(
            nlohmann::json::parse(R"({"type": "RarityInfo", "rarity": 1,
                "rarityName": {"key": "rarity_epic", "defualt": "Epic"}})"),
            at);
        ADD_FAILURE() << "accepted";
    } catch (const Platform::Engine::ContentError& error) {
        // The field is a path from the root of the asset, so an error in a nested object names
        // both its parent and the key as it was written.
        EXPECT_EQ(error.Field(), "/rarityName/defualt");
    }
}

TEST(RarityTest, CurrenciesAndTheNextRarity) {
    using Project::Rarity;
    namespace R = Project::RarityExtensions;
    struct Case {
        Rarity type;
        bool isEvent;
        Currency currency;
        Rarity next;
    };
    // The event flag overrides the rarity and always gives Cash. Legendary is the end of the chain
    // and is its own next rarity.
    const Case cases[] = {
        {Rarity::Rare, false, Currency::Trophey_Rare, Rarity::Epic},
        {Rarity::Epic, false, Currency::Trophey_Epic, Rarity::Legendary},
        {Rarity::Legendary, false, Currency::Trophey_Legendary, Rarity::Legendary},
        {Rarity::Legendary, true, Currency::Cash, Rarity::Legendary},
        {Rarity::Rare, true, Currency::Cash, Rarity::Epic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Project::RarityName(c.type));
        EXPECT_EQ(R::ToCurrency(c.type, c.isEvent), c.currency);
        EXPECT_EQ(R::NextRarity(c.type), c.next);
    }
    // The rarity is looked up only when the event flag is off. The same invalid value 3 therefore
    // throws here and gives Cash on the next line.
    EXPECT_THROW(R::ToCurrency(static_cast<Rarity>(3), false), std::out_of_range);
    EXPECT_EQ(R::ToCurrency(static_cast<Rarity>(3), true), Currency::Cash);
    EXPECT_THROW(R::NextRarity(static_cast<Rarity>(-1)), std::out_of_range);
}

TEST(ContractRewardTest, GrantAddsTheAmountAndRefusesOtherKinds) {
    Testing::FakeEconomyGame game;
    game.SetBalance(Currency::Trophey_Epic, 1);
    // Currency 21 is Trophey_Epic, so granting 4 on top of 1 makes 5.
    Project::ContractReward reward = Project::ContractReward::FromJson(
        nlohmann::json::parse(R"({"currency": 21, "amount": 4})"));
    reward.Grant();
    EXPECT_EQ(game.Balance(Currency::Trophey_Epic), BigNumber(5));
    EXPECT_THROW(Project::ContractReward::FromJson(
                     nlohmann::json::parse(R"({"currency": 21, "amuont": 4})")),
                 std::invalid_argument);

    // An unsupported kind must throw before anything is added, which is why the balance is still 5
    // at the end.
    reward.rewardType = static_cast<Project::RewardType>(1);
    try {
        reward.Grant();
        ADD_FAILURE() << "granted";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "rewardType");
    }
    EXPECT_EQ(game.Balance(Currency::Trophey_Epic), BigNumber(5));
}

}  // namespace
