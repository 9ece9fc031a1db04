/*
 * Supplies the reception's type alias; the class otherwise adds only its module type.
 */
#include "facility/reception/ReceptionController.h"

#include "framework/serialization/TypeAlias.h"

namespace Project {

Core::TypeAlias ReceptionController::GetTypeAlias() const {
    return Core::TypeAlias::ReceptionController;
}

}  // namespace Project
