/*
 * Keeps a laboratory's list of usable instruments and one scientist for each of them.
 * PrepareModule builds the list from the room's facilities, and a later upgrade to tier 1 can add
 * one more; both then call ValidateStaff to fill the gap. Agents looking for work get a random
 * available instrument through GetFacilityForAgent. Scientists are held by entity id, and Disable
 * removes them before the base room shuts down.
 */
#include "facility/rooms/LaboratoryController.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "facility/facilities/FacilityBehaviour.h"
#include "facility/facilities/FacilityTypes.h"
#include "facility/modules/IdleSpots.h"
#include "framework/bindings/EntityBindingsUtility.h"
#include "framework/controllers/EntityDisableUtility.h"
#include "framework/entities/Entity.h"
#include "platform/assets/FieldTable.h"
#include "platform/engine/Random.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace Project {

namespace F = Platform::Engine::Readers;

// Built once, on the first call, and shared afterwards. The facilities member is inherited but
// listed here with the laboratory's own fields.
const Platform::Engine::FieldTable<LaboratoryBehaviour>& LaboratoryBehaviour::Fields() {
    using T = LaboratoryBehaviour;
    static const auto table =
        Platform::Engine::FieldTable<T>()
            .Field("facilities", &T::facilities, F::ArrayOf(F::LinkTo<FacilityBehaviour>()))
            .Field("hangAround", &T::hangAround, F::LinkTo<Project::HangAroundBehaviour>())
            .Field("spawnPoints", &T::spawnPoints,
                   F::ArrayOf(F::LinkTo<Platform::Engine::SceneObject>()));
    return table;
}

// The copy is made through the field table, so a new member needs its entry in Fields() as well.
std::unique_ptr<Platform::Engine::Behaviour> LaboratoryBehaviour::Clone() const {
    return Fields().Clone(*this);
}

std::vector<IFacility*> LaboratoryController::InteractableFacilities() const {
    return {instruments.begin(), instruments.end()};
}

// A null facility is fine: the cast gives null and the later tests are not reached. The final
// search keeps an instrument from being listed twice, which would also raise the number of
// scientists wanted.
bool LaboratoryController::Qualifies(const IFacility* facility) const {
    const auto* interactable = dynamic_cast<const BaseInteractionFacilityBehaviour*>(facility);
    return interactable != nullptr && facility->IsBuilt() &&
           FacilitiesExtensions::HasIncome(facility->FacilityType()) &&
           std::find(instruments.begin(), instruments.end(), interactable) == instruments.end();
}

// Collects the available instruments first, so the random pick is among those only. The choice is
// not recorded here, so a second call may return the same instrument.
BaseInteractionFacilityBehaviour* LaboratoryController::Interact(IAgent* agent) {
    std::vector<BaseInteractionFacilityBehaviour*> free;
    for (BaseInteractionFacilityBehaviour* instrument : instruments)
        if (instrument->IsInteractionAvailable(agent, -1)) free.push_back(instrument);
    if (free.empty()) return nullptr;
    return free[static_cast<std::size_t>(
        Platform::Engine::Random::Range(0, static_cast<int>(free.size())))];
}

IWorkFacility* LaboratoryController::GetFacilityForAgent(IAgent* agent) {
    return Interact(agent);
}

IHangAroundBehaviour* LaboratoryController::HangAroundBehaviour() {
    return laboratoryBehaviour != nullptr
               ? laboratoryBehaviour->hangAround.Get(*laboratoryBehaviour)
               : nullptr;
}

// Tries the sources in order: the center's staff points for a new hire, the laboratory's own
// points, the room object's position, then the zero vector. A new hire falls through to the
// laboratory's points when there is no staffing or it offers none.
Platform::Vector3 LaboratoryController::SpawnPoint(bool justHired) const {
    if (justHired)
        if (ILaboratoryStaffing* staffing = ILaboratoryStaffing::Current()) {
            const std::vector<Platform::Vector3> points = staffing->StaffSpawnPoints();
            if (!points.empty())
                return points[static_cast<std::size_t>(
                    Platform::Engine::Random::Range(0, static_cast<int>(points.size())))];
        }
    std::vector<Platform::Vector3> own;
    if (laboratoryBehaviour != nullptr)
        for (const auto& link : laboratoryBehaviour->spawnPoints)
            if (Platform::Engine::SceneObject* point = link.Get(*laboratoryBehaviour))
                own.push_back(point->Position());
    if (!own.empty())
        return own[static_cast<std::size_t>(
            Platform::Engine::Random::Range(0, static_cast<int>(own.size())))];
    // A laboratory authored without points: its scientists appear where the room stands.
    Platform::Engine::SceneObject* object =
        laboratoryBehaviour != nullptr ? &laboratoryBehaviour->GetSceneObject() : nullptr;
    return object != nullptr ? object->Position() : Platform::Vector3{};
}

// Only ever adds: with 3 instruments and 1 scientist it hires 2, and with enough staff it returns
// at once. A failed hire ends the loop but keeps those already hired, and a later call continues
// from there.
void LaboratoryController::ValidateStaff(bool justHired) {
    const std::size_t target = instruments.size();
    if (staff.size() >= target) return;
    ILaboratoryStaffing* staffing = ILaboratoryStaffing::Current();
    if (staffing == nullptr) {
        // The agents' registration installs the staffing; a game without it runs unstaffed.
        Platform::Log::Warning(fmt::format("{}: некому нанять учёных", ToString()));
        return;
    }
    if (!staffing->CanHire()) return;
    while (staff.size() < target) {
        // The spawn point is drawn anew for each hire, so several scientists need not appear
        // together.
        Core::Entity* scientist = staffing->HireScientist(*this, SpawnPoint(justHired));
        if (scientist == nullptr) {
            Platform::Log::Error(fmt::format("{}: учёный не создан", ToString()));
            return;
        }
        staff.push_back(scientist->EntityId());
    }
}

void LaboratoryController::PrimeInitialization() {
    ResourceModuleController::PrimeInitialization();
    laboratoryBehaviour = dynamic_cast<LaboratoryBehaviour*>(moduleBehaviour);
    // Also reached when there is no behaviour at all, since casting null gives null.
    if (laboratoryBehaviour == nullptr)
        throw std::logic_error(fmt::format("{}: no LaboratoryBehaviour on its object", ToString()));
}

void LaboratoryController::FinishInitialization() {
    instruments.clear();
    ResourceModuleController::FinishInitialization();
}

// The old list must be cleared first, because Qualifies rejects whatever is already in it. The
// staff list is kept, so preparing again hires only for the difference.
void LaboratoryController::PrepareModule() {
    ResourceModuleController::PrepareModule();
    instruments.clear();
    for (FacilityBehaviour* facility : Facilities())
        if (Qualifies(facility))
            instruments.push_back(dynamic_cast<BaseInteractionFacilityBehaviour*>(facility));
    ValidateStaff(false);
}

void LaboratoryController::InnerOnFacilityUpgrade(IFacility* facility, const FacilityTier&,
                                                  const FacilityTier&) {
    // Only a facility that was just built brings an instrument; higher tiers change nothing.
    if (facility == nullptr || facility->CurrentTier() != 1 || !IsBuilt() || !Qualifies(facility))
        return;
    // The cast cannot give null here, as Qualifies has just made the same one successfully.
    instruments.push_back(dynamic_cast<BaseInteractionFacilityBehaviour*>(facility));
    ValidateStaff(true);
}

// Both lists are emptied before any scientist is removed. If the removal leads back to
// ValidateStaff, the target is 0 and nobody is hired again.
void LaboratoryController::Disable() {
    std::vector<Core::EntityId> leaving = std::move(staff);
    staff.clear();
    instruments.clear();
    // By id: a scientist that went meanwhile (its dimension purged) is skipped.
    for (const Core::EntityId& id : leaving) {
        Core::Entity* scientist = Core::EntityBindingsUtility::Entity(id);
        if (scientist == nullptr) continue;
        // A scientist with a main controller is shut down through it; one without has nothing to
        // disable, so its entity is destroyed directly.
        if (Core::IMainController* main =
                Core::EntityBindingsUtility::ExistingMainController(*scientist))
            Core::EntityDisableUtility::DisableAndDestroy(*main);
        else
            Core::EntityDisableUtility::DestroyEntity(*scientist);
    }
    ResourceModuleController::Disable();
}

}  // namespace Project
