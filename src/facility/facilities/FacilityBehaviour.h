#pragma once

#include <memory>
#include <vector>

#include "facility/contracts/AgentWorkContracts.h"
#include "facility/facilities/FacilityInfo.h"
#include "facility/facilities/IFacility.h"
#include "framework/assets/AssetSources.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Link.h"
#include "platform/scene/SceneObject.h"
#include "presentation/world/InteractionPositions.h"
#include "presentation/world/Interactions.h"
#include "presentation/world/movement/AgentContracts.h"

namespace Platform::Engine {
class Material;
}

namespace Project {

class InteractionTier;

// One facility in a room's scene: its tier, the visual per tier, bound and area effects and the
// upgrade. Its only saved state is the tier in the room's status slot.
class FacilityBehaviour : public Platform::Engine::Behaviour,
                          public IFacility,
                          public IInteractionHandler {
public:
    // The visual per tier index; tier 0 shows the unbuilt look, tiers past the list the last.
    std::vector<std::shared_ptr<Core::SceneObjectSource>> tiers;

    Project::FacilityType FacilityType() const override;
    const Project::FacilityInfo* FacilityInfo() const override { return info; }
    CurrencyCost NextTierCost() const override;
    CurrencyCost CurrentTierCost() const;
    bool IsAreaEffect() const override { return info != nullptr && info->isAreaEffect; }
    bool IsCombatEffect() const { return info != nullptr && info->isCombatEffect; }
    FacilityTier CurrentTierInfo() const override;
    FacilityTier NextTierInfo() const override;
    int CurrentTier() const override { return status != nullptr ? status->tier : -1; }
    // Writes the saved tier and publishes it.
    void SetCurrentTier(int tier);
    int TierIndex() const { return status != nullptr ? status->tier - 1 : -2; }
    // The current tier (or -1) at once, then every change.
    Platform::Rx::Observable<int> OnTierChanged() const;
    int MaxTier() const override;
    bool IsFinalTier() const override { return CurrentTier() == MaxTier(); }
    void Setup(IFacilitiesModule* module, FacilitiesStatusInfo* status,
               const Project::FacilityInfo* info) override;
    void SetupBound(bool isBoundTarget, const FacilityTier& boundEffect) override;
    bool IsBoundTarget() const { return isBoundTarget; }
    bool IsBoundSource() const override { return info != nullptr && info->isBoundSource; }
    const std::vector<Project::FacilityType>& BoundTargetTypes() const override;
    bool IsBoundTargetFor(const IFacility* source) const override;
    // Gives the visual back at the next center unload, and loads the current tier's visual.
    void Prepare() override;
    bool IsBuilt() const override;
    bool IsUpgradeForbidden() const override { return upgradeForbidden; }
    void SetUpgradeForbidden(bool forbidden) override { upgradeForbidden = forbidden; }
    Platform::Tasks::Task<bool> Upgrade(bool force) override;
    // The area effect, once per game hour (combat false).
    void Tick(bool combat) override;
    virtual Platform::Vector3 FocusTarget();
    std::vector<NeedInfo>& NeedInfos();
    IFacilitiesModule* Module() const { return module; }
    // The loaded visual, or null.
    Platform::Engine::SceneObject* CurrentVisual() const { return currentTier.Get(); }
    bool IsUpgrading() const { return isUpgrading; }

    // The look while the room screen selects the facility.
    Platform::Tasks::Task<void> OnSelected(Platform::Engine::Material* buildMaterial,
                                           Platform::Engine::Material* selectedMaterial);
    void OnDeselected();

    void OnStarted(IAgent* agent, InteractionInfo* info) override;
    void OnCompleted(IAgent* agent, InteractionInfo* info) override;
    void OnInterrupted(IAgent* agent, InteractionInfo* info) override;

protected:
    virtual int LoadingIndex(int tier) const { return tier; }
    virtual bool VisualUpgradeRequired(int tier) const {
        return tier < static_cast<int>(tiers.size());
    }
    virtual void OnPreReleaseTier() {}
    virtual void OnPostLoadedTier();
    void OnDestroy() override;
    void CopyTo(FacilityBehaviour& copy) const;

    // Loads the visual of the index (clamped to the list); none for a negative index or no
    // visuals.
    static Platform::Tasks::Task<void> LoadTier(Platform::Engine::Ref<FacilityBehaviour> self,
                                                int index);
    void ReleaseTier();
    void DropSelectedCopy();
    Core::SceneObjectSource* SourceAt(int index) const;

    IFacilitiesModule* module = nullptr;
    FacilitiesStatusInfo* status = nullptr;
    const Project::FacilityInfo* info = nullptr;
    Platform::Engine::Ref<Platform::Engine::SceneObject> currentTier;
    Core::SceneObjectSource* currentSource = nullptr;
    bool isUpgrading = false;

private:
    static Platform::Tasks::Task<bool> UpgradeTask(Platform::Engine::Ref<FacilityBehaviour> self,
                                                   bool force);
    static Platform::Tasks::Task<void> SelectTask(Platform::Engine::Ref<FacilityBehaviour> self,
                                                  Platform::Engine::Material* buildMaterial,
                                                  Platform::Engine::Material* selectedMaterial);
    void ApplyLook(Platform::Engine::Material* material);

    Platform::Rx::Subject<int> onTierChanged;
    bool isBoundTarget = false;
    FacilityTier boundEffect;
    bool upgradeForbidden = false;
    std::unique_ptr<std::vector<NeedInfo>> needInfos;
    Platform::Engine::Ref<Platform::Engine::SceneObject> selectedCopy;
    bool selectedFromSource = false;
    Platform::Rx::Subscription unloadSub;
};

// A facility nobody interacts with: tiers, area and bound effects only.
class GenericFacilityBehaviour : public FacilityBehaviour {
protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// A facility staff use through its interaction points.
class BaseInteractionFacilityBehaviour : public FacilityBehaviour,
                                         public IInteractable,
                                         public INavigationSource,
                                         public IWorkFacility {
public:
    // The agents' work: Interact.
    Core::StackStatePtr GetInteraction(IAgent* agent, int index) override {
        return Interact(agent, index);
    }
    virtual std::vector<std::shared_ptr<InteractionInfo>>& InteractionInfos() = 0;
    // index >= 0: that point exists and is free; index < 0: any point is free.
    virtual bool IsInteractionAvailable(IAgent* agent, int index);
    // The interaction at the point (index < 0: a random free one); null without a free point.
    virtual Core::StackStatePtr Interact(IAgent* agent, int index);
    // Frees the point, or every point for index < 0.
    virtual void ForceFree(int index);
    void AddHandler(IInteractionHandler* handler);
    void RemoveHandler(IInteractionHandler* handler);
    void OnCompleted(IAgent* agent, InteractionInfo* info) override;

    // The authored approach and warp points of the interaction points, index-aligned with
    // InteractionInfos; resolved onto the points when the object wakes.
    std::vector<Platform::Engine::Link<Platform::Engine::SceneObject>> approachPoints;
    std::vector<Platform::Engine::Link<Platform::Engine::SceneObject>> warpPoints;
    std::string NavigationName() const override;
    std::vector<Destination> Destinations() override;

protected:
    // Numbers the points 0, 1, 2 ... in list order and resolves their authored points.
    void Awake() override;
    void CopyPointsTo(BaseInteractionFacilityBehaviour& copy) const;
    void OnPreReleaseTier() override;
    void OnPostLoadedTier() override;
    // The staff member's needs change by the tier's effect (not at the obelisk) and the tier's
    // income times the center's factor drops into the room's bubble.
    virtual void OnInteractionCompleted(IAgent* agent);

    InteractionTier* interactionTier = nullptr;
};

class SingleInteractionFacilityBehaviour : public BaseInteractionFacilityBehaviour {
public:
    std::shared_ptr<InteractionInfo> interactionInfo = std::make_shared<InteractionInfo>();
    std::vector<std::shared_ptr<InteractionInfo>>& InteractionInfos() override;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    std::vector<std::shared_ptr<InteractionInfo>> infos;
};

class MultiInteractionFacilityBehaviour : public BaseInteractionFacilityBehaviour {
public:
    std::vector<std::shared_ptr<InteractionInfo>> interactionInfos;
    std::vector<std::shared_ptr<InteractionInfo>>& InteractionInfos() override {
        return interactionInfos;
    }

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

}  // namespace Project
