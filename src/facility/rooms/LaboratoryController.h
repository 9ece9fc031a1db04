#pragma once

#include <vector>

#include "facility/contracts/AgentWorkContracts.h"
#include "facility/modules/GenericModuleController.h"
#include "facility/modules/IdleSpots.h"
#include "facility/modules/ModuleBehaviours.h"
#include "framework/entities/EntityId.h"
#include "framework/serialization/TypeAlias.h"
#include "platform/assets/FieldTableFwd.h"

namespace Project {

class BaseInteractionFacilityBehaviour;
class IFacility;

// The scene object of a laboratory (20044): its facilities, the idle spot of its scientists and
// the points where its own scientists appear at a load.
class LaboratoryBehaviour : public GenericModuleBehaviour {
public:
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::LaboratoryBehaviour; }
    Platform::Engine::Link<HangAroundBehaviour> hangAround;
    std::vector<Platform::Engine::Link<Platform::Engine::SceneObject>> spawnPoints;
    static const Platform::Engine::FieldTable<LaboratoryBehaviour>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// A laboratory (10022): scientists research at its built income instruments, one scientist per
// instrument; each use drops the instrument's income into the room's bubble. The scientists are
// not saved: every load hires them again, and the room's disabling lets them go.
class LaboratoryController final : public ResourceModuleController, public ILaboratoryWork {
public:
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::LaboratoryController; }
    Project::ModuleType ModuleType() const override { return Project::ModuleType::Laboratory; }

    // The built income instruments (types 701 to 898), without repeats, in discovery order.
    std::vector<IFacility*> InteractableFacilities() const;
    // A random instrument with a free interaction point, or null when every one is busy.
    BaseInteractionFacilityBehaviour* Interact(IAgent* agent);
    // Hires scientists until there is one per listed instrument: a new hire (`justHired`)
    // appears at a staff spawn point of the center, else at one of the laboratory's own.
    void ValidateStaff(bool justHired);
    // The scientists' entities.
    const std::vector<Core::EntityId>& Staff() const { return staff; }
    LaboratoryBehaviour* Behaviour() const { return laboratoryBehaviour; }

    IWorkFacility* GetFacilityForAgent(IAgent* agent) override;
    IHangAroundBehaviour* HangAroundBehaviour() override;

    // The scientists are disabled and their entities removed, then the room.
    void Disable() override;

protected:
    // A laboratory's object without its behaviour is an error.
    void PrimeInitialization() override;
    void FinishInitialization() override;
    // The instrument list and the scientists.
    void PrepareModule() override;
    void InnerOnFacilityUpgrade(IFacility* facility, const FacilityTier& previousTier,
                                const FacilityTier& currentTier) override;

private:
    // A built instrument with income that is not listed yet.
    bool Qualifies(const IFacility* facility) const;
    Platform::Vector3 SpawnPoint(bool justHired) const;

    std::vector<BaseInteractionFacilityBehaviour*> instruments;
    std::vector<Core::EntityId> staff;
    LaboratoryBehaviour* laboratoryBehaviour = nullptr;
};

}  // namespace Project
