#pragma once

#include <any>
#include <memory>
#include <vector>

#include "economy/quests/QuestInfo.h"
#include "platform/assets/FieldTableFwd.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Subscription.h"
#include "platform/ui/Graphics.h"
#include "presentation/ui/contracts/CurrencyGroup.h"
#include "presentation/ui/elements/UIElement.h"
#include "presentation/ui/elements/UiElementsRoot.h"
#include "presentation/ui/looks/Targets.h"
#include "presentation/ui/widgets/ProgressBars.h"

namespace Project {

class Contract;
class Quest;

// Shows the currency rewards of a contract on groups, one per reward in order; rewards beyond
// the groups are an authoring error, logged, and stay unshown.
void ShowRewardGroups(const Core::UI::UIElement& owner,
                      const std::vector<Core::UI::Target<Core::UI::CurrencyGroup>>& groups,
                      const Contract* contract, const char* who);

// The contract's rewards, behind the info panel's toggle.
class ContractRewardPanel final : public Core::UI::UIElement {
public:
    std::vector<Core::UI::Target<Core::UI::CurrencyGroup>> rewardGroups;

    void OnShow(const std::any& context, Core::UI::TransitionMode mode) override;
    void OnHide(Core::UI::TransitionMode mode) override;
    static const Platform::Engine::FieldTable<ContractRewardPanel>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// The contract's progress, its reward toggle, or the no-contract label.
class ContractInfoPanel final : public Core::UI::UIElement {
public:
    Core::UI::Target<ContractRewardPanel> contractRewardPanel;
    Core::UI::Target<Platform::Ui::Button> rewardPanelSwitcher;
    Core::UI::Target<Core::UI::StretchAnimatedProgressBar> progressBar;
    Core::UI::Target<Platform::Engine::SceneObject> noContractLabel;

    void OnShow(const std::any& context, Core::UI::TransitionMode mode) override;
    void OnHide(Core::UI::TransitionMode mode) override;
    void Purge();
    void ToggleRewards();
    static const Platform::Engine::FieldTable<ContractInfoPanel>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Contract* contract = nullptr;
    bool listening = false;
    Platform::Rx::CompositeDisposable subs;
};

// One look of a quest panel: progress and reward, with its button.
class QuestPanelState : public Core::UI::UIElement {
public:
    Core::UI::Target<Core::UI::StretchAnimatedProgressBar> progressBar;
    Core::UI::Target<Platform::Ui::Text> progressText;
    Core::UI::Target<Platform::Ui::Image> rewardIcon;
    Core::UI::Target<Platform::Ui::Text> rewardValue;
    // The objective button of the active look, the claim button of the reward look.
    Core::UI::Target<Platform::Ui::Button> button;

    void OnShow(const std::any& context, Core::UI::TransitionMode mode) override;
    void OnHide(Core::UI::TransitionMode mode) override;
    void UpdateProgress(const Quest& quest);
    virtual void OnButton(Quest& quest) = 0;
    Quest* ShownQuest() const { return quest; }

protected:
    template <typename T>
    static auto StateFields();

private:
    Quest* quest = nullptr;
    bool listening = false;
    Platform::Rx::CompositeDisposable subs;
};

class QuestPanelActiveState final : public QuestPanelState {
public:
    // Closes the contracts screen, then takes the player to the objective.
    void OnButton(Quest& quest) override;
    static const Platform::Engine::FieldTable<QuestPanelActiveState>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

class QuestPanelRewardState final : public QuestPanelState {
public:
    // Flies the reward from the button, then claims the quest.
    void OnButton(Quest& quest) override;
    static const Platform::Engine::FieldTable<QuestPanelRewardState>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// One shown quest: its text and the look of its state.
class QuestPanel final : public Core::UI::UIElement {
public:
    static constexpr int ActiveState = 0;
    static constexpr int RewardState = 1;
    std::vector<Core::UI::Target<QuestPanelState>> states;
    Core::UI::Target<Platform::Ui::Text> descriptionText;

    void OnShow(const std::any& context, Core::UI::TransitionMode mode) override;
    void OnHide(Core::UI::TransitionMode mode) override;
    void CheckQuestState(QuestState state);
    void SetState(int state, Quest* shown);
    Quest* ShownQuest() const { return quest; }
    static const Platform::Engine::FieldTable<QuestPanel>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Quest* quest = nullptr;
    Platform::Rx::CompositeDisposable subs;
};

// The first open quests of the contract, up to its shown count and the panels there are.
class ContractQuestsPanel final : public Core::UI::UIElement {
public:
    std::vector<Core::UI::Target<QuestPanel>> questPanels;

    void OnShow(const std::any& context, Core::UI::TransitionMode mode) override;
    void OnHide(Core::UI::TransitionMode mode) override { Purge(); }
    void Purge();
    void InitPanels(Contract& contract);
    static const Platform::Engine::FieldTable<ContractQuestsPanel>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Platform::Rx::Subscription sub;
};

// Every quest claimed: the contract's rewards on pedestals and one claim per show.
class ContractCompletedPanel final : public Core::UI::UIElement {
public:
    Core::UI::Target<Platform::Ui::Button> claimButton;
    std::vector<Core::UI::Target<Core::UI::CurrencyGroup>> pedestalCurrencyGroups;

    void OnShow(const std::any& context, Core::UI::TransitionMode mode) override;
    void OnHide(Core::UI::TransitionMode mode) override;
    void OnClaim();
    static const Platform::Engine::FieldTable<ContractCompletedPanel>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Contract* contract = nullptr;
    bool listening = false;
};

// The contracts screen (Contracts, 1000): the active contract, its quests, or its claim.
class ContractsScreen final : public Core::UI::UiElementsRoot {
public:
    Core::UI::Target<ContractInfoPanel> contractInfo;
    Core::UI::Target<ContractQuestsPanel> contractQuests;
    Core::UI::Target<ContractCompletedPanel> contractCompleted;
    // The chest's two looks: closed while quests are open, open once the contract awaits.
    Core::UI::Target<Platform::Engine::SceneObject> chestClosed;
    Core::UI::Target<Platform::Engine::SceneObject> chestOpen;

    Core::UI::UiElementType UiElementType() const override {
        return Core::UI::UiElementType::Contracts;
    }
    void ShowSelf(const std::any& context, Core::UI::TransitionMode mode) override;
    void HideSelf(Core::UI::TransitionMode mode) override;
    void OnNextContract(Contract* next);
    static const Platform::Engine::FieldTable<ContractsScreen>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void ShowChest(bool open);
    void OnContractState(QuestState state);

    Contract* contract = nullptr;
    Platform::Rx::CompositeDisposable subs;
    Platform::Rx::CompositeDisposable contractStateSub;
};

void RegisterContractsScreenContent();

}  // namespace Project
