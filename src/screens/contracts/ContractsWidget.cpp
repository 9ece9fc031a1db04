/*
 * Drives a widget that shows one of several state panels for the active contract. Showing the
 * widget subscribes to the active contract; each contract delivered is stored and its own state
 * and its quests' states are watched, and every signal leads back to CheckContractsState, which
 * picks a panel. SetState then hides the other panels and shows the picked one, handing it the
 * quest inside a std::any that the panel unpacks. Taps go the other way, from a panel's buttons to
 * the contracts screen, the quest's objective or a claim. The field tables at the end bind the
 * panels and their links to content.
 */
#include "screens/contracts/ContractsWidget.h"

#include <string>

#include "economy/contracts/ContractsController.h"
#include "framework/reactive/ObservableTriggerExtensions.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/contracts/UiManagerView.h"
#include "lifecycle/game/Game.h"
#include "platform/assets/FieldTable.h"
#include "presentation/audio/AudioController.h"
#include "screens/common/UiHelper.h"
#include "screens/hud/GameViewScreen.h"

namespace Project {

namespace F = Platform::Engine::Readers;
using Core::ObservableTriggerExtensions;
using Core::UI::TransitionMode;
using Platform::Engine::FieldTable;

namespace {

// Must stay equal to the element type number of the contracts screen, since ShowContractsScreen
// passes it as a plain integer and the compiler can't check the match.
constexpr std::int32_t ContractsScreenType = 1000;

// Having no current center counts as not being in an event, so the widget stays visible then.
bool InEventCenter() {
    ICenterController* center = Game::CurrentCenter();
    return center != nullptr && CenterExtensions::IsEvent(center->CenterType());
}

}  // namespace

// Null both when the game has no contracts controller and when it is of another type, so callers
// must test the result.
ContractsController* CurrentContracts() {
    return dynamic_cast<ContractsController*>(Game::ContractsController());
}

// Appends a handler and offers no way to remove it, so a caller must register once per button. The
// handler holds a Ref rather than the reference itself and resolves it at each click, so an owner
// that no longer resolves is skipped.
void ListenToClicks(Platform::Ui::Button* button, Core::UI::UIElement& owner,
                    std::function<void(Core::UI::UIElement&)> onClick) {
    if (button == nullptr) return;
    const Platform::Engine::Ref<Core::UI::UIElement> self(&owner);
    button->onClick.push_back([self, onClick = std::move(onClick)] {
        // Only a shown panel acts: a tap between a hide and the next show does nothing.
        if (Core::UI::UIElement* element = self.Get(); element && element->IsShowing())
            onClick(*element);
    });
}

// --- the state panels ---

void ContractsWidgetState::OnShow(const std::any& context, TransitionMode) {
    // The content is filled before the object is activated. If OnShowInner throws on a bad
    // context, the panel is neither activated nor wired to its buttons.
    OnShowInner(context);
    GetSceneObject().SetActive(true);
    // Handlers stay on the buttons through hides, so they are added on the first show only.
    // Without the flag, a second show would make one tap run OnTap twice.
    if (!listening) {
        listening = true;
        ListenToClicks(Core::UI::Get(*this, contractsScreenButton), *this,
                       [](Core::UI::UIElement&) { ShowContractsScreen(); });
        ListenToClicks(Core::UI::Get(*this, tapArea), *this, [](Core::UI::UIElement& element) {
            // The cast holds because the owner passed just above is this same panel.
            static_cast<ContractsWidgetState&>(element).OnTap();
        });
    }
}

void ContractsWidgetState::OnHide(TransitionMode) {
    OnHideInner();
    GetSceneObject().SetActive(false);
}

void ContractsWidgetState::ShowContractsScreen() {
    if (IUiManagerView* ui = UiManagerView::Current())
        ui->ShowUiElement(ContractsScreenType, std::any(), UiScreens::OpenOrClose);
}

std::string ContractsWidgetActiveState::ProgressText(int current, int required) {
    // For example, 3 of 10 gives "<b>3</b>/10", with only the current value in bold.
    return "<b>" + std::to_string(current) + "</b>/" + std::to_string(required);
}

void ContractsWidgetActiveState::OnShowInner(const std::any& context) {
    // Ends the subscription to the quest shown before, whose changes would otherwise keep writing
    // to the same bar and text.
    subs.Clear();
    // The any must hold exactly a Quest*, or the cast itself throws std::bad_any_cast. A null
    // Quest* passes the cast and is caught by the next check.
    quest = std::any_cast<Quest*>(context);
    if (quest == nullptr) throw std::invalid_argument("ContractsWidgetActiveState: no quest");
    if (auto* text = Core::UI::Get(*this, questDescription))
        text->text = UiHelper::TextFormatStyle(quest->Info.ShortDescription());
    // The callback captures this local, so it keeps reading the quest it subscribed to even if the
    // member is replaced.
    Quest* shown = quest;
    subs.Add(ObservableTriggerExtensions::UntilPurge(shown->CurrentValue.AsObservable(), *this)
                 .Subscribe([this, shown](std::int32_t value) {
                     if (auto* bar = Core::UI::Get(*this, progressBar))
                         bar->SetValue(shown->Progress());
                     if (auto* text = Core::UI::Get(*this, progressText))
                         text->text = ProgressText(value, shown->RequiredValue());
                 }));
}

void ContractsWidgetActiveState::OnTap() {
    if (quest != nullptr) quest->Info.ShowObjective();
}

void ContractsWidgetRewardState::OnShowInner(const std::any& context) {
    quest = std::any_cast<Quest*>(context);
    if (quest == nullptr) throw std::invalid_argument("ContractsWidgetRewardState: no quest");
    if (auto* text = Core::UI::Get(*this, questDescription))
        text->text = UiHelper::TextFormatStyle(quest->Info.ShortDescription(), text->color);
    // Only currency rewards are put on the group; for other reward types it isn't touched.
    const ContractReward& prize = quest->Info.reward;
    if (auto* group = Core::UI::Get(*this, reward);
        group && prize.rewardType == RewardType::Currency)
        group->Show(prize.currency, Core::BigNumber(static_cast<float>(prize.amount)));
}

void ContractsWidgetRewardState::OnTap() {
    // Kept in a local because a state change during the claim can make the widget show this panel
    // again with another quest, replacing the member.
    Quest* claimed = quest;
    ContractsController* contracts = CurrentContracts();
    if (claimed == nullptr || contracts == nullptr) return;
    auto* group = Core::UI::Get(*this, reward);
    // Started before the claim, while the panel still shows this quest's reward. Without a linked
    // group, the effect starts from the panel's own object.
    GameViewScreen::ShowMagnetEffects(
        group != nullptr ? &group->GetSceneObject() : &GetSceneObject(),
        claimed->Info.reward.currency);
    // The sound is kept for a claim that succeeded.
    if (!contracts->Claim(*claimed)) return;
    if (auto* audio = Core::Audio::AudioController::Instance())
        audio->Play(Core::Audio::AudioClipType::ButtonClickReward);
}

// --- the widget ---

ContractsWidgetState* ContractsWidget::State(int index) const {
    // An index outside the array, such as -1 or 4 with four panels, gives null, which the callers
    // skip.
    if (index < 0 || index >= static_cast<int>(states.size())) return nullptr;
    return Core::UI::Get(*this, states[static_cast<std::size_t>(index)]);
}

void ContractsWidget::OnShow(const std::any&, TransitionMode) {
    subs.Clear();
    // With a controller, no panel is picked directly here: the first choice is made when the
    // subscription delivers a contract. Without one, the no-quests panel is chosen at once.
    if (ContractsController* contracts = CurrentContracts())
        subs.Add(
            ObservableTriggerExtensions::UntilPurge(contracts->ActiveContract.AsObservable(), *this)
                .Subscribe([this](Contract* next) { OnNextContract(next); }));
    else
        OnNextContract(nullptr);
    // The center is checked only here, so visibility is settled per show.
    GetSceneObject().SetActive(!InEventCenter());
}

void ContractsWidget::OnNextContract(Contract* next) {
    contract = next;
    if (next == nullptr) {
        CheckContractsState();
        return;
    }
    // The signals carry no values because CheckContractsState reads every state afresh. It
    // therefore doesn't matter which one fired or in what order.
    std::vector<Platform::Rx::Observable<Platform::Rx::Unit>> signals = {next->State.AsUnit()};
    for (Quest* quest : next->ActiveQuests)
        signals.push_back(quest->State.AsUnit());
    subs.Add(ObservableTriggerExtensions::UntilPurge(Platform::Rx::Merge(std::move(signals)), *this)
                 .Subscribe([this](Platform::Rx::Unit) { CheckContractsState(); }));
}

// The order of the checks is the priority: no contract, contract awaiting its claim, quest
// awaiting its claim, then active quest. If none applies, SetState isn't called and the current
// panel stays.
void ContractsWidget::CheckContractsState() {
    if (contract == nullptr) {
        SetState(NoQuestsState, nullptr);
        return;
    }
    if (contract->State.Value() == QuestState::AwaitingForClaim) {
        SetState(ContractComplectedState, nullptr);
        return;
    }
    // Limits the claim search to the first quests. With a limit of 3, an awaiting quest at index 2
    // selects the reward panel, while one at index 3 is passed over and the first active quest is
    // shown instead.
    const int shown = contract->Info.MaxShownQuests();
    for (int i = 0; i < contract->ActiveQuests.Count() && i < shown; ++i)
        if (contract->ActiveQuests[i]->State.Value() == QuestState::AwaitingForClaim) {
            SetState(RewardState, contract->ActiveQuests[i]);
            return;
        }
    for (Quest* quest : contract->ActiveQuests)
        if (quest->State.Value() == QuestState::Active) {
            SetState(ActiveState, quest);
            return;
        }
}

// Also runs when the state is unchanged, so the same panel is given Show again with the new quest.
// The context is wrapped as a Quest* even when null, which is the type the panels cast to.
void ContractsWidget::SetState(int state, Quest* quest) {
    for (int i = 0; i < static_cast<int>(states.size()); ++i)
        if (i != state)
            if (ContractsWidgetState* panel = State(i)) panel->Hide(TransitionMode::OpenOrClose);
    shownState = state;
    if (ContractsWidgetState* panel = State(state))
        panel->Show(std::any(quest), TransitionMode::OpenOrClose);
}

void ContractsWidget::OnHide(TransitionMode) {
    for (int i = 0; i < static_cast<int>(states.size()); ++i)
        if (ContractsWidgetState* panel = State(i)) panel->Hide(TransitionMode::OpenOrClose);
    // Forgets the contract and marks no panel as shown; -1 is outside the range State accepts.
    contract = nullptr;
    shownState = -1;
    subs.Clear();
}

// --- fields ---

template <typename T>
auto ContractsWidgetState::StateFields() {
    // T is the concrete panel, so a derived table can chain its own fields after these shared
    // ones. The return type is deduced, so this definition must stay above the Fields functions
    // that use it.
    return FieldTable<T>()
        .Field("useElementHandlers", &T::useElementHandlers, F::Bool())
        .Field("contractsScreenButton", &T::contractsScreenButton,
               F::LinkTo<Platform::Ui::Button>())
        .Field("tapArea", &T::tapArea, F::LinkTo<Platform::Ui::Button>());
}

const FieldTable<ContractsWidgetActiveState>& ContractsWidgetActiveState::Fields() {
    using T = ContractsWidgetActiveState;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const auto table =
        StateFields<T>()
            .Field("questDescription", &T::questDescription, F::LinkTo<Platform::Ui::Text>())
            .Field("progressBar", &T::progressBar,
                   F::LinkTo<Core::UI::StretchAnimatedProgressBar>())
            .Field("progressText", &T::progressText, F::LinkTo<Platform::Ui::Text>());
    return table;
}
std::unique_ptr<Platform::Engine::Behaviour> ContractsWidgetActiveState::Clone() const {
    return Fields().Clone(*this);
}

const FieldTable<ContractsWidgetRewardState>& ContractsWidgetRewardState::Fields() {
    using T = ContractsWidgetRewardState;
    static const auto table =
        StateFields<T>()
            .Field("questDescription", &T::questDescription, F::LinkTo<Platform::Ui::Text>())
            .Field("reward", &T::reward, F::LinkTo<Core::UI::CurrencyGroup>());
    return table;
}
std::unique_ptr<Platform::Engine::Behaviour> ContractsWidgetRewardState::Clone() const {
    return Fields().Clone(*this);
}

const FieldTable<ContractWidgetContractsCompletedState>&
ContractWidgetContractsCompletedState::Fields() {
    // This panel adds no fields to the shared ones.
    static const auto table = StateFields<ContractWidgetContractsCompletedState>();
    return table;
}
std::unique_ptr<Platform::Engine::Behaviour> ContractWidgetContractsCompletedState::Clone() const {
    return Fields().Clone(*this);
}

const FieldTable<ContractsWidgetNoQuestsState>& ContractsWidgetNoQuestsState::Fields() {
    static const auto table = StateFields<ContractsWidgetNoQuestsState>();
    return table;
}
std::unique_ptr<Platform::Engine::Behaviour> ContractsWidgetNoQuestsState::Clone() const {
    return Fields().Clone(*this);
}

const FieldTable<ContractsWidget>& ContractsWidget::Fields() {
    using T = ContractsWidget;
    static const auto table =
        FieldTable<T>()
            .Field("useElementHandlers", &T::useElementHandlers, F::Bool())
            .Required("states", &T::states, F::ArrayOf(F::LinkTo<ContractsWidgetState>()))
            .Check(
                [](T& widget, const nlohmann::json&, const Platform::Engine::ContentContext& at) {
                    // Only the count is checked, so three panels fail here but four in the wrong
                    // order pass. SetState picks by index, so the content must list them in the
                    // order of the state constants.
                    if (widget.states.size() != 4)
                        at.At("states").Fail(
                            "expected the active, reward, completed and no-quests panels");
                });
    return table;
}
std::unique_ptr<Platform::Engine::Behaviour> ContractsWidget::Clone() const {
    return Fields().Clone(*this);
}

void RegisterContractsWidgetContent() {
    using Platform::Engine::RegisterBehaviourFields;
    // Registers the widget and its concrete panels by name. The base ContractsWidgetState has no
    // entry; the widget's states array links to the panels through it.
    RegisterBehaviourFields<ContractsWidget>("ContractsWidget");
    RegisterBehaviourFields<ContractsWidgetActiveState>("ContractsWidgetActiveState");
    RegisterBehaviourFields<ContractsWidgetRewardState>("ContractsWidgetRewardState");
    RegisterBehaviourFields<ContractWidgetContractsCompletedState>(
        "ContractWidgetContractsCompletedState");
    RegisterBehaviourFields<ContractsWidgetNoQuestsState>("ContractsWidgetNoQuestsState");
}

}  // namespace Project
