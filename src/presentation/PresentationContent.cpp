#include "presentation/PresentationContent.h"

#include "presentation/ui/content/UiContent.h"

namespace Project {

void RegisterPresentationContent() {
    Core::UI::RegisterUiContent();
}

}  // namespace Project
