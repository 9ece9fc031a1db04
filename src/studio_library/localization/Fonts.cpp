/*
 * Loads a game font and its language fallback through addressables, then links the fallback into
 * the loaded font.
 */
#include "studio_library/localization/Fonts.h"

#include <stdexcept>

namespace Larkspire::Utilities::Localization {
namespace {

Platform::Tasks::Task<Platform::Ui::Font*> LoadFont(const AssetReferenceTextFont& reference) {
    // The handle is never released: configured fonts stay for the whole run.
    auto handle = Platform::Engine::Addressables::LoadAssetAsync(reference);
    auto* font = dynamic_cast<Platform::Ui::Font*>(co_await handle);
    // The cast also gives null for an asset of another type, so that fails here too.
    if (!font) throw std::runtime_error("Font " + reference.RuntimeKey() + " could not be loaded");
    co_return font;
}

}  // namespace

// The coroutine reads its members after suspending, so this object must outlive the task.
Platform::Tasks::Task<void> FallbackFontInfo::Configure() const {
    Platform::Ui::Font* base = co_await LoadFont(original);
    // Cleared first, so configuring again replaces the fallback rather than adding another.
    base->fallbacks.clear();
    Platform::Ui::Font* regular = co_await LoadFont(fallback.regular);
    base->fallbacks.push_back(regular);
    if (fallback.hasBold) {
        Platform::Ui::Font* bold = co_await LoadFont(fallback.bold);
        base->weights[7] = {bold, nullptr};
    }
}

}  // namespace Larkspire::Utilities::Localization
