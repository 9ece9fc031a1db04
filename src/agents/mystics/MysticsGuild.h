#pragma once

#include <memory>
#include <vector>

#include "agents/guilds/GuildController.h"
#include "agents/mystics/MysticController.h"
#include "agents/sources/TaskSources.h"
#include "platform/rx/Subscription.h"

namespace Project {

// The mystics of a center (10024): an agent for every unlocked card, made again at every load
// (mystic agents are not saved), and the mystics' transport and rest task sources.
class MysticsGuild final : public StaffGuildController<MysticController> {
public:
    Core::TypeAlias GetTypeAlias() const override;
    Core::TypeAlias AgentControllerTypeAlias() const override;

    // New sources, and one watch of first unlocks (ended at deactivation): each brings one
    // new agent at a staff point.
    void InnerActivate() override;
    // Every unlocked card's agent, at the patrol points; ends when all have spawned.
    Platform::Tasks::Task<> CreateAgents() override;
    void InnerDeactivate() override;
    // The card's agent in the temporary dimension, spawned at a random point of the guild's.
    Platform::Tasks::Task<bool> AddNewAgent(IMysticCard* card, bool justHired);
    // Just hired: the staff points; otherwise the center's patrol points (the staff points
    // until the center has its own).
    std::vector<PointInfo> InstantiationPoints(MysticController* agent, bool justHired) override;

    TransportMonsterTaskSource* TransportSource() const { return transportSource.get(); }
    RestTaskSource* RestSource() const { return restSource.get(); }
    const std::shared_ptr<TransportMonsterTaskSource>& SharedTransportSource() const {
        return transportSource;
    }
    const std::shared_ptr<RestTaskSource>& SharedRestSource() const { return restSource; }
    // Between the activation and the deactivation.
    bool IsActive() const { return active; }
    // The number of running first-unlock hires.
    std::size_t PendingHires();

    // The current center's mystics guild, or null.
    static MysticsGuild* Current();

private:
    std::shared_ptr<TransportMonsterTaskSource> transportSource;
    std::shared_ptr<RestTaskSource> restSource;
    Platform::Rx::Subscription levelUpWatch;
    std::vector<Platform::Tasks::Task<bool>> hires;
    bool active = false;
};

}  // namespace Project
