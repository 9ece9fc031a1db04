/*
 * Checks how a currency is resolved to the wallet entry that holds its balance. The tests build a
 * fake economy game, ask CurrencyCost::GetCurrency for an entry and compare the pointer with the
 * one the game owns, so the identity of the entry is proved and not just an equal balance. Cash
 * follows the center the game points at, while trophies, gems, data and paraenergy come from the
 * global wallet. A known currency whose entry is absent gives null, and a value that maps to no
 * currency throws std::out_of_range.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "economy/core/EconomyFakes.h"
#include "economy/core/wallet/CurrencyCost.h"
#include "support/LogCapture.h"

namespace {

using Core::BigNumber;
using Project::CenterType;
using Project::Currency;
using Project::CurrencyCost;
using Project::Rarity;

TEST(WalletLookupTest, EveryCurrencyReachesItsEntry) {
    Testing::FakeEconomyGame game;
    struct Case {
        Currency type;
        const Project::CurrencyData* entry;
    };
    const Case cases[] = {
        {Currency::Cash, game.center1.money.get()},
        {Currency::Data, game.global.data.get()},
        {Currency::Gems, game.global.gems.get()},
        {Currency::Trophey_Rare, game.global.tropheysRare.get()},
        {Currency::Trophey_Epic, game.global.tropheysEpic.get()},
        {Currency::Trophey_Legendary, game.global.tropheysLegendary.get()},
        {Currency::Paraenergy_C1, game.global.centers[0].paraenergy.get()},
        {Currency::Paraenergy_C2, game.global.centers[1].paraenergy.get()},
        {Currency::Paraenergy_C3, game.global.centers[2].paraenergy.get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Project::CurrencyName(c.type));
        EXPECT_EQ(CurrencyCost::GetCurrency(c.type), c.entry);
        EXPECT_EQ(CurrencyCost::GetCurrency(c.type)->type, c.type);
    }
    // A value outside the enum throws, so null stays reserved for known currencies whose entry is
    // absent.
    EXPECT_THROW(CurrencyCost::GetCurrency(static_cast<Currency>(2)), std::out_of_range);
}

TEST(WalletLookupTest, CashFollowsTheCurrentCenterAndLeavesTheOtherAlone) {
    Testing::FakeEconomyGame game;
    game.SetBalance(Currency::Cash, 300);
    // Moving the pointer is enough to redirect Cash. The 300 stays in center1, and center2 starts
    // at zero, so a grant of 50 leaves exactly 50 there.
    game.currentCenter = &game.center2;
    EXPECT_EQ(CurrencyCost::GetCurrency(Currency::Cash), game.center2.money.get());
    CurrencyCost::Create(Currency::Cash, 50).Grant();
    EXPECT_EQ(game.center2.money->Value(), BigNumber(50));
    EXPECT_EQ(game.center1.money->Value(), BigNumber(300));
}

TEST(WalletLookupTest, TheEventCentersParaenergyIsTheFirstCentersEntry) {
    Testing::FakeEconomyGame game;
    const Currency eventParaenergy =
        Project::CenterExtensions::ToParaenergyType(CenterType::Event1);
    EXPECT_EQ(CurrencyCost::GetCurrency(eventParaenergy),
              CurrencyCost::GetCurrency(
                  Project::CenterExtensions::ToParaenergyType(CenterType::Center1)));
    EXPECT_THROW(Project::CenterExtensions::ToParaenergyType(CenterType::Event2),
                 std::out_of_range);
}

TEST(WalletLookupTest, MissingEntriesAnswerNull) {
    Testing::FakeEconomyGame game;
    EXPECT_EQ(game.global.GetTropheyData(static_cast<Rarity>(3)), nullptr);
    EXPECT_EQ(game.global.GetTropheyData(Rarity::Epic), game.global.tropheysEpic.get());
    // Leaves a single center in the list. Center2 then has no entry, and GetCurrency passes that
    // null on instead of throwing.
    game.global.centers.erase(game.global.centers.begin() + 1, game.global.centers.end());
    EXPECT_EQ(game.global.GetParaenergyData(CenterType::Center2), nullptr);
    EXPECT_EQ(game.global.GetParaenergyData(CenterType::None), nullptr);
    EXPECT_EQ(CurrencyCost::GetCurrency(Currency::Paraenergy_C2), nullptr);
}

TEST(WalletLookupTest, ACostOverAnUnreachableEntryCannotBePaidAndIsLogged) {
    Testing::FakeEconomyGame game;
    game.SetBalance(Currency::Gems, 10);
    game.currentCenter = nullptr;  // no center loaded: no Cash
    Testing::LogCapture log;
    CurrencyCost cost = CurrencyCost::Create(Currency::Cash, 5);
    // The Gems part alone is affordable, 10 against 5, so the refusal comes from the Cash part.
    // The balance of 10 afterwards shows that TrySpend takes nothing when one part fails.
    cost.Add(Currency::Gems, 5);
    EXPECT_FALSE(cost.CanSpend());
    EXPECT_FALSE(cost.TrySpend());
    EXPECT_EQ(game.Balance(Currency::Gems), BigNumber(10));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Cash"));

    // Spending without the test still takes what can be reached.
    cost.Spend();
    EXPECT_EQ(game.Balance(Currency::Gems), BigNumber(5));
}

TEST(WalletLookupTest, NoGameLoadedReachesNothing) {
    // The content is registered directly because no fake game is built here, which leaves the
    // lookup without any wallet to search.
    Project::RegisterEconomyCoreContent();
    for (Currency type : Project::AllCurrencies)
        EXPECT_EQ(CurrencyCost::GetCurrency(type), nullptr) << Project::CurrencyName(type);
}

}  // namespace
