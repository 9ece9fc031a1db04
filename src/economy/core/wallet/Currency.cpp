/*
 * Maps currencies to their names and icons, and centers to the paraenergy currency they use. The
 * lookups are stateless except for the icons, which go through one source pointer shared by Icon
 * and SetIconSource.
 */
#include "economy/core/wallet/Currency.h"

#include <stdexcept>

namespace Project {

const char* CurrencyName(Currency type) {
    switch (type) {
        case Currency::Cash:
            return "Cash";
        case Currency::Data:
            return "Data";
        case Currency::Gems:
            return "Gems";
        case Currency::Trophey_Rare:
            return "Trophey_Rare";
        case Currency::Trophey_Epic:
            return "Trophey_Epic";
        case Currency::Trophey_Legendary:
            return "Trophey_Legendary";
        case Currency::Paraenergy_C1:
            return "Paraenergy_C1";
        case Currency::Paraenergy_C2:
            return "Paraenergy_C2";
        case Currency::Paraenergy_C3:
            return "Paraenergy_C3";
    }
    // Reached only by a number cast to the enum without being a member, such as 2.
    throw std::out_of_range("type");
}

bool IsDefinedCurrency(Currency type) {
    // The values have gaps (1 is followed by 10), so a range test would let 5 through; the list is
    // searched instead.
    for (Currency member : AllCurrencies)
        if (member == type) return true;
    return false;
}

namespace {
// Not owned: whoever installs a source has to remove or replace it before destroying it.
ICurrencyIcons* iconSource = nullptr;
}  // namespace

const Platform::Engine::Sprite* CurrencyExtensions::Icon(Currency type) {
    return iconSource != nullptr ? iconSource->CurrencyIcon(type) : nullptr;
}

ICurrencyIcons* CurrencyExtensions::SetIconSource(ICurrencyIcons* source) {
    ICurrencyIcons* previous = iconSource;
    iconSource = source;
    return previous;
}

// Event1 shares the currency of Center1, so the mapping cannot be reversed uniquely;
// CurrencyCost::GlobalEntry goes back from Paraenergy_C1 to Center1.
Currency CenterExtensions::ToParaenergyType(CenterType type) {
    switch (type) {
        case CenterType::Center1:
        case CenterType::Event1:
            return Currency::Paraenergy_C1;
        case CenterType::Center2:
            return Currency::Paraenergy_C2;
        case CenterType::Center3:
            return Currency::Paraenergy_C3;
        default:
            throw std::out_of_range("type");
    }
}

}  // namespace Project
