#pragma once

namespace Larkspire::Utilities {

// The one registration entry of the studio library, called by the executable, the fuzz targets
// and the tests: the framework's entry first, then the JSON forms of every asset type and the
// classes of the studio library; it also declares the service assets, in the order they load before
// the first scene: BubbleService, LocalizationSettings, LocalizationSourcesDatabase,
// BlueprintDatabase, DevToDevSettings, CloudSavesSettings, AppsFlyerSettings, AppLovinMAXSettings,
// YandexPaySettings. Safe to call again.
void RegisterStudioLibraryContent();

}  // namespace Larkspire::Utilities
