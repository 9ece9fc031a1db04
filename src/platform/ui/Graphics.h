#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/input/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/VertexHelper.h"

namespace Platform::Ui {

using Engine::Color;

// Something drawn in a RectTransform's box; raycast targets receive pointer events.
class Graphic : public Engine::Behaviour {
public:
    Color color;
    bool raycastTarget = true;

    // The graphic's box in its own space, the pivot at the origin.
    Rect LocalSpaceRect() const;
    // The mesh drawn for the graphic. It is rebuilt only when it was marked dirty or the colour
    // or the box changed since the last build: the graphic's own vertices, then every mesh
    // modifier on its object in component order (a disabled one decides itself to do nothing).
    const VertexHelper& GetMesh();
    void SetVerticesDirty() { verticesDirty = true; }
    // How many times the mesh was built.
    int MeshBuilds() const { return meshBuilds; }

protected:
    // The graphic's own vertices: one quad over its box (bottom-left, top-left, top-right,
    // bottom-right) in its colour.
    virtual void OnPopulateMesh(VertexHelper& vh) const;

private:
    VertexHelper mesh;
    bool verticesDirty = true;
    Color builtColor;
    Rect builtRect;
    int meshBuilds = 0;
};

class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod {
        Horizontal = 0,
        Vertical = 1,
        Radial90 = 2,
        Radial180 = 3,
        Radial360 = 4
    };

    Engine::Sprite* sprite = nullptr;
    bool preserveAspect = false;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // The drawn share of a filled image, 0 to 1 (set values are clamped).
    float fillAmount = 1;
    void SetFillAmount(float value);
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
    // The material the text is drawn with, shared by every text that uses it.
    Engine::Material* fontSharedMaterial = nullptr;
    // Whether every character of the text has a font that draws it.
    bool CanRender() const;

protected:
    std::unique_ptr<Engine::Behaviour> Clone() const override;
};

// Clicks of the left pointer button (or a tap) on its object press it while it is interactable
// and its canvas groups allow interaction; its states follow the pointer (see Selectable).
class Button : public Selectable, public Input::IPointerClickHandler {
public:
    std::vector<std::function<void()>> onClick;
    void Click();
    void OnPointerClick(const Input::PointerEventData& eventData) override;

protected:
    std::unique_ptr<Engine::Behaviour> Clone() const override;
};

// A switch: a left click (or a tap) on its object, or a submit while it is selected, flips it
// while it is interactable and its canvas groups allow interaction; every change of the value
// is told to the listeners.
class Toggle : public Selectable, public Input::IPointerClickHandler, public Input::ISubmitHandler {
public:
    void SetIsOn(bool value);
    bool IsOn() const { return isOn; }
    std::vector<std::function<void(bool)>> onValueChanged;
    void OnPointerClick(const Input::PointerEventData& eventData) override;
    void OnSubmit(const Input::BaseEventData& eventData) override;

protected:
    std::unique_ptr<Engine::Behaviour> Clone() const override;

private:
    void Flip();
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
// RegisterCanvasContentTypes and RegisterControlContentTypes.
void RegisterUiContentTypes();

}  // namespace Platform::Ui
