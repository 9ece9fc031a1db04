#pragma once

#include <vector>

#include "agents/guilds/GuildController.h"
#include "agents/monsters/MonsterController.h"
#include "framework/controllers/EntityController.h"
#include "platform/rx/CompositeDisposable.h"

namespace Project {

class CenterController;

// The guild of a center's monsters (10027): the list of its living monsters.
class MonstersGuild final : public TypedGuildController<MonsterController> {
public:
    Core::TypeAlias GetTypeAlias() const override;
    Core::TypeAlias AgentControllerTypeAlias() const override;
    // A prisoner at its cell's points, a block's monster at the block's, any other at the
    // center's staff points (the roaming monsters' patrol paths are the areas' own).
    std::vector<PointInfo> InstantiationPoints(MonsterController* monster, bool justHired) override;
    // The monsters guild of the current center, or null.
    static MonstersGuild* Current();
};

// The monsters of a center (10029, a controller of the center entity): its monsters guild and
// the bestiary's watch of deaths and catches.
class MonstersController final : public Core::EntityController {
public:
    Core::TypeAlias GetTypeAlias() const override;
    void Setup(CenterController& owner) { center = &owner; }
    // Restores the guild from the center's link (a center loaded before), else makes it from the
    // center's guild blueprint and links it.
    void Load(bool loading);
    // A monster kind of the database that dies opens its parameters; one caught, its lore.
    void Activate();
    void Deactivate() { subs.Clear(); }
    void Disable() override { Deactivate(); }
    Project::MonstersGuild* Guild() const { return guild; }
    bool Loaded() const { return guild != nullptr; }

private:
    CenterController* center = nullptr;
    Project::MonstersGuild* guild = nullptr;
    Platform::Rx::CompositeDisposable subs;
};

}  // namespace Project
