#include "facility/FacilityContent.h"

#include "facility/centers/CenterComponents.h"
#include "facility/centers/CenterController.h"
#include "facility/centers/OfflineController.h"
#include "framework/entities/builders/BlueprintSource.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"
#include "lifecycle/contracts/NeighbourStates.h"
#include "presentation/PresentationContent.h"

namespace Project {

void RegisterFacilityContent() {
    using Core::TypeAlias;
    using Core::TypeUtilities;
    RegisterPresentationContent();
    TypeUtilities::Register<CenterController>(TypeAlias::CenterController);
    TypeUtilities::Register<OfflineController>(TypeAlias::OfflineController);
    TypeUtilities::Register<CenterSettings>(TypeAlias::CenterSettings);
    TypeUtilities::Register<CenterModulesSettings>(TypeAlias::CenterModulesSettings);
    TypeUtilities::Register<CenterStatusComponent>(TypeAlias::CenterStatusComponent);
    TypeUtilities::Register<CenterOfflineSettings>(TypeAlias::CenterOfflineSettings);
    Core::ComponentBuilderFactory::Register<CenterSettingsBuilder>(TypeAlias::CenterSettings);
    Core::ComponentBuilderFactory::Register<CenterModulesSettingsBuilder>(
        TypeAlias::CenterModulesSettings);
    Core::ComponentBuilderFactory::Register<CenterStatusBuilder>(TypeAlias::CenterStatusComponent);
    Core::ComponentBuilderFactory::Register<CenterOfflineSettingsBuilder>(
        TypeAlias::CenterOfflineSettings);

    NeighbourStates::Makers& makers = NeighbourStates::Installed();
    makers.loadCenterState = [](CenterType type) {
        return std::make_shared<CenterController::LoadCenterState>(type);
    };
    makers.loadLastCenterState = [] {
        return std::make_shared<CenterController::LoadLastCenterState>();
    };
    makers.prepareCurrentCenterState = [] { return std::make_shared<PrepareCurrentCenterState>(); };
    makers.switchToCenterState = [] { return std::make_shared<SwitchToCenterState>(); };
    makers.unloadCurrentCenterState = [] { return std::make_shared<UnloadCurrentCenterState>(); };
}

}  // namespace Project
