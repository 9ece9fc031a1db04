/*
 * Reads asset references, colours, durations and sprite sources out of authored JSON, reporting
 * each fault against the field that caused it. Sprite picks its source kind first and hands the
 * matching field to Reference, passing its own nested context so that the reported path keeps the
 * outer key.
 */
#include "framework/assets/AssetJson.h"

#include <nlohmann/json.hpp>

namespace Core {

using Platform::Engine::AssetReference;
using Platform::Engine::ContentContext;

AssetReference AssetJson::Reference(const nlohmann::json& value, std::string_view key,
                                    const ContentContext& at) {
    const auto& field = at.Require(value, key);
    // The short form fills in the guid alone; a sprite name can be given only in the object form.
    if (field.is_string()) {
        if (field.get<std::string>().empty()) at.At(key).Fail("the key cannot be empty");
        return AssetReference(field.get<std::string>());
    }
    if (!field.is_object()) at.At(key).Fail("expected a guid or {\"guid\", \"subObjectName\"}");
    // Faults inside the object are reported one level down, under key/guid for example.
    const auto rat = at.At(key);
    rat.Fields(field, {"guid", "subObjectName"});
    AssetReference reference(rat.String(field, "guid"), rat.String(field, "subObjectName", ""));
    if (reference.guid.empty()) rat.At("guid").Fail("the key cannot be empty");
    return reference;
}

Platform::Engine::Color AssetJson::Color(const nlohmann::json& value, std::string_view key,
                                         Platform::Engine::Color fallback,
                                         const ContentContext& at) {
    return Platform::Engine::ReadColor(value, key, fallback, at);
}

float AssetJson::Seconds(const nlohmann::json& value, std::string_view key,
                         const ContentContext& at) {
    // An absent field reads as 0, which passes the check below; -0.5 is refused.
    const float seconds = at.Float(value, key, 0.0f);
    if (seconds < 0) at.At(key).Fail("cannot be negative");
    return seconds;
}

SpriteSource AssetJson::Sprite(const nlohmann::json& value, std::string_view key,
                               const ContentContext& at) {
    const auto& field = at.Require(value, key);
    const auto sat = at.At(key);
    if (!field.is_object()) sat.Fail("expected a sprite source");
    SpriteSource source;
    // The kind is read before the field check because it decides which reference field may stand
    // beside it.
    const std::string kind = sat.String(field, "sourceType");
    if (kind == "Reference") {
        sat.Fields(field, {"sourceType", "spriteRef"});
        source.sourceType = SpriteSource::SourceType::Reference;
        source.spriteRef = Reference(field, "spriteRef", sat);
    } else if (kind == "AtlasedReference") {
        sat.Fields(field, {"sourceType", "atlasedSpriteRef"});
        source.sourceType = SpriteSource::SourceType::AtlasedReference;
        source.atlasedSpriteRef = Reference(field, "atlasedSpriteRef", sat);
        // Reference also takes a plain string, which carries no sprite name, so an atlas source
        // written that way ends here.
        if (source.atlasedSpriteRef.subObjectName.empty())
            sat.At("atlasedSpriteRef").Fail("names no sprite of the atlas");
    } else {
        sat.At("sourceType").Fail("expected Reference or AtlasedReference");
    }
    return source;
}

}  // namespace Core
