/*
 * Registers the content of the presentation layer and fills in the functions through which lower
 * layers reach it. Those layers call hooks held by AppSystems and NeighbourStates, so they need
 * not include the UI, camera, input or effects code. Most hooks look up their manager when they
 * are called, not when they are registered, so it need not exist yet at registration.
 */
#include "presentation/PresentationContent.h"

#include <memory>
#include <stdexcept>

#include "economy/core/EconomyCoreContent.h"
#include "lifecycle/contracts/AppSystems.h"
#include "lifecycle/contracts/NeighbourStates.h"
#include "presentation/audio/AudioContent.h"
#include "presentation/ui/content/UiContent.h"
#include "presentation/ui/looks/LooksContent.h"
#include "presentation/ui/manager/UiManager.h"
#include "presentation/ui/manager/UiManagerViewAdapter.h"
#include "presentation/ui/manager/UiStates.h"
#include "presentation/ui/widgets/WidgetsContent.h"
#include "presentation/world/WorldContent.h"
#include "presentation/world/camera/CameraContent.h"
#include "presentation/world/camera/CameraController.h"
#include "presentation/world/decor/DecorContent.h"
#include "presentation/world/effects/EffectsContent.h"
#include "presentation/world/effects/EffectsManager.h"
#include "presentation/world/input/InputContent.h"
#include "presentation/world/input/InputController.h"
#include "presentation/world/lighting/LightingContent.h"

namespace Project {

void RegisterPresentationContent() {
    RegisterEconomyCoreContent();
    Core::UI::RegisterUiContent();
    Core::UI::RegisterLooksContent();
    Core::UI::RegisterWidgetsContent();
    Core::Audio::RegisterAudioContent();
    RegisterPresentationWorldContent();
    RegisterPresentationInputContent();
    RegisterPresentationCameraContent();
    // The layers below show and hide screens through the UI manager, and their flows hide
    // screens with its state.
    UiManagerView::SetCurrent(&Core::UI::UiManagerViewAdapter::Instance());
    // The element type crosses the boundary as a plain integer and becomes the UI enum only here.
    // The caller must pass a number that enum knows, as the cast checks nothing.
    NeighbourStates::Installed().hideUiState = [](std::int32_t elementType) {
        return std::make_shared<Core::UI::HideUiState>(
            static_cast<Core::UI::UiElementType>(elementType));
    };
    RegisterEffectsContent();
    RegisterLightingContent();
    RegisterDecorContent();
    // What start-up asks of the UI manager and the effects, and the loading and relocation
    // flows' switching off of the world-space effects.
    AppSystems::Hooks& hooks = AppSystems::Installed();
    hooks.initializeUiManager = [] {
        if (auto* manager = Core::UI::UiManager::Instance()) manager->Initialize();
    };
    hooks.activateMainSafePadding = [] {
        if (auto* manager = Core::UI::UiManager::Instance()) manager->ActivateMainSafePadding();
    };
    // The one hook that insists on its object: a missing controller throws here, while the input
    // hooks below do nothing without one.
    hooks.findInputController = [] {
        if (InputController::Instance() == nullptr)
            throw std::logic_error(
                "App.FindAppBehaviours: no InputController in the project scene");
    };
    hooks.initializeInput = [] {
        if (auto* input = InputController::Instance()) input->Initialize();
    };
    hooks.switchInputToRegular = [] {
        if (auto* input = InputController::Instance()) input->SwitchToRegular();
    };
    hooks.switchInputToRestricted = [] {
        if (auto* input = InputController::Instance()) input->SwitchToRestricted();
    };
    // The caller gets the camera as an untyped owner and decides how long it lives. The shared
    // pointer remembers the real type, so releasing the last owner still destroys a
    // CameraController properly.
    hooks.createCamera = []() -> std::shared_ptr<void> {
        auto camera = std::make_shared<CameraController>();
        camera->Initialize();
        camera->Activate();
        return camera;
    };
    hooks.initializeEffects = [] {
        if (auto* effects = EffectsManager::Instance()) effects->Initialize();
    };
    // Each call builds a new state object, so runs of a flow don't share one.
    NeighbourStates::Installed().turnOffEffects = [] { return std::make_shared<TurnOffEffects>(); };
    NeighbourStates::Installed().playVideoState = [](VideoType type) {
        return std::make_shared<CameraController::PlayVideoState>(type);
    };
}

}  // namespace Project
