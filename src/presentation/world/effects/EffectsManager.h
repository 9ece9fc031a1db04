#pragma once

#include <any>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "economy/core/wallet/CurrencyCost.h"
#include "framework/scene_objects/SingletonBehaviour.h"
#include "framework/state_machines/InstantState.h"
#include "platform/scene/MeshRenderer.h"
#include "presentation/world/effects/CanvasEffectInstance.h"
#include "presentation/world/effects/EffectInfos.h"
#include "presentation/world/effects/Effects.h"
#include "presentation/world/magnets/MagnetParticlesContext.h"

namespace Project {

// The editor-set description of every effect the game uses, handing out markers and world
// effects by purpose. Markers are laid out on the world-space effects canvas; world effects sit
// under this object unless parented to their target. A description left empty shows nothing.
class EffectsManager : public Core::Quillmoth::SingletonBehaviour<EffectsManager> {
public:
    using SceneObject = Platform::Engine::SceneObject;
    using Marker = std::shared_ptr<CanvasEffectInfo>;
    using World = std::shared_ptr<WorldEffectInfo>;

    Platform::Engine::Ref<WorldSpaceEffects> worldSpaceEffects;

    Marker interactionProgressBar = NewMarker();
    Marker healthBar = NewMarker();
    Marker paraenergyBar = NewMarker();
    Marker statsApplied = NewMarker();
    Marker currencyReceived = NewMarker();
    Marker breachIconEffect = NewMarker();
    Marker actionEffect_closeBreach = NewMarker();
    Marker panicModeEffect = NewMarker();
    Marker agentStatusEffect = NewMarker();
    Marker complaintEffect = NewMarker();
    Marker damageBonusEffect = NewMarker();
    Marker mysticOccupantEffect = NewMarker();
    Marker debugIncubatorMechanics = NewMarker();
    Marker debugIncubatorReward = NewMarker();
    Marker advancedInteractionProgressBar = NewMarker();
    Marker facilityCurrencyBubble = NewMarker();
    Marker obeliskTrackIcon = NewMarker();
    Marker uiPointer = NewMarker();
    Marker blockEntranceIcon = NewMarker();
    Marker constructionUI = NewMarker();
    World facilityBroken_electrical = NewWorld();
    World facilityBroken_nonElectrical = NewWorld();
    World facilityUpgrade = NewWorld();
    World breachClosed_magical = NewWorld();
    World breachClosed_nonMagical = NewWorld();
    World agentDeath = NewWorld();
    World stunEffect = NewWorld();
    World currenciesMagnetEffect = NewWorld();
    World doranEffect = NewWorld();
    World vesnaEffect = NewWorld();

    // The descriptions by field name, in field order (the authored form uses these names).
    static const std::vector<std::pair<std::string_view, Marker EffectsManager::*>>& MarkerFields();
    static const std::vector<std::pair<std::string_view, World EffectsManager::*>>& WorldFields();

    // Finds the world-space effects canvas of the loaded scenes (once, at start-up).
    void Initialize();

    static CanvasEffectInstance CreateCanvasInstance(Marker info, SceneObject* target);
    static CanvasEffectInstance CreateCanvasInstance(Marker info, Platform::Vector3 target);

    CanvasEffectInstance InteractionProgress(SceneObject* target);
    CanvasEffectInstance HealthBar(SceneObject* target);
    CanvasEffectInstance ParaenergyBar(SceneObject* target);
    CanvasEffectInstance AppliedStats(SceneObject* target);
    CanvasEffectInstance BreachIcon(SceneObject* target);
    CanvasEffectInstance ActionIcon_CloseBreach(SceneObject* target);
    CanvasEffectInstance AgentMode_Panic(SceneObject* target);
    CanvasEffectInstance Agent_Status(SceneObject* target);
    CanvasEffectInstance Agent_Complaint(SceneObject* target);
    CanvasEffectInstance Agent_DamageBonus(SceneObject* target);
    CanvasEffectInstance MysticOccupantIcon(SceneObject* target);
    CanvasEffectInstance DebugIncubatorMechanics(SceneObject* target);
    CanvasEffectInstance DebugIncubatorReward(SceneObject* target);
    CanvasEffectInstance AdvancedInteractionProgressBar(SceneObject* target);
    CanvasEffectInstance FacilityCurrencyBubble(SceneObject* target);
    CanvasEffectInstance ObeliskTrackIcon(SceneObject* target);
    CanvasEffectInstance UIPointer(SceneObject* target);
    CanvasEffectInstance BlockEntranceIcon(Platform::Vector3 position);
    CanvasEffectInstance ConstructionUI(Platform::Vector3 position);

    // Fire and forget: the stats list is the marker's context.
    void ShowStatsApplied(SceneObject* target, std::any stats);
    // A copy of the cost is the context.
    void ShowCurrencyReceived(Platform::Vector3 target, const CurrencyCost& cost);
    // One effect per mesh renderer of the target and its active children whose name, in lower
    // case, has no "shadow", at the target's position with the renderer as context; the effects
    // shown.
    std::vector<WorldEffect*> ShowFacilityBroken(SceneObject* target, bool electrical);
    void ShowFacilityUpgrade(SceneObject* tier);
    WorldEffect* ShowBreachClosed(SceneObject* target, bool magical);
    WorldEffect* ShowStun(SceneObject* target);
    WorldEffect* ShowDoranEffect(SceneObject* target);
    WorldEffect* ShowVesnaEffect(SceneObject* target);
    WorldEffect* ShowAgentDeath(Platform::Vector3 position);
    WorldEffect* ShowCurrenciesMagnetEffect(SceneObject* root, MagnetParticlesContext context);

    // Ends every marker on the world-space effects canvas, the last first.
    void ReleaseEffects();

    static Marker NewMarker() { return std::make_shared<CanvasEffectInfo>(); }
    static World NewWorld() { return std::make_shared<WorldEffectInfo>(); }

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    std::vector<WorldEffect*> ShowOnRenderers(const World& info, SceneObject* target);
    static WorldEffect* ShowOn(const World& info, SceneObject* target, const std::any& context);
};

// Ends every marker and completes: the loading and relocation flows run it.
class TurnOffEffects : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& machine) override;
};

}  // namespace Project
