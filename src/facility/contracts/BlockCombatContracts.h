#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "economy/core/wallet/Currency.h"
#include "facility/contracts/AgentWorkContracts.h"
#include "platform/rx/Observable.h"
#include "platform/rx/ReactiveProperty.h"
#include "presentation/world/movement/IAgent.h"

namespace Project {

// Block fights: the block sends mystics against its monsters (a cleanup) or against the
// monsters of its breach; the agents' combat instances run the fight. The block holds its one
// instance through IBlockCombat and is reached by it through IBlockCombatSite.

enum class BlockCombatKind : std::int32_t { Cleanup = 0, Breach = 1 };

// What a fight uses of its block (the block controller implements it).
class IBlockCombatSite {
public:
    virtual ~IBlockCombatSite() = default;
    // The endless block: a won cleanup raises the obelisk level, its survivors die.
    virtual bool IsEndless() const = 0;
    // Entrances and the idle point of the block, for the mystics walking in.
    virtual IBlockWork* Work() = 0;
    // Raises the current center's obelisk level by one.
    virtual void IncreaseObeliskLevel() = 0;
};

// One running fight, as the block and the combat and result screens use it.
class IBlockCombat {
public:
    virtual ~IBlockCombat() = default;
    // Begins the fight with the sent mystics (in send order) and the monsters to fight (in the
    // block's order); refused (false, nothing changed) without mystics or while it runs.
    virtual bool Start(const std::vector<IAgent*>& toSend, const std::vector<IAgent*>& toKill) = 0;
    // Ends it (also when the block is disabled during the fight); a second call does nothing.
    virtual void Stop() = 0;
    // True from start to stop; the block's end runs on its first false value.
    virtual Platform::Rx::ReadOnlyReactiveProperty<bool> Active() const = 0;
    // Set when the fight ends: every monster dead or stunned.
    virtual bool Success() const = 0;
    virtual std::vector<IAgent*> Mystics() const = 0;
    virtual std::vector<IAgent*> Monsters() const = 0;
    // The monsters found stunned when the fight stopped, in the block's order.
    virtual std::vector<IAgent*> Catched() const = 0;
    // The trophies of this fight's monsters, summed per currency.
    virtual const std::map<Currency, std::int32_t>& Trophies() const = 0;
    virtual Platform::Rx::Observable<Currency> OnTrophiesReceived() const = 0;
};

// Where blocks get their fights (the agents' registration fills it), and the stream the world
// camera switches its layers on.
class BlockCombats {
public:
    using Factory =
        std::function<std::unique_ptr<IBlockCombat>(BlockCombatKind, IBlockCombatSite&)>;
    static void Register(Factory factory);
    // A new fight of the kind for the block; null (logged) when no factory is registered.
    static std::unique_ptr<IBlockCombat> Create(BlockCombatKind kind, IBlockCombatSite& block);
    // True whenever any block fight starts, false whenever one stops.
    static Platform::Rx::Observable<bool> OnCombat();
    static void PublishCombat(bool on);
};

}  // namespace Project
