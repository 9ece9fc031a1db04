#pragma once

#include <any>
#include <memory>

#include "economy/core/ads/IAdAction.h"
#include "platform/assets/FieldTableFwd.h"
#include "platform/rx/Subscription.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphics.h"
#include "presentation/ui/elements/UiElementsRoot.h"
#include "presentation/ui/looks/Targets.h"
#include "presentation/ui/services/UiServices.h"
#include "presentation/ui/widgets/StoreButtons.h"

namespace Project {

class AdsOffer;
class MoneyInstantIncomeOffer;
class VipCampaignController;

// The VIP campaign (VipCampaign, 6): the running view with its timer and ad button, or the
// passive view while an income manager works for the center. Shown with the offer (a
// std::shared_ptr<AdsOffer>); without one it takes a fresh offer of the current campaign.
class VipCampaignScreen : public Core::UI::UiElementsRoot,
                          public IAdAction,
                          public Core::UI::IBackButtonHandler {
public:
    // The scene's lifetime for references; the ad's own stays reachable through IAdAction.
    using Core::UI::UiElementsRoot::Life;
    Core::UI::Target<Platform::Ui::Text> timeLeftText;
    Core::UI::Target<Platform::Engine::SceneObject> timerIcon;
    Core::UI::Target<Platform::Ui::Text> incomeFactorText;
    Core::UI::Target<Platform::Ui::Text> durationText;
    Core::UI::Target<Platform::Ui::Image> progressBar;
    Core::UI::Target<Platform::Engine::SceneObject> effect;
    Core::UI::Target<Platform::Engine::SceneObject> durationPanel;
    Core::UI::Target<Platform::Engine::SceneObject> tarrowbyIcon;
    Core::UI::Target<Platform::Engine::SceneObject> doranIcon;
    Core::UI::Target<Core::UI::AdsButton> adsButton;
    Core::UI::Target<Platform::Engine::SceneObject> managerPurchasedText;
    Core::UI::Target<Platform::Ui::Button> closeButton;

    static const Platform::Engine::FieldTable<VipCampaignScreen>& Fields();
    Core::UI::UiElementType UiElementType() const override {
        return Core::UI::UiElementType::VipCampaign;
    }
    void ShowSelf(const std::any& obj, Core::UI::TransitionMode mode) override;
    void HideSelf(Core::UI::TransitionMode mode) override;
    void UpdateOfferInfo();
    // The close button and the back key: the rejection goes to attribution, then the screen
    // hides.
    void Decline();
    void OnBackButton() override { Decline(); }
    bool Running() const;

    Project::AdSource AdSource() const override;
    void OnFinish() override;
    void OnFail() override;

    static VipCampaignController* CurrentCampaign();

protected:
    void Awake() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void Tick();
    void ShowAdsButton();

    std::shared_ptr<AdsOffer> offer;
    Platform::Rx::Subscription infoSub;
    Platform::Rx::Subscription sub;
    bool listening = false;
};

// The instant cash of an ad offer, with its ad button.
class InstantIncomeOfferPanel : public Core::UI::UIElement, public IAdAction {
public:
    using Core::UI::UIElement::Life;
    Core::UI::Target<Core::UI::AdsButton> adsButton;
    Core::UI::Target<Platform::Ui::Text> money;

    static const Platform::Engine::FieldTable<InstantIncomeOfferPanel>& Fields();
    bool CanShow(const std::any& obj) override;
    void OnShow(const std::any& obj, Core::UI::TransitionMode mode) override;
    void OnHide(Core::UI::TransitionMode mode) override;

    Project::AdSource AdSource() const override;
    // The offer's effect: the cash, then the offer is used.
    void OnFinish() override;
    // The offer is thrown away (used) without its effect.
    void OnFail() override;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    std::shared_ptr<AdsOffer> offer;
};

// A center's ad offer (AdsOffer, 213), shown with the current offer (a
// std::shared_ptr<AdsOffer>); it closes as soon as the offer is used, by an ad or a failed one.
class AdsOfferScreen : public Core::UI::UiElementsRoot, public Core::UI::IBackButtonHandler {
public:
    Core::UI::Target<InstantIncomeOfferPanel> instantIncome;
    Core::UI::Target<Platform::Ui::Button> closeButton;

    static const Platform::Engine::FieldTable<AdsOfferScreen>& Fields();
    Core::UI::UiElementType UiElementType() const override {
        return Core::UI::UiElementType::AdsOffer;
    }
    bool CanShow(const std::any& obj) override;
    void ShowSelf(const std::any& obj, Core::UI::TransitionMode mode) override;
    void HideSelf(Core::UI::TransitionMode mode) override;
    void Decline();
    void OnBackButton() override { Decline(); }
    const std::shared_ptr<AdsOffer>& Offer() const { return offer; }

protected:
    void Awake() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    std::shared_ptr<AdsOffer> offer;
    Platform::Rx::Subscription usedSub;
    bool listening = false;
};

void RegisterOfferScreensContent();

}  // namespace Project
