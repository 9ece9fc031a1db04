#include "presentation/PresentationContent.h"

#include "economy/core/EconomyCoreContent.h"
#include "presentation/audio/AudioContent.h"
#include "presentation/ui/content/UiContent.h"
#include "presentation/ui/looks/LooksContent.h"
#include "presentation/ui/widgets/WidgetsContent.h"
#include "presentation/world/WorldContent.h"

namespace Project {

void RegisterPresentationContent() {
    RegisterEconomyCoreContent();
    Core::UI::RegisterUiContent();
    Core::UI::RegisterLooksContent();
    Core::UI::RegisterWidgetsContent();
    Core::Audio::RegisterAudioContent();
    RegisterPresentationWorldContent();
}

}  // namespace Project
