#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/assets/AssetSources.h"
#include "platform/assets/Asset.h"
#include "platform/assets/FieldTableFwd.h"
#include "platform/math/Vector.h"
#include "studio_library/localization/Localization.h"

namespace Core::UI {
class TokenSO;
}

namespace Project {

using Core::UI::TokenSO;

// A narrator of the tutorial messages.
class MessageCharacter : public Platform::Engine::ScriptableObject {
public:
    enum class Type : std::int32_t { Vesna = 0, Doran = 1, Doruv = 2 };

    Type ID = Type::Vesna;
    Larkspire::Utilities::Localization::LocalizableText name;
    // The narrator's figure.
    std::shared_ptr<Core::SceneObjectSource> asset;

    static const Platform::Engine::FieldTable<MessageCharacter>& Fields();
};

enum class CharacterPose : std::int32_t {
    None = 0,
    Doruv_Neutral = 1,
    Vesna_Neutral = 100,
    Vesna_Demanding = 101,
    Vesna_Arrogant = 102,
    Vesna_Shocked = 103,
    Doran_Smiling = 150,
    Doran_Thinking = 151,
};

// One narrator message as a ShowMessage step authors it.
struct TutorialInfo {
    enum class CharacterPositionType : std::int32_t { CharacterLeft = 0, CharacterRight = 1 };

    // May be null: the message then shows without a narrator.
    const MessageCharacter* character = nullptr;
    CharacterPositionType windowType = CharacterPositionType::CharacterLeft;
    CharacterPose pose = CharacterPose::None;
    bool useCustomTitle = false;
    Larkspire::Utilities::Localization::LocalizableText customTitle;
    Platform::Vector2 messageAnchor{0.5f, 0.0f};
    Platform::Vector2 messageOffset{0.0f, 280.0f};
    Larkspire::Utilities::Localization::LocalizableText message;
    bool insertTokens = false;
    std::vector<const TokenSO*> tokens;
    bool showBackground = true;
    float alpha = 0.239f;
    bool useCustomContent = false;
    std::shared_ptr<Core::SceneObjectSource> customContent;

    // The custom title when asked for, else the narrator's name, else empty.
    std::string Title() const;
    // The message, localized with the tokens when insertTokens.
    std::string Message() const;
    Platform::Vector2 MessageAnchor() const { return messageAnchor; }
    Platform::Vector2 MessageOffset() const { return messageOffset; }

    static const Platform::Engine::FieldTable<TutorialInfo>& Fields();
};

// What the tutorial character screen is shown with.
struct TutorialMessage {
    TutorialInfo info;
    bool completeWithAnyClick = true;
};

// Published on the game's broker when the player taps the tutorial screen.
struct MessageSkipMessage {};

}  // namespace Project
