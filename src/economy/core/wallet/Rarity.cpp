/*
 * Maps rarities to names, currencies and the next step up, and registers the reader that builds
 * RarityInfo assets from JSON. The reader gets the rarity from ReadRarity, which matches strings
 * against RarityName, and the display text from ReadName. The switches have no default; a value
 * cast from outside the enum falls past them to the throw.
 */
#include "economy/core/wallet/Rarity.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "framework/assets/AssetJson.h"
#include "platform/assets/ContentLoader.h"

namespace Project {

const char* RarityName(Rarity type) {
    switch (type) {
        case Rarity::Rare:
            return "Rare";
        case Rarity::Epic:
            return "Epic";
        case Rarity::Legendary:
            return "Legendary";
    }
    throw std::out_of_range("type");
}

// The event test comes before the switch, so with isEvent set even a value outside the enum gives
// Cash instead of throwing.
Currency RarityExtensions::ToCurrency(Rarity type, bool isEvent) {
    if (isEvent) return Currency::Cash;
    switch (type) {
        case Rarity::Rare:
            return Currency::Trophey_Rare;
        case Rarity::Epic:
            return Currency::Trophey_Epic;
        case Rarity::Legendary:
            return Currency::Trophey_Legendary;
    }
    throw std::out_of_range("type");
}

Rarity RarityExtensions::NextRarity(Rarity type) {
    switch (type) {
        case Rarity::Rare:
            return Rarity::Epic;
        case Rarity::Epic:
        case Rarity::Legendary:
            return Rarity::Legendary;
    }
    throw std::out_of_range("type");
}

namespace {

using Platform::Engine::ContentContext;

// Accepts a name, matched exactly including case, or a number. The code relies on Fail not
// returning: the line after the missing-field test dereferences field.
Rarity ReadRarity(const nlohmann::json& value, const ContentContext& at) {
    const ContentContext place = at.At("rarity");
    const auto field = value.find("rarity");
    if (field == value.end()) place.Fail("is missing");
    if (field->is_string()) {
        for (Rarity member : {Rarity::Rare, Rarity::Epic, Rarity::Legendary})
            if (field->get<std::string>() == RarityName(member)) return member;
        place.Fail("names no rarity: " + field->get<std::string>());
    }
    const std::int32_t number = at.Int32(value, "rarity");
    // The cast below checks nothing, so the range is tested here. A new rarity must widen this
    // limit and join the name loop above.
    if (number < 0 || number > 2) place.Fail("is no rarity: " + std::to_string(number));
    return static_cast<Rarity>(number);
}

// Without the field the text stays default-constructed. "k" sets just the key; {"key": "k",
// "default": "Epic"} also sets defineNewKey and puts Epic in tempValue.
Larkspire::Utilities::Localization::LocalizableText ReadName(const nlohmann::json& value,
                                                             const ContentContext& at) {
    Larkspire::Utilities::Localization::LocalizableText text;
    const auto field = value.find("rarityName");
    if (field == value.end()) return text;
    const ContentContext place = at.At("rarityName");
    if (field->is_string()) {
        text.localizationKey = field->get<std::string>();
        return text;
    }
    if (!field->is_object()) place.Fail("expected a key or {\"key\", \"default\"}");
    place.Fields(*field, {"key", "default"});
    text.localizationKey = place.String(*field, "key");
    if (field->contains("default")) {
        text.defineNewKey = true;
        text.tempValue = place.String(*field, "default");
    }
    return text;
}

}  // namespace

void RarityInfo::RegisterContentType() {
    Platform::Engine::ContentTypes::RegisterAsset(
        "RarityInfo", {"rarity", "icon", "rarityName"},
        [](const nlohmann::json& value, const ContentContext& at) {
            auto info = std::make_unique<RarityInfo>();
            info->type = ReadRarity(value, at);
            // Optional, unlike the rarity: without the field the icon keeps its default value.
            if (value.contains("icon")) info->icon = Core::AssetJson::Sprite(value, "icon", at);
            info->name = ReadName(value, at);
            // The lambda's return type is deduced from this line, so the base pointer type is
            // spelled out.
            return std::unique_ptr<Platform::Engine::Asset>(std::move(info));
        });
}

}  // namespace Project
