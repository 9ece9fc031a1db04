/*
 * Makes the facility's classes known to the framework, so that saved data and blueprints can refer
 * to them by alias. A class is registered under its TypeAlias, and the settings and status classes
 * that a blueprint may carry also get a component builder under the same alias. Factories for the
 * center's states are then put into the shared table of NeighbourStates, so code that holds only
 * that table can create them. All of this has to happen before data that uses these aliases is
 * loaded.
 */
#include "facility/FacilityContent.h"

#include "facility/FacilityDataChecks.h"
#include "facility/FacilitySceneContent.h"
#include "facility/blocks/BlocksContent.h"
#include "facility/centers/CenterCamera.h"
#include "facility/centers/CenterComponents.h"
#include "facility/centers/CenterController.h"
#include "facility/centers/CenterRulesController.h"
#include "facility/centers/OfflineController.h"
#include "facility/construction/ConstructionController.h"
#include "facility/facilities/FacilitiesStatus.h"
#include "facility/facilities/FacilityInfo.h"
#include "facility/modules/GenericModuleController.h"
#include "facility/modules/ModuleComponents.h"
#include "facility/rooms/ContainmentRoomController.h"
#include "facility/rooms/LaboratoryController.h"
#include "facility/rooms/NumberedRooms.h"
#include "facility/rooms/ObeliskController.h"
#include "framework/entities/builders/BlueprintSource.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"
#include "lifecycle/contracts/NeighbourStates.h"
#include "presentation/PresentationContent.h"

namespace Project {

// The work runs in layers: presentation and data checks, the types of centers, rooms and
// construction, the scene readers and blocks, and near the end the state makers and the camera. A
// new saved class needs its own alias here; if blueprints are to carry it, it needs a builder
// registration as well.
void RegisterFacilityContent() {
    using Core::TypeAlias;
    using Core::TypeUtilities;
    RegisterPresentationContent();
    RegisterFacilityDataChecks();
    // Controllers are registered as types only; they get no component builder in this function,
    // unlike the settings that follow.
    TypeUtilities::Register<CenterController>(TypeAlias::CenterController);
    TypeUtilities::Register<OfflineController>(TypeAlias::OfflineController);
    TypeUtilities::Register<CenterSettings>(TypeAlias::CenterSettings);
    TypeUtilities::Register<CenterModulesSettings>(TypeAlias::CenterModulesSettings);
    TypeUtilities::Register<CenterStatusComponent>(TypeAlias::CenterStatusComponent);
    TypeUtilities::Register<CenterOfflineSettings>(TypeAlias::CenterOfflineSettings);
    // Type and builder meet through the alias: a blueprint entry with the alias CenterSettings is
    // handled by CenterSettingsBuilder, and the same alias leads to the class CenterSettings.
    // Changing the alias on one side alone would split the pair.
    Core::ComponentBuilderFactory::Register<CenterSettingsBuilder>(TypeAlias::CenterSettings);
    Core::ComponentBuilderFactory::Register<CenterModulesSettingsBuilder>(
        TypeAlias::CenterModulesSettings);
    // The builder's name leaves out the word Component; what has to match the type registration is
    // the alias.
    Core::ComponentBuilderFactory::Register<CenterStatusBuilder>(TypeAlias::CenterStatusComponent);
    Core::ComponentBuilderFactory::Register<CenterOfflineSettingsBuilder>(
        TypeAlias::CenterOfflineSettings);
    // The center's other settings, its rooms and their facilities.
    TypeUtilities::Register<CenterRulesController>(TypeAlias::CenterRulesController);
    TypeUtilities::Register<CenterAreaSettings>(TypeAlias::CenterAreaSettings);
    TypeUtilities::Register<CenterGuildsSettings>(TypeAlias::CenterGuildsSettings);
    TypeUtilities::Register<ResearchSessionSettings>(TypeAlias::ResearchSessionSettings);
    TypeUtilities::Register<CenterRulesSettings>(TypeAlias::CenterRulesSettings);
    TypeUtilities::Register<ModuleStateComponent>(TypeAlias::ModuleStateComponent);
    TypeUtilities::Register<BasicModuleSettings>(TypeAlias::BasicModuleSettings);
    TypeUtilities::Register<ConstructionSettings>(TypeAlias::ConstructionSettings);
    TypeUtilities::Register<FacilitiesSettings>(TypeAlias::FacilitiesSettings);
    TypeUtilities::Register<FacilitiesStatus>(TypeAlias::FacilitiesStatus);
    TypeUtilities::Register<GenericModuleController>(TypeAlias::GenericModuleController);
    TypeUtilities::Register<TechnicalRoomController>(TypeAlias::TechnicalRoomController);
    TypeUtilities::Register<LaboratoryController>(TypeAlias::LaboratoryController);
    TypeUtilities::Register<ContainmentRoomController>(TypeAlias::ContainmentRoomController);
    TypeUtilities::Register<ObeliskController>(TypeAlias::ObeliskController);
    TypeUtilities::Register<RecoveryChamberController>(TypeAlias::RecoveryChamberController);
    TypeUtilities::Register<CorridorController>(TypeAlias::CorridorController);
    Core::ComponentBuilderFactory::Register<CenterAreaSettingsBuilder>(
        TypeAlias::CenterAreaSettings);
    Core::ComponentBuilderFactory::Register<CenterGuildsSettingsBuilder>(
        TypeAlias::CenterGuildsSettings);
    Core::ComponentBuilderFactory::Register<ResearchSessionSettingsBuilder>(
        TypeAlias::ResearchSessionSettings);
    Core::ComponentBuilderFactory::Register<CenterRulesSettingsBuilder>(
        TypeAlias::CenterRulesSettings);
    Core::ComponentBuilderFactory::Register<ModuleStateBuilder>(TypeAlias::ModuleStateComponent);
    Core::ComponentBuilderFactory::Register<BasicModuleSettingsBuilder>(
        TypeAlias::BasicModuleSettings);
    Core::ComponentBuilderFactory::Register<ConstructionSettingsBuilder>(
        TypeAlias::ConstructionSettings);
    Core::ComponentBuilderFactory::Register<FacilitiesSettingsBuilder>(
        TypeAlias::FacilitiesSettings);
    Core::ComponentBuilderFactory::Register<FacilitiesStatusBuilder>(TypeAlias::FacilitiesStatus);
    // Construction of rooms, for the whole game.
    TypeUtilities::Register<ConstructionController>(TypeAlias::ConstructionController);
    // Class and alias differ here: ConstructionStatus is registered as SingleConstructionStatus.
    // It gets no builder in this function, while ConstructionControllerStatus below gets both
    // registrations.
    TypeUtilities::Register<ConstructionStatus>(TypeAlias::SingleConstructionStatus);
    TypeUtilities::Register<ConstructionControllerStatus>(TypeAlias::ConstructionControllerStatus);
    TypeUtilities::Register<ConstructionControllerSettings>(
        TypeAlias::ConstructionControllerSettings);
    Core::ComponentBuilderFactory::Register<ConstructionControllerSettingsBuilder>(
        TypeAlias::ConstructionControllerSettings);
    Core::ComponentBuilderFactory::Register<ConstructionControllerStatusBuilder>(
        TypeAlias::ConstructionControllerStatus);

    RegisterFacilitySceneContent();
    // Blocks, breaches, the reception's queues and the growths.
    RegisterBlocksContent();

    // The reference matters: the assignments below change the table that Installed returns. On a
    // copy they would be lost when this function ends. A second run assigns equivalent makers over
    // the first ones.
    NeighbourStates::Makers& makers = NeighbourStates::Installed();
    // The makers build a new state on each call, so two transitions never share a state object
    // made here. This one alone takes an argument: the center to load is chosen when the maker is
    // called, not when it is installed.
    makers.loadCenterState = [](CenterType type) {
        return std::make_shared<CenterController::LoadCenterState>(type);
    };
    makers.loadLastCenterState = [] {
        return std::make_shared<CenterController::LoadLastCenterState>();
    };
    makers.prepareCurrentCenterState = [] { return std::make_shared<PrepareCurrentCenterState>(); };
    makers.switchToCenterState = [] { return std::make_shared<SwitchToCenterState>(); };
    makers.unloadCurrentCenterState = [] { return std::make_shared<UnloadCurrentCenterState>(); };
    CenterCamera::Install();
    // Containment cells, recovery chambers and offline progress.
    TypeUtilities::Register<ContainmentRoomSettings>(TypeAlias::ContainmentRoomSettings);
    Core::ComponentBuilderFactory::Register<ContainmentRoomSettingsBuilder>(
        TypeAlias::ContainmentRoomSettings);
    // Registered as a type without a builder, whereas ContainmentRoomSettings above has both.
    TypeUtilities::Register<RecoveryChamberStatus>(TypeAlias::RecoveryChamberStatus);
}

}  // namespace Project
