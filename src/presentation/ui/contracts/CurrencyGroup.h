#pragma once

#include "platform/assets/FieldTableFwd.h"

#include <memory>

#include "economy/core/wallet/Currency.h"
#include "framework/numbers/BigNumber.h"
#include "platform/ui/Graphics.h"
#include "presentation/ui/looks/Targets.h"

namespace Core::UI {

// One currency and its amount on screen: the currency's icon and the amount's short text. Shown
// with a currency and an amount, it tells whether the player's wallet can pay that amount. The
// game screens give it its full looks; this is the part the price buttons rely on.
class CurrencyGroup : public Platform::Engine::Behaviour {
public:
    static const Platform::Engine::FieldTable<CurrencyGroup>& Fields();
    Target<Platform::Ui::Image> icon;
    Target<Platform::Ui::Text> amountText;

    virtual void Show(Project::Currency currency, Core::BigNumber amount);
    // Whether the wallet could pay the amount it was last shown with.
    bool IsEnough() const { return isEnough; }
    Project::Currency ShownCurrency() const { return currency; }
    Core::BigNumber ShownAmount() const { return amount; }

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Project::Currency currency = Project::Currency::Cash;
    Core::BigNumber amount;
    bool isEnough = false;
};

}  // namespace Core::UI
