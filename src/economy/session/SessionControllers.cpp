#include "economy/session/SessionControllers.h"

#include "framework/serialization/TypeAlias.h"

// The keys of the saved and registered classes declared in SessionControllers.h.
Core::TypeAlias Project::ContractsController::GetTypeAlias() const {
    return Core::TypeAlias::ContractsController;
}
