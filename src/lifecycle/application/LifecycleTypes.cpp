/*
 * Ties type aliases and content type names to the classes that implement them, so that binary
 * records and JSON content can be turned into objects. Binary classes go to TypeUtilities under an
 * alias, component builders to ComponentBuilderFactory, and JSON assets and behaviours to
 * ContentTypes with their field names and a factory lambda. The functions share no state of their
 * own, but three of them first register the controller types they build on.
 */
#include "lifecycle/application/LifecycleTypes.h"

#include <nlohmann/json.hpp>

#include "framework/controllers/RegisterControllerTypes.h"
#include "framework/entities/builders/BlueprintSource.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"
#include "lifecycle/application/ApplicationState.h"
#include "lifecycle/application/SceneObjectLink.h"
#include "lifecycle/game/GameCycleController.h"
#include "lifecycle/game/GameInstanceController.h"
#include "lifecycle/game/GlobalGameConfigs.h"
#include "lifecycle/game/SessionComponents.h"
#include "lifecycle/saves/AllSavesController.h"
#include "lifecycle/saves/GameState.h"
#include "lifecycle/saves/Patches.h"
#include "lifecycle/saves/SaveController.h"
#include "lifecycle/saves/SaveGameHideHandler.h"
#include "lifecycle/saves/SaveInfoComponent.h"
#include "lifecycle/versions/ProjectVersion.h"
#include "platform/assets/ContentLoader.h"

namespace Project {

using Core::TypeAlias;
using Core::TypeUtilities;
using Platform::Engine::ContentContext;
using Platform::Engine::ContentTypes;

// RegisterSaveTypes and RegisterGameContent make the same first call, so none of the three depends
// on another having run. The controller registration therefore has to bear being repeated in one
// process.
void RegisterApplicationTypes() {
    Core::RegisterControllerTypes();
    TypeUtilities::Register<ApplicationState>(TypeAlias::ApplicationState);
    TypeUtilities::Register<SceneObjectLink>(TypeAlias::SceneObjectLink);
}

// The alias given here has to be the one the class returns from GetTypeAlias, as ApplicationState
// does in its own source; otherwise the key written and the key looked up would differ.
void RegisterSaveTypes() {
    Core::RegisterControllerTypes();
    TypeUtilities::Register<GameState>(TypeAlias::GameState);
    TypeUtilities::Register<AllSavesController>(TypeAlias::AllSavesController);
    TypeUtilities::Register<SaveController>(TypeAlias::SaveController);
    TypeUtilities::Register<SaveInfoComponent>(TypeAlias::SaveInfoComponent);
}

void RegisterVersionContent() {
    ContentTypes::RegisterAsset(
        "ProjectVersion", {"major", "minor", "build"},
        [](const nlohmann::json& value, const ContentContext& at) {
            // The factory hands back the base pointer type, so the concrete asset is converted
            // here. The context goes along so that FromJson can report errors against the place in
            // the content.
            return std::unique_ptr<Platform::Engine::Asset>(ProjectVersion::FromJson(value, at));
        });
}

void RegisterSaveContent() {
    ContentTypes::RegisterAsset(
        "PatchesConfig", {"patches"}, [](const nlohmann::json& value, const ContentContext& at) {
            return std::unique_ptr<Platform::Engine::Asset>(PatchesConfig::FromJson(value, at));
        });
    ContentTypes::RegisterBehaviour(
        "SaveGameHideHandler", {"saveToCloud"},
        [](const nlohmann::json& value, const ContentContext& at) {
            // Unlike the assets, which build themselves in FromJson, the behaviour is made empty
            // and its one field is filled in here. A new field needs both an entry in the name
            // list above and a read here.
            auto handler = std::make_unique<SaveGameHideHandler>();
            handler->saveToCloud = at.Bool(value, "saveToCloud", true);
            return std::unique_ptr<Platform::Engine::Behaviour>(std::move(handler));
        });
}

void RegisterGameContent() {
    Core::RegisterControllerTypes();
    TypeUtilities::Register<GameInstanceController>(TypeAlias::GameInstance);
    TypeUtilities::Register<GameCycleController>(TypeAlias::GameCycleController);
    TypeUtilities::Register<GameInstanceComponent>(TypeAlias::GameInstanceComponent);
    TypeUtilities::Register<GameCycleComponent>(TypeAlias::GameCycleComponent);
    TypeUtilities::Register<CenterTypeComponent>(TypeAlias::CenterTypeComponent);
    TypeUtilities::Register<OfflineSettings>(TypeAlias::OfflineSettings);
    TypeUtilities::Register<MonsterDatabaseComponent>(TypeAlias::MonsterDatabaseComponent);
    TypeUtilities::Register<VideoSettings>(TypeAlias::VideoSettings);
    // These three components are registered twice under the same alias: above as a type, here with
    // the builder that makes them from a blueprint entry. The other components of this function
    // have no builder here.
    Core::ComponentBuilderFactory::Register<OfflineSettingsBuilder>(TypeAlias::OfflineSettings);
    Core::ComponentBuilderFactory::Register<MonsterDatabaseComponentBuilder>(
        TypeAlias::MonsterDatabaseComponent);
    Core::ComponentBuilderFactory::Register<VideoSettingsBuilder>(TypeAlias::VideoSettings);

    ContentTypes::RegisterAsset(
        "GlobalGameConfigs", {"gameConfigs"},
        [](const nlohmann::json& value, const ContentContext& at) {
            return std::unique_ptr<Platform::Engine::Asset>(GlobalGameConfigs::FromJson(value, at));
        });
}

}  // namespace Project
