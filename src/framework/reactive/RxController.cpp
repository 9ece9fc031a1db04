#include "framework/reactive/RxController.h"

#include "framework/serialization/TypeAlias.h"

// The keys of the saved and registered classes declared in RxController.h.
Core::TypeAlias Core::RxController::GetTypeAlias() const {
    return Core::TypeAlias::RxController;
}
