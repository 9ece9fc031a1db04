#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "economy/core/wallet/ContractReward.h"
#include "economy/core/wallet/CurrencyCost.h"
#include "economy/core/wallet/Rarity.h"
#include "lifecycle/contracts/CenterType.h"
#include "lifecycle/time/IProgress.h"
#include "platform/assets/Asset.h"
#include "platform/assets/FieldTableFwd.h"
#include "platform/rx/Observable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subscription.h"
#include "presentation/ui/formatting/GameTokens.h"
#include "presentation/world/movement/AgentContracts.h"
#include "studio_library/localization/Localization.h"

namespace Project {

class ContractsController;

// The state of a contract or a quest.
enum class QuestState : std::int32_t {
    None = 0,
    Active = 1,
    AwaitingForClaim = 2,
    RewardTaken = 3,
};

// Where a quest starts counting.
enum class ObservingSpan : std::int32_t {
    SinceGameStart = 0,
    SinceQuestTaken = 1,
};

// Which centers count for a quest.
enum class Location : std::int32_t {
    Total = 0,
    ConcreteCenter = 1,
};

// The target and the counting rules every quest has.
struct CommonConditionInfo {
    Project::ObservingSpan ObservingSpan = Project::ObservingSpan::SinceGameStart;
    std::int32_t RequiredQuantity = 1;
    Project::Location Location = Project::Location::Total;
    Project::CenterType CenterType = Project::CenterType::Center1;

    bool IsValidCenter(Project::CenterType center) const {
        return Location == Location::Total || center == CenterType;
    }
    static const Platform::Engine::FieldTable<CommonConditionInfo>& Fields();
};

enum class ValidationType : std::int32_t { Any = 0, Rarity = 1, AgentType = 2 };

// Which monsters a monster quest counts.
struct QuestMonsterValidationSettings {
    ValidationType validation = ValidationType::Any;
    AgentType type = AgentType::None;
    Project::Rarity rarity = Project::Rarity::Rare;
    std::int32_t minLevel = 1;

    bool IsValid(AgentType agent, Project::Rarity agentRarity, std::int32_t level) const;
    static const Platform::Engine::FieldTable<QuestMonsterValidationSettings>& Fields();
};

// Which mystic cards a mystic quest counts (Any or Rarity).
struct QuestMysticValidationSettings {
    ValidationType validation = ValidationType::Any;
    Project::Rarity rarity = Project::Rarity::Rare;

    bool IsValid(Project::Rarity cardRarity) const {
        return validation == ValidationType::Any || cardRarity == rarity;
    }
    static const Platform::Engine::FieldTable<QuestMysticValidationSettings>& Fields();
};

using QuestTokenPair = std::pair<Core::UI::Token, std::string>;

// The authored description of one quest; each quest kind is a subclass.
class QuestInfo : public Platform::Engine::ScriptableObject {
public:
    CommonConditionInfo conditionInfo;
    Larkspire::Utilities::Localization::LocalizableText description;
    Larkspire::Utilities::Localization::LocalizableText shortDescription;
    bool useToken = false;
    ContractReward reward;

    // [center] when the quest names a center, then [amount]; kinds append theirs.
    virtual std::vector<Core::UI::Token> LocalizationTokens() const;
    virtual std::vector<QuestTokenPair> TokenValuePairs() const;
    // The quest's absolute value now.
    virtual std::int32_t GetCurrentValue(ContractsController& controller) const = 0;
    // Fires whenever the value may have changed.
    virtual Platform::Rx::Observable<Platform::Rx::Unit> UpdateValueSub(
        ContractsController& controller) const = 0;
    // Takes the player to where the quest advances (the base: nothing).
    virtual void ShowObjectiveInner() const {}
    // What the player must still pay, roughly (the base: nothing).
    virtual CurrencyCost ExpectedCost() const { return CurrencyCost::Empty(); }

    std::string Description() const { return Localize(description); }
    std::string ShortDescription() const { return Localize(shortDescription); }
    void ShowObjective() const { ShowObjectiveInner(); }
    // The authors' help text of the quest's tokens.
    std::string TokenKeyHelper() const;

    // The key of the quest's baseline in the saved status: the hash of its asset name.
    std::int32_t QuestKey() const { return StringHash(Name()); }
    // The legacy 32-bit string hash over UTF-16 code units ("abc" gives 1099313834). Part of
    // the save format.
    static std::int32_t StringHash(std::string_view utf8);

private:
    std::string Localize(const Larkspire::Utilities::Localization::LocalizableText& text) const;
};

// One unclaimed quest of the active contract at run time; never saved.
class Quest : public IProgress {
public:
    explicit Quest(const QuestInfo& info) : Info(info) {}
    ~Quest() override { Purge(); }
    Quest(const Quest&) = delete;
    Quest& operator=(const Quest&) = delete;

    const QuestInfo& Info;
    Platform::Rx::ReactiveProperty<QuestState> State{QuestState::None};
    Platform::Rx::ReactiveProperty<std::int32_t> CurrentValue{0};

    std::int32_t RequiredValue() const { return Info.conditionInfo.RequiredQuantity; }
    // A quest whose target is 0 is complete at once: its progress is full, not 0/0.
    float Progress() const override {
        if (RequiredValue() <= 0) return 1.0f;
        return static_cast<float>(CurrentValue.Value()) / static_cast<float>(RequiredValue());
    }

    // Active, then the baseline (stored, or taken now and stored), the value stream and the
    // first count. An observing span outside the enum is a std::out_of_range.
    void Activate(ContractsController& controller);
    void UpdateCurrentValue();
    void CheckForCompletion();
    void SetAwaitingForClaim();
    // RewardTaken, then Purge. Only the chain's claim calls it, after granting.
    void Claim();
    // Stops counting and forgets the controller.
    void Purge();
    std::int32_t ValueToCountFrom() const { return valueToCountFrom; }

private:
    void InnerActivate();

    std::int32_t valueToCountFrom = 0;
    ContractsController* controller = nullptr;
    Platform::Rx::Subscription sub;
};

}  // namespace Project
