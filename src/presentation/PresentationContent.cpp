#include "presentation/PresentationContent.h"

#include "economy/core/EconomyCoreContent.h"
#include "presentation/ui/content/UiContent.h"
#include "presentation/world/WorldContent.h"
#include "presentation/world/WorldEffectsContent.h"

namespace Project {

void RegisterPresentationContent() {
    RegisterEconomyCoreContent();
    Core::UI::RegisterUiContent();
    RegisterPresentationWorldContent();
    RegisterWorldEffectsContent();
}

}  // namespace Project
