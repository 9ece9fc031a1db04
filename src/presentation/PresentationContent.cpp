#include "presentation/PresentationContent.h"

#include "presentation/audio/AudioContent.h"
#include "presentation/ui/looks/LooksContent.h"

namespace Project {

void RegisterPresentationContent() {
    Core::UI::RegisterLooksContent();
    Core::Audio::RegisterAudioContent();
}

}  // namespace Project
