#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "economy/quests/QuestInfo.h"
#include "facility/facilities/FacilityTypes.h"
#include "facility/modules/ModuleTypes.h"
#include "platform/assets/FieldTableFwd.h"

namespace Project {

class IModule;
struct CashSpentInfo;
struct ModuleBuiltInfo;
class ParaenergyInfo;
enum class ChestType : std::int32_t;

// The quest kinds. Each counts records of the contract statistics or reads live state; the
// value and signal of each kind are documented at its class.

#define PARAVAULT_QUEST_KIND_MEMBERS(Kind)                                                       \
    std::int32_t GetCurrentValue(ContractsController& controller) const override;                \
    Platform::Rx::Observable<Platform::Rx::Unit> UpdateValueSub(ContractsController& controller) \
        const override;                                                                          \
    static const Platform::Engine::FieldTable<Kind>& Fields()

// Have N facilities of a kind at tier TierRequired or higher: counts FacilitiesBuilt records
// of the kind from every room (rooms that are not numbered share records by position).
class FacilityQuest : public QuestInfo {
public:
    FacilityType facilityType = FacilityType::None;
    ModuleType moduleType = ModuleType::None;
    // Containment rooms only: the monster kind of the room.
    AgentType monsterType = AgentType::None;

    virtual std::int32_t TierRequired() const = 0;
    bool IsContainment() const { return moduleType == ModuleType::ContainmentRoom; }

    std::int32_t GetCurrentValue(ContractsController& controller) const override;
    Platform::Rx::Observable<Platform::Rx::Unit> UpdateValueSub(
        ContractsController& controller) const override;
    std::vector<Core::UI::Token> LocalizationTokens() const override;
    std::vector<QuestTokenPair> TokenValuePairs() const override;
    void ShowObjectiveInner() const override;
    CurrencyCost ExpectedCost() const override;
    // The position of the room's first facility of the kind below TierRequired, or -1.
    int GetIndexOfValidFacility(IModule* module) const;
};

class BuildFacilityQuest final : public FacilityQuest {
public:
    std::int32_t TierRequired() const override { return 1; }
    static const Platform::Engine::FieldTable<BuildFacilityQuest>& Fields();
};

class UpgradeFacilityQuest final : public FacilityQuest {
public:
    std::int32_t tierRequired = 0;
    std::int32_t TierRequired() const override { return tierRequired; }
    std::vector<Core::UI::Token> LocalizationTokens() const override;
    std::vector<QuestTokenPair> TokenValuePairs() const override;
    static const Platform::Engine::FieldTable<UpgradeFacilityQuest>& Fields();
};

// Rooms of a kind whose construction finished (ModulesBuilt).
class BuildModulesQuest final : public QuestInfo {
public:
    ModuleType moduleType = ModuleType::None;
    PARAVAULT_QUEST_KIND_MEMBERS(BuildModulesQuest);
    std::vector<Core::UI::Token> LocalizationTokens() const override;
    std::vector<QuestTokenPair> TokenValuePairs() const override;
    void ShowObjectiveInner() const override;
    CurrencyCost ExpectedCost() const override;
    bool IsModuleCounts(const ModuleBuiltInfo& info) const;
    bool TryHandleModuleWithState(ModuleState state) const;
};

// Monsters caught or killed that pass the filter.
class MonstersQuest : public QuestInfo {
public:
    QuestMonsterValidationSettings monster;
    bool shortcutToObelisk = true;

    bool IsMonsterCounts(CenterType center, AgentType agent, Project::Rarity rarity,
                         std::int32_t level) const;
    std::vector<Core::UI::Token> LocalizationTokens() const override;
    std::vector<QuestTokenPair> TokenValuePairs() const override;
    void ShowObjectiveInner() const override;
};

class CatchMonstersQuest final : public MonstersQuest {
public:
    PARAVAULT_QUEST_KIND_MEMBERS(CatchMonstersQuest);
    void ShowObjectiveInner() const override;
};

class KillMonstersQuest final : public MonstersQuest {
public:
    PARAVAULT_QUEST_KIND_MEMBERS(KillMonstersQuest);
};

// 1 while block `blockIndex` of the current center holds no monsters.
class CleanupBlockQuest final : public QuestInfo {
public:
    std::int32_t blockIndex = 0;
    ModuleType moduleType = ModuleType::None;
    PARAVAULT_QUEST_KIND_MEMBERS(CleanupBlockQuest);
    // The block's cleanup screen.
    void ShowObjectiveInner() const override;
    std::vector<Core::UI::Token> LocalizationTokens() const override;
    std::vector<QuestTokenPair> TokenValuePairs() const override;
};

// Every closed breach, whatever the center.
class CloseBreachesQuest final : public QuestInfo {
public:
    PARAVAULT_QUEST_KIND_MEMBERS(CloseBreachesQuest);
};

// The paraenergy ever collected in conditionInfo.CenterType.
class CollectParaenergyQuest final : public QuestInfo {
public:
    PARAVAULT_QUEST_KIND_MEMBERS(CollectParaenergyQuest);
    // Focuses the containment rooms.
    void ShowObjectiveInner() const override;
    ParaenergyInfo* GetInfo(ContractsController& controller) const;
};

// The levels of all researches (any), or of one research by config id.
class HaveResearchQuest final : public QuestInfo {
public:
    bool any = true;
    std::int32_t research = 0;
    PARAVAULT_QUEST_KIND_MEMBERS(HaveResearchQuest);
    std::vector<Core::UI::Token> LocalizationTokens() const override;
    std::vector<QuestTokenPair> TokenValuePairs() const override;
    void ShowObjectiveInner() const override;
};

// Mystic cards of a rarity at requiredLevel or above.
class LevelUpMysticsQuest final : public QuestInfo {
public:
    QuestMysticValidationSettings mystic;
    std::int32_t requiredLevel = 0;
    PARAVAULT_QUEST_KIND_MEMBERS(LevelUpMysticsQuest);
    std::vector<Core::UI::Token> LocalizationTokens() const override;
    std::vector<QuestTokenPair> TokenValuePairs() const override;
    void ShowObjectiveInner() const override;
};

// The current center's obelisk level.
class ObeliskLevelQuest final : public QuestInfo {
public:
    PARAVAULT_QUEST_KIND_MEMBERS(ObeliskLevelQuest);
    // The obelisk block's cleanup screen.
    void ShowObjectiveInner() const override;
};

// Chests opened of the listed types (a type listed twice counts twice).
class OpenDoorsQuest final : public QuestInfo {
public:
    std::vector<ChestType> chestTypes;
    PARAVAULT_QUEST_KIND_MEMBERS(OpenDoorsQuest);
    void ShowObjectiveInner() const override;
};

// Cash spent on prices (room kind None) or on upgrades in rooms of a kind.
class SpendCashQuest final : public QuestInfo {
public:
    ModuleType moduleType = ModuleType::None;
    PARAVAULT_QUEST_KIND_MEMBERS(SpendCashQuest);
    // Focuses the rooms of the kind.
    void ShowObjectiveInner() const override;
    std::vector<Core::UI::Token> LocalizationTokens() const override;
    std::vector<QuestTokenPair> TokenValuePairs() const override;
    CurrencyCost ExpectedCost() const override;
    bool IsValidInfo(const CashSpentInfo& info) const;
};

#undef PARAVAULT_QUEST_KIND_MEMBERS

// What the objectives of some kinds ask of the screens and the camera, installed by the screens
// (the economy cannot reach them): focus and zoom onto the cluster of a room kind, open a
// block's cleanup screen by its index. Unset, the objective does nothing.
struct QuestObjectiveSources {
    std::function<void(ModuleType)> focusCluster;
    std::function<void(int blockIndex)> showBlockCleanup;

    static QuestObjectiveSources& Installed();
};

// Registers every quest kind and ContractInfo as authored asset types.
void RegisterQuestContentTypes();

}  // namespace Project
