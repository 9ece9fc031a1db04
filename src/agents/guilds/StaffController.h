#pragma once

#include <vector>

#include "agents/guilds/GuildController.h"
#include "framework/controllers/EntityController.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Subject.h"

namespace Project {

class CenterController;

// The staff guilds of a center (a controller of the center entity).
class StaffController final : public Core::EntityController {
public:
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::StaffController; }

    // Restores the guilds from the center's links (a center loaded before), else makes them
    // from the center's guild blueprints and links them. The mystics guild is any guild
    // controller of its link; a center without its blueprint has none.
    void Load(CenterController& center, bool loading);
    // Takes the center and re-emits its ticks on OnTick (a repeated Activate keeps one relay).
    void Activate();
    // Forgets the center and the guilds and ends the relay.
    void Deactivate();
    bool Loaded() const { return EngineersGuild != nullptr || ScientistsGuild != nullptr; }

    Platform::Rx::Observable<Platform::Rx::Unit> OnTick() const { return onTick; }
    // Engineer, Scientist and Mystic have guilds; any other type is out of range.
    GuildController* GetGuild(AgentType agentType) const;
    // The engineers, scientists and mystics guilds, in that order (the ones there are).
    std::vector<GuildController*> AllGuilds() const;
    // The guild of link 103, when the center has one.
    GuildController* MonstersGuild() const;
    // The staff controller of the current center, or null.
    static StaffController* Current();

    void Disable() override { Deactivate(); }

    Project::EngineersGuild* EngineersGuild = nullptr;
    Project::ScientistsGuild* ScientistsGuild = nullptr;
    GuildController* MysticsGuild = nullptr;

private:
    CenterController* center = nullptr;
    Platform::Rx::Subject<Platform::Rx::Unit> onTick;
    Platform::Rx::CompositeDisposable relay;
};

}  // namespace Project
