#pragma once

#include <cstdint>
#include <string>

#include "economy/core/wallet/Currency.h"
#include "framework/assets/AssetSources.h"
#include "platform/assets/Asset.h"
#include "studio_library/localization/Localization.h"

namespace Project {

// The rarity of monsters, cards and trophies. Stored as 32 bits.
enum class Rarity : std::int32_t {
    Rare = 0,
    Epic = 1,
    Legendary = 2,
};

// The member's name; a value outside the enum is a std::out_of_range("type").
const char* RarityName(Rarity type);

// The authored look of one rarity (a config asset).
class RarityInfo : public Platform::Engine::ScriptableObject {
public:
    Rarity type = Rarity::Rare;
    Core::SpriteSource icon;
    Larkspire::Utilities::Localization::LocalizableText name;

    Rarity Type() const { return type; }
    const Core::SpriteSource& Icon() const { return icon; }
    // The name localized without tokens.
    std::string Name() const { return name.Localize(); }

    // {"type": "RarityInfo", "rarity": 0 to 2 or its name, "icon": {sprite source},
    //  "rarityName": "key" or {"key", "default"}} ("name" is the asset's own name in every asset
    // file); faults are content errors naming the field.
    static void RegisterContentType();
};

namespace RarityExtensions {

// Cash whenever isEvent (the event center pays trophies as its cash), else the trophy of the
// rarity (20 + rarity); another rarity is a std::out_of_range("type").
Currency ToCurrency(Rarity type, bool isEvent);
// Rare -> Epic -> Legendary -> Legendary; another value is a std::out_of_range("type").
Rarity NextRarity(Rarity type);

}  // namespace RarityExtensions

}  // namespace Project
