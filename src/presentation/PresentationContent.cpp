#include "presentation/PresentationContent.h"

#include "economy/core/EconomyCoreContent.h"
#include "presentation/ui/content/UiContent.h"
#include "presentation/world/InputCameraContent.h"
#include "presentation/world/WorldContent.h"

namespace Project {

void RegisterPresentationContent() {
    RegisterEconomyCoreContent();
    Core::UI::RegisterUiContent();
    RegisterPresentationWorldContent();
    RegisterPresentationInputContent();
}

}  // namespace Project
