/*
 * Shows prices, keeps buttons in step with the wallet and turns clicks into a stream of confirmed
 * clicks. SetPrice is the centre: it fills the currency displays, subscribes to wallet changes and
 * works out whether the button can be pressed. Changes to the money or block state then pass
 * through SetInteraction, which asks the virtual Interactable, so a derived button can apply its
 * own rule. A plain click is published at once, whereas a gem click first passes a confirmation
 * screen and then either publishes or leads to the store.
 */
#include "presentation/ui/widgets/PriceButtons.h"

#include "platform/assets/FieldTable.h"

#include "economy/core/wallet/Currency.h"
#include "framework/messages/EconomyMessages.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/game/Game.h"
#include "platform/log/Log.h"
#include "platform/rx/MessageBroker.h"
#include "presentation/ui/contracts/Store.h"
#include "presentation/ui/formatting/GameTokens.h"
#include "presentation/ui/manager/UiManager.h"

namespace Core::UI {

using Platform::Engine::Ref;
using Project::Currency;

namespace {

template <typename Message>
void Publish(const Message& message) {
    // Without a broker the message is dropped.
    if (auto* broker = Project::Game::MessageBroker()) broker->Publish(message);
}

void SetActive(const Platform::Engine::Behaviour& owner,
               const Target<Platform::Engine::SceneObject>& target, bool active) {
    if (auto* object = Get(owner, target)) object->SetActive(active);
}

// Whether the price has a currency the soft-currency preview shows: anything but cash and the
// paraenergy of the center now loaded.
bool HasSoftCurrency(const Project::CurrencyCost& price) {
    // Stays empty when no center is loaded or its type has no paraenergy. An empty optional
    // differs from every currency, so then anything but cash counts. With a center, cash plus its
    // own paraenergy gives false, and adding gems gives true.
    std::optional<Currency> paraenergy;
    if (auto* center = Project::Game::CurrentCenter())
        if (center->CenterType() != Project::CenterType::None) try {
                paraenergy = Project::CenterExtensions::ToParaenergyType(center->CenterType());
            } catch (const std::out_of_range&) {
            }
    for (const auto pair : price.Currencies())
        if (pair.type != Currency::Cash && pair.type != paraenergy) return true;
    return false;
}

}  // namespace

void PriceButton::OnShow(const int& amount) {
    // No preview is asked for, so showing the button this way publishes no soft-currency message.
    SetPrice(Project::CurrencyCost::Create(Currency::Cash, Core::BigNumber(amount)), false, true);
}

void PriceButton::OnHide(TransitionMode) {
    // Only the flag changes; the button is not redrawn here. The price is kept, but the wallet is
    // followed again only after the next SetPrice.
    isEnoughMoney = false;
    moneySub.Dispose();
    Publish(Project::Messages::HideSoftCurrencyMessage{});
}

// Returns the number of currencies in the price, not of displays filled: three currencies on two
// displays still give 3. A link that gives no display uses up its position, so the next currency
// does not move into it.
int PriceButton::ShowPairs() {
    int count = 0;
    for (const auto pair : price.Currencies()) {
        // With fewer displays than currencies the rest stays unseen (an authoring slip).
        const auto index = static_cast<std::size_t>(count++);
        if (index >= currencies.size()) continue;
        if (auto* group = Get(*this, currencies[index])) {
            group->GetSceneObject().SetActive(true);
            group->Show(pair.type, pair.amount);
        }
    }
    return count;
}

void PriceButton::SetPrice(const Project::CurrencyCost& newPrice, bool showSoftCurrencies,
                           bool showLabels) {
    price = newPrice;
    // All displays go off first, because ShowPairs only switches displays on. Going from three
    // currencies to one would otherwise leave two old amounts visible.
    for (const auto& link : currencies)
        if (auto* group = Get(*this, link)) group->GetSceneObject().SetActive(false);
    const int pairs = ShowPairs();
    // A price without currencies counts as free. With showLabels off, both labels stay as they
    // are.
    if (showLabels) {
        SetActive(*this, freeLabel, pairs == 0);
        SetActive(*this, notFreeLabel, pairs > 0);
    }
    moneySub.Dispose();
    const Ref<PriceButton> self(this);
    // The flag must be updated before SetInteraction, which reads it through Interactable.
    moneySub = price.CurrencyChangedSub().Subscribe([self](Platform::Rx::Unit) {
        PriceButton* owner = self.Get();
        if (!owner) return;
        owner->ShowPairs();
        owner->isEnoughMoney = owner->price.CanSpend();
        owner->SetInteraction();
    });
    // Worked out here as well, so the button does not have to wait for a wallet change to be
    // right.
    isEnoughMoney = price.CanSpend();
    SetInteraction();
    // With the preview off, neither message is sent, so a preview already on screen is left alone.
    if (!showSoftCurrencies) return;
    if (HasSoftCurrency(price))
        Publish(Project::Messages::ShowSoftCurrencyMessage(
            std::make_shared<const Project::CurrencyCost>(price)));
    else
        Publish(Project::Messages::HideSoftCurrencyMessage{});
}

Platform::Rx::Observable<Platform::Rx::Unit> PriceButton::OnClick() {
    // The subject is made on the first request; clicks published before that reach nobody.
    if (!onClick) onClick = std::make_unique<Platform::Rx::Subject<Platform::Rx::Unit>>();
    return *onClick;
}

void PriceButton::PublishClick() {
    if (onClick) onClick->OnNext();
}

void PriceButton::SetBlocked(bool value) {
    isBlocked = value;
    SetInteraction();
}

void PriceButton::SetEnoughMoney(bool value) {
    // Holds until the wallet is next asked, by a wallet change, EstimatePrice or SetPrice.
    isEnoughMoney = value;
    SetInteraction();
}

void PriceButton::EstimatePrice() {
    isEnoughMoney = price.CanSpend();
    SetInteraction();
}

void PriceButton::SetInteraction() {
    auto* target = GetOrOwn(*this, button);
    if (!target) return;
    const bool interactable = Interactable();
    // Releases a press in progress before the button is turned off.
    if (!interactable) target->OnPointerUp();
    // Set twice so that the button draws its state again even when the flag does not change.
    target->SetInteractable(!target->interactable);
    target->SetInteractable(interactable);
}

void PriceButton::CancelClick() {
    if (auto* target = GetOrOwn(*this, button)) target->OnPointerExit();
}

void PriceButton::OnRestricted() {
    // The pointer leaves before it is released; in the reverse order the release could still count
    // as a click.
    CancelClick();
    if (auto* target = GetOrOwn(*this, button)) target->OnPointerUp();
}

void PriceButton::Awake() {
    auto* target = GetOrOwn(*this, button);
    if (!target || listening) return;
    listening = true;
    const Ref<PriceButton> self(this);
    target->onClick.push_back([self] {
        // The call is virtual, so a derived button decides what its click does without adding its
        // own listener.
        if (PriceButton* owner = self.Get()) owner->OnClickConfirmed();
    });
}

void PriceButton::OnDestroy() {
    moneySub.Dispose();
    // Tells subscribers that no more clicks will come.
    if (onClick) onClick->OnCompleted();
    UIElementOf<int>::OnDestroy();
}

void PriceButton::OnClickConfirmed() {
    PublishClick();
}

std::unique_ptr<Platform::Engine::Behaviour> PriceButton::Clone() const {
    return Fields().Clone(*this);
}

std::unique_ptr<Platform::Engine::Behaviour> RegularPriceButton::Clone() const {
    return Fields().Clone(*this);
}

void GemPriceButton::OnClickConfirmed() {
    // The confirmation screen may outlast this button, so its callback holds a Ref. Nothing is
    // published until the player confirms.
    const Ref<GemPriceButton> self(this);
    using Larkspire::Utilities::Localization::ImmutableToken;
    info.Show(
        [self] {
            if (GemPriceButton* owner = self.Get()) owner->OnConfirmed();
        },
        {std::make_shared<ImmutableToken>(Tokens::Amount.Key, price.gems.ToString())});
}

void GemPriceButton::OnConfirmed() {
    // The wallet is asked only now, because this button stays clickable without enough gems. When
    // it cannot pay, no click is published and no sound plays.
    if (!price.CanSpend()) {
        OpenStoreOnGems().Forget();
        return;
    }
    PublishClick();
    if (soundOnSuccess)
        if (auto* audio = Core::Audio::AudioController::Instance()) audio->Play(sound);
}

Platform::Tasks::Task<void> GemPriceButton::OpenStoreOnGems() {
    const StoreShowContext gems = StoreShowContext::Tab(StoreTab::Gems);
    // A Ref rather than a plain pointer, since it is used again after the await. The coroutine is
    // static and uses no button state, so it does not depend on the button that started it.
    const Ref<UiManager> manager(UiManager::Instance());
    if (!manager) {
        Platform::Log::Error("GemPriceButton: no UI manager to open the store");
        co_return;
    }
    UIElement* store = manager->GetActiveUiElement(UiElementType::Store);
    // A store already showing is only moved to the gems tab; opening it again is left to the other
    // branch.
    if (store && store->IsShowing()) {
        if (auto* screen = dynamic_cast<IStoreScreen*>(store)) screen->TabScrollEnable(gems);
    } else {
        co_await manager->ShowUiElement(UiElementType::Store, gems, TransitionMode::OpenOrClose);
        // The manager may be gone when the show ends (the session closed meanwhile).
        if (!manager) co_return;
        // Looked up again, because the earlier pointer was null or belonged to a store that was
        // not showing. If there is still none, no screens are hidden.
        store = manager->GetActiveUiElement(UiElementType::Store);
    }
    if (store) manager->HideAllHigherThan(*store);
}

std::unique_ptr<Platform::Engine::Behaviour> GemPriceButton::Clone() const {
    return Fields().Clone(*this);
}

}  // namespace Core::UI
