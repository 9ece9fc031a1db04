#include "screens/ScreensContent.h"

#include "framework/entities/builders/BlueprintSource.h"
#include "framework/serialization/TypeUtilities.h"
#include "screens/settings/MonsterVisibilitySettings.h"

namespace Project {

void RegisterScreensContent() {
    Core::TypeUtilities::Register<MonsterVisibilitySettings>(
        Core::TypeAlias::MonsterVisibilitySettings);
    Core::ComponentBuilderFactory::Register<MonsterVisibilitySettingsBuilder>(
        Core::TypeAlias::MonsterVisibilitySettings);
}

}  // namespace Project
