/*
 * Writes the look of a button state onto the linked graphics and labels. The state hooks pick a
 * value and pass it to one private method per class, which looks up its target and does nothing
 * when there is none. Some classes set the value at once; those derived from TweenedTransition
 * build a tween and hand it to Replace, which keeps one running per transition.
 */
#include "presentation/ui/looks/Transitions.h"

#include "platform/tween/UiTweens.h"

namespace Core::UI::Transitions {

using Platform::Engine::Behaviour;

void CurrencyGroupTransition::Paint(Color background, Color textColor) const {
    // Image and label are looked up separately, so either may be missing and the other is still
    // painted.
    if (auto* image = Get(*this, target)) image->color = background;
    if (auto* label = Get(*this, text)) label->color = textColor;
}

void CurrencyGroupTransition::OnNormal() {
    Paint(enoughBackgroundColor, enoughTextColor);
}

void CurrencyGroupTransition::OnDisabled() {
    const CurrencyGroup* shown = Get(*this, group);
    // Disabled has two looks: a price that can be paid gets the blocked background with the normal
    // text colour, and one that cannot gets both "not enough" colours. A missing group counts as
    // not enough.
    if (shown && shown->IsEnough())
        Paint(blockedBackgroundColor, enoughTextColor);
    else
        Paint(notEnoughBackgroundColor, notEnoughTextColor);
}

void FontMaterialTransition::Apply(Platform::Engine::Material* material) const {
    for (const auto& link : texts)
        if (auto* label = Get(*this, link)) label->fontSharedMaterial = material;
}

void GradientTransition::Apply(const GradientColors& colors) const {
    if (auto* gradient = Get(*this, target)) gradient->UpdateColor(colors.top, colors.bottom);
}

void SimpleColorTransition::Apply(Color color) const {
    if (auto* image = Get(*this, target)) image->color = color;
}

void SpriteSwapTransition::Apply(Platform::Engine::Sprite* sprite) const {
    // A null sprite means the state has none of its own, so the image is left as it is.
    if (!sprite) return;
    if (auto* image = Get(*this, target)) image->sprite = sprite;
}

void TextColorTransition::Apply(const TextSettings& settings) const {
    auto* label = Get(*this, target);
    if (!label) return;
    label->color = settings.color;
    // A state authored without a material keeps the current one.
    if (settings.material) label->fontSharedMaterial = settings.material;
}

void TextTransition::Apply(const Larkspire::Utilities::Localization::LocalizableText& text) const {
    // The text is localized at the moment of the state change and stored as the result, so a later
    // language change shows only when a state is applied again.
    if (auto* label = Get(*this, target)) label->text = text.Localize();
}

void TintTransition::Apply(Color color) const {
    if (auto* own = GetOrOwn(*this, image)) own->color = color;
}

void ToggleImageTransition::Apply(bool enabled) const {
    if (auto* graphic = GetOrOwn(*this, image)) graphic->SetEnabled(enabled);
}

void UIEffectTransition::Apply(EffectMode mode) const {
    if (auto* effect = GetOrOwn(*this, uiEffect)) effect->SetEffectMode(mode);
}

}  // namespace Core::UI::Transitions

namespace Core::UI::Transitions {

namespace Tw = Platform::Tweening;

void TweenedTransition::Replace(Tw::Tween next) {
    // The old tween has to be killed before its handle is overwritten, as nothing else here could
    // stop it afterwards.
    running.Kill();
    running = std::move(next);
}

void AlphaTransition::Fade(float alpha) {
    if (auto* image = Get(*this, target)) Replace(Tw::DOFade(*image, alpha, transitionDuration));
}

void CanvasOrderTransition::Apply(bool overrideSorting) const {
    // Only the override flag changes here; the sorting order it brings into effect has to be set
    // on the canvas itself.
    if (auto* own = Get(*this, canvas)) own->overrideSorting = overrideSorting;
}

void ColorTransition::Tint(Color color) {
    if (auto* image = Get(*this, picture))
        Replace(Tw::DOColor(*image, color, duration).SetEase(ease));
}

void MoveTargetTransition::Move(Platform::Vector2 position) {
    auto* rect = Get(*this, target);
    if (!rect) return;
    // Whatever else moves the target stops first, so the two moves do not fight over it.
    Tw::Tweens::Kill(*rect);
    // Created only after the kill above, which would otherwise stop this tween too, as it runs on
    // the same rect.
    Replace(Tw::DOAnchorPos(*rect, position, transitionDuration).SetEase(ease));
}

void RectTransition::Resize(Platform::Vector2 size) {
    auto* rect = Get(*this, target);
    if (!rect) return;
    using Platform::Ui::RectTransform;
    // The two functions below run after this method has returned, so they hold a checked reference
    // instead of the raw pointer.
    const Platform::Engine::Ref<RectTransform> ref(rect);
    Replace(Tw::Tweens::To<Platform::Vector2>(
                [ref]() -> Platform::Vector2 {
                    if (!ref) return {};
                    const auto box = ref->LocalRect();
                    return {box.width, box.height};
                },
                [ref](const Platform::Vector2& value) {
                    if (!ref) return;
                    // Width and height are set one axis at a time, so a tween from 100 by 40 to
                    // 120 by 50 passes 110 by 45 halfway when linear.
                    ref->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, value.x);
                    ref->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, value.y);
                },
                size, duration)
                .SetLink(*rect));
}

void ScaleTransition::Scale(Platform::Vector3 scale) {
    if (auto* object = GetOrOwn(*this, target))
        Replace(Tw::DOScale(*object, scale, transitionDuration));
}

}  // namespace Core::UI::Transitions
