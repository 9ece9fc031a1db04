#include "economy/session/SessionControllers.h"

#include "framework/serialization/TypeAlias.h"

// The keys of the saved and registered classes declared in SessionControllers.h.
Core::TypeAlias Project::MasterOfCoins::GetTypeAlias() const {
    return Core::TypeAlias::MasterOfCoins;
}
Core::TypeAlias Project::ResearchController::GetTypeAlias() const {
    return Core::TypeAlias::ResearchController;
}
Core::TypeAlias Project::CardCollectionController::GetTypeAlias() const {
    return Core::TypeAlias::CardCollectionController;
}
Core::TypeAlias Project::ChestMechanicController::GetTypeAlias() const {
    return Core::TypeAlias::ChestMechanicController;
}
Core::TypeAlias Project::InAppsController::GetTypeAlias() const {
    return Core::TypeAlias::InAppsController;
}
Core::TypeAlias Project::ConstructionController::GetTypeAlias() const {
    return Core::TypeAlias::ConstructionController;
}
Core::TypeAlias Project::ContractsController::GetTypeAlias() const {
    return Core::TypeAlias::ContractsController;
}
Core::TypeAlias Project::PartialSkippingController::GetTypeAlias() const {
    return Core::TypeAlias::PartialSkippingController;
}
Core::TypeAlias Project::MysticStoreOffersController::GetTypeAlias() const {
    return Core::TypeAlias::MysticStoreOffersController;
}
