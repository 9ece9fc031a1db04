/*
 * Records what is displayed, asks the wallet whether that cost can be paid, then updates whichever
 * of the two targets resolves.
 */
#include "presentation/ui/contracts/CurrencyGroup.h"

#include "platform/assets/FieldTable.h"

#include "economy/core/wallet/CurrencyCost.h"

namespace Core::UI {

void CurrencyGroup::Show(Project::Currency shownCurrency, Core::BigNumber shownAmount) {
    currency = shownCurrency;
    amount = shownAmount;
    // A snapshot: wallet changes after this call don't reach IsEnough until Show runs again.
    isEnough = Project::CurrencyCost::Create(currency, amount).CanSpend();
    if (auto* image = Get(*this, icon))
        image->sprite =
            const_cast<Platform::Engine::Sprite*>(Project::CurrencyExtensions::Icon(currency));
    if (auto* text = Get(*this, amountText)) text->text = amount.ToString();
}

std::unique_ptr<Platform::Engine::Behaviour> CurrencyGroup::Clone() const {
    return Fields().Clone(*this);
}

}  // namespace Core::UI
