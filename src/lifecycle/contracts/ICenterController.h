#pragma once

#include "lifecycle/contracts/CenterType.h"

namespace Project {

class IntradayTimeController;
class IOfflineController;

// What the lifecycle uses of a block of a center.
class IBlockController {
public:
    virtual ~IBlockController() = default;
    // The obelisk level from which the block is normally available.
    virtual int RequiredObeliskLevel() const = 0;
    // Sets the block's availability flag; its scene object and screens follow it.
    virtual void SetAvailable(bool available) = 0;
};

// What the lifecycle uses of a center's obelisk.
class IObeliskController {
public:
    virtual ~IObeliskController() = default;
    // The obelisk's current level.
    virtual int Level() const = 0;
};

// What the lifecycle uses of a center's main controller.
class ICenterController {
public:
    virtual ~ICenterController() = default;
    // The block at that index, or null when the index is negative or past the end.
    virtual IBlockController* GetBlock(int index) = 0;
    virtual IObeliskController* Obelisk() = 0;
    // The center's day clock, or null while the center has none.
    virtual IntradayTimeController* CenterTimeController() = 0;
    // The center's offline progress; null while the center has none.
    virtual IOfflineController* OfflineController() { return nullptr; }
    // Which center it is.
    virtual CenterType Type() const { return CenterType::None; }
};

}  // namespace Project
