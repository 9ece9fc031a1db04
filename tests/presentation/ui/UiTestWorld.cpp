/*
 * Builds and tears down the headless world that the UI tests run in. The constructor redirects the
 * content folder, clears asset state and registers the content types before it loads the UI root,
 * since that load depends on all three. The destructor puts the process-wide settings back, so one
 * test's world does not leak into the next.
 */
#include "UiTestWorld.h"

#include "framework/assets/AddressablesHelper.h"
#include "platform/assets/Addressables.h"
#include "platform/assets/ContentLoader.h"
#include "platform/engine/Screen.h"
#include "platform/runtime/EngineUpdates.h"
#include "platform/tween/Tween.h"
#include "presentation/PresentationContent.h"
#include "presentation/ui/services/UiServices.h"

#include <nlohmann/json.hpp>

namespace Testing {

using Platform::Engine::ContentFolder;
using Platform::Engine::ContentTypes;

UiTestWorld::UiTestWorld(const std::string& contentFolder) {
    ContentFolder::Override(contentFolder.empty() ? std::string(PARAVAULT_FIXTURES_DIR) + "/screens"
                                                  : contentFolder);
    Platform::Engine::Addressables::Reset();
    Core::AddressablesHelper::Reset();
    Project::RegisterPresentationContent();
    // Registered by name before the first template is made, so a content file may use the type. It
    // takes no fields and ignores its JSON.
    ContentTypes::RegisterBehaviour(
        "ThrowingElement", {}, [](const nlohmann::json&, const Platform::Engine::ContentContext&) {
            return std::make_unique<ThrowingElement>();
        });
    engine = Platform::Engine::AttachEngineUpdates();
    scene = &Platform::Engine::SceneManager::CreateScene("Project");
    Platform::Engine::SceneObject& root = Instantiate("templates/UiRoot.json");
    manager = root.GetBehaviour<Core::UI::UiManager>();
    manager->Initialize();
}

UiTestWorld::~UiTestWorld() {
    // Loads still on their way complete first, so no request is left waiting for ever.
    loop.RunFrames(2);
    // The scene goes before the asset helpers are reset, so its objects are gone by the time the
    // state they loaded from is cleared.
    Platform::Engine::SceneManager::Reset();
    Platform::Tweening::Tweens::KillAll();
    Core::AddressablesHelper::Reset();
    Platform::Engine::Addressables::Reset();
    ContentFolder::Override({});
    Core::UI::UiServices::SetBackButtons(nullptr);
    Core::UI::UiServices::DefaultBackButtons().Clear();
    Core::UI::UiServices::DefaultBackButtons().restricted = false;
    Core::UI::UiServices::SetCamera(nullptr);
    Platform::Engine::Screen::Reset();
}

Platform::Engine::SceneObject& UiTestWorld::Instantiate(const std::string& relativePath,
                                                        Platform::Engine::SceneObject* parent) {
    const auto json = Platform::Engine::ReadContentJson(relativePath);
    // The world owns the template until it is destroyed, and the scene gets only an instance.
    // Growing the vector moves the pointers, not the templates.
    templates.push_back(
        ContentTypes::MakeTemplate(json, Platform::Engine::ContentContext{relativePath, ""}));
    auto& copy = Platform::Engine::SceneManager::Instantiate(*templates.back(), parent);
    return copy;
}

}  // namespace Testing
