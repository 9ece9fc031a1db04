/*
 * Gathers the framework's content registrations into one call, running the platform's UI types
 * first and then the framework's own.
 */
#include "framework/FrameworkContent.h"

#include "framework/assets/AssetFiles.h"
#include "framework/controllers/RegisterControllerTypes.h"
#include "framework/numbers/NumbersTypes.h"
#include "platform/ui/Graphics.h"

namespace Core {

void RegisterFrameworkContent() {
    Platform::Ui::RegisterUiContentTypes();
    RegisterAssetContentTypes();
    RegisterControllerTypes();
    RegisterNumbersTypes();
}

}  // namespace Core
