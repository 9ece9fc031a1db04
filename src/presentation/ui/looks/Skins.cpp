/*
 * Applies one skin index to a group of reactors, each of which holds its own list of looks and a
 * link to the part it changes. SkinSwitcher passes the index on, and a reactor checks it against
 * its list before resolving its link. An index out of range or a link that resolves to null leaves
 * that part as it was, so lists of different lengths can share a switcher.
 */
#include "presentation/ui/looks/Skins.h"

#include <functional>

namespace Core::UI {

using Platform::Engine::Behaviour;
using Platform::Engine::SceneObject;

void SkinSwitcher::ActivateSkin(int index) {
    // A reactor may switch objects on or off; the list is walked as it was.
    const auto list = reactors;
    for (const auto& link : list)
        if (auto* reactor = Get(*this, link)) reactor->ActivateSkin(index);
}

// Rebuilds the list from nothing, so links that were authored or added by code are dropped. The
// order is depth first, with an object's own reactors ahead of its children's.
void SkinSwitcher::FindReactors() {
    reactors.clear();
    std::function<void(const SceneObject&, bool)> visit = [&](const SceneObject& object, bool own) {
        // `own` is true only for the starting object, which holds this switcher itself; without
        // that exception the walk would end at once. A nested switcher's object is skipped whole,
        // including reactors on that same object.
        if (!own && object.GetBehaviour<SkinSwitcher>()) return;
        for (auto* reactor : object.GetBehaviours<UiSkinReactor>())
            reactors.emplace_back(reactor);
        for (const auto& child : object.Children())
            if (!child->IsDestroyed()) visit(*child, false);
    };
    visit(GetSceneObject(), true);
}

void SkinSwitcher::Awake() {
    if (findReactorsOnAwake) FindReactors();
}

void ColorSkinReactor::ActivateSkin(int index) {
    if (!Has(colors, index)) return;
    if (auto* target = Get(*this, graphic)) target->color = colors[static_cast<std::size_t>(index)];
}

void ElementSizeSkinReactor::ActivateSkin(int index) {
    if (!Has(sizes, index)) return;
    auto* rect = Get(*this, target);
    if (!rect) return;
    const Platform::Vector2 size = sizes[static_cast<std::size_t>(index)];
    rect->SetSizeWithCurrentAnchors(Platform::Ui::RectTransform::Axis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(Platform::Ui::RectTransform::Axis::Vertical, size.y);
}

void GradientColorsSkinReactor::ActivateSkin(int index) {
    if (!Has(colors, index)) return;
    if (auto* effect = Get(*this, gradient)) {
        effect->color1 = colors[static_cast<std::size_t>(index)].color1;
        effect->color2 = colors[static_cast<std::size_t>(index)].color2;
    }
}

void ImageSkinReactor::ActivateSkin(int index) {
    if (!Has(sprites, index)) return;
    if (auto* image = Get(*this, picture)) image->sprite = sprites[static_cast<std::size_t>(index)];
}

// The text is localized at the moment of the switch, and the label keeps that result until
// something sets it again.
void LocalizationSkinReactor::ActivateSkin(int index) {
    if (!Has(localizableTexts, index)) return;
    if (auto* label = Get(*this, text))
        label->text = localizableTexts[static_cast<std::size_t>(index)].Localize();
}

void TextMaterialSkinReactor::ActivateSkin(int index) {
    if (!Has(materials, index)) return;
    if (auto* label = Get(*this, target))
        label->fontSharedMaterial = materials[static_cast<std::size_t>(index)];
}

void ToggleSceneObjectSkinReactor::ActivateSkin(int index) {
    if (!Has(entries, index)) return;
    if (auto* object = Get(*this, target))
        object->SetActive(entries[static_cast<std::size_t>(index)]);
}

// Each index touches a single component. With entries {A, true} and {B, false}, skin 0 enables A,
// and a later skin 1 disables B while A stays enabled.
void ToggleSkinReactor::ActivateSkin(int index) {
    if (!Has(entries, index)) return;
    const ComponentEntry& entry = entries[static_cast<std::size_t>(index)];
    if (auto* component = Get(*this, entry.component)) component->SetEnabled(entry.isEnabled);
}

}  // namespace Core::UI
