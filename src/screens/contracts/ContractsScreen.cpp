#include "screens/contracts/ContractsScreen.h"

#include <string>

#include "economy/contracts/ContractsController.h"
#include "economy/core/wallet/Rarity.h"
#include "economy/quests/QuestKinds.h"
#include "economy/research/ResearchInfo.h"
#include "facility/centers/CenterController.h"
#include "facility/facilities/FacilityBehaviour.h"
#include "facility/modules/ModuleController.h"
#include "framework/assets/AssetIds.h"
#include "framework/assets/AssetSystem.h"
#include "framework/reactive/ObservableTriggerExtensions.h"
#include "lifecycle/contracts/UiManagerView.h"
#include "lifecycle/game/Game.h"
#include "platform/assets/FieldTable.h"
#include "platform/log/Log.h"
#include "platform/rx/FrameObservables.h"
#include "screens/common/UiHelper.h"
#include "screens/contracts/ContractsWidget.h"
#include "screens/hud/GameViewScreen.h"

namespace Project {

namespace F = Platform::Engine::Readers;
using Core::ObservableTriggerExtensions;
using Core::UI::TransitionMode;
using Platform::Engine::FieldTable;

namespace {

constexpr std::int32_t ContractsScreenType = 1000;

Contract* ContractOf(const std::any& context) {
    const auto* held = std::any_cast<Contract*>(&context);
    return held != nullptr ? *held : nullptr;
}

void SetActive(Platform::Engine::SceneObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

}  // namespace

void ShowRewardGroups(const Core::UI::UIElement& owner,
                      const std::vector<Core::UI::Target<Core::UI::CurrencyGroup>>& groups,
                      const Contract* contract, const char* who) {
    if (contract == nullptr) return;
    const std::vector<ContractReward>& rewards = contract->Info.rewards;
    const std::size_t shown = std::min(rewards.size(), groups.size());
    for (std::size_t i = 0; i < shown; ++i) {
        Core::UI::CurrencyGroup* group = Core::UI::Get(owner, groups[i]);
        if (group == nullptr) continue;
        group->GetSceneObject().SetActive(true);
        if (rewards[i].rewardType == RewardType::Currency)
            group->Show(rewards[i].currency,
                        Core::BigNumber(static_cast<float>(rewards[i].amount)));
    }
    if (rewards.size() > groups.size())
        Platform::Log::Error(
            std::string(who) + ": у контракта " + contract->Info.Name() +
            " наград больше, чем групп: " + std::to_string(rewards.size() - groups.size()));
}

// --- rewards ---

void ContractRewardPanel::OnShow(const std::any& context, TransitionMode) {
    ShowRewardGroups(*this, rewardGroups, ContractOf(context), "ContractRewardPanel");
}

void ContractRewardPanel::OnHide(TransitionMode) {
    for (const auto& target : rewardGroups)
        if (auto* group = Core::UI::Get(*this, target)) group->GetSceneObject().SetActive(false);
}

// --- info ---

void ContractInfoPanel::Purge() {
    subs.Clear();
    if (auto* rewards = Core::UI::Get(*this, contractRewardPanel))
        rewards->Hide(TransitionMode::OpenOrClose);
}

void ContractInfoPanel::OnShow(const std::any& context, TransitionMode) {
    contract = ContractOf(context);
    SetActive(Core::UI::Get(*this, noContractLabel), contract == nullptr);
    Purge();
    if (auto* bar = Core::UI::Get(*this, progressBar)) {
        bar->GetSceneObject().SetActive(true);
        bar->SetValueInstant(contract != nullptr ? contract->Progress() : 0.0f);
        if (contract != nullptr) {
            Contract* followed = contract;
            subs.Add(ObservableTriggerExtensions::UntilPurge(
                         followed->ActiveQuests.ObserveCountChanged(), *this)
                         .Subscribe([this, followed](int) {
                             if (auto* b = Core::UI::Get(*this, progressBar))
                                 b->SetValue(followed->Progress());
                         }));
        }
    }
    if (auto* switcher = Core::UI::Get(*this, rewardPanelSwitcher)) {
        switcher->GetSceneObject().SetActive(true);
        if (!listening) {
            listening = true;
            ListenToClicks(switcher, *this, [](Core::UI::UIElement& element) {
                static_cast<ContractInfoPanel&>(element).ToggleRewards();
            });
        }
    }
}

void ContractInfoPanel::ToggleRewards() {
    auto* rewards = Core::UI::Get(*this, contractRewardPanel);
    if (rewards == nullptr) return;
    if (rewards->IsShowing())
        rewards->Hide(TransitionMode::OpenOrClose);
    else
        rewards->Show(std::any(contract), TransitionMode::OpenOrClose);
}

void ContractInfoPanel::OnHide(TransitionMode) {
    Purge();
    if (auto* bar = Core::UI::Get(*this, progressBar)) bar->GetSceneObject().SetActive(false);
    if (auto* switcher = Core::UI::Get(*this, rewardPanelSwitcher))
        switcher->GetSceneObject().SetActive(false);
    contract = nullptr;
}

// --- quest panels ---

void QuestPanelState::OnShow(const std::any& context, TransitionMode) {
    subs.Clear();
    quest = std::any_cast<Quest*>(context);
    if (quest == nullptr) throw std::invalid_argument("QuestPanelState: no quest");
    GetSceneObject().SetActive(true);
    if (auto* bar = Core::UI::Get(*this, progressBar)) bar->SetValueInstant(quest->Progress());
    Quest* shown = quest;
    subs.Add(ObservableTriggerExtensions::UntilPurge(shown->CurrentValue.AsObservable(), *this)
                 .Subscribe([this, shown](std::int32_t) { UpdateProgress(*shown); }));
    const ContractReward& reward = quest->Info.reward;
    if (reward.rewardType == RewardType::Currency) {
        if (auto* icon = Core::UI::Get(*this, rewardIcon))
            icon->sprite =
                const_cast<Platform::Engine::Sprite*>(UiHelper::CurrencyIconOf(reward.currency));
        if (auto* value = Core::UI::Get(*this, rewardValue))
            value->text = Core::BigNumber(static_cast<float>(reward.amount)).ToString();
    }
    if (!listening) {
        listening = true;
        ListenToClicks(Core::UI::Get(*this, button), *this, [](Core::UI::UIElement& element) {
            auto& state = static_cast<QuestPanelState&>(element);
            if (Quest* tapped = state.ShownQuest()) state.OnButton(*tapped);
        });
    }
}

void QuestPanelState::UpdateProgress(const Quest& shown) {
    if (auto* bar = Core::UI::Get(*this, progressBar)) bar->SetValue(shown.Progress());
    if (auto* text = Core::UI::Get(*this, progressText))
        text->text = std::to_string(shown.CurrentValue.Value()) + "/" +
                     std::to_string(shown.RequiredValue());
}

void QuestPanelState::OnHide(TransitionMode) {
    subs.Clear();
    quest = nullptr;
    GetSceneObject().SetActive(false);
}

void QuestPanelActiveState::OnButton(Quest& shown) {
    const QuestInfo& info = shown.Info;
    if (IUiManagerView* ui = UiManagerView::Current())
        ui->HideUiElement(ContractsScreenType, UiScreens::OpenOrClose);
    info.ShowObjective();
}

void QuestPanelRewardState::OnButton(Quest& shown) {
    ContractsController* contracts = CurrentContracts();
    if (contracts == nullptr) return;
    auto* from = Core::UI::Get(*this, button);
    GameViewScreen::ShowMagnetEffects(from != nullptr ? &from->GetSceneObject() : &GetSceneObject(),
                                      shown.Info.reward.currency);
    contracts->Claim(shown);
}

void QuestPanel::OnShow(const std::any& context, TransitionMode) {
    subs.Clear();
    quest = std::any_cast<Quest*>(context);
    if (quest == nullptr) throw std::invalid_argument("QuestPanel: no quest");
    GetSceneObject().SetActive(true);
    if (auto* text = Core::UI::Get(*this, descriptionText))
        text->text = UiHelper::TextFormatStyle(quest->Info.Description());
    subs.Add(ObservableTriggerExtensions::UntilPurge(quest->State.AsObservable(), *this)
                 .Subscribe([this](QuestState state) { CheckQuestState(state); }));
}

void QuestPanel::CheckQuestState(QuestState state) {
    switch (state) {
        case QuestState::Active:
            SetState(ActiveState, quest);
            break;
        case QuestState::AwaitingForClaim:
            SetState(RewardState, quest);
            break;
        case QuestState::RewardTaken:
            // The panel's own leaving transition plays through its hide handlers.
            Hide(TransitionMode::Inner3);
            break;
        case QuestState::None:
            break;
    }
}

void QuestPanel::SetState(int state, Quest* shown) {
    for (int i = 0; i < static_cast<int>(states.size()); ++i)
        if (i != state)
            if (auto* panel = Core::UI::Get(*this, states[static_cast<std::size_t>(i)]))
                panel->Hide(TransitionMode::OpenOrClose);
    if (state >= 0 && state < static_cast<int>(states.size()))
        if (auto* panel = Core::UI::Get(*this, states[static_cast<std::size_t>(state)]))
            panel->Show(std::any(shown), TransitionMode::OpenOrClose);
}

void QuestPanel::OnHide(TransitionMode) {
    subs.Clear();
    for (const auto& target : states)
        if (auto* panel = Core::UI::Get(*this, target)) panel->Hide(TransitionMode::OpenOrClose);
    quest = nullptr;
}

void ContractQuestsPanel::Purge() {
    sub.Dispose();
    for (const auto& target : questPanels)
        if (auto* panel = Core::UI::Get(*this, target)) {
            panel->GetSceneObject().SetActive(false);
            panel->Hide(TransitionMode::OpenOrClose);
        }
}

void ContractQuestsPanel::OnShow(const std::any& context, TransitionMode) {
    Purge();
    Contract* contract = ContractOf(context);
    if (contract == nullptr) return;
    sub = ObservableTriggerExtensions::UntilPurge(contract->ActiveQuests.ObserveCountChanged(true),
                                                  *this)
              .Subscribe([this, contract](int) { InitPanels(*contract); });
}

void ContractQuestsPanel::InitPanels(Contract& contract) {
    const int used = std::min(contract.Info.MaxShownQuests(), contract.ActiveQuests.Count());
    for (int i = 0; i < static_cast<int>(questPanels.size()); ++i) {
        QuestPanel* panel = Core::UI::Get(*this, questPanels[static_cast<std::size_t>(i)]);
        if (panel == nullptr) continue;
        panel->GetSceneObject().SetActive(i < used);
        if (i < used) panel->Show(std::any(contract.ActiveQuests[i]), TransitionMode::OpenOrClose);
    }
}

// --- the completed contract ---

void ContractCompletedPanel::OnShow(const std::any& context, TransitionMode) {
    contract = ContractOf(context);
    GetSceneObject().SetActive(true);
    if (auto* button = Core::UI::Get(*this, claimButton)) {
        button->GetSceneObject().SetActive(true);
        button->SetInteractable(true);
        if (!listening) {
            listening = true;
            ListenToClicks(button, *this, [](Core::UI::UIElement& element) {
                static_cast<ContractCompletedPanel&>(element).OnClaim();
            });
        }
    }
    ShowRewardGroups(*this, pedestalCurrencyGroups, contract, "ContractCompletedPanel");
}

void ContractCompletedPanel::OnClaim() {
    auto* button = Core::UI::Get(*this, claimButton);
    // One claim per show.
    if (contract == nullptr || (button != nullptr && !button->IsInteractable())) return;
    if (button != nullptr) button->SetInteractable(false);
    for (const auto& target : pedestalCurrencyGroups)
        if (auto* group = Core::UI::Get(*this, target);
            group != nullptr && group->GetSceneObject().ActiveSelf() &&
            group->ShownAmount() > Core::BigNumber::Zero)
            GameViewScreen::ShowMagnetEffects(&group->GetSceneObject(), group->ShownCurrency());
    if (ContractsController* contracts = CurrentContracts()) contracts->Claim(*contract);
}

void ContractCompletedPanel::OnHide(TransitionMode) {
    if (auto* button = Core::UI::Get(*this, claimButton)) button->GetSceneObject().SetActive(false);
    contract = nullptr;
    for (const auto& target : pedestalCurrencyGroups)
        if (auto* group = Core::UI::Get(*this, target)) group->GetSceneObject().SetActive(false);
    GetSceneObject().SetActive(false);
}

// --- the screen ---

void ContractsScreen::ShowChest(bool open) {
    SetActive(Core::UI::Get(*this, chestClosed), !open);
    SetActive(Core::UI::Get(*this, chestOpen), open);
}

void ContractsScreen::ShowSelf(const std::any&, TransitionMode) {
    subs.Clear();
    if (ContractsController* contracts = CurrentContracts())
        subs.Add(
            ObservableTriggerExtensions::UntilPurge(contracts->ActiveContract.AsObservable(), *this)
                .Subscribe([this](Contract* next) { OnNextContract(next); }));
    else
        OnNextContract(nullptr);
}

void ContractsScreen::OnNextContract(Contract* next) {
    if (auto* info = Core::UI::Get(*this, contractInfo))
        info->Show(std::any(next), TransitionMode::OpenOrClose);
    if (auto* quests = Core::UI::Get(*this, contractQuests))
        quests->Show(std::any(next), TransitionMode::OpenOrClose);
    ShowChest(false);
    contractStateSub.Clear();
    contract = next;
    if (next == nullptr) {
        if (auto* completed = Core::UI::Get(*this, contractCompleted))
            completed->Hide(TransitionMode::OpenOrClose);
        return;
    }
    // Each state arrives a frame late, so the claim of the last quest is seen leaving first.
    contractStateSub.Add(next->State.AsObservable().Subscribe([this, next](QuestState state) {
        contractStateSub.Add(
            Platform::Rx::NextFrame().Subscribe([this, next, state](Platform::Rx::Unit) {
                if (contract == next) OnContractState(state);
            }));
    }));
}

void ContractsScreen::OnContractState(QuestState state) {
    auto* info = Core::UI::Get(*this, contractInfo);
    if (info != nullptr) info->Show(std::any(contract), TransitionMode::OpenOrClose);
    auto* completed = Core::UI::Get(*this, contractCompleted);
    if (state != QuestState::AwaitingForClaim) {
        if (completed != nullptr) completed->Hide(TransitionMode::OpenOrClose);
        return;
    }
    if (info != nullptr) info->Hide(TransitionMode::OpenOrClose);
    ShowChest(true);
    if (completed != nullptr) completed->Show(std::any(contract), TransitionMode::OpenOrClose);
}

void ContractsScreen::HideSelf(TransitionMode) {
    if (auto* info = Core::UI::Get(*this, contractInfo)) info->Hide(TransitionMode::OpenOrClose);
    if (auto* quests = Core::UI::Get(*this, contractQuests))
        quests->Hide(TransitionMode::OpenOrClose);
    contractStateSub.Clear();
    if (auto* completed = Core::UI::Get(*this, contractCompleted))
        completed->Hide(TransitionMode::OpenOrClose);
    contract = nullptr;
    subs.Clear();
}

// --- fields ---

template <typename T>
auto QuestPanelState::StateFields() {
    return FieldTable<T>()
        .Field("useElementHandlers", &T::useElementHandlers, F::Bool())
        .Field("progressBar", &T::progressBar, F::LinkTo<Core::UI::StretchAnimatedProgressBar>())
        .Field("progressText", &T::progressText, F::LinkTo<Platform::Ui::Text>())
        .Field("rewardIcon", &T::rewardIcon, F::LinkTo<Platform::Ui::Image>())
        .Field("rewardValue", &T::rewardValue, F::LinkTo<Platform::Ui::Text>())
        .Field("button", &T::button, F::LinkTo<Platform::Ui::Button>());
}

#define PARAVAULT_CLONE(T)                                          \
    std::unique_ptr<Platform::Engine::Behaviour> T::Clone() const { \
        return Fields().Clone(*this);                               \
    }

const FieldTable<QuestPanelActiveState>& QuestPanelActiveState::Fields() {
    static const auto table = StateFields<QuestPanelActiveState>();
    return table;
}
PARAVAULT_CLONE(QuestPanelActiveState)

const FieldTable<QuestPanelRewardState>& QuestPanelRewardState::Fields() {
    static const auto table = StateFields<QuestPanelRewardState>();
    return table;
}
PARAVAULT_CLONE(QuestPanelRewardState)

const FieldTable<ContractRewardPanel>& ContractRewardPanel::Fields() {
    using T = ContractRewardPanel;
    static const auto table = FieldTable<T>()
                                  .Field("useElementHandlers", &T::useElementHandlers, F::Bool())
                                  .Field("rewardGroups", &T::rewardGroups,
                                         F::ArrayOf(F::LinkTo<Core::UI::CurrencyGroup>()));
    return table;
}
PARAVAULT_CLONE(ContractRewardPanel)

const FieldTable<ContractInfoPanel>& ContractInfoPanel::Fields() {
    using T = ContractInfoPanel;
    static const auto table =
        FieldTable<T>()
            .Field("useElementHandlers", &T::useElementHandlers, F::Bool())
            .Field("contractRewardPanel", &T::contractRewardPanel, F::LinkTo<ContractRewardPanel>())
            .Field("rewardPanelSwitcher", &T::rewardPanelSwitcher,
                   F::LinkTo<Platform::Ui::Button>())
            .Field("progressBar", &T::progressBar,
                   F::LinkTo<Core::UI::StretchAnimatedProgressBar>())
            .Field("noContractLabel", &T::noContractLabel,
                   F::LinkTo<Platform::Engine::SceneObject>());
    return table;
}
PARAVAULT_CLONE(ContractInfoPanel)

const FieldTable<QuestPanel>& QuestPanel::Fields() {
    using T = QuestPanel;
    static const auto table =
        FieldTable<T>()
            .Field("useElementHandlers", &T::useElementHandlers, F::Bool())
            .Required("states", &T::states, F::ArrayOf(F::LinkTo<QuestPanelState>()))
            .Field("descriptionText", &T::descriptionText, F::LinkTo<Platform::Ui::Text>());
    return table;
}
PARAVAULT_CLONE(QuestPanel)

const FieldTable<ContractQuestsPanel>& ContractQuestsPanel::Fields() {
    using T = ContractQuestsPanel;
    static const auto table =
        FieldTable<T>()
            .Field("useElementHandlers", &T::useElementHandlers, F::Bool())
            .Field("questPanels", &T::questPanels, F::ArrayOf(F::LinkTo<QuestPanel>()));
    return table;
}
PARAVAULT_CLONE(ContractQuestsPanel)

const FieldTable<ContractCompletedPanel>& ContractCompletedPanel::Fields() {
    using T = ContractCompletedPanel;
    static const auto table =
        FieldTable<T>()
            .Field("useElementHandlers", &T::useElementHandlers, F::Bool())
            .Field("claimButton", &T::claimButton, F::LinkTo<Platform::Ui::Button>())
            .Field("pedestalCurrencyGroups", &T::pedestalCurrencyGroups,
                   F::ArrayOf(F::LinkTo<Core::UI::CurrencyGroup>()));
    return table;
}
PARAVAULT_CLONE(ContractCompletedPanel)

const FieldTable<ContractsScreen>& ContractsScreen::Fields() {
    using T = ContractsScreen;
    static const auto table =
        FieldTable<T>()
            .Field("useElementHandlers", &T::useElementHandlers, F::Bool())
            .Field("uiElements", &T::uiElements, F::ArrayOf(F::LinkTo<Core::UI::UIElement>()))
            .Field("contractInfo", &T::contractInfo, F::LinkTo<ContractInfoPanel>())
            .Field("contractQuests", &T::contractQuests, F::LinkTo<ContractQuestsPanel>())
            .Field("contractCompleted", &T::contractCompleted, F::LinkTo<ContractCompletedPanel>())
            .Field("chestClosed", &T::chestClosed, F::LinkTo<Platform::Engine::SceneObject>())
            .Field("chestOpen", &T::chestOpen, F::LinkTo<Platform::Engine::SceneObject>());
    return table;
}
PARAVAULT_CLONE(ContractsScreen)

#undef PARAVAULT_CLONE

namespace {

// The title of a facility kind: the UI helper's info, else the first facility of the kind in the
// current center's rooms.
std::string FacilityTitle(FacilityType type) {
    if (const Project::FacilityInfo* info = UiHelper::FacilityInfo(type)) return info->title;
    auto* center = dynamic_cast<CenterController*>(Game::CurrentCenter());
    if (center == nullptr) return {};
    for (IModule* module : center->InnerModules())
        if (auto* room = dynamic_cast<FacilitiesModuleController*>(module))
            for (const FacilityBehaviour* facility : room->Facilities())
                if (facility != nullptr && facility->FacilityType() == type &&
                    facility->FacilityInfo() != nullptr)
                    return facility->FacilityInfo()->title;
    return {};
}

// The localized name of a rarity from its authored look (RarityRare, RarityEpic, ...).
std::string RarityTitle(Rarity rarity) {
    const auto* info =
        dynamic_cast<const RarityInfo*>(Core::AssetSystem::GetObject<Platform::Engine::Object>(
            Core::AssetIds::FromName(std::string("Rarity") + RarityName(rarity))));
    return info != nullptr ? info->Name() : std::string(RarityName(rarity));
}

}  // namespace

void RegisterContractsScreenContent() {
    // The names the quest and research texts take for their tokens.
    ResearchTokenSources& tokens = ResearchTokenSources::Installed();
    tokens.facilityTitle = FacilityTitle;
    tokens.rarityName = RarityTitle;
    QuestObjectiveSources::Installed().focusCluster = [](ModuleType type) {
        auto* center = dynamic_cast<CenterController*>(Game::CurrentCenter());
        if (center == nullptr) return;
        IModule* target = nullptr;
        try {
            target = center->GetModuleClusterTarget(type);
        } catch (const std::out_of_range&) {
            Platform::Log::Error("Квест: в центре нет помещений вида " +
                                 std::to_string(static_cast<int>(type)));
            return;
        }
        UiHelper::FocusCameraOnCluster(*target, true);
        UiHelper::ZoomCameraOnCluster(type);
    };
    using Platform::Engine::RegisterBehaviourFields;
    RegisterBehaviourFields<ContractsScreen>("ContractsScreen");
    RegisterBehaviourFields<ContractInfoPanel>("ContractInfoPanel");
    RegisterBehaviourFields<ContractRewardPanel>("ContractRewardPanel");
    RegisterBehaviourFields<ContractQuestsPanel>("ContractQuestsPanel");
    RegisterBehaviourFields<QuestPanel>("QuestPanel");
    RegisterBehaviourFields<QuestPanelActiveState>("QuestPanelActiveState");
    RegisterBehaviourFields<QuestPanelRewardState>("QuestPanelRewardState");
    RegisterBehaviourFields<ContractCompletedPanel>("ContractCompletedPanel");
}

}  // namespace Project
