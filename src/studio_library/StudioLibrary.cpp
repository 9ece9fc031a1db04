/*
 * Runs the library's registrations one after another and then rebuilds the list of service assets,
 * each declared to load from resources under its own name.
 */
#include "studio_library/StudioLibrary.h"

#include "framework/FrameworkContent.h"
#include "studio_library/entities/LibraryEntities.h"
#include "studio_library/features/common/ServiceSettings.h"
#include "studio_library/localization/LocalizationControls.h"
#include "studio_library/mechanics/BattlePass.h"
#include "studio_library/services/ServicesRegistry.h"
#include "studio_library/ui_bubbles/Bubbles.h"

namespace Larkspire::Utilities {

void RegisterStudioLibraryContent() {
    Core::RegisterFrameworkContent();
    UI::Bubbles::RegisterBubbleContent();
    Localization::RegisterLocalizationContent();
    Entities::RegisterBlueprintContent();
    Features::RegisterServiceSettingsContent();
    RegisterLibraryClasses();

    using Services::ServiceInitializer;
    using Services::ServiceLoadingMode;
    // Clearing first lets a repeated call start from an empty list and not declare the names
    // twice. Declarations made before this call are lost, so a caller that adds its own has to do
    // it afterwards.
    ServiceInitializer::ClearDeclarations();
    for (const char* name : {"BubbleService", "LocalizationSettings", "LocalizationSourcesDatabase",
                             "BlueprintDatabase", "DevToDevSettings", "CloudSavesSettings",
                             "AppsFlyerSettings", "AppLovinMAXSettings", "YandexPaySettings"})
        ServiceInitializer::Declare(name, {ServiceLoadingMode::Resources, name});
}

}  // namespace Larkspire::Utilities
