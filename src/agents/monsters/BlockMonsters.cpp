/*
 * Makes monsters for facility blocks and carries out what the blocks ask of them. GenerateMonster
 * turns a kind into an entity through the current config table and hands it back as an
 * IBlockMonster. The other calls take that interface and cast it back to MonsterController, doing
 * nothing for another implementation; MoveToDimension skips the cast because it needs only the
 * entity. The class has no state of its own.
 */
#include "agents/monsters/BlockMonsters.h"

#include <memory>

#include "agents/brain/BrainController.h"
#include "agents/guilds/SpawnPoints.h"
#include "agents/monsters/MonsterController.h"
#include "agents/monsters/MonstersGuild.h"
#include "agents/sources/TaskSources.h"
#include "agents/tasks/AgentTasks.h"
#include "facility/blocks/BlockController.h"
#include "framework/bindings/EntityBindingsUtility.h"
#include "framework/controllers/EntityDisableUtility.h"
#include "framework/entities/Dimension.h"
#include "framework/entities/DimensionsUtility.h"
#include "platform/log/Log.h"

namespace Project {

namespace {

MonsterController* AsMonster(IBlockMonster& monster) {
    return dynamic_cast<MonsterController*>(&monster);
}

}  // namespace

BlockMonsters& BlockMonsters::Instance() {
    static BlockMonsters instance;
    return instance;
}

IBlockMonster* BlockMonsters::GenerateMonster(AgentType type, int level,
                                              Core::DimensionName dimension,
                                              BlockController& block) {
    const MonsterConfigs* configs = MonsterConfigs::Current();
    // A missing table and a kind without a row both end up as -1, so one check covers both.
    const std::int32_t config = configs ? configs->GetConfigID(type) : -1;
    if (config == -1) {
        Platform::Log::Error("BlockMonsters: the monster kind has no config");
        return nullptr;
    }
    Core::Dimension* target = Core::DimensionsUtility::TryGetDimension(dimension);
    Core::Entity* entity = target ? target->CreateEntity(config) : nullptr;
    auto* monster =
        entity ? Core::EntityBindingsUtility::MainController<MonsterController>(*entity) : nullptr;
    // Null here means an unknown dimension, a failed creation or an entity without a
    // MonsterController.
    if (!monster) {
        Platform::Log::Error("BlockMonsters: the kind's blueprint makes no monster");
        return nullptr;
    }
    monster->SetType(type);
    monster->SetLevel(level);
    monster->SetParaenergyMultiplier(1);
    monster->SetTropheyMultiplier(1);
    monster->SetBlock(&block);
    // The monster starts out as no valid target, and nothing in this class turns the flag on
    // later.
    monster->ValidTarget().SetValue(false);
    return monster;
}

// The coroutine holds the monster by reference, so the monster has to live until the task
// finishes; the point is copied.
Platform::Tasks::Task<> BlockMonsters::SpawnMonster(IBlockMonster& monster,
                                                    Platform::Vector3 point) {
    MonsterController* agent = AsMonster(monster);
    if (!agent) co_return;
    const PointInfo at(point);
    if (MonstersGuild* guild = MonstersGuild::Current())
        co_await guild->SpawnAgent(agent, at);
    else
        co_await agent->Spawn(at);
}

// Lets a block test whether the monster still exists without knowing its type. For another
// implementation the pointer is empty and so reads as expired at once.
std::weak_ptr<const void> BlockMonsters::Lifetime(IBlockMonster& monster) {
    MonsterController* agent = AsMonster(monster);
    if (!agent) return {};
    return std::weak_ptr<const Core::IEntityController>(agent->weak_from_this());
}

void BlockMonsters::OfferSpawnTask(IBlockMonster& monster) {
    MonsterController* agent = AsMonster(monster);
    if (agent && agent->IsDisabling()) return;
    if (BrainController* brain = agent ? agent->TheBrain() : nullptr)
        brain->ReviewTask(std::make_shared<SpawnTask>(), nullptr);
}

void BlockMonsters::AddHangAround(IBlockMonster& monster, BlockController& block) {
    MonsterController* agent = AsMonster(monster);
    BrainController* brain = agent ? agent->TheBrain() : nullptr;
    IHangAroundBehaviour* place = block.HangAroundBehaviour();
    // A missing brain or a block without a place to idle ends quietly; only the missing figure
    // below is logged.
    if (!brain || !place) return;
    // A monster without a walking figure (a blueprint without one) cannot idle anywhere.
    if (!agent->MovementBehaviour()) {
        Platform::Log::Warning("BlockMonsters: a monster without a figure stays where it is");
        return;
    }
    auto source = std::make_shared<HangAroundTaskSource>(place, 10, 10);
    agent->KeepTaskSource(source);
    brain->AddTaskSource(source);
}

void BlockMonsters::DisableAndDestroy(IBlockMonster& monster) {
    if (MonsterController* agent = AsMonster(monster))
        Core::EntityDisableUtility::DisableAndDestroy(*agent);
}

void BlockMonsters::MoveToDimension(IBlockMonster& monster, Core::DimensionName dimension) {
    Core::Entity* entity = monster.MonsterEntity();
    Core::Dimension* target = Core::DimensionsUtility::TryGetDimension(dimension);
    // DimensionOf takes a reference, so it is asked only when there is an entity. A move to the
    // dimension the entity is already in is dropped below.
    Core::Dimension* from = entity ? &Core::DimensionsUtility::DimensionOf(*entity) : nullptr;
    if (!entity || !target || !from || from == target) return;
    from->MoveEntity(*entity, *target);
}

}  // namespace Project
