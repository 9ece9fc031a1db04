/*
 * Turns a product's price into label text in one of two styles. The first call resolves the style
 * from its font and product and stores it in a static field, and later calls reuse it whatever
 * font or product they pass, until Reset.
 */
#include "presentation/ui/formatting/CurrencyHelper.h"

#include <array>
#include <string_view>

#include "framework/system/NumberFormat.h"
#include "platform/ui/TextMarkup.h"

namespace Core::UI {
namespace {

// The dollar currencies whose store text stays as the store wrote it.
constexpr std::array<std::string_view, 8> DollarCodes = {"CAD", "NZD", "HKD", "AUD",
                                                         "USD", "KWD", "BHD", "BRL"};

}  // namespace

CurrencyHelper::CurrencyMode CurrencyHelper::Resolve(
    const Platform::Ui::Font* fontAsset,
    const Larkspire::Utilities::Features::Purchasing::ProductData& productData) {
    const std::string& text = productData.priceString;
    if (text.empty()) return CurrencyMode::ProductLocalizedString;
    bool dollar = false;
    for (char32_t c : Platform::Ui::Utf8::Decode(text)) {
        // A label without a font gets the code: plain ASCII, which every face draws.
        if (!fontAsset || !fontAsset->HasCharacter(c)) return CurrencyMode::CurrencyCode;
        dollar = dollar || c == U'$';
    }
    if (!dollar) return CurrencyMode::ProductLocalizedString;
    // A "$" is kept only for the listed codes: "$4.99" with USD stays as it is, while "$4.99" with
    // MXN selects the code style and is written "MXN 4.99".
    for (std::string_view code : DollarCodes)
        if (productData.currency == code) return CurrencyMode::ProductLocalizedString;
    return CurrencyMode::CurrencyCode;
}

std::string CurrencyHelper::GetLocalizedString(
    const Platform::Ui::Font* fontAsset,
    const Larkspire::Utilities::Features::Purchasing::ProductData& productData) {
    if (currencyMode == CurrencyMode::NotResolved) currencyMode = Resolve(fontAsset, productData);
    switch (currencyMode) {
        case CurrencyMode::ProductLocalizedString:
            return Platform::Ui::RichText::Escape(productData.priceString);
        case CurrencyMode::CurrencyCode:
            return Platform::Ui::RichText::Escape(
                productData.currency + " " + Core::NumberFormat::Format(productData.price, "0.##"));
        default:
            return {};
    }
}

}  // namespace Core::UI
