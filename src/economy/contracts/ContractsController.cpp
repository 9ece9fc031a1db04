/*
 * Runs a chain of contracts in order, each a set of quests, with the position kept in the saved
 * status. SetEntity resolves the configs, Initialize builds a Contract per config, and a center
 * load starts the counters and, outside event centers, activates the contract at
 * activeContractIndex. Claiming a quest pays it and records its position in claimedIndices; when
 * no quest is left the contract awaits its own claim, and that moves the index on and activates
 * the next. Unloading drops the running quests but not the saved index and claims, so the next
 * load resumes from them.
 */
#include "economy/contracts/ContractsController.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "economy/core/analytics/AnalyticsEvents.h"
#include "economy/core/wallet/Currency.h"
#include "economy/core/wallet/CurrencyCost.h"
#include "framework/assets/AssetIds.h"
#include "framework/assets/AssetSystem.h"
#include "framework/entities/Entity.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/game/Game.h"
#include "platform/log/Log.h"
#include "studio_library/features/analytics/LarkAnalytics.h"

namespace Project {

namespace {

// The shared vector lets the callback own the subscriptions after this function returns. Clearing
// it means a repeated run finds nothing left to dispose.
Platform::Rx::Subscription Together(std::vector<Platform::Rx::Subscription> subscriptions) {
    auto held = std::make_shared<std::vector<Platform::Rx::Subscription>>(std::move(subscriptions));
    return Platform::Rx::Subscription::Create([held] {
        for (auto& subscription : *held)
            subscription.Dispose();
        held->clear();
    });
}

// A missing asset and one of another type both come out as null, so callers report the two cases
// with one error.
template <typename T>
const T* FindConfig(const std::string& name) {
    const auto* object =
        Core::AssetSystem::GetObject<Platform::Engine::Object>(Core::AssetIds::FromName(name));
    return dynamic_cast<const T*>(object);
}

}  // namespace

// --- configs ---

int ContractInfo::IndexOf(const QuestInfo* quest) const {
    // Matches by config address, not by name. Resolving first lets contracts that were never
    // activated be searched too. The position is what claimedIndices stores, so reordering the
    // quests of a config changes what an existing save means.
    ResolveQuests();
    const auto it = std::find(quests.begin(), quests.end(), quest);
    return it == quests.end() ? -1 : static_cast<int>(it - quests.begin());
}

void ContractInfo::ResolveQuests() const {
    if (!quests.empty() || questNames.empty()) return;
    // Built aside: if a name throws, quests stays empty and the next call tries again instead of
    // working with a partial list.
    std::vector<const QuestInfo*> resolved;
    for (const std::string& name : questNames) {
        const QuestInfo* quest = FindConfig<QuestInfo>(name);
        if (quest == nullptr)
            throw std::invalid_argument("ContractInfo " + Name() + ": " + name +
                                        " is not a quest config");
        resolved.push_back(quest);
    }
    quests = std::move(resolved);
}

Core::TypeAlias ContractsSettingsComponent::GetTypeAlias() const {
    return Core::TypeAlias::ContractsSettingsComponent;
}

nlohmann::json ContractsSettingsComponent::ToJson() const {
    return {{"contracts", contractNames}};
}

void ContractsSettingsComponent::FromJson(const nlohmann::json& json) {
    if (!json.is_object())
        throw std::invalid_argument("ContractsSettingsComponent is not an object");
    // Collected aside so that bad input leaves contractNames as it was. An object without the
    // field gives an empty chain.
    std::vector<std::string> names;
    for (const auto& [key, value] : json.items()) {
        if (key != "contracts")
            throw std::invalid_argument("ContractsSettingsComponent: unknown field " + key);
        if (!value.is_array())
            throw std::invalid_argument(
                "ContractsSettingsComponent: contracts must be an array of asset names");
        for (const auto& name : value) {
            if (!name.is_string() || name.get<std::string>().empty())
                throw std::invalid_argument(
                    "ContractsSettingsComponent: contracts holds a bad asset name");
            // Duplicates are refused because lookups stop at the first match: a contract listed
            // again later would have its quests judged by the earlier entry, and so be reported
            // complete too soon.
            if (std::find(names.begin(), names.end(), name.get<std::string>()) != names.end())
                throw std::invalid_argument("ContractsSettingsComponent: contracts lists " +
                                            name.get<std::string>() + " twice");
            names.push_back(name.get<std::string>());
        }
    }
    contractNames = std::move(names);
}

// --- one contract ---

Contract::~Contract() {
    Purge();
}

// The share of quests no longer in ActiveQuests: with 4 quests and 1 left, 1 - 1/4 = 0.75. A
// contract without quests counts as full, which also avoids dividing by zero. It tells something
// only while the contract is activated, as Purge empties the list.
float Contract::Progress() const {
    const auto all = static_cast<float>(Info.quests.size());
    if (all <= 0.0f) return 1.0f;
    return 1.0f - static_cast<float>(ActiveQuests.Count()) / all;
}

void Contract::Activate(ContractsController& controller) {
    // Must come before owned.clear(): ActiveQuests holds raw pointers into owned, and Purge still
    // calls each quest through them.
    Purge();
    owned.clear();
    Info.ResolveQuests();
    // These positions belong to the contract at the saved index, so Activate is meant for that one
    // alone. With 3 quests and claimed {1}, quests 0 and 2 are built.
    const std::vector<std::int32_t>& claimed = controller.Status().claimedIndices;
    for (std::size_t i = 0; i < Info.quests.size(); ++i) {
        if (std::find(claimed.begin(), claimed.end(), static_cast<std::int32_t>(i)) !=
            claimed.end())
            continue;
        owned.push_back(std::make_unique<Quest>(*Info.quests[i]));
        Quest* quest = owned.back().get();
        ActiveQuests.Add(quest);
        quest->Activate(controller);
        questSubs.push_back(
            quest->State.First([](QuestState s) { return s == QuestState::RewardTaken; })
                .Subscribe([this, quest](QuestState) { OnQuestRewardTaken(quest); }));
    }
    // Decided after the loop, from what is left. If a save holds a claim for every quest but not
    // the contract's own, the contract comes back ready to claim.
    State.SetValue(ActiveQuests.Count() == 0 ? QuestState::AwaitingForClaim : QuestState::Active);
}

// Runs inside the quest's own State notification, so the quest is only taken off the list; its
// object stays in owned until a later Activate or the destructor.
void Contract::OnQuestRewardTaken(Quest* quest) {
    ActiveQuests.Remove(quest);
    if (ActiveQuests.Count() == 0 && State.Value() == QuestState::Active)
        State.SetValue(QuestState::AwaitingForClaim);
}

void Contract::Purge() {
    // Dropped first so that nothing a quest does while being purged can reach OnQuestRewardTaken
    // and change the list during the loop.
    questSubs.clear();
    for (Quest* quest : ActiveQuests)
        quest->Purge();
    ActiveQuests.Clear();
}

// --- the chain ---

ContractsController::ContractsController() = default;
ContractsController::~ContractsController() {
    // These callbacks hold raw pointers to this controller or to records in the status, so they
    // are cut off before anything they use is destroyed.
    contractsSub.Dispose();
    questsUpdateSub.Dispose();
    centerSubs.clear();
    // Quests unsubscribe from the status before the contracts go.
    contracts.clear();
}

Core::TypeAlias ContractsController::GetTypeAlias() const {
    return Core::TypeAlias::ContractsController;
}

void ContractsController::SetEntity(Core::Entity* entity) {
    EntityController::SetEntity(entity);
    // A null entity leaves the chain and status from an earlier call in place.
    if (entity == nullptr) return;
    const auto* settings = dynamic_cast<const ContractsSettingsComponent*>(
        entity->GetStaticComponent(Core::TypeAlias::ContractsSettingsComponent));
    std::vector<const ContractInfo*> configs;
    if (settings == nullptr) {
        // Not fatal: an empty chain is bound, and the session runs with no active contract. A name
        // that resolves to no contract config does throw, before Bind changes anything.
        Platform::Log::Error("ContractsController: the session has no ContractsSettingsComponent");
    } else {
        for (const std::string& name : settings->contractNames) {
            const ContractInfo* info = FindConfig<ContractInfo>(name);
            if (info == nullptr)
                throw std::invalid_argument("ContractsController: " + name +
                                            " is not a contract config");
            configs.push_back(info);
        }
    }
    Bind(std::move(configs), &entity->GetOrAddComponent<ContractsStatusComponent>(
                                 Core::TypeAlias::ContractsStatusComponent));
}

// Both the configs and the status are borrowed. They must outlive the contracts, which refer to
// their config and whose quests unsubscribe from the status when they go.
void ContractsController::Bind(std::vector<const ContractInfo*> configs,
                               ContractsStatusComponent* saved) {
    chain = std::move(configs);
    status = saved;
}

Platform::Rx::Observable<int> ContractsController::ActiveContractIndex() const {
    // Until Bind provides a status, callers get the controller's own activeIndex instead of the
    // saved one.
    if (status == nullptr) return activeIndex;
    return status->activeContractIndex.AsObservable();
}

Platform::Tasks::Task<bool> ContractsController::Initialize() {
    if (status == nullptr) {
        Platform::Log::Error("ContractsController: initialised without its status");
        return Platform::Tasks::Task<bool>::FromResult(false);
    }
    // Clears ActiveContract before the contract it points to is destroyed by the next line.
    Purge();
    contracts.clear();
    for (std::size_t i = 0; i < chain.size(); ++i) {
        contracts.push_back(std::make_unique<Contract>(*chain[i]));
        // Contracts before the saved index are marked as already paid: with index 2, contracts 0
        // and 1. The one at the index is not activated here but waits for a center load.
        if (static_cast<std::int32_t>(i) < status->activeContractIndex.Value())
            contracts.back()->State.SetValue(QuestState::RewardTaken);
    }
    centerSubs.clear();
    if (auto* onLoad = Game::OnCenterLoad())
        centerSubs.push_back(onLoad->Subscribe([this](Platform::Rx::Unit) { OnCenterLoad(); }));
    if (auto* onUnload = Game::OnCenterUnload())
        centerSubs.push_back(onUnload->Subscribe([this](Platform::Rx::Unit) { OnCenterUnload(); }));
    return EntityController::Initialize();
}

// The contracts themselves stay, so FindContract still answers afterwards.
void ContractsController::Disable() {
    EntityController::Disable();
    centerSubs.clear();
    questsUpdateSub.Dispose();
    Purge();
}

Contract* ContractsController::FindContract(const ContractInfo* info) const {
    for (const auto& contract : contracts)
        if (&contract->Info == info) return contract.get();
    return nullptr;
}

void ContractsController::OnCenterLoad() {
    // The old counters go before new ones are made, so two loads in a row do not count the same
    // gain twice.
    questsUpdateSub.Dispose();
    questsUpdateSub = QuestsUpdateSub();
    for (IEventCollection* collection : status->Events())
        collection->Init();
    ICenterController* center = Game::CurrentCenter();
    // In an event center the counters above still run; just the contract stays inactive.
    if (center != nullptr && !CenterExtensions::IsEvent(center->CenterType()))
        ActivateNextContract();
}

void ContractsController::OnCenterUnload() {
    questsUpdateSub.Dispose();
    Purge();
}

void ContractsController::Purge() {
    // Dropped before the contract is purged, so that tearing it down cannot be taken for a claim
    // and advance the chain.
    contractsSub.Dispose();
    if (Contract* active = ActiveContract.Value()) active->Purge();
    ActiveContract.SetValue(nullptr);
}

void ContractsController::ActivateNextContract() {
    const std::int32_t n = status->activeContractIndex.Value();
    contractsSub.Dispose();
    // An index equal to the number of contracts means the chain is finished: with 3 contracts, 3
    // is past the last one.
    if (n < 0 || n >= static_cast<std::int32_t>(contracts.size())) {
        ActiveContract.SetValue(nullptr);
        return;
    }
    Contract& next = *contracts[static_cast<std::size_t>(n)];
    // Activated before it is published, so observers of ActiveContract find its quests already
    // filled in.
    next.Activate(*this);
    ActiveContract.SetValue(&next);
    contractsSub = next.State.First([](QuestState s) { return s == QuestState::RewardTaken; })
                       .Subscribe([this](QuestState) { OnContractClaimed(); });
}

bool ContractsController::Claim(Quest& quest) {
    Contract* active = ActiveContract.Value();
    // A double tap or a stale panel must not pay twice.
    if (active == nullptr || !active->ActiveQuests.Contains(&quest) ||
        quest.State.Value() != QuestState::AwaitingForClaim) {
        Platform::Log::Warning("ContractsController: квест " + quest.Info.Name() +
                               " нельзя забрать");
        return false;
    }
    quest.Info.reward.Grant();
    // Recorded before the quest changes state: once it leaves ActiveQuests, IsCompleteState can
    // recognise it by claimedIndices alone.
    status->AddClaimIndex(active->Info.IndexOf(&quest.Info));
    quest.Claim();
    return true;
}

bool ContractsController::Claim(Contract& contract) {
    if (ActiveContract.Value() != &contract ||
        contract.State.Value() != QuestState::AwaitingForClaim) {
        Platform::Log::Warning("ContractsController: контракт " + contract.Info.Name() +
                               " нельзя забрать");
        return false;
    }
    // Paid in full before the state change, since reaching RewardTaken runs OnContractClaimed,
    // which clears the claims and starts the next contract.
    for (const ContractReward& reward : contract.Info.rewards)
        reward.Grant();
    contract.Claim();
    return true;
}

void ContractsController::OnContractClaimed() {
    // Must precede the next activation: positions left from the finished contract would make
    // Activate skip quests of the new one. Leftover {0, 1} would drop its first two.
    status->ClearActiveContractData();
    // Serves both as the index of the next contract and as the finished one's number counted from
    // 1: finishing index 0 logs contract_1 and saves 1.
    const std::int32_t k = status->activeContractIndex.Value() + 1;
    Larkspire::Utilities::Features::Analytics::LarkAnalytics::Log(
        AppsFlyerLevelProgressEvent(k, fmt::format("contract_{0}", k)));
    status->activeContractIndex.SetValue(k);
    ActivateNextContract();
}

// Tells whether a quest has reached at least the given state. Earlier contracts count as complete
// and later ones as not begun; only the one at the saved index needs a closer look. A quest in no
// contract keeps i at -1 and so falls in with the earlier ones.
bool ContractsController::IsCompleteState(const QuestInfo* quest, QuestState state) const {
    int i = -1;
    for (std::size_t c = 0; c < contracts.size(); ++c)
        if (contracts[c]->Info.IndexOf(quest) >= 0) {
            i = static_cast<int>(c);
            break;
        }
    const std::int32_t active = status->activeContractIndex.Value();
    if (i < active) return true;
    if (i > active) return false;
    const int position = contracts[static_cast<std::size_t>(i)]->Info.IndexOf(quest);
    const auto& claimed = status->claimedIndices;
    if (std::find(claimed.begin(), claimed.end(), position) != claimed.end()) return true;
    // Between an unload and the next load nothing runs: an unclaimed quest has not arrived.
    const Contract* running = ActiveContract.Value();
    if (running == nullptr) return false;
    for (const Quest* q : running->ActiveQuests)
        if (&q->Info == quest)
            return static_cast<std::int32_t>(q->State.Value()) >= static_cast<std::int32_t>(state);
    return false;
}

// Joins the counters into one handle, so a load or unload can stop them together. It needs a bound
// status, which Initialize checks before subscribing to center loads.
Platform::Rx::Subscription ContractsController::QuestsUpdateSub() {
    std::vector<Platform::Rx::Subscription> all;
    for (IEventCollection* collection : status->Events())
        all.push_back(collection->UpdateSub());
    all.push_back(ParaenergyUpdateSub());
    return Together(std::move(all));
}

Platform::Rx::Subscription ContractsController::ParaenergyUpdateSub() {
    std::vector<Platform::Rx::Subscription> all;
    for (const CenterType center : CenterExtensions::Centers()) {
        CurrencyData* currency =
            CurrencyCost::GetCurrency(CenterExtensions::ToParaenergyType(center));
        if (currency == nullptr) continue;
        ParaenergyInfo* info = status->FindParaenergyInfo(center);
        // On first sight of a center the record starts from the currency's present value, so what
        // was gathered before counting began is not lost. The captured pointer survives later
        // additions because the vector holds unique_ptrs, not the records themselves.
        if (info == nullptr) {
            status->ParaenergyEverCollectedInfos.push_back(
                std::make_unique<ParaenergyInfo>(center, currency->Value()));
            info = status->ParaenergyEverCollectedInfos.back().get();
        }
        all.push_back(currency->onValueChanged.Subscribe([info](const Core::BigNumber& change) {
            // What is collected in an event center is that center's, not a regular one's.
            ICenterController* current = Game::CurrentCenter();
            if (current == nullptr || CenterExtensions::IsEvent(current->CenterType())) return;
            // Spending does not lower the total: from 70, a change of +20 gives 90, and a
            // following -30 leaves it at 90.
            if (change.Base() <= 0.0f) return;
            info->everCollected.SetValue(info->everCollected.Value() + change);
        }));
    }
    return Together(std::move(all));
}

}  // namespace Project
