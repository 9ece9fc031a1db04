#pragma once

namespace Core::UI {

// Registers the JSON forms of the UI's looks: the "ColorsLibrary" and "RichTextToken" config
// assets and the "UIGradientSimple", "UIGradientComplex" and "RichLocalizableText" behaviours.
void RegisterLooksContent();

}  // namespace Core::UI
