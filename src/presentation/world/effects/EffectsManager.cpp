/*
 * Holds the descriptions of the world's effects and turns requests from the game into markers and
 * 3D effects. Markers are mostly handed out as built instances for the caller to drive, while the
 * Show methods play at once and, for most world effects, return what was shown. MarkerFields and
 * WorldFields tie each description to its content name and drive both loading and Clone.
 * Initialize has to find the world-space canvas before ReleaseEffects can do anything; the
 * TurnOffEffects state calls the latter to clear the markers.
 */
#include "presentation/world/effects/EffectsManager.h"

#include <algorithm>
#include <cctype>

#include "framework/state_machines/IStackStateMachine.h"
#include "platform/log/Log.h"

namespace Project {

using Platform::Engine::SceneObject;

// The names are the keys used in the content, so renaming one breaks authored data even though the
// code still compiles. A description missing from this table is neither accepted in content, nor
// read, nor copied by Clone.
const std::vector<std::pair<std::string_view, EffectsManager::Marker EffectsManager::*>>&
EffectsManager::MarkerFields() {
    // A local static is built on the first call, so the table is ready even if another source file
    // asks for it during its own static initialisation. The string views point at literals, which
    // live as long as the program.
    static const std::vector<std::pair<std::string_view, Marker EffectsManager::*>> fields = {
        {"interactionProgressBar", &EffectsManager::interactionProgressBar},
        {"healthBar", &EffectsManager::healthBar},
        {"paraenergyBar", &EffectsManager::paraenergyBar},
        {"statsApplied", &EffectsManager::statsApplied},
        {"currencyReceived", &EffectsManager::currencyReceived},
        {"breachIconEffect", &EffectsManager::breachIconEffect},
        {"actionEffect_closeBreach", &EffectsManager::actionEffect_closeBreach},
        {"panicModeEffect", &EffectsManager::panicModeEffect},
        {"agentStatusEffect", &EffectsManager::agentStatusEffect},
        {"complaintEffect", &EffectsManager::complaintEffect},
        {"damageBonusEffect", &EffectsManager::damageBonusEffect},
        {"mysticOccupantEffect", &EffectsManager::mysticOccupantEffect},
        {"debugIncubatorMechanics", &EffectsManager::debugIncubatorMechanics},
        {"debugIncubatorReward", &EffectsManager::debugIncubatorReward},
        {"advancedInteractionProgressBar", &EffectsManager::advancedInteractionProgressBar},
        {"facilityCurrencyBubble", &EffectsManager::facilityCurrencyBubble},
        {"obeliskTrackIcon", &EffectsManager::obeliskTrackIcon},
        {"uiPointer", &EffectsManager::uiPointer},
        {"blockEntranceIcon", &EffectsManager::blockEntranceIcon},
        {"constructionUI", &EffectsManager::constructionUI},
    };
    return fields;
}

const std::vector<std::pair<std::string_view, EffectsManager::World EffectsManager::*>>&
EffectsManager::WorldFields() {
    static const std::vector<std::pair<std::string_view, World EffectsManager::*>> fields = {
        {"facilityBroken_electrical", &EffectsManager::facilityBroken_electrical},
        {"facilityBroken_nonElectrical", &EffectsManager::facilityBroken_nonElectrical},
        {"facilityUpgrade", &EffectsManager::facilityUpgrade},
        {"breachClosed_magical", &EffectsManager::breachClosed_magical},
        {"breachClosed_nonMagical", &EffectsManager::breachClosed_nonMagical},
        {"agentDeath", &EffectsManager::agentDeath},
        {"stunEffect", &EffectsManager::stunEffect},
        {"currenciesMagnetEffect", &EffectsManager::currenciesMagnetEffect},
        {"doranEffect", &EffectsManager::doranEffect},
        {"vesnaEffect", &EffectsManager::vesnaEffect},
    };
    return fields;
}

// Looks the canvas up by type, so it must already be in a loaded scene. If none is found the error
// is logged and the manager carries on; ReleaseEffects then returns without doing anything.
void EffectsManager::Initialize() {
    worldSpaceEffects = Platform::Engine::Ref<WorldSpaceEffects>(
        Platform::Engine::SceneManager::FindObjectOfType<WorldSpaceEffects>());
    if (!worldSpaceEffects) Platform::Log::Error("EffectsManager: не найден WorldSpaceEffects");
}

// The description is taken by value and moved into the builder, so the manager's own field stays
// set and can serve any number of instances. This overload ties the marker to an object, the next
// one to a fixed point.
CanvasEffectInstance EffectsManager::CreateCanvasInstance(Marker info, SceneObject* target) {
    return CanvasEffectBuilder::FromInfo(std::move(info)).SetTarget(target).Build();
}

CanvasEffectInstance EffectsManager::CreateCanvasInstance(Marker info, Platform::Vector3 target) {
    return CanvasEffectBuilder::FromInfo(std::move(info)).SetTarget(target).Build();
}

// The methods from here to ConstructionUI differ only in the description they choose. Each call
// builds a new instance and the manager keeps no record of it, so the caller must hold on to the
// result to control the marker.
CanvasEffectInstance EffectsManager::InteractionProgress(SceneObject* target) {
    return CreateCanvasInstance(interactionProgressBar, target);
}
CanvasEffectInstance EffectsManager::HealthBar(SceneObject* target) {
    return CreateCanvasInstance(healthBar, target);
}
CanvasEffectInstance EffectsManager::ParaenergyBar(SceneObject* target) {
    return CreateCanvasInstance(paraenergyBar, target);
}
// Uses the same description as ShowStatsApplied, but leaves the caller in charge of the marker;
// ShowStatsApplied shows it at once and returns nothing.
CanvasEffectInstance EffectsManager::AppliedStats(SceneObject* target) {
    return CreateCanvasInstance(statsApplied, target);
}
CanvasEffectInstance EffectsManager::BreachIcon(SceneObject* target) {
    return CreateCanvasInstance(breachIconEffect, target);
}
CanvasEffectInstance EffectsManager::ActionIcon_CloseBreach(SceneObject* target) {
    return CreateCanvasInstance(actionEffect_closeBreach, target);
}
CanvasEffectInstance EffectsManager::AgentMode_Panic(SceneObject* target) {
    return CreateCanvasInstance(panicModeEffect, target);
}
CanvasEffectInstance EffectsManager::Agent_Status(SceneObject* target) {
    return CreateCanvasInstance(agentStatusEffect, target);
}
CanvasEffectInstance EffectsManager::Agent_Complaint(SceneObject* target) {
    return CreateCanvasInstance(complaintEffect, target);
}
CanvasEffectInstance EffectsManager::Agent_DamageBonus(SceneObject* target) {
    return CreateCanvasInstance(damageBonusEffect, target);
}
CanvasEffectInstance EffectsManager::MysticOccupantIcon(SceneObject* target) {
    return CreateCanvasInstance(mysticOccupantEffect, target);
}
CanvasEffectInstance EffectsManager::DebugIncubatorMechanics(SceneObject* target) {
    return CreateCanvasInstance(debugIncubatorMechanics, target);
}
CanvasEffectInstance EffectsManager::DebugIncubatorReward(SceneObject* target) {
    return CreateCanvasInstance(debugIncubatorReward, target);
}
CanvasEffectInstance EffectsManager::AdvancedInteractionProgressBar(SceneObject* target) {
    return CreateCanvasInstance(advancedInteractionProgressBar, target);
}
CanvasEffectInstance EffectsManager::FacilityCurrencyBubble(SceneObject* target) {
    return CreateCanvasInstance(facilityCurrencyBubble, target);
}
CanvasEffectInstance EffectsManager::ObeliskTrackIcon(SceneObject* target) {
    return CreateCanvasInstance(obeliskTrackIcon, target);
}
CanvasEffectInstance EffectsManager::UIPointer(SceneObject* target) {
    return CreateCanvasInstance(uiPointer, target);
}
// This and ConstructionUI take a point instead of an object, so the marker stays where it was put
// and does not depend on any object's lifetime.
CanvasEffectInstance EffectsManager::BlockEntranceIcon(Platform::Vector3 position) {
    return CreateCanvasInstance(blockEntranceIcon, position);
}
CanvasEffectInstance EffectsManager::ConstructionUI(Platform::Vector3 position) {
    return CreateCanvasInstance(constructionUI, position);
}

// The stats are passed on as they come, so the type inside the std::any has to be the one the
// marker's handlers cast to. Nothing here checks it.
void EffectsManager::ShowStatsApplied(SceneObject* target, std::any stats) {
    if (statsApplied) statsApplied->Show(target, stats);
}

// The std::any owns its own copy of the cost, so the caller's object need not outlive the call.
// Handlers have to cast to CurrencyCost exactly, since std::any_cast accepts no related type.
void EffectsManager::ShowCurrencyReceived(Platform::Vector3 target, const CurrencyCost& cost) {
    if (currencyReceived) currencyReceived->Show(target, std::any(CurrencyCost(cost)));
}

// Shows the effect once for each mesh renderer under the target. Every one is placed at the
// target's own position, and its renderer goes along as the context, as a MeshRenderer pointer.
// With three renderers, one of them named "Floor_Shadow", at most two effects are returned; the
// list is shorter still when Show reports false.
std::vector<WorldEffect*> EffectsManager::ShowOnRenderers(const World& info, SceneObject* target) {
    std::vector<WorldEffect*> shown;
    if (!info || !target || target->IsDestroyed()) return shown;
    std::vector<Platform::Engine::MeshRenderer*> renderers;
    ComponentsInChildren<Platform::Engine::MeshRenderer>(*target, false, renderers);
    // Show runs effect handlers, which may destroy the target. The Ref notices that where the raw
    // pointer could not, so the loop tests it before each read of the position.
    const Platform::Engine::Ref<SceneObject> at(target);
    for (auto* renderer : renderers) {
        std::string name = renderer->GetSceneObject().Name();
        // Lower-casing makes the test ignore case: "Floor_Shadow" becomes "floor_shadow" and is
        // skipped. The parameter is unsigned char because std::tolower is undefined for negative
        // values, which a plain char can hold for bytes outside ASCII.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (name.find("shadow") != std::string::npos) continue;
        if (!at) break;
        WorldEffect* effect = nullptr;
        if (info->Show(at->Position(), effect, std::any(renderer))) shown.push_back(effect);
    }
    return shown;
}

std::vector<WorldEffect*> EffectsManager::ShowFacilityBroken(SceneObject* target, bool electrical) {
    return ShowOnRenderers(electrical ? facilityBroken_electrical : facilityBroken_nonElectrical,
                           target);
}

// The list of effects is dropped, so the caller gets no handle to end them early.
void EffectsManager::ShowFacilityUpgrade(SceneObject* tier) {
    ShowOnRenderers(facilityUpgrade, tier);
}

// Passes the object itself and not its position, so the effect can follow it if its position mode
// says so. The result is null when there is no description or Show sets no effect.
WorldEffect* EffectsManager::ShowOn(const World& info, SceneObject* target,
                                    const std::any& context) {
    WorldEffect* effect = nullptr;
    if (info) info->Show(target, effect, context);
    return effect;
}

// Shown at the position the target has now, with no link to the object, so the effect can outlast
// it. Because the position is read here, a null or destroyed target has to be turned away first.
WorldEffect* EffectsManager::ShowBreachClosed(SceneObject* target, bool magical) {
    const World& info = magical ? breachClosed_magical : breachClosed_nonMagical;
    if (!info || !target || target->IsDestroyed()) return nullptr;
    WorldEffect* effect = nullptr;
    info->Show(target->Position(), effect);
    return effect;
}

WorldEffect* EffectsManager::ShowStun(SceneObject* target) {
    return ShowOn(stunEffect, target, {});
}

WorldEffect* EffectsManager::ShowDoranEffect(SceneObject* target) {
    return ShowOn(doranEffect, target, {});
}

WorldEffect* EffectsManager::ShowVesnaEffect(SceneObject* target) {
    return ShowOn(vesnaEffect, target, {});
}

WorldEffect* EffectsManager::ShowAgentDeath(Platform::Vector3 position) {
    WorldEffect* effect = nullptr;
    if (agentDeath) agentDeath->Show(position, effect);
    return effect;
}

// The context is stored by value in the std::any, so handlers have to cast to
// MagnetParticlesContext.
WorldEffect* EffectsManager::ShowCurrenciesMagnetEffect(SceneObject* root,
                                                        MagnetParticlesContext context) {
    return ShowOn(currenciesMagnetEffect, root, std::any(context));
}

// Ends the markers under the canvas root, last found first. World effects and overlays are not
// touched.
void EffectsManager::ReleaseEffects() {
    WorldSpaceEffects* canvas = worldSpaceEffects.Get();
    if (!canvas) return;
    std::vector<CanvasEffect*> markers;
    ComponentsInChildren<CanvasEffect>(canvas->RootObject(), false, markers);
    // Dispose sends objects back to their pools and tells their handlers, which can change the
    // hierarchy or destroy other markers. The list is therefore complete before the first Dispose,
    // and each entry is a Ref that gives null if its marker has gone in the meantime.
    std::vector<Platform::Engine::Ref<CanvasEffect>> refs(markers.begin(), markers.end());
    for (auto it = refs.rbegin(); it != refs.rend(); ++it)
        if (CanvasEffect* marker = it->Get()) marker->Dispose();
}

// Copies the descriptions by walking both tables, so a new table entry is covered without a change
// here. The pointers are copied, not the descriptions, so the original and the copy share them.
// The canvas reference is not carried over: the copy needs its own Initialize.
std::unique_ptr<Platform::Engine::Behaviour> EffectsManager::Clone() const {
    auto copy = std::make_unique<EffectsManager>();
    for (const auto& [name, field] : MarkerFields())
        copy.get()->*field = this->*field;
    for (const auto& [name, field] : WorldFields())
        copy.get()->*field = this->*field;
    return copy;
}

// Completes within Enter, so the state takes no time of its own. It reports completion even when
// there is no manager, so that a missing one does not hold up the machine, and only after the
// markers have been released.
void TurnOffEffects::Enter(Core::IStackStateMachine& machine) {
    if (EffectsManager* manager = EffectsManager::Instance()) manager->ReleaseEffects();
    machine.StateCompleted(this);
}

}  // namespace Project
