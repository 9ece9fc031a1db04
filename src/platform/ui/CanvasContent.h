#pragma once

namespace Platform::Ui {

// Registers the behaviour types "CanvasGroup", "CanvasScaler", "GraphicRaycaster",
// "SafeAreaPadding", "UIGradient", "UIParticle" and "ParticleSystem". Called by
// RegisterUiContentTypes.
void RegisterCanvasContentTypes();

}  // namespace Platform::Ui
