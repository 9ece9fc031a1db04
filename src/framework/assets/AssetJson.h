#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "framework/assets/AssetSources.h"
#include "platform/assets/Addressables.h"
#include "platform/assets/ContentLoader.h"

namespace Core {

// Readers of the asset layer's values for the JSON forms of configs and behaviours. Faults are
// ContentErrors naming the field.
struct AssetJson {
    // "guid", or {"guid": ..., "subObjectName": ...} for a sprite of an atlas.
    static Platform::Engine::AssetReference Reference(const nlohmann::json& value,
                                                      std::string_view key,
                                                      const Platform::Engine::ContentContext& at);
    // [r, g, b] or [r, g, b, a], each from 0 to 1; the fallback when the field is absent.
    static Platform::Engine::Color Color(const nlohmann::json& value, std::string_view key,
                                         Platform::Engine::Color fallback,
                                         const Platform::Engine::ContentContext& at);
    // Seconds, not negative; 0 when absent.
    static float Seconds(const nlohmann::json& value, std::string_view key,
                         const Platform::Engine::ContentContext& at);
    // {"sourceType": "Reference", "spriteRef": ...} or {"sourceType": "AtlasedReference",
    // "atlasedSpriteRef": {"guid": ..., "subObjectName": ...}}. A sprite held directly (the
    // Project kind) is set by code, not authored.
    static SpriteSource Sprite(const nlohmann::json& value, std::string_view key,
                               const Platform::Engine::ContentContext& at);
};

}  // namespace Core
