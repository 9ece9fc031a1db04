#pragma once

namespace Larkspire::Utilities {

// Registers the JSON forms of every asset type of the studio library and declares its service
// assets, in the order they load before the first scene: BubbleService, LocalizationSettings,
// LocalizationSourcesDatabase, BlueprintDatabase, DevToDevSettings, CloudSavesSettings,
// AppsFlyerSettings, AppLovinMAXSettings, YandexPaySettings. Safe to call again.
void RegisterStudioLibraryContent();

}  // namespace Larkspire::Utilities
