/*
 * Holds the shared parts of the UI graphics and controls: meshes built on demand, font lookup
 * through fallbacks, click and value events, and the JSON readers for fonts and the basic UI
 * types. A graphic's mesh is rebuilt in GetMesh when its colour, its rect or the dirty flag has
 * changed, and is then passed through the mesh modifiers on the same object. Controls check their
 * state, store the new value and then call a copy of their listeners. RegisterUiContentTypes also
 * calls the canvas and control registrations, so one call covers them all.
 */
#include "platform/ui/Graphics.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "platform/assets/ContentLoader.h"
#include "platform/ui/CanvasContent.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ControlsContent.h"
#include "platform/ui/TextMarkup.h"

namespace Platform::Ui {
namespace {

// Depth first: the font itself, then each fallback with its own fallbacks before the next one. The
// shared seen set makes a loop such as A to B to A end, and a font reached by two paths is tried
// once. A null entry in the list is skipped.
const Font* Search(const Font* font, char32_t c, std::unordered_set<const Font*>& seen) {
    if (!font || !seen.insert(font).second) return nullptr;
    if (font->HasCharacter(c)) return font;
    for (const Font* fallback : font->fallbacks)
        if (const Font* found = Search(fallback, c, seen)) return found;
    return nullptr;
}

// The last code point of Unicode; font ranges end there at most.
constexpr std::uint64_t MaxCodePoint = 0x10FFFF;

Vector2 ReadVector2(const nlohmann::json& v, std::string_view key, Vector2 fallback,
                    const Engine::ContentContext& at) {
    auto it = v.find(key);
    if (it == v.end()) return fallback;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        at.At(key).Fail("expected an array of two numbers");
    // The contexts carry the key and the index, so a number that cannot be read is reported at its
    // own place in the pair.
    const auto vat = at.At(key);
    return {vat.At(0).AsFloat((*it)[0]), vat.At(1).AsFloat((*it)[1])};
}

TextAnchor ReadTextAnchor(const nlohmann::json& v, const Engine::ContentContext& at) {
    // The position in this table is the enum value, through the cast below: "MiddleCenter" is at
    // index 4 and becomes TextAnchor 4. The names must therefore stay in the order of the
    // TextAnchor members.
    static constexpr std::array<std::string_view, 9> Names{
        "UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
        "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
    const std::string name = at.String(v, "alignment", "UpperLeft");
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name) return static_cast<TextAnchor>(i);
    // There is no return after this, so Fail must not come back.
    at.At("alignment").Fail("expected UpperLeft, UpperCenter, ... or LowerRight");
}

}  // namespace

Rect Graphic::LocalSpaceRect() const {
    const auto* rect = GetSceneObject().GetBehaviour<RectTransform>();
    if (!rect) return {};
    const Rect box = rect->LocalRect();
    // Moves the box so that the pivot lies at the origin. A 100 × 40 box with pivot (0.5, 0.5)
    // becomes x -50, y -20 with the same size; with pivot (0, 0) it starts at the origin.
    return {-rect->pivot.x * box.width, -rect->pivot.y * box.height, box.width, box.height};
}

// Returns a reference to the graphic's own mesh, whose contents the next rebuild replaces, so a
// caller that needs the old vertices must copy them.
const VertexHelper& Graphic::GetMesh() {
    const Rect box = LocalSpaceRect();
    // Colour and rect are compared here, so writing them directly is enough to cause a rebuild.
    // Other inputs, such as an image's fill amount, are not seen and need SetVerticesDirty.
    if (!verticesDirty && builtColor == color && builtRect == box) return mesh;
    // Cleared before the build rather than after it, so a modifier that marks the graphic dirty
    // while it runs gets another rebuild on the next call.
    verticesDirty = false;
    builtColor = color;
    builtRect = box;
    ++meshBuilds;
    mesh.Clear();
    OnPopulateMesh(mesh);
    // Walked in place by index (a modifier may add a component): a rebuild allocates nothing
    // once the mesh has its size.
    const auto& behaviours = GetSceneObject().Behaviours();
    // Modifiers run in the order of the object's behaviours, each working on the result of the one
    // before. The size is read again on every pass, so a modifier added during the loop runs as
    // well.
    for (std::size_t i = 0; i < behaviours.size(); ++i)
        if (!behaviours[i]->IsDestroyed())
            if (auto* modifier = dynamic_cast<IMeshModifier*>(behaviours[i].get()))
                modifier->ModifyMesh(mesh);
    return mesh;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) const {
    const Rect box = LocalSpaceRect();
    const Color32 tint = Color32::From(color);
    // The corners go round the box from (x, y) by way of (x, yMax), and the two triangles share
    // the diagonal from vertex 0 to vertex 2. The fixed indices count on an empty mesh, which
    // GetMesh provides by clearing it first.
    vh.AddVert({{box.x, box.y, 0}, tint, {0, 0}});
    vh.AddVert({{box.x, box.yMax(), 0}, tint, {0, 1}});
    vh.AddVert({{box.xMax(), box.yMax(), 0}, tint, {1, 1}});
    vh.AddVert({{box.xMax(), box.y, 0}, tint, {1, 0}});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

void Image::SetFillAmount(float value) {
    fillAmount = std::clamp(value, 0.0f, 1.0f);
    // Needed because GetMesh does not compare the fill amount; without it the old mesh would stay.
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    if (!sprite) return;
    if (auto* rect = GetSceneObject().GetBehaviour<RectTransform>())
        rect->sizeDelta = {sprite->width, sprite->height};
}

std::unique_ptr<Engine::Behaviour> Image::Clone() const {
    auto copy = std::make_unique<Image>();
    copy->color = color;
    copy->raycastTarget = raycastTarget;
    copy->sprite = sprite;
    copy->preserveAspect = preserveAspect;
    copy->type = type;
    copy->fillMethod = fillMethod;
    copy->fillAmount = fillAmount;
    return copy;
}

// Both ends of a range belong to it, so a single character is stored as a pair of equal numbers. A
// font with no ranges has no characters of its own.
bool Font::HasCharacter(char32_t c) const {
    for (auto [first, last] : ranges)
        if (c >= first && c <= last) return true;
    return false;
}

const Font* Font::FontFor(char32_t c) const {
    std::unordered_set<const Font*> seen;  // fallback chains may loop
    return Search(this, c, seen);
}

bool Text::CanRender() const {
    // Without a font, just the empty text can be rendered.
    if (!font) return text.empty();
    for (char32_t c : Utf8::Decode(text))
        if (c != U'\n' && !font->FontFor(c)) return false;
    return true;
}

std::unique_ptr<Engine::Behaviour> Text::Clone() const {
    auto copy = std::make_unique<Text>();
    copy->color = color;
    copy->raycastTarget = raycastTarget;
    copy->alignment = alignment;
    copy->wordWrap = wordWrap;
    copy->text = text;
    copy->font = font;
    copy->fontSize = fontSize;
    copy->bold = bold;
    copy->richText = richText;
    copy->fontSharedMaterial = fontSharedMaterial;
    return copy;
}

void Button::Click() {
    if (!IsInteractable() || !IsActiveAndEnabled()) return;
    // The loop goes over the copy, so listeners added during this click wait for the next one, and
    // listeners removed during it are still called.
    auto listeners = onClick;  // a listener may change the list
    for (auto& listener : listeners)
        listener();
}

void Button::OnPointerClick(const Input::PointerEventData& eventData) {
    if (eventData.button != Input::InputButton::Left) return;
    // Asked for pointer clicks alone; code that calls Click directly is not held back by a canvas
    // group here.
    if (!CanvasGroup::AllowsInteraction(GetSceneObject())) return;
    Click();
}

std::unique_ptr<Engine::Behaviour> Button::Clone() const {
    auto copy = std::make_unique<Button>();
    CopySelectableFields(*copy);
    return copy;
}

std::unique_ptr<Engine::Behaviour> Toggle::Clone() const {
    auto copy = std::make_unique<Toggle>();
    CopySelectableFields(*copy);
    // Written straight to the field instead of through SetIsOn, so copying a toggle that is on
    // calls no listener.
    copy->isOn = isOn;
    return copy;
}

void Toggle::OnPointerClick(const Input::PointerEventData& eventData) {
    if (eventData.button != Input::InputButton::Left) return;
    Flip();
}

void Toggle::OnSubmit(const Input::BaseEventData&) {
    Flip();
}

// Shared by pointer and submit input, and the place where the toggle's state is checked. SetIsOn
// makes no such check, so code can still set a disabled toggle.
void Toggle::Flip() {
    if (!IsInteractable() || !IsActiveAndEnabled()) return;
    SetIsOn(!isOn);
}

void Toggle::SetIsOn(bool value) {
    // Setting the current value calls no one, which also stops two toggles that mirror each other
    // from calling back and forth without end.
    if (isOn == value) return;
    // Stored before the listeners run, so that they read the new state from the toggle.
    isOn = value;
    auto listeners = onValueChanged;
    for (auto& listener : listeners)
        listener(value);
}

void Dropdown::Pick(int option) {
    // An index outside the options is ignored without an error, and so is the current one. With
    // three options, 0 to 2 are valid; with none, every pick is ignored.
    if (option == value || option < 0 || option >= static_cast<int>(options.size())) return;
    value = option;
    auto listeners = onValueChanged;
    for (auto& listener : listeners)
        listener(option);
}

void RegisterUiContentTypes() {
    using Engine::ContentContext;
    using Engine::ContentTypes;
    ContentTypes::RegisterAsset(
        "Font", {"ranges", "face"}, [](const nlohmann::json& v, const ContentContext& at) {
            auto font = std::make_unique<Font>();
            font->face = at.String(v, "face", "");
            // Ranges must be given, while a missing face becomes an empty string.
            const auto& ranges = at.Require(v, "ranges");
            if (!ranges.is_array())
                at.At("ranges").Fail("expected an array of [first, last] pairs");
            // Read wide: a number above the code point range must not wrap into it.
            const auto codePoint = [](const nlohmann::json& n) {
                // Negative numbers and fractions are refused as well. Without the wide read,
                // 4294967361 would become 65, the code point of "A".
                return n.is_number_unsigned() && n.get<std::uint64_t>() <= MaxCodePoint;
            };
            for (std::size_t i = 0; i < ranges.size(); ++i) {
                const auto& r = ranges[i];
                // The order of the tests matters: array, length and number type come first, so the
                // reads that compare first with last work on two valid numbers. Equal ends are
                // allowed.
                if (!r.is_array() || r.size() != 2 || !codePoint(r[0]) || !codePoint(r[1]) ||
                    r[0].get<std::uint64_t>() > r[1].get<std::uint64_t>())
                    at.At("ranges").At(i).Fail(
                        "expected [first, last] code points up to 0x10FFFF, first <= last");
                font->ranges.emplace_back(r[0].get<std::uint32_t>(), r[1].get<std::uint32_t>());
            }
            return font;
        });
    ContentTypes::RegisterBehaviour(
        "RectTransform", {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"},
        [](const nlohmann::json& v, const ContentContext& at) {
            auto rect = std::make_unique<RectTransform>();
            rect->anchorMin = ReadVector2(v, "anchorMin", rect->anchorMin, at);
            rect->anchorMax = ReadVector2(v, "anchorMax", rect->anchorMax, at);
            rect->pivot = ReadVector2(v, "pivot", rect->pivot, at);
            // Falls back to a plain zero vector, whereas the other fields fall back to what the
            // new RectTransform holds.
            rect->anchoredPosition = ReadVector2(v, "anchoredPosition", {}, at);
            rect->sizeDelta = ReadVector2(v, "sizeDelta", rect->sizeDelta, at);
            return rect;
        });
    ContentTypes::RegisterBehaviour("Canvas", {"size", "sortingOrder", "overrideSorting"},
                                    [](const nlohmann::json& v, const ContentContext& at) {
                                        auto canvas = std::make_unique<Canvas>();
                                        canvas->size = ReadVector2(v, "size", canvas->size, at);
                                        // Starts as the whole canvas, so a canvas without a
                                        // CanvasScaler has a safe area that fits its size. A
                                        // scaler on a root canvas later overwrites both.
                                        canvas->safeArea = {0, 0, canvas->size.x, canvas->size.y};
                                        canvas->sortingOrder = at.Int32(v, "sortingOrder", 0);
                                        canvas->overrideSorting =
                                            at.Bool(v, "overrideSorting", false);
                                        return canvas;
                                    });
    ContentTypes::RegisterBehaviour(
        "Image",
        {"raycastTarget", "preserveAspect", "color", "imageType", "fillMethod", "fillAmount"},
        [](const nlohmann::json& v, const ContentContext& at) {
            auto image = std::make_unique<Image>();
            image->raycastTarget = at.Bool(v, "raycastTarget", true);
            image->preserveAspect = at.Bool(v, "preserveAspect", false);
            image->color = Engine::ReadColor(v, "color", image->color, at);
            image->type = ReadImageType(v, "imageType", image->type, at);
            image->fillMethod = ReadFillMethod(v, "fillMethod", image->fillMethod, at);
            const float fill = at.Float(v, "fillAmount", 1.0f);
            // Unlike SetFillAmount, which clamps, the reader refuses a value outside the range, so
            // 1.2 in a file is an error instead of a silent 1.
            if (!(fill >= 0 && fill <= 1))
                at.At("fillAmount").Fail("expected a number from 0 to 1");
            image->fillAmount = fill;
            return image;
        });
    ContentTypes::RegisterBehaviour(
        "Text", {"text", "fontSize", "raycastTarget", "color", "alignment", "wordWrap"},
        [](const nlohmann::json& v, const ContentContext& at) {
            auto text = std::make_unique<Text>();
            text->text = at.String(v, "text", "");
            text->fontSize = at.Float(v, "fontSize", 36.0f);
            // Text lets pointer hits pass unless the file says otherwise, while an Image is a
            // raycast target by default.
            text->raycastTarget = at.Bool(v, "raycastTarget", false);
            text->color = Engine::ReadColor(v, "color", text->color, at);
            text->alignment = ReadTextAnchor(v, at);
            text->wordWrap = at.Bool(v, "wordWrap", true);
            return text;
        });
    RegisterCanvasContentTypes();
    RegisterControlContentTypes();
}

}  // namespace Platform::Ui
