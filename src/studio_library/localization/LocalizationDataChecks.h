#pragma once

namespace Larkspire::Utilities::Localization {

// Adds the localization's rules over a whole data set to the data validator: every language
// holds the same keys, and every key the data names (a localizable text's "key", or a text
// that is a key in braces, "{hud.store}") is in every language.
void RegisterLocalizationDataChecks();

}  // namespace Larkspire::Utilities::Localization
