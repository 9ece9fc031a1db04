#pragma once

#include <memory>
#include <vector>

#include "facility/contracts/AgentWorkContracts.h"
#include "facility/modules/GenericModuleController.h"
#include "framework/entities/Component.h"
#include "framework/entities/builders/ComponentBuilder.h"
#include "framework/serialization/TypeAliasFwd.h"
#include "framework/serialization/TypeUtilities.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "presentation/world/effects/CanvasEffectInstance.h"

namespace Project {

class IAgent;
class IFacility;
class SimpleTimer;
class EggStorageInfo;
enum class Currency : std::int32_t;

// One incubator of the incubator room: free, hatching on its timer, hatched (waiting for the
// player's tap), then free again.
class IncubatorInfo {
public:
    int incubatorIndex = 0;
    IFacility* incubator = nullptr;
    Platform::Rx::ReactiveProperty<bool> availableIncubator{true};
    std::shared_ptr<SimpleTimer> timer;
    CanvasEffectInstance interactionEffect;
    CanvasEffectInstance eggReadyEffect;

    // Takes one egg from the storage and starts hatching; nothing without a storage or when the
    // incubator is not free.
    void TryTakeEgg(EggStorageInfo* storage);
    // After a load: a running timer goes on; none, or one that ran out, hatches at once.
    void RestartTimer();
    bool Hatched() const { return hatched; }
    // The player's tap on a hatched incubator: its trophies to the wallet, free again.
    void TakeRewardFromEgg();
    // Its trophy currency (Rare, Epic, Legendary by size); throws std::out_of_range for another
    // facility.
    Currency RewardCurrency() const;
    // Drops the timer's callback and the markers (the room is switched off).
    void Stop();

private:
    void Start();
    void OnTimer();
    void Listen();

    bool hatched = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

// One egg storage of the room.
class EggStorageInfo : public IEggStore {
public:
    // The storage's interaction for the agent, or null while it has no free point.
    Core::StackStatePtr GetInteraction(IAgent* agent) override;
    // One more egg, announced.
    void AddEgg() override;

    int eggStorageIndex = 0;
    IFacility* eggStorage = nullptr;
    Platform::Rx::ReactiveProperty<int> currentEggNumber{0};

    // Below the storage's tier capacity.
    bool AvailableEggStorage() const;
};

// The room's saved incubators and storages (20055). Body: incubator count (int32), each
// incubator's index (int32), timer (optional object) and free flag (byte); storage count
// (int32), each storage's egg count (int32) and index (int32).
class IncubatorRoomStatusComponent final : public Core::BinaryComponent {
public:
    IncubatorRoomStatusComponent() = default;
    explicit IncubatorRoomStatusComponent(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override;
    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    // A count that the bytes left cannot hold is a SerializationError.
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;

    // The one of that index rebound to the facility, else a new one.
    IncubatorInfo& AddIncubator(IFacility* facility, int index);
    EggStorageInfo& AddEggStorage(IFacility* facility, int index);
    // Largest kind and highest tier first.
    std::vector<IncubatorInfo*> GetIncubators() const;
    std::vector<EggStorageInfo*> GetAvailableEggStorages() const;
    EggStorageInfo* GetEggStorageWithEgg() const;

    std::vector<std::unique_ptr<IncubatorInfo>> _incubators;
    std::vector<std::unique_ptr<EggStorageInfo>> _eggStorages;
};

class IncubatorRoomStatusBuilder : public Core::ComponentBuilderOf<IncubatorRoomStatusComponent> {};

// The incubator room (20054): its incubators take eggs from its storages, hatch them and pay
// trophies on a tap. No center makes one yet.
class IncubatorRoomController final : public ResourceModuleController, public IIncubatorRoomWork {
public:
    // IIncubatorRoomWork: what an engineer delivering eggs uses.
    Platform::Vector3 EntrancePoint() const override;
    IEggStore* FreeEggStore(IAgent* agent) override { return GetFreeEggStore(agent); }
    Core::StackStatePtr ShredderInteraction(IAgent* agent) override;
    Core::StackStatePtr FallbackActivity(IAgent* agent) override;

    Core::TypeAlias GetTypeAlias() const override;
    Project::ModuleType ModuleType() const override { return Project::ModuleType::IncubatorRoom; }

    void AddNewFacilities(IFacility* facility);
    // Restarts the hatching, lets free incubators take eggs, and follows the storages.
    void Activate();
    void Deactivate();
    // The first storage with room whose facility offers the agent an interaction.
    EggStorageInfo* GetFreeEggStore(IAgent* agent);
    EggStorageInfo* GetAvailableEggStorage() const;
    IncubatorRoomStatusComponent* IncubatorRoomStatus() const { return status; }
    IFacility* BiowasteShredder() const { return biowasteShredder; }
    void Disable() override;

protected:
    void PrimeInitialization() override;
    void PrepareModule() override;
    void InnerOnFacilityUpgrade(IFacility* facility, const FacilityTier& previousTier,
                                const FacilityTier& currentTier) override;

private:
    void FeedFreeIncubators();
    int IndexOf(IFacility* facility) const;

    IncubatorRoomStatusComponent* status = nullptr;
    IFacility* biowasteShredder = nullptr;
    Platform::Rx::CompositeDisposable subs;
};

}  // namespace Project
