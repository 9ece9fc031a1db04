#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/input/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace Platform::Ui {

using Engine::Color;

// Something drawn in a RectTransform's box; raycast targets receive pointer events.
class Graphic : public Engine::Behaviour {
public:
    Color color;
    bool raycastTarget = true;
};

class Image : public Graphic {
public:
    Engine::Sprite* sprite = nullptr;
    bool preserveAspect = false;
    // The drawn share of a filled image, 0 to 1.
    float fillAmount = 1;
    // Sizes the box to the sprite's own size.
    void SetNativeSize();

protected:
    std::unique_ptr<Engine::Behaviour> Clone() const override;
};

// A font of the text renderer: the characters it has, the fonts searched for those it lacks,
// and a face per weight (index i stands for weight i * 100).
class Font : public Engine::Asset {
public:
    struct Face {
        Font* regular = nullptr;
        Font* italic = nullptr;
    };
    std::vector<std::pair<char32_t, char32_t>> ranges;  // inclusive code-point ranges
    std::vector<Font*> fallbacks;
    std::array<Face, 10> weights{};
    // The font file the desktop draws it with: a file name searched in the content folder's
    // fonts/ and the system's font folders, or an absolute path. Empty: the default faces.
    std::string face;

    bool HasCharacter(char32_t c) const;
    // The font that draws the character: this one, else the first fallback (searched depth
    // first) that has it, else null.
    const Font* FontFor(char32_t c) const;
};

// Where the lines of a text sit in its box.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

class Text : public Graphic {
public:
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Lines longer than the box break between words (a word longer than a line, inside it).
    bool wordWrap = true;
    std::string text;
    Font* font = nullptr;
    float fontSize = 36;
    bool bold = false;
    bool richText = true;
    // Whether every character of the text has a font that draws it.
    bool CanRender() const;

protected:
    std::unique_ptr<Engine::Behaviour> Clone() const override;
};

// Clicks of the left pointer button (or a tap) on its object press it while it is interactable
// and its canvas groups allow interaction.
class Button : public Engine::Behaviour, public Input::IPointerClickHandler {
public:
    bool interactable = true;
    std::vector<std::function<void()>> onClick;
    void Click();
    void OnPointerClick(const Input::PointerEventData& eventData) override;
};

class Toggle : public Engine::Behaviour {
public:
    bool interactable = true;
    void SetIsOn(bool value);
    bool IsOn() const { return isOn; }
    std::vector<std::function<void(bool)>> onValueChanged;

private:
    bool isOn = false;
};

// A drop-down list of text options; picking an option sets the value and tells the listeners.
class Dropdown : public Engine::Behaviour {
public:
    std::vector<std::string> options;
    std::vector<std::function<void(int)>> onValueChanged;
    int Value() const { return value; }
    // Sets the selection without telling the listeners.
    void SetValueWithoutNotify(int option) { value = option; }
    // What a pick by the player does: a new value is stored and sent to the listeners.
    void Pick(int option);

private:
    int value = 0;
};

// Registers the content types "Font", "RectTransform", "Image", "Text", "Canvas" and those of
// RegisterCanvasContentTypes.
void RegisterUiContentTypes();

}  // namespace Platform::Ui
