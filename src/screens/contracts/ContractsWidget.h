#pragma once

#include <any>
#include <memory>
#include <vector>

#include "platform/assets/FieldTableFwd.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/ui/Graphics.h"
#include "presentation/ui/contracts/CurrencyGroup.h"
#include "presentation/ui/elements/UIElement.h"
#include "presentation/ui/looks/Targets.h"
#include "presentation/ui/widgets/ProgressBars.h"

namespace Project {

class Contract;
class ContractsController;
class Quest;

// The chain's controller of the game, or null.
ContractsController* CurrentContracts();
// Adds `onClick` to the button once per owner; the call is skipped once the owner is gone.
void ListenToClicks(Platform::Ui::Button* button, Core::UI::UIElement& owner,
                    std::function<void(Core::UI::UIElement&)> onClick);

// One look of the contracts widget, shown with a quest (or nothing).
class ContractsWidgetState : public Core::UI::UIElement {
public:
    Core::UI::Target<Platform::Ui::Button> contractsScreenButton;
    // A tap on the panel's own area.
    Core::UI::Target<Platform::Ui::Button> tapArea;

    void OnShow(const std::any& context, Core::UI::TransitionMode mode) override;
    void OnHide(Core::UI::TransitionMode mode) override;
    static void ShowContractsScreen();
    virtual void OnShowInner(const std::any& context) = 0;
    virtual void OnHideInner() = 0;
    virtual void OnTap() { ShowContractsScreen(); }

protected:
    template <typename T>
    static auto StateFields();

private:
    bool listening = false;
};

// A quest to work on: its short text and progress.
class ContractsWidgetActiveState final : public ContractsWidgetState {
public:
    Core::UI::Target<Platform::Ui::Text> questDescription;
    Core::UI::Target<Core::UI::StretchAnimatedProgressBar> progressBar;
    Core::UI::Target<Platform::Ui::Text> progressText;

    void OnShowInner(const std::any& context) override;
    void OnHideInner() override { quest = nullptr; }
    void OnTap() override;
    Quest* ShownQuest() const { return quest; }
    // "<b>3</b>/10".
    static std::string ProgressText(int current, int required);
    static const Platform::Engine::FieldTable<ContractsWidgetActiveState>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Quest* quest = nullptr;
    Platform::Rx::CompositeDisposable subs;
};

// A finished quest whose reward waits: a tap flies the reward and claims it.
class ContractsWidgetRewardState final : public ContractsWidgetState {
public:
    Core::UI::Target<Platform::Ui::Text> questDescription;
    Core::UI::Target<Core::UI::CurrencyGroup> reward;

    void OnShowInner(const std::any& context) override;
    void OnHideInner() override { quest = nullptr; }
    void OnTap() override;
    Quest* ShownQuest() const { return quest; }
    static const Platform::Engine::FieldTable<ContractsWidgetRewardState>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Quest* quest = nullptr;
};

// Every quest claimed: a tap opens the contracts screen for the contract's claim.
class ContractWidgetContractsCompletedState final : public ContractsWidgetState {
public:
    void OnShowInner(const std::any&) override {}
    void OnHideInner() override {}
    static const Platform::Engine::FieldTable<ContractWidgetContractsCompletedState>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// No active contract (the chain is finished, or none runs).
class ContractsWidgetNoQuestsState final : public ContractsWidgetState {
public:
    void OnShowInner(const std::any&) override {}
    void OnHideInner() override {}
    static const Platform::Engine::FieldTable<ContractsWidgetNoQuestsState>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// The game view's pointer at the next thing to do in the chain: one of four looks.
class ContractsWidget final : public Core::UI::UIElement {
public:
    static constexpr int ActiveState = 0;
    static constexpr int RewardState = 1;
    static constexpr int ContractComplectedState = 2;
    static constexpr int NoQuestsState = 3;

    std::vector<Core::UI::Target<ContractsWidgetState>> states;

    void OnShow(const std::any& context, Core::UI::TransitionMode mode) override;
    void OnHide(Core::UI::TransitionMode mode) override;
    void OnNextContract(Contract* contract);
    void CheckContractsState();
    void SetState(int state, Quest* quest);
    // The look shown last, or -1.
    int ShownState() const { return shownState; }
    ContractsWidgetState* State(int index) const;

    static const Platform::Engine::FieldTable<ContractsWidget>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Contract* contract = nullptr;
    int shownState = -1;
    Platform::Rx::CompositeDisposable subs;
};

void RegisterContractsWidgetContent();

}  // namespace Project
