/*
 * Decides where a center's monsters appear and keeps the bestiary in step with their deaths and
 * catches. The center's controller gets its guild in Load, either from a saved link or from a
 * blueprint, and Activate then listens on the game's message broker until Deactivate clears the
 * subscriptions. A death opens the parameters of a kind, a catch its lore, and a catch is also
 * published again as a snapshot for those who count it.
 */
#include "agents/monsters/MonstersGuild.h"

#include "agents/guilds/StaffController.h"
#include "agents/monsters/MonstersStatus.h"
#include "facility/blocks/BlockBehaviour.h"
#include "facility/blocks/BlockController.h"
#include "facility/centers/CenterComponents.h"
#include "facility/centers/CenterController.h"
#include "facility/rooms/ContainmentRoomController.h"
#include "framework/bindings/EntityReferenceUtility.h"
#include "framework/entities/DimensionsUtility.h"
#include "framework/entities/references/RefContext.h"
#include "framework/messages/AgentMessages.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/game/Game.h"

namespace Project {

namespace {

std::vector<PointInfo> Points(const std::vector<Platform::Vector3>& positions) {
    std::vector<PointInfo> points;
    for (const Platform::Vector3& at : positions)
        points.emplace_back(at);
    return points;
}

// Looked up for each message instead of being kept, so the subscriptions hold no pointer to a
// status that may be replaced.
MonstersStatus* Bestiary() {
    return dynamic_cast<MonstersStatus*>(Game::Monsters());
}

}  // namespace

Core::TypeAlias MonstersGuild::GetTypeAlias() const {
    return Core::TypeAlias::MonstersGuild;
}

Core::TypeAlias MonstersGuild::AgentControllerTypeAlias() const {
    return Core::TypeAlias::MonsterController;
}

// Each step falls through to the next when its place is not found. A monster with cell index 2
// starts at that cell's entrance; if the center has no such cell its block is tried, and a block
// without a behaviour leads on to the staff points.
std::vector<PointInfo> MonstersGuild::InstantiationPoints(MonsterController* monster, bool) {
    auto* center = dynamic_cast<CenterController*>(Game::CurrentCenter());
    if (monster && center) {
        if (monster->CellIndex() >= 0)
            if (CellController* cell = center->GetCell(monster->AgentType(), monster->CellIndex()))
                return {PointInfo(cell->EntrancePosition())};
        if (auto* block = dynamic_cast<BlockController*>(center->GetBlock(monster->BlockIndex())))
            if (block->Behaviour) return Points(block->Behaviour->SpawnInfos());
    }
    return SpawnPoints::CurrentCenterStaffPoints();
}

// Null without a staff controller or when its guild is of another class; MonsterController tests
// for this on spawn and on death.
MonstersGuild* MonstersGuild::Current() {
    StaffController* staff = StaffController::Current();
    return staff ? dynamic_cast<MonstersGuild*>(staff->MonstersGuild()) : nullptr;
}

Core::TypeAlias MonstersController::GetTypeAlias() const {
    return Core::TypeAlias::MonstersController;
}

void MonstersController::Load(bool loading) {
    using Core::EntityReferenceUtility;
    // Setup must have run first, otherwise nothing is loaded and Loaded() stays false.
    if (!center || !center->Entity()) return;
    Core::Entity& source = *center->Entity();
    if (loading) {
        // The link is found by the same RefContext key under which the branch below creates it, so
        // the two must change together. A link that yields no guild leaves the pointer null.
        guild = dynamic_cast<Project::MonstersGuild*>(
            EntityReferenceUtility::RestoreLink<Core::IMainController>(
                source, Core::RefContext::MonstersGuild));
        return;
    }
    const CenterGuildsSettings* settings = center->GuildsSettings();
    // A blueprint of 0 counts as not set; the center then goes on without a guild.
    if (!settings || settings->monstersGuild == 0) {
        Platform::Log::Error("MonstersController: the center has no monsters guild blueprint");
        return;
    }
    Core::Dimension& dimension = Core::DimensionsUtility::GetDimension(center->BoundedDimension());
    guild = dynamic_cast<Project::MonstersGuild*>(
        EntityReferenceUtility::CreateAndLink<Core::IMainController>(
            source, dimension, settings->monstersGuild, Core::RefContext::MonstersGuild));
}

void MonstersController::Activate() {
    // Clearing first lets Activate be called again. Otherwise each catch would be handled and
    // published twice.
    subs.Clear();
    Platform::Rx::MessageBroker* broker = Game::MessageBroker();
    if (!broker) return;
    broker->Receive<Messages::AgentDiedMessage>()
        .Subscribe([](const Messages::AgentDiedMessage& message) {
            const MonsterConfigs* configs = MonsterConfigs::Current();
            MonstersStatus* bestiary = Bestiary();
            // The message can be about an agent that is no monster. The Contains test below keeps
            // such kinds out, as the bestiary adds an entry for whatever kind it is asked about.
            // The kind can still be read after a death because the controller keeps its last one.
            if (!message.Agent() || !configs || !bestiary) return;
            const AgentType type = message.Agent()->AgentType();
            if (configs->Contains(type)) bestiary->UnlockParameters(type);
        })
        .AddTo(subs);
    broker->Receive<Messages::MonsterCatchedMessage>()
        .Subscribe([broker](const Messages::MonsterCatchedMessage& message) {
            if (!message.Agent()) return;
            // Without a bestiary only the lore is skipped; the record below is still published.
            if (MonstersStatus* bestiary = Bestiary())
                bestiary->UnlockLore(message.Agent()->AgentType());
            // The contract statistics and the catch quests count the caught monster.
            broker->Publish(Messages::MonsterCatchRecordMessage(message.Agent()->Snapshot()));
        })
        .AddTo(subs);
}

}  // namespace Project
