#pragma once

#include "framework/serialization/TypeAlias.h"
#include "framework/system/TimeSpan.h"

namespace Core {
class Entity;
class IEntityController;
}  // namespace Core

namespace Project {

// What the saves and the economy use of the main controller of the session entity (the game
// instance). It creates the session-wide controllers by type alias (ads state 10005, master of
// coins 10006, research 40009, card collection 25003, chest mechanic 25000, store 3007,
// construction 10035, contract chain 30100, partial skipping 40017, store mystic offers 25036,
// offer update timers 40000, rate-the-app 41000) and answers them by the same alias.
class IGameInstanceController {
public:
    virtual ~IGameInstanceController() = default;
    // The session entity; it carries the global wallet (20003) and the economy's statuses.
    virtual Core::Entity* Entity() const = 0;
    // The controller of that alias made on the session entity, or null.
    virtual Core::IEntityController* GetController(Core::TypeAlias alias) const = 0;
    // The time played in this game up to now.
    virtual Core::TimeSpan TotalTimePlayed() const = 0;
};

}  // namespace Project
