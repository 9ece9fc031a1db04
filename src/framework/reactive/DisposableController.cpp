#include "framework/reactive/DisposableController.h"

#include "framework/serialization/TypeAlias.h"

// The keys of the saved and registered classes declared in DisposableController.h.
Core::TypeAlias Core::DisposableController::GetTypeAlias() const {
    return Core::TypeAlias::DisposableController;
}
