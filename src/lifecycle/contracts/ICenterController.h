#pragma once

#include <cstdint>

#include "lifecycle/contracts/CenterType.h"
#include "platform/rx/Observable.h"

namespace Core {
class Component;
}  // namespace Core

namespace Project {

class IntradayTimeController;
class IOfflineController;

// The state of a center in the game: None 0, Locked 1, Active 2 (loaded), NotActive 3.
enum class CenterStatus : std::int32_t {
    None = 0,
    Locked = 1,
    Active = 2,
    NotActive = 3,
};

// What the lifecycle uses of a block of a center.
class IBlockController {
public:
    virtual ~IBlockController() = default;
    // The obelisk level from which the block is normally available.
    virtual int RequiredObeliskLevel() const = 0;
    // Sets the block's availability flag; its scene object and screens follow it.
    virtual void SetAvailable(bool available) = 0;
    // Whether monsters occupy the block: the current value at once, then every change. A block
    // that holds no monsters answers false once.
    virtual Platform::Rx::Observable<bool> OccupiedByMonsters() {
        return Platform::Rx::Observable<bool>::Return(false);
    }
};

// What the lifecycle uses of a center's obelisk.
class IObeliskController {
public:
    virtual ~IObeliskController() = default;
    // The obelisk's current level.
    virtual int Level() const = 0;
    // The level at once, then every change (a facility upgrade of the obelisk); an obelisk
    // without a stream of its own answers its level once.
    virtual Platform::Rx::Observable<int> LevelChanged() {
        return Platform::Rx::Observable<int>::Return(Level());
    }
    // The shards of a card that a chest gives at the obelisk's current tier, by rarity (Rare 0,
    // Epic 1, Legendary 2); one until the obelisk's tiers say otherwise.
    virtual int TierShards(int rarity) const { return 1; }
};

// What the lifecycle uses of a center's main controller (the facility's CenterController).
// A center announces itself with Initialized<ICenterController> on the game broker when its
// initialisation ends; the game root registers it under its CenterType.
class ICenterController {
public:
    virtual ~ICenterController() = default;

    virtual Project::CenterType CenterType() const = 0;
    virtual CenterStatus CurrentStatus() const = 0;
    virtual void SetCurrentStatus(CenterStatus status) = 0;
    // True once the center has been switched to.
    virtual bool EverLoaded() const = 0;
    // The center's realm.
    Core::DimensionName BoundedDimension() const {
        return CenterExtensions::AsDimensionName(CenterType());
    }

    // The block at that index, or null when the index is negative or past the end.
    virtual IBlockController* GetBlock(int index) = 0;
    virtual IObeliskController* Obelisk() = 0;
    // The center's day clock, or null while the center has none.
    virtual IntradayTimeController* CenterTimeController() = 0;
    // The center's offline progress; null while the center has none.
    virtual IOfflineController* OfflineController() { return nullptr; }
    // The center's wallet (LocalCurrencyStatusComponent, 20002); null while it has none.
    virtual Core::Component* LocalCurrency() { return nullptr; }
};

}  // namespace Project
