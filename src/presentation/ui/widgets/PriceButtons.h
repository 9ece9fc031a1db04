#pragma once

#include "platform/assets/FieldTableFwd.h"

#include <memory>
#include <vector>

#include "economy/core/wallet/CurrencyCost.h"
#include "lifecycle/screens/ConfirmationScreenInfo.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Subscription.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Graphics.h"
#include "presentation/audio/AudioController.h"
#include "presentation/ui/contracts/CurrencyGroup.h"
#include "presentation/ui/elements/UIElement.h"
#include "presentation/ui/looks/Targets.h"
#include "presentation/world/input/InputContracts.h"

namespace Core::UI {

// A button that pays with the player's currencies: its stream of confirmed clicks and its block.
class IResourceButton : public Project::IClickable {
public:
    virtual bool IsBlocked() const = 0;
    virtual void SetBlocked(bool value) = 0;
};

// A button that shows a price (one currency display per currency of it, or the free label) and
// reports confirmed clicks. It follows the wallet while shown: clickable exactly while the
// wallet can pay and it is not blocked. Shown with an integer, it shows that much cash.
class PriceButton : public UIElementOf<int>, public IResourceButton, public Project::IRestricted {
public:
    static const Platform::Engine::FieldTable<PriceButton>& Fields();
    Target<Platform::Ui::Button> button;
    Target<Platform::Engine::SceneObject> freeLabel;
    Target<Platform::Engine::SceneObject> notFreeLabel;
    std::vector<Target<CurrencyGroup>> currencies;

    using UIElementOf<int>::OnShow;
    void OnShow(const int& amount) override;
    // Stops following the wallet and hides the soft-currency preview.
    void OnHide(TransitionMode mode) override;

    // Shows the price and follows the wallet for it; with the soft-currency preview on, publishes
    // ShowSoftCurrencyMessage for a price with a currency other than cash and the current
    // center's paraenergy, else HideSoftCurrencyMessage.
    void SetPrice(const Project::CurrencyCost& newPrice, bool showSoftCurrencies, bool showLabels);
    const Project::CurrencyCost& Price() const { return price; }

    Platform::Rx::Observable<Platform::Rx::Unit> OnClick() override;
    bool IsBlocked() const override { return isBlocked; }
    void SetBlocked(bool value) override;
    // The authored block, before the button is created (nothing is redrawn).
    void SetInitialBlocked(bool value) { isBlocked = value; }
    bool IsEnoughMoney() const { return isEnoughMoney; }
    void SetEnoughMoney(bool value);
    virtual bool Interactable() const { return isEnoughMoney && !isBlocked; }
    // Asks the wallet again.
    void EstimatePrice();
    // Takes the pointer off the button, so a press in progress does not end as a click.
    virtual void CancelClick();

    void OnAllowed() override {}
    // Restricted input: a press in progress is cancelled and released.
    void OnRestricted() override;

protected:
    void Awake() override;
    void OnDestroy() override;
    // The button's click: publishes it.
    virtual void OnClickConfirmed();
    void SetInteraction();
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
    void PublishClick();

    Project::CurrencyCost price;
    Platform::Rx::Subscription moneySub;
    bool isEnoughMoney = false;
    bool isBlocked = false;

private:
    // Shows each pair on the next currency display; the number of pairs.
    int ShowPairs();
    std::unique_ptr<Platform::Rx::Subject<Platform::Rx::Unit>> onClick;
    bool listening = false;
};

class RegularPriceButton : public PriceButton {
public:
    static const Platform::Engine::FieldTable<RegularPriceButton>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// A price in gems: always clickable unless blocked; a click asks for confirmation, and a
// confirmation the wallet cannot pay opens the store on its gems section instead.
class GemPriceButton : public PriceButton {
public:
    static const Platform::Engine::FieldTable<GemPriceButton>& Fields();
    Project::ConfirmationScreenInfo info;
    bool soundOnSuccess = false;
    Core::Audio::AudioClipType sound = Core::Audio::AudioClipType::ButtonClickSpendGems;

    bool Interactable() const override { return !isBlocked; }
    // What the confirm button of the confirmation screen runs (nothing once the button is gone).
    void OnConfirmed();

    // Shows the store on its gems section: the open store scrolls to it, else the store opens on
    // it; then every screen above the store is hidden. Not awaited by its callers.
    static Platform::Tasks::Task<void> OpenStoreOnGems();

protected:
    void OnClickConfirmed() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

}  // namespace Core::UI
