#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "lifecycle/contracts/CenterType.h"

namespace Platform::Engine {
class Sprite;
}  // namespace Platform::Engine

namespace Project {

// Every currency of the wallet. Stored as 32 bits; the values are written into saves and
// authored data.
enum class Currency : std::int32_t {
    Cash = 0,
    Data = 1,
    Gems = 10,
    Trophey_Rare = 20,
    Trophey_Epic = 21,
    Trophey_Legendary = 22,
    Paraenergy_C1 = 50,
    Paraenergy_C2 = 51,
    Paraenergy_C3 = 52,
};

// Every member in declaration order (the field order of a cost).
inline constexpr std::array<Currency, 9> AllCurrencies = {
    Currency::Cash,          Currency::Data,          Currency::Gems,
    Currency::Trophey_Rare,  Currency::Trophey_Epic,  Currency::Trophey_Legendary,
    Currency::Paraenergy_C1, Currency::Paraenergy_C2, Currency::Paraenergy_C3,
};

// The member's name ("Cash", "Paraenergy_C1"); a value outside the enum is a
// std::out_of_range("type").
const char* CurrencyName(Currency type);
bool IsDefinedCurrency(Currency type);

// Where the currency icons come from: the screens' UI helper installs its source.
class ICurrencyIcons {
public:
    virtual ~ICurrencyIcons() = default;
    virtual const Platform::Engine::Sprite* CurrencyIcon(Currency type) const = 0;
};

namespace CurrencyExtensions {

// The currency's sprite from the installed icon source; null while none is installed.
const Platform::Engine::Sprite* Icon(Currency type);
// Installs the icon source (null removes it); returns the previous one.
ICurrencyIcons* SetIconSource(ICurrencyIcons* source);

}  // namespace CurrencyExtensions

namespace CenterExtensions {

// Center1 and Event1 give Paraenergy_C1, Center2 Paraenergy_C2, Center3 Paraenergy_C3; any other
// value is a std::out_of_range("type").
Currency ToParaenergyType(CenterType type);

}  // namespace CenterExtensions

}  // namespace Project
