#pragma once

#include "presentation/world/movement/AgentContracts.h"

namespace Project {

class IAgent;
class FightingController;

// An agent that fights (every agent controller is one): its fighting component, how often it
// looks again for a target, its ranges, its blows and whom it wants to fight. The agent itself
// is reached by casting to IAgent.
class IFightingAgent {
public:
    virtual ~IFightingAgent() = default;
    virtual Project::FightingController* FightingController() = 0;
    // Seconds between re-picks of the target.
    virtual float PursueTime() const = 0;
    // The chase stops, and weights are full, within this distance.
    virtual float AttackRange() const = 0;
    // Beyond this distance an attack turns back into a chase.
    virtual float LostTargetRange() const = 0;
    virtual StatDamage HitDamage(IAgent* target) = 0;
    virtual bool IsAggressiveTo(IAgent* target) = 0;
};

}  // namespace Project
