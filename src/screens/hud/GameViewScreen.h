#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "economy/core/wallet/Currency.h"
#include "framework/assets/AssetSources.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Subscription.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectTransform.h"
#include "presentation/ui/elements/UiElementsRoot.h"
#include "presentation/ui/looks/Targets.h"
#include "presentation/world/magnets/MagnetParticles.h"

namespace Project {

class CurrencyCost;

// A wallet counter, shown with a Currency: the currency's icon and its wallet amount, following
// every change. A currency without a wallet entry shows 0.
class CurrencyPanel : public Core::UI::UIElement {
public:
    Core::UI::Target<Platform::Ui::Image> icon;
    Core::UI::Target<Platform::Ui::Text> amountText;

    bool CanShow(const std::any& obj) override { return std::any_cast<Currency>(&obj) != nullptr; }
    void OnShow(const std::any& obj, Core::UI::TransitionMode mode) override;
    void OnHide(Core::UI::TransitionMode mode) override;
    // The currency of the last show.
    Currency ShownCurrency() const { return currency; }

protected:
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Currency currency = Currency::Cash;
    Platform::Rx::CompositeDisposable subs;
};

// The center's clock: hours and minutes of the current center's day, every 10 frames.
class CenterTimePanel : public Core::UI::UIElement {
public:
    static constexpr int RefreshFrames = 10;
    Core::UI::Target<Platform::Ui::Text> hoursText;
    Core::UI::Target<Platform::Ui::Text> minutesText;

    void OnShow(const std::any& obj, Core::UI::TransitionMode mode) override;
    void OnHide(Core::UI::TransitionMode mode) override;
    // Writes the clock now.
    void Refresh();

protected:
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Platform::Rx::CompositeDisposable subs;
};

class VipCampaignController;

// The VIP campaign's bonus and, while it runs on its timer, its time left. Hidden while the
// campaign neither runs nor works passively.
class VipCampaignInfoPanel : public Core::UI::UIElement {
public:
    Core::UI::Target<Platform::Engine::SceneObject> timePanel;
    Core::UI::Target<Platform::Ui::Text> timeLeft;
    Core::UI::Target<Platform::Ui::Text> softBonus;

    void OnShow(const std::any& obj, Core::UI::TransitionMode mode) override;
    void OnHide(Core::UI::TransitionMode mode) override;
    void ShowInfo();
    // "+ {0}%" of the factor in whole percent, halves to even.
    static std::string BonusText(float incomeFactor);
    // The current center's campaign, or null.
    static VipCampaignController* CurrentCampaign();

protected:
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Platform::Rx::CompositeDisposable subs;
    Platform::Rx::Subscription updateSub;
    std::int32_t shownSeconds = -1;
};

class AdsOffer;

// The rewarded-ad offer's button on the HUD; a tap opens the offer's screen.
class AdsOfferMiniPanel : public Core::UI::UIElement {
public:
    Core::UI::Target<Platform::Ui::Button> button;
    Core::UI::Target<Platform::Ui::Text> amountText;

    bool CanShow(const std::any& obj) override;
    void OnShow(const std::any& obj, Core::UI::TransitionMode mode) override;
    void OnHide(Core::UI::TransitionMode mode) override;
    void ShowOffer();
    const std::shared_ptr<AdsOffer>& Offer() const { return offer; }

protected:
    void OnEnable() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    std::shared_ptr<AdsOffer> offer;
    bool clickAttached = false;
};

// The holder of the current center's rewarded-ad offer: a mini panel built from the template
// authored for the offer's kind (none for a kind without one).
class AdsOffersPanel : public Core::UI::UIElement {
public:
    struct OfferTemplateSettings {
        std::int32_t type = 0;
        std::shared_ptr<Core::SceneObjectSource> source;
    };
    Core::UI::Target<Platform::Ui::RectTransform> elementsContainer;
    std::vector<OfferTemplateSettings> offerSettings;

    void OnShow(const std::any& obj, Core::UI::TransitionMode mode) override;
    void OnHide(Core::UI::TransitionMode mode) override;
    void ShowOffer(const std::shared_ptr<AdsOffer>& offer);
    AdsOfferMiniPanel* Instance() const { return instance.Get(); }

protected:
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void ReleaseInstance();
    Platform::Engine::Ref<AdsOfferMiniPanel> instance;
    std::shared_ptr<Core::SceneObjectSource> instanceSource;
    Platform::Rx::CompositeDisposable subs;
};

// The head-up display over the center (GameView, 1): the clock, the wallet counters and the
// price previews, the ads lock, and the contracts widget's place; two services for the rest of
// the game (the currency magnet and whether the bare HUD is all the player sees).
class GameViewScreen : public Core::UI::UiElementsRoot {
public:
    Core::UI::Target<CenterTimePanel> timePanel;
    Core::UI::Target<CurrencyPanel> softCurrency;
    std::vector<Core::UI::Target<CurrencyPanel>> softCurrencies;
    Core::UI::Target<CurrencyPanel> data;
    Core::UI::Target<CurrencyPanel> gems;
    Core::UI::Target<CurrencyPanel> paraenergy;
    Core::UI::Target<VipCampaignInfoPanel> vipCampaignInfo;
    Core::UI::Target<AdsOffersPanel> offers;
    Core::UI::Target<Platform::Engine::SceneObject> adsButtonLock;
    std::vector<Core::UI::Target<Platform::Ui::Canvas>> canvasPanels;
    Core::UI::Target<Platform::Engine::SceneObject> contractsWidget;
    Core::UI::Target<MagnetParticlesTarget> cashTarget;
    Core::UI::Target<MagnetParticlesTarget> dataTarget;
    Core::UI::Target<MagnetParticlesTarget> paraenergyTarget;
    Core::UI::Target<MagnetParticlesTarget> gemsTarget;
    Core::UI::Target<MagnetParticlesTarget> storeTarget;

    Core::UI::UiElementType UiElementType() const override {
        return Core::UI::UiElementType::GameView;
    }
    void ShowSelf(const std::any& obj, Core::UI::TransitionMode mode) override;
    void HideSelf(Core::UI::TransitionMode mode) override;

    // True only when the game view is the one active element and nothing is being prepared.
    static bool NoScreensOpened();
    // Flies the currency's particles from `from` to its counter of the active game view.
    static void ShowMagnetEffects(Platform::Engine::SceneObject* from, Currency currency);
    MagnetParticlesTarget* GetMagnetParticleTarget(Currency currency) const;

    // The preview counters for the currencies of a price that the HUD does not always show.
    void ShowPricePreview(const CurrencyCost& price);
    void HidePricePreview();
    void WelcomeBackSubscribes();
    void DoSortOrder(bool value);

protected:
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Platform::Rx::Subscription setPriceSub;
    Platform::Rx::Subscription hidePriceSub;
    Platform::Rx::CompositeDisposable subs;
};

}  // namespace Project
