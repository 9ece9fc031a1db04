#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "economy/core/ads/IAdAction.h"
#include "economy/core/wallet/Currency.h"
#include "framework/numbers/BigNumber.h"
#include "framework/system/TimeSpan.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Subscription.h"
#include "platform/ui/Graphics.h"
#include "presentation/ui/contracts/CurrencyGroup.h"
#include "presentation/ui/elements/UiElementsRoot.h"
#include "presentation/ui/looks/Targets.h"
#include "presentation/ui/widgets/PriceButtons.h"
#include "presentation/ui/widgets/StoreButtons.h"

namespace Project {

class ICenterController;
class OfflineMultiplierMechanic;

// What the welcome-back screen reads of the current center's offline progress: the time away
// and its limit, the earnings of that time under the current raise, and the raise itself. The
// facility's offline controller answers it (through an adapter until it implements it).
class IOfflineProgress {
public:
    virtual ~IOfflineProgress() = default;
    virtual Core::TimeSpan AwayInterval() const = 0;
    virtual Core::TimeSpan AwayLimit() const = 0;
    virtual Core::BigNumber IncomeReceived() const = 0;
    virtual std::int32_t ParaenergyReceived(Currency currency) const = 0;
    // Recomputes the earnings with the raise's current factor.
    virtual void UpdateOfflineValues() = 0;
    virtual OfflineMultiplierMechanic& OfflineMultiplier() = 0;
};

// The offline progress of a center, or null when it has none.
IOfflineProgress* OfflineProgressOf(ICenterController* center);

// The time away against its limit, both as localized time spans; the away text takes its
// positive colour while the time away is within the limit, else its negative colour.
class OfflineTimePanel : public Core::UI::UIElement {
public:
    using Data = std::pair<Core::TimeSpan, Core::TimeSpan>;
    Core::UI::Target<Platform::Ui::Text> awayText;
    Core::UI::Target<Platform::Ui::Text> limitText;
    Platform::Engine::Color positiveColor{0.36f, 0.84f, 0.38f, 1};
    Platform::Engine::Color negativeColor{0.93f, 0.3f, 0.27f, 1};

    bool CanShow(const std::any& obj) override { return std::any_cast<Data>(&obj) != nullptr; }
    void OnShow(const std::any& obj, Core::UI::TransitionMode mode) override;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

struct BubbleCurrencyInfo {
    Currency Type = Currency::Cash;
    Core::BigNumber Amount;
};

// A currency group that colours its amount: unavailable while the amount is zero.
class BubbleCurrencyGroup : public Core::UI::CurrencyGroup {
public:
    Platform::Engine::Color availableColor{1, 1, 1, 1};
    Platform::Engine::Color unavailableColor{0.6f, 0.6f, 0.6f, 1};
    void Show(Currency currency, Core::BigNumber amount) override;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// The currency bubbles: one group per entry (the others off), the title coloured by whether
// anything was earned. Shown with a std::vector<BubbleCurrencyInfo>.
class BubblePanel : public Core::UI::UIElement {
public:
    std::vector<Core::UI::Target<BubbleCurrencyGroup>> currencies;
    Core::UI::Target<Platform::Ui::Text> title;
    Platform::Engine::Color availableColor{1, 1, 1, 1};
    Platform::Engine::Color unavailableColor{0.6f, 0.6f, 0.6f, 1};

    bool CanShow(const std::any& obj) override;
    void OnShow(const std::any& obj, Core::UI::TransitionMode mode) override;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// What the current center earned while the player was away (WelcomeBack, 2), with the offer to
// double it by a rewarded ad. Whatever hides it pays the earnings once and puts the session in
// game (WelcomeBack::Continue). In an event center it hides itself as soon as it is shown.
class WelcomeBackScreen : public Core::UI::UiElementsRoot, public IAdAction {
public:
    Core::UI::Target<OfflineTimePanel> offlinePanel;
    Core::UI::Target<Core::UI::CurrencyGroup> paraenergy;
    Core::UI::Target<Core::UI::AdsButton> adsButton;
    Core::UI::Target<Core::UI::PriceButton> gemsButton;
    Core::UI::Target<Platform::Ui::Image> centerHeader;
    Core::UI::Target<Platform::Ui::Text> centerNameText;
    Core::UI::Target<Platform::Ui::Button> storeButton;
    Core::UI::Target<BubblePanel> bubblePanel;

    // Seconds of unscaled time between a raise and the screen closing itself.
    static constexpr double HideDelay = 0.8;

    Core::UI::UiElementType UiElementType() const override {
        return Core::UI::UiElementType::WelcomeBack;
    }
    void ShowSelf(const std::any& obj, Core::UI::TransitionMode mode) override;
    void HideSelf(Core::UI::TransitionMode mode) override;
    void Refresh();
    void StartHideTimer();
    void ShowStore();
    void Continue();
    void ShowFinishedInfo();
    void ShowBonusEffect();

    Project::AdSource AdSource() const override { return Project::AdSource::WelcomeBoost; }
    void OnFinish() override;
    void OnFail() override;

    // The title without the quotation marks around it.
    static std::string StripQuotes(const std::string& title);

protected:
    void Awake() override;
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Platform::Rx::CompositeDisposable showSubscriptions;
    Platform::Rx::Subscription gemsClick;
    Platform::Rx::Subscription hideTimer;
    bool listening = false;
};

// One room of the list of rooms built while away: its name.
class ModulePanel : public Core::UI::UIElement {
public:
    Core::UI::Target<Platform::Ui::Text> title;

    bool CanShow(const std::any& obj) override;
    void OnShow(const std::any& obj, Core::UI::TransitionMode mode) override;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// The rooms built while away, shown with a std::vector<ModuleController*>: one item panel per
// room, the first ones reused across shows and more copied from `itemTemplate` under `content`
// as needed; the panel is active only while shown.
class ConstructedModulesPanel : public Core::UI::UIElement {
public:
    static constexpr float ItemSpacing = 100;
    Platform::Engine::Link<Platform::Engine::SceneObject> itemTemplate;
    Platform::Engine::Link<Platform::Engine::SceneObject> content;

    bool CanShow(const std::any& obj) override;
    void OnShow(const std::any& obj, Core::UI::TransitionMode mode) override;
    void OnHide(Core::UI::TransitionMode mode) override;
    // The item panels made so far.
    std::vector<ModulePanel*> Panels() const;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    ModulePanel* RequestPanel(std::size_t count);
    std::vector<Platform::Engine::Ref<ModulePanel>> panels;
};

// The second screen after a welcome-back (OfflineComplectedScreen, 255): the rooms of the
// current center built while the player was away. Showing it takes exactly those entries out of
// the construction controller's list; the entries of other centers wait for their visit.
class OfflineComplectedScreen : public Core::UI::UiElementsRoot {
public:
    Core::UI::Target<ConstructedModulesPanel> constructedModulesPanel;

    Core::UI::UiElementType UiElementType() const override {
        return Core::UI::UiElementType::OfflineComplectedScreen;
    }
    void ShowSelf(const std::any& obj, Core::UI::TransitionMode mode) override;
    void HideSelf(Core::UI::TransitionMode mode) override;

    // Whether the construction controller lists a room of the current center built while away.
    // (The research finished while away joins when the research controller keeps that list.)
    static bool ShouldShowAnything();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

}  // namespace Project
