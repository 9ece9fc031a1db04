#pragma once

#include <cstdint>
#include <memory>

#include "economy/core/wallet/Currency.h"
#include "platform/math/Vector.h"
#include "presentation/world/movement/IAgent.h"

namespace Project {

class CellController;
class CenterController;
class MonsterController;

// What a containment cell uses of the monster bound to it. The monsters implement it; a cell
// holds it only while the monster is its occupant (the monster leaves the cell before it goes).
class IPrisoner {
public:
    virtual ~IPrisoner() = default;
    virtual IAgent* Agent() = 0;
    // The monster itself, for the messages that name it.
    virtual MonsterController* Monster() = 0;
    virtual std::int32_t Paraenergy() const = 0;
    virtual std::int32_t MaxParaenergy() const = 0;
    virtual void SetParaenergy(std::int32_t value) = 0;
    virtual float MaxHealth() const = 0;
    virtual void SetHealth(float value) = 0;
    // The paraenergy currency of the monster's kind.
    virtual Currency ParaenergyType() const = 0;
    // Its next death gives no trophies.
    virtual void ForbidRecievingTropheys() = 0;
    virtual void ShowParaenergyBar(bool shown) = 0;
    // The monster reached the cell: from now on it idles inside it.
    virtual void EnterCell(CellController& cell) = 0;
};

// The scientist of one cell, made through the staffing below.
class ICellScientist {
public:
    virtual ~ICellScientist() = default;
    // The brain reviews the cell's paraenergy task source now.
    virtual void ReviewCollection() = 0;
    // Disables and destroys the agent.
    virtual void Dismiss() = 0;
};

// How cells get their scientists and how many scientists a center has; the agents subsystem
// installs it at its registration. Without it cells stay without staff.
class ICellStaffing {
public:
    virtual ~ICellStaffing() = default;
    // A scientist of the center's guild in the temporary dimension for the cell, spawned at
    // `at` (a random staff spawn point of the center when null), working the cell's paraenergy
    // and the room's hang-around spot. Null when none could be made.
    virtual std::unique_ptr<ICellScientist> Hire(CellController& cell,
                                                 const Platform::Vector3* at) = 0;
    virtual int ScientistCount(const CenterController& center) const = 0;

    static ICellStaffing* Current();
    // Returns the previous one.
    static ICellStaffing* Install(ICellStaffing* staffing);
};

}  // namespace Project
