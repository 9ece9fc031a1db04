#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphics.h"
#include "presentation/ui/looks/TextFormat.h"
#include "studio_library/localization/Localization.h"

namespace Core::UI {

// A localized text wrapped in the tags its flags ask for.
struct RichTextEntry {
    Larkspire::Utilities::Localization::LocalizableText localizableText;
    std::string prefix;
    std::string suffix;
    bool bold = false;
    bool customColor = false;
    Platform::Engine::Color color{1, 1, 1, 1};
    bool customSize = false;
    std::int32_t size = 33;
    bool font = false;
    FontInfo fontInfo;

    // BuildString of the localized text, without tokens.
    std::string Localize() const;
    // The opening tags (font, bold, colour, size, each when set), prefix + content + suffix,
    // then the closing tags (size, bold, colour, font).
    std::string BuildString(const std::string& localizableTextContent) const;
};

// A config asset that is a localization token.
class TokenSO : public Platform::Engine::ScriptableObject,
                public Larkspire::Utilities::Localization::IToken {};

// A token whose content is a rich-text entry.
class RichTextToken : public TokenSO {
public:
    std::string tokenKey;
    RichTextEntry entry;

    const std::string& Key() const override { return tokenKey; }
    // The entry's text; the given tokens are not used.
    std::string Localize(Larkspire::Utilities::Localization::Tokens tokens) const override {
        return entry.Localize();
    }
};

// A label made of rich-text entries, written when the component is created and whenever
// OnLanguageChanged is called again.
class RichLocalizableText : public Platform::Engine::Behaviour {
public:
    std::vector<RichTextEntry> entries;
    // The label on the same object, taken when not set.
    Platform::Engine::Ref<Platform::Ui::Text> tmpText;

    void OnLanguageChanged();

protected:
    void Awake() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

}  // namespace Core::UI
