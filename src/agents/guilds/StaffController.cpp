/*
 * Connects a center to its staff guilds and passes the center's ticks on to listeners. Load fills
 * the three guild pointers, either from saved links or by creating guilds from blueprints, and
 * Activate separately subscribes to the center's tick. Deactivate undoes both, so guilds are
 * available again only after another Load. Agents reach the guilds through Current.
 */
#include "agents/guilds/StaffController.h"

#include <stdexcept>

#include "facility/centers/CenterComponents.h"
#include "facility/centers/CenterController.h"
#include "framework/bindings/EntityReferenceUtility.h"
#include "framework/entities/DimensionsUtility.h"
#include "framework/entities/references/RefContext.h"
#include "lifecycle/game/Game.h"

namespace Project {

namespace {

// Yields null when the linked controller is not a T, because the result goes through dynamic_cast.
template <typename T>
T* LinkGuild(Core::Entity& source, Core::Dimension& dimension, std::int32_t blueprint,
             Core::RefContext context, bool loading) {
    using Core::EntityReferenceUtility;
    // A loaded center uses its saved link alone; the blueprint is ignored, so no second guild is
    // created.
    if (loading)
        return dynamic_cast<T*>(
            EntityReferenceUtility::RestoreLink<Core::IMainController>(source, context));
    // Blueprint 0 means the center has no such guild, and nothing is created or linked.
    if (blueprint == 0) return nullptr;
    return dynamic_cast<T*>(EntityReferenceUtility::CreateAndLink<Core::IMainController>(
        source, dimension, blueprint, context));
}

}  // namespace

void StaffController::Load(CenterController& owner, bool loading) {
    Core::Entity* centerEntity = owner.Entity();
    const CenterGuildsSettings* settings = owner.GuildsSettings();
    if (!centerEntity) return;
    // Settings are needed only to create guilds; a loaded center may lack them, as its links are
    // enough.
    if (!loading && !settings) {
        Platform::Log::Error("StaffController: the center has no guild blueprints");
        return;
    }
    Core::Dimension& dimension = Core::DimensionsUtility::GetDimension(owner.BoundedDimension());
    const CenterGuildsSettings none;
    const CenterGuildsSettings& ids = settings ? *settings : none;
    // The type needs its Project:: prefix because the member of the same name hides it inside this
    // class.
    EngineersGuild = LinkGuild<Project::EngineersGuild>(
        *centerEntity, dimension, ids.engineersGuild, Core::RefContext::EngineersGuild, loading);
    ScientistsGuild = LinkGuild<Project::ScientistsGuild>(
        *centerEntity, dimension, ids.scientistsGuild, Core::RefContext::ScientistsGuild, loading);
    MysticsGuild = LinkGuild<GuildController>(*centerEntity, dimension, ids.mysticsGuild,
                                              Core::RefContext::MysticsGuild, loading);
}

void StaffController::Activate() {
    // Dropping the earlier subscription first keeps a repeated call from emitting each tick twice.
    relay.Clear();
    center = e ? Core::EntityBindingsUtility::MainController<CenterController>(*e) : nullptr;
    if (!center) return;
    center->OnTick()
        .Subscribe([this](const Platform::Rx::Unit& tick) { onTick.OnNext(tick); })
        .AddTo(relay);
}

// The onTick subject is not completed, so its subscribers receive ticks again after the next
// Activate.
void StaffController::Deactivate() {
    relay.Clear();
    center = nullptr;
    EngineersGuild = nullptr;
    ScientistsGuild = nullptr;
    MysticsGuild = nullptr;
}

// May return null for a staff type whose guild is absent; only types outside the three cases
// throw.
GuildController* StaffController::GetGuild(AgentType agentType) const {
    switch (agentType) {
        case AgentType::Engineer:
            return EngineersGuild;
        case AgentType::Scientist:
            return ScientistsGuild;
        case AgentType::Mystic:
            return MysticsGuild;
        default:
            throw std::out_of_range("agentType");
    }
}

std::vector<GuildController*> StaffController::AllGuilds() const {
    std::vector<GuildController*> result;
    // The casts give the braced list a single element type, which the loop needs.
    for (GuildController* guild : {static_cast<GuildController*>(EngineersGuild),
                                   static_cast<GuildController*>(ScientistsGuild), MysticsGuild})
        if (guild) result.push_back(guild);
    return result;
}

// Resolved from the link on every call and not stored, so Deactivate does not clear it; it needs
// only the entity.
GuildController* StaffController::MonstersGuild() const {
    if (!e) return nullptr;
    return dynamic_cast<GuildController*>(
        Core::EntityReferenceUtility::RestoreLink<Core::IMainController>(
            *e, Core::RefContext::MonstersGuild));
}

// Null at either step gives null: no current center, a center of another class, or a center
// without a staff controller.
StaffController* StaffController::Current() {
    auto* center = dynamic_cast<CenterController*>(Game::CurrentCenter());
    return center ? dynamic_cast<StaffController*>(center->StaffController) : nullptr;
}

}  // namespace Project
