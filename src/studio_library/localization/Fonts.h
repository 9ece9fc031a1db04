#pragma once

#include "platform/assets/Addressables.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Graphics.h"

namespace Larkspire::Utilities::Localization {

// An addressable reference to a font of the text renderer.
using AssetReferenceTextFont = Platform::Engine::AssetReference;

struct FontInfo {
    AssetReferenceTextFont regular;
    bool hasBold = false;
    AssetReferenceTextFont bold;
};

// Gives a game font the language's font as its only fallback (and, optionally, a bold face).
struct FallbackFontInfo {
    AssetReferenceTextFont original;
    FontInfo fallback;

    // Fails when a font cannot be loaded. The fonts stay loaded for the life of the process.
    Platform::Tasks::Task<void> Configure() const;
};

}  // namespace Larkspire::Utilities::Localization
