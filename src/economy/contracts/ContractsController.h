#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "economy/contracts/ContractsStatusComponent.h"
#include "economy/core/wallet/ContractReward.h"
#include "economy/quests/QuestInfo.h"
#include "framework/assets/AssetSources.h"
#include "framework/controllers/EntityController.h"
#include "framework/entities/Component.h"
#include "framework/entities/builders/ComponentBuilder.h"
#include "framework/serialization/IJsonSerializable.h"
#include "lifecycle/contracts/IContractsController.h"
#include "lifecycle/time/IProgress.h"
#include "platform/assets/Asset.h"
#include "platform/assets/FieldTableFwd.h"
#include "platform/rx/ReactiveCollection.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subscription.h"
#include "studio_library/localization/Localization.h"

namespace Project {

// One authored contract: its quests (a quest's position is its claim index) and its rewards.
class ContractInfo : public Platform::Engine::ScriptableObject {
public:
    Core::SpriteSource picture;
    Larkspire::Utilities::Localization::LocalizableText description;
    std::int32_t maxShownQuests = 100;
    // The quest assets by name, as authored.
    std::vector<std::string> questNames;
    std::vector<ContractReward> rewards;

    // The quest configs in order: resolved from the names on first use, or set by a test.
    mutable std::vector<const QuestInfo*> quests;

    std::string Description() const { return description.Localize(); }
    std::int32_t MaxShownQuests() const { return maxShownQuests; }
    // The position of the quest in the list, or -1.
    int IndexOf(const QuestInfo* quest) const;
    // Looks the named quests up in the asset system once; a name that is no quest config is a
    // std::invalid_argument naming it.
    void ResolveQuests() const;

    static const Platform::Engine::FieldTable<ContractInfo>& Fields();
};

// The whole chain in order (30101, read-only, on the session blueprint).
class ContractsSettingsComponent final : public Core::PlainComponent,
                                         public Core::IJsonSerializable {
public:
    ContractsSettingsComponent() = default;
    explicit ContractsSettingsComponent(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override;

    // The contract assets by name.
    std::vector<std::string> contractNames;

    // {"contracts": [contract asset names, unique]}.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override {
        return std::make_unique<ContractsSettingsComponent>(*this);
    }
};

class ContractsSettingsComponentBuilder
    : public Core::ComponentBuilderOf<ContractsSettingsComponent> {};

// One contract of the chain at run time; never saved.
class Contract : public IProgress {
public:
    explicit Contract(const ContractInfo& info) : Info(info) {}
    ~Contract() override;
    Contract(const Contract&) = delete;
    Contract& operator=(const Contract&) = delete;

    const ContractInfo& Info;
    // The running, unclaimed quests in the contract's order.
    Platform::Rx::ReactiveCollection<Quest*> ActiveQuests;
    Platform::Rx::ReactiveProperty<QuestState> State{QuestState::None};

    // 1 - open quests / all quests; 1 for a contract without quests.
    float Progress() const override;

    // Starts every unclaimed quest; Active, or AwaitingForClaim when none is left.
    void Activate(ContractsController& controller);
    void OnQuestRewardTaken(Quest* quest);
    void Claim() { State.SetValue(QuestState::RewardTaken); }
    // Stops and forgets the running quests (their objects live on until the next activation,
    // so a screen still holding one during the same unload reads a stopped quest).
    void Purge();

private:
    std::vector<std::unique_ptr<Quest>> owned;
    std::vector<Platform::Rx::Subscription> questSubs;
};

// The contract chain (30100) on the session entity: the runtime contracts, the active one and
// the claims. Quests run only while a regular center is loaded.
//
// What others listen to: ActiveContract (null without a loaded regular center or after the
// last contract), each Contract's State and each Quest's State (reactive, current value at
// once), ActiveContractIndex (raised before the next contract activates).
class ContractsController final : public Core::EntityController, public IContractsController {
public:
    ContractsController();
    ~ContractsController() override;
    Core::TypeAlias GetTypeAlias() const override;

    void SetEntity(Core::Entity* entity) override;
    // The chain and the status (tests give their own contracts; null settings: an empty chain).
    void Bind(std::vector<const ContractInfo*> chain, ContractsStatusComponent* status);
    // Builds the contracts and listens to the center loads and unloads.
    Platform::Tasks::Task<bool> Initialize() override;
    void Disable() override;

    ContractsStatusComponent& Status() { return *status; }
    const std::vector<std::unique_ptr<Contract>>& Contracts() const { return contracts; }
    Platform::Rx::ReactiveProperty<Contract*> ActiveContract{nullptr};
    Platform::Rx::Observable<int> ActiveContractIndex() const override;
    std::int32_t ActiveIndex() const { return status->activeContractIndex.Value(); }
    // The runtime contract of a config, or null.
    Contract* FindContract(const ContractInfo* info) const;

    void ActivateNextContract();
    // Pays a quest of the active contract that awaits its claim; anything else (another
    // state, a quest not running in the active contract) is refused and pays nothing.
    bool Claim(Quest& quest);
    // Pays the active contract once every quest is claimed; refused otherwise.
    bool Claim(Contract& contract);
    bool IsCompleteState(const QuestInfo* quest, QuestState state) const;

    // The statistics recorders and the paraenergy recorder, ended together.
    Platform::Rx::Subscription QuestsUpdateSub();
    Platform::Rx::Subscription ParaenergyUpdateSub();
    // Center load and unload, as the game's signals call them.
    void OnCenterLoad();
    void OnCenterUnload();
    void Purge();

private:
    void OnContractClaimed();

    std::vector<const ContractInfo*> chain;
    ContractsStatusComponent* status = nullptr;
    std::vector<std::unique_ptr<Contract>> contracts;
    Platform::Rx::Subscription contractsSub;
    Platform::Rx::Subscription questsUpdateSub;
    std::vector<Platform::Rx::Subscription> centerSubs;
    // The index stream outlives a reload of the status.
    Platform::Rx::ReactiveProperty<int> activeIndex{0};
    Platform::Rx::Subscription indexSub;
};

}  // namespace Project
