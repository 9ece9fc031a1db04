#include "presentation/PresentationContent.h"

#include "economy/core/EconomyCoreContent.h"
#include "lifecycle/contracts/NeighbourStates.h"
#include "presentation/audio/AudioContent.h"
#include "presentation/ui/content/UiContent.h"
#include "presentation/ui/looks/LooksContent.h"
#include "presentation/ui/manager/UiManagerViewAdapter.h"
#include "presentation/ui/manager/UiStates.h"
#include "presentation/ui/widgets/WidgetsContent.h"
#include "presentation/world/InputCameraContent.h"
#include "presentation/world/WorldContent.h"
#include "presentation/world/WorldEffectsContent.h"

namespace Project {

void RegisterPresentationContent() {
    RegisterEconomyCoreContent();
    Core::UI::RegisterUiContent();
    Core::UI::RegisterLooksContent();
    Core::UI::RegisterWidgetsContent();
    Core::Audio::RegisterAudioContent();
    RegisterPresentationWorldContent();
    RegisterPresentationInputContent();
    // The layers below show and hide screens through the UI manager, and their flows hide
    // screens with its state.
    UiManagerView::SetCurrent(&Core::UI::UiManagerViewAdapter::Instance());
    NeighbourStates::Installed().hideUiState = [](std::int32_t elementType) {
        return std::make_shared<Core::UI::HideUiState>(
            static_cast<Core::UI::UiElementType>(elementType));
    };
    RegisterWorldEffectsContent();
}

}  // namespace Project
