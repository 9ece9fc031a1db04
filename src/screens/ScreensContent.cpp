/*
 * Gathers the registration of screen content in one call. RegisterScreensContent runs the
 * registration functions of the scenario, lifecycle, common, HUD, ads, contracts, module, center
 * and economy groups and the consent dialog in a fixed order, and registers the monster visibility
 * settings itself. It keeps no state and passes nothing between the steps.
 */
#include "screens/ScreensContent.h"

#include "framework/entities/builders/BlueprintSource.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"
#include "scenarios/ScenariosContent.h"
#include "screens/ads/DebugRewardedAdElement.h"
#include "screens/centers/CenterScreensContent.h"
#include "screens/common/CommonScreensContent.h"
#include "screens/consent/ConsentDialog.h"
#include "screens/contracts/ContractsScreen.h"
#include "screens/contracts/ContractsWidget.h"
#include "screens/economy/ResearchScreen.h"
#include "screens/hud/HudScreensContent.h"
#include "screens/lifecycle/LifecycleScreensContent.h"
#include "screens/modules/ModuleScreens.h"
#include "screens/settings/MonsterVisibilitySettings.h"

namespace Project {

void RegisterScreensContent() {
    RegisterScenariosContent();
    RegisterLifecycleScreensContent();
    RegisterCommonScreensContent();
    RegisterHudScreensContent();
    RegisterAdsScreensContent();
    // The settings type and its builder go under the same alias, so one name leads to both.
    Core::TypeUtilities::Register<MonsterVisibilitySettings>(
        Core::TypeAlias::MonsterVisibilitySettings);
    Core::ComponentBuilderFactory::Register<MonsterVisibilitySettingsBuilder>(
        Core::TypeAlias::MonsterVisibilitySettings);
    ConsentDialog::RegisterContentType();
    RegisterContractsWidgetContent();
    RegisterContractsScreenContent();
    RegisterModuleScreensContent();
    RegisterCenterScreensContent();
    RegisterEconomyScreensContent();
}

}  // namespace Project
