#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Graphics.h"
#include "studio_library/features/purchasing/InAppPurchasing.h"

namespace Core::UI {

// How store prices are written, chosen once per run from the first price written.
class CurrencyHelper {
public:
    enum class CurrencyMode : std::int32_t {
        NotResolved = 0,
        ProductLocalizedString = 1,
        CurrencyCode = 2,
    };

    // The price text of a product for a label drawn with the font: the store's own localized
    // text, or the currency code, a blank and the price with at most two decimals when the
    // font cannot draw the store's text (or its "$" would be ambiguous). The store's strings
    // are outside input placed into rich text, so their markup is escaped.
    static std::string GetLocalizedString(
        const Platform::Ui::Font* fontAsset,
        const Larkspire::Utilities::Features::Purchasing::ProductData& productData);

    static CurrencyMode Mode() { return currencyMode; }
    // Forgets the chosen mode (tests; a run keeps its first choice).
    static void Reset() { currencyMode = CurrencyMode::NotResolved; }

private:
    static CurrencyMode Resolve(
        const Platform::Ui::Font* fontAsset,
        const Larkspire::Utilities::Features::Purchasing::ProductData& productData);
    static inline CurrencyMode currencyMode = CurrencyMode::NotResolved;
};

}  // namespace Core::UI
