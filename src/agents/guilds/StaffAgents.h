#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "agents/guilds/EngineerStatus.h"
#include "agents/model/BaseAgentController.h"
#include "agents/tasks/AgentRoles.h"

namespace Project {

class ITaskSource;

class EngineersGuild;
class ScientistsGuild;

// An engineer: regular staff with an egg bag.
class EngineerController final : public RegularStaffAgentController, public IEggCarrier {
public:
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::EngineerController; }
    Project::AgentType AgentType() const override { return Project::AgentType::Engineer; }
    IRegularStaffGuild* Guild() const override;
    // The current center's engineers guild.
    EngineersGuild* TheGuild() const;

    // The egg count of the saved status (EngineerStatus, got or added on the entity).
    Platform::Rx::ReactiveProperty<std::int32_t>& CurrentEggsNumber() {
        return eggStatus->currentEggsNumber;
    }
    // Full only at exactly the guild's capacity.
    bool EggBagFilled() const;
    std::int32_t EggsNumber() const override {
        return eggStatus ? eggStatus->currentEggsNumber.Value() : 0;
    }
    void PutEgg() override {
        if (eggStatus) eggStatus->PutEgg();
    }
    bool IsAggressiveTo(IAgent*) override { return false; }

    // The base spawn, then the agent joins its guild.
    Platform::Tasks::Task<bool> Spawn(const IPointInfo& spawnInfo) override;
    // The base death, then the agent leaves its guild.
    void Die() override;
    void SetEntity(Core::Entity* entity) override;

private:
    EngineerStatus* eggStatus = nullptr;
};

class ScientistController final : public RegularStaffAgentController {
public:
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::ScientistController; }
    Project::AgentType AgentType() const override { return Project::AgentType::Scientist; }
    IRegularStaffGuild* Guild() const override;
    ScientistsGuild* TheGuild() const;
    bool IsAggressiveTo(IAgent*) override { return false; }

    Platform::Tasks::Task<bool> Spawn(const IPointInfo& spawnInfo) override;
    void Die() override;
    // The sources of the scientist's room; the scientist keeps them (brains hold sources weakly).
    void KeepTaskSource(std::shared_ptr<ITaskSource> source) {
        if (source) keptSources.push_back(std::move(source));
    }

private:
    std::vector<std::shared_ptr<ITaskSource>> keptSources;
};

}  // namespace Project
