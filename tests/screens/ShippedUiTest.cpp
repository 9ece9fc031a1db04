/*
 * Brings the UI from the data folder up inside a headless engine and takes it down again.
 * StartShippedUi points content loading at that folder, registers the screens and forces English,
 * then makes the scene, the UI root and its manager. Much of what it sets is static and shared by
 * the whole test process, so a test that starts the UI must also call StopShippedUi, or the next
 * one begins with its leftovers.
 */
#include "ShippedUiTest.h"

#include <optional>
#include <string>

#include "framework/assets/AddressablesHelper.h"
#include "lifecycle/contracts/UiManagerView.h"
#include "lifecycle/game/Game.h"
#include "platform/assets/Addressables.h"
#include "platform/assets/ContentLoader.h"
#include "platform/assets/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "presentation/ui/manager/UiManagerViewAdapter.h"
#include "presentation/ui/services/UiServices.h"
#include "screens/ScreensContent.h"
#include "studio_library/localization/CommonLocalizationKeys.h"
#include "studio_library/localization/Localization.h"
#include "studio_library/services/ServicesRegistry.h"

namespace Testing {

namespace Localization = Larkspire::Utilities::Localization;
namespace Services = Larkspire::Utilities::Services;

void ShippedUiTest::StartShippedUi() {
    // The folder is switched and both catalogues are emptied before anything below reads content.
    Platform::Engine::ContentFolder::Override(std::string(PARAVAULT_SOURCE_DIR) + "/data");
    Platform::Engine::Addressables::Reset();
    Core::AddressablesHelper::Reset();
    Project::RegisterScreensContent();
    Localization::ForceDeviceLanguage(Localization::SystemLanguage::English);
    Services::ServiceInitializer::OnBeforeSceneLoad();
    engine = Platform::Engine::AttachEngineUpdates();
    scene = &Platform::Engine::SceneManager::CreateScene("Project");
    const auto json = Platform::Engine::ReadContentJson("templates/UiRoot.json");
    // The fixture keeps the template in uiRoot, so it outlives the instance made from it.
    uiRoot = Platform::Engine::ContentTypes::MakeTemplate(
        json, Platform::Engine::ContentContext{"templates/UiRoot.json", ""});
    manager = Platform::Engine::SceneManager::Instantiate(*uiRoot, nullptr)
                  .GetBehaviour<Core::UI::UiManager>();
    manager->Initialize();
    Project::UiManagerView::SetCurrent(&Core::UI::UiManagerViewAdapter::Instance());
}

void ShippedUiTest::StopShippedUi() {
    // These frames run while the scene, the manager and the services still exist, so work that is
    // already queued meets live objects.
    loop.RunFrames(2);
    Project::Game::SetCurrentCenter(nullptr);
    Project::UiManagerView::SetCurrent(nullptr);
    Platform::Engine::Screen::Reset();
    Platform::Engine::SceneManager::Reset();
    Platform::Tweening::Tweens::KillAll();
    Services::ServicesRegistry::Unregister<Localization::LocalizationController>();
    Services::ServicesRegistry::Unregister<Localization::CommonLocalizationKeys>();
    Localization::Localization::Reset();
    Services::ServiceInitializer::ClearDeclarations();
    Localization::ForceDeviceLanguage(std::nullopt);
    Core::AddressablesHelper::Reset();
    Platform::Engine::Addressables::Reset();
    Platform::Engine::Resources::UnloadAll();
    Platform::Engine::ContentFolder::Override({});
    Core::UI::UiServices::DefaultBackButtons().Clear();
    // The scene manager was reset above, so these borrowed pointers no longer lead anywhere.
    manager = nullptr;
    scene = nullptr;
}

}  // namespace Testing
