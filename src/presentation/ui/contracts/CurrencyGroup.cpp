#include "presentation/ui/contracts/CurrencyGroup.h"

#include "economy/core/wallet/CurrencyCost.h"

namespace Core::UI {

void CurrencyGroup::Show(Project::Currency shownCurrency, Core::BigNumber shownAmount) {
    currency = shownCurrency;
    amount = shownAmount;
    isEnough = Project::CurrencyCost::Create(currency, amount).CanSpend();
    if (auto* image = Get(*this, icon))
        image->sprite =
            const_cast<Platform::Engine::Sprite*>(Project::CurrencyExtensions::Icon(currency));
    if (auto* text = Get(*this, amountText)) text->text = amount.ToString();
}

std::unique_ptr<Platform::Engine::Behaviour> CurrencyGroup::Clone() const {
    auto copy = std::make_unique<CurrencyGroup>();
    copy->icon = CloneTarget(*this, icon);
    copy->amountText = CloneTarget(*this, amountText);
    return copy;
}

}  // namespace Core::UI
