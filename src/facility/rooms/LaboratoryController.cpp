#include "facility/rooms/LaboratoryController.h"

#include "facility/facilities/FacilityBehaviour.h"

namespace Project {

std::vector<IFacility*> LaboratoryController::InteractableFacilities() const {
    std::vector<IFacility*> list;
    for (FacilityBehaviour* facility : Facilities())
        if (auto* interactable = dynamic_cast<BaseInteractionFacilityBehaviour*>(facility))
            if (FacilitiesExtensions::HasIncome(interactable->FacilityType()))
                list.push_back(interactable);
    return list;
}

}  // namespace Project
