#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "economy/core/wallet/Rarity.h"
#include "facility/facilities/FacilityTypes.h"
#include "facility/modules/ModuleTypes.h"
#include "framework/entities/Component.h"
#include "framework/numbers/BigNumber.h"
#include "framework/serialization/TypeAliasFwd.h"
#include "lifecycle/contracts/CenterType.h"
#include "platform/rx/Observable.h"
#include "platform/rx/ReactiveCollection.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subscription.h"
#include "presentation/world/movement/AgentContracts.h"

namespace Core {
class BinaryReader;
class BinaryWriter;
class SerializationContext;
}  // namespace Core

namespace Project {

class IModule;

// --- records (each collection knows its record type; the records have no alias) ---

struct CenterTypeInfo {
    Project::CenterType CenterType = Project::CenterType::None;
    friend bool operator==(const CenterTypeInfo&, const CenterTypeInfo&) = default;
};

struct ModuleBuiltInfo {
    Project::CenterType CenterType = Project::CenterType::None;
    Project::ModuleType ModuleType{};
    friend bool operator==(const ModuleBuiltInfo&, const ModuleBuiltInfo&) = default;
};

// One built facility slot: (center, room index, kind, list position) and its tier.
struct FacilityBuiltInfo {
    Project::CenterType CenterType = Project::CenterType::None;
    Project::FacilityType FacilityType = Project::FacilityType::None;
    std::int32_t ModuleIndex = 0;
    std::int32_t Tier = 0;
    std::int32_t Index = 0;
    friend bool operator==(const FacilityBuiltInfo&, const FacilityBuiltInfo&) = default;
};

struct MonsterInfo {
    Project::CenterType CenterType = Project::CenterType::None;
    AgentType Type = AgentType::None;
    Project::Rarity Rarity = Project::Rarity::Rare;
    std::int32_t Level = 0;
    friend bool operator==(const MonsterInfo&, const MonsterInfo&) = default;
};

// The running cash total of one (center, room kind).
struct CashSpentInfo {
    Project::CenterType CenterType = Project::CenterType::None;
    Project::ModuleType ModuleType{};
    Core::BigNumber Amount;
    friend bool operator==(const CashSpentInfo& a, const CashSpentInfo& b) {
        return a.CenterType == b.CenterType && a.ModuleType == b.ModuleType && a.Amount == b.Amount;
    }
};

// The paraenergy ever collected in one regular center: spending never lowers it.
class ParaenergyInfo {
public:
    ParaenergyInfo(Project::CenterType centerType, Core::BigNumber everCollected)
        : centerType(centerType), everCollected(everCollected) {}
    Project::CenterType centerType;
    Platform::Rx::ReactiveProperty<Core::BigNumber> everCollected;
};

// One statistics collection: saved in the status body, recording between a center load and
// its unload.
class IEventCollection {
public:
    virtual ~IEventCollection() = default;
    // Starts recording; disposing the subscription stops it.
    virtual Platform::Rx::Subscription UpdateSub() = 0;
    // Reconciles the records with the loaded center (most collections: nothing).
    virtual void Init() {}
    virtual void SaveBinary(Core::BinaryWriter& writer,
                            const Core::SerializationContext* context) const = 0;
    virtual void LoadBinary(Core::BinaryReader& reader,
                            const Core::SerializationContext* context) = 0;
};

// Records of T in insertion order. Records of an event center are dropped.
template <typename T>
class GameEventInfo : public IEventCollection {
public:
    GameEventInfo() : data(std::make_unique<Platform::Rx::ReactiveCollection<T>>()) {}
    Platform::Rx::ReactiveCollection<T>& Data() const { return *data; }
    void Add(T info) {
        if (CenterExtensions::IsEvent(info.CenterType)) return;
        data->Add(std::move(info));
    }
    // Signals after every addition (and, with replacements, every replacement).
    Platform::Rx::Observable<Platform::Rx::Unit> Changed(bool replacements) const;

    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    // Reads every record first; a damaged body leaves the collection as it was.
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;
    // Reads the records of a body without keeping them.
    static std::vector<T> ReadRecords(Core::BinaryReader& reader,
                                      const Core::SerializationContext* context);
    // The read records become the collection (a new one, as a load makes it).
    void Replace(std::vector<T> records) {
        data = std::make_unique<Platform::Rx::ReactiveCollection<T>>(std::move(records));
    }

protected:
    std::unique_ptr<Platform::Rx::ReactiveCollection<T>> data;
};

class ModulesBuilt final : public GameEventInfo<ModuleBuiltInfo> {
public:
    Platform::Rx::Subscription UpdateSub() override;
    // Adds records up to the loaded center's built rooms of each kind; never removes any.
    void Init() override;
    std::int32_t Count(Project::CenterType center, Project::ModuleType type) const;
};

class FacilitiesBuilt final : public GameEventInfo<FacilityBuiltInfo> {
public:
    Platform::Rx::Subscription UpdateSub() override;
    void Init() override;
    // The first record of the key, or -1.
    int FindInfo(Project::CenterType centerType, std::int32_t moduleIndex,
                 Project::FacilityType facilityType, std::int32_t facilityIndex) const;
    // Records the built facilities of a room that holds facilities; other rooms are ignored.
    void OnModuleBuilt(IModule* module);
    // A facility reached a tier: the slot's record takes it, or a new record is added.
    void OnFacilityUpgraded(IModule* module, Project::FacilityType type, std::int32_t tier,
                            std::int32_t index);
};

class BreachesClosed final : public GameEventInfo<CenterTypeInfo> {
public:
    Platform::Rx::Subscription UpdateSub() override;
};

class MonstersKilled final : public GameEventInfo<MonsterInfo> {
public:
    Platform::Rx::Subscription UpdateSub() override;
};

class MonstersCatched final : public GameEventInfo<MonsterInfo> {
public:
    Platform::Rx::Subscription UpdateSub() override;
};

class CashSpent final : public GameEventInfo<CashSpentInfo> {
public:
    Platform::Rx::Subscription UpdateSub() override;
    int FindInfo(Project::CenterType centerType, Project::ModuleType module) const;
    // Adds the amount to the (current center, room kind) total.
    void OnCashSpent(Project::ModuleType module, Core::BigNumber amount);
};

// The contract chain's saved progress and the statistics its quests count (30102), on the
// session entity.
class ContractsStatusComponent final : public Core::BinaryComponent {
public:
    ContractsStatusComponent() = default;
    explicit ContractsStatusComponent(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override;

    Platform::Rx::ReactiveProperty<std::int32_t> activeContractIndex{0};
    std::vector<std::int32_t> claimedIndices;
    // Kept ordered by insertion, as the body lists them.
    std::vector<std::pair<std::int32_t, std::int32_t>> questValueToCountFrom;
    Platform::Rx::ReactiveProperty<std::int32_t> cashPerHourFromAllFinishedQuests{0};

    Project::ModulesBuilt ModulesBuilt;
    Project::CashSpent CashSpent;
    Project::FacilitiesBuilt FacilitiesBuilt;
    Project::BreachesClosed BreachesClosed;
    Project::MonstersKilled MonstersKilled;
    Project::MonstersCatched MonstersCatched;
    std::vector<std::unique_ptr<ParaenergyInfo>> ParaenergyEverCollectedInfos;

    bool GetValueToCountFrom(std::int32_t id, std::int32_t& value) const;
    void SetValueToCountFrom(std::int32_t id, std::int32_t value);
    // Empties the claimed indices and the baselines (nothing else).
    void ClearActiveContractData();
    void AddClaimIndex(std::int32_t index) { claimedIndices.push_back(index); }
    // The first entry of the center, or null.
    ParaenergyInfo* FindParaenergyInfo(Project::CenterType center) const;

    // ModulesBuilt, FacilitiesBuilt, BreachesClosed, MonstersKilled, MonstersCatched, CashSpent:
    // the order of saving, loading, recording and initialising.
    std::vector<IEventCollection*> Events();

    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    // All or nothing: a damaged body leaves the status as it was.
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;
};

}  // namespace Project
