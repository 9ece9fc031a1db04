#include "presentation/ui/looks/Transitions.h"

#include "platform/tween/UiTweens.h"

namespace Core::UI::Transitions {

using Platform::Engine::Behaviour;

void CurrencyGroupTransition::Paint(Color background, Color textColor) const {
    if (auto* image = Get(*this, target)) image->color = background;
    if (auto* label = Get(*this, text)) label->color = textColor;
}

void CurrencyGroupTransition::OnNormal() {
    Paint(enoughBackgroundColor, enoughTextColor);
}

void CurrencyGroupTransition::OnDisabled() {
    const CurrencyGroup* shown = Get(*this, group);
    if (shown && shown->IsEnough())
        Paint(blockedBackgroundColor, enoughTextColor);
    else
        Paint(notEnoughBackgroundColor, notEnoughTextColor);
}

std::unique_ptr<Behaviour> CurrencyGroupTransition::Clone() const {
    auto copy = std::make_unique<CurrencyGroupTransition>();
    copy->enoughBackgroundColor = enoughBackgroundColor;
    copy->notEnoughBackgroundColor = notEnoughBackgroundColor;
    copy->blockedBackgroundColor = blockedBackgroundColor;
    copy->enoughTextColor = enoughTextColor;
    copy->notEnoughTextColor = notEnoughTextColor;
    copy->group = CloneTarget(*this, group);
    copy->target = CloneTarget(*this, target);
    copy->text = CloneTarget(*this, text);
    return copy;
}

void FontMaterialTransition::Apply(Platform::Engine::Material* material) const {
    for (const auto& link : texts)
        if (auto* label = Get(*this, link)) label->fontSharedMaterial = material;
}

std::unique_ptr<Behaviour> FontMaterialTransition::Clone() const {
    auto copy = std::make_unique<FontMaterialTransition>();
    copy->normal = normal;
    copy->disabled = disabled;
    for (const auto& link : texts)
        copy->texts.push_back(CloneTarget(*this, link));
    return copy;
}

void GradientTransition::Apply(const GradientColors& colors) const {
    if (auto* gradient = Get(*this, target)) gradient->UpdateColor(colors.top, colors.bottom);
}

std::unique_ptr<Behaviour> GradientTransition::Clone() const {
    auto copy = std::make_unique<GradientTransition>();
    copy->target = CloneTarget(*this, target);
    copy->normal = normal;
    copy->disabled = disabled;
    return copy;
}

void SimpleColorTransition::Apply(Color color) const {
    if (auto* image = Get(*this, target)) image->color = color;
}

std::unique_ptr<Behaviour> SimpleColorTransition::Clone() const {
    auto copy = std::make_unique<SimpleColorTransition>();
    copy->target = CloneTarget(*this, target);
    copy->normal = normal;
    copy->disabled = disabled;
    return copy;
}

void SpriteSwapTransition::Apply(Platform::Engine::Sprite* sprite) const {
    if (!sprite) return;
    if (auto* image = Get(*this, target)) image->sprite = sprite;
}

std::unique_ptr<Behaviour> SpriteSwapTransition::Clone() const {
    auto copy = std::make_unique<SpriteSwapTransition>();
    copy->target = CloneTarget(*this, target);
    copy->normal = normal;
    copy->pressed = pressed;
    copy->disabled = disabled;
    return copy;
}

void TextColorTransition::Apply(const TextSettings& settings) const {
    auto* label = Get(*this, target);
    if (!label) return;
    label->color = settings.color;
    // A state authored without a material keeps the current one.
    if (settings.material) label->fontSharedMaterial = settings.material;
}

std::unique_ptr<Behaviour> TextColorTransition::Clone() const {
    auto copy = std::make_unique<TextColorTransition>();
    copy->target = CloneTarget(*this, target);
    copy->normal = normal;
    copy->disabled = disabled;
    return copy;
}

void TextTransition::Apply(const Larkspire::Utilities::Localization::LocalizableText& text) const {
    if (auto* label = Get(*this, target)) label->text = text.Localize();
}

std::unique_ptr<Behaviour> TextTransition::Clone() const {
    auto copy = std::make_unique<TextTransition>();
    copy->target = CloneTarget(*this, target);
    copy->normal = normal;
    copy->disabled = disabled;
    return copy;
}

void TintTransition::Apply(Color color) const {
    if (auto* own = GetOrOwn(*this, image)) own->color = color;
}

std::unique_ptr<Behaviour> TintTransition::Clone() const {
    auto copy = std::make_unique<TintTransition>();
    copy->image = CloneTarget(*this, image);
    copy->normal = normal;
    copy->pressed = pressed;
    copy->disabled = disabled;
    return copy;
}

void ToggleImageTransition::Apply(bool enabled) const {
    if (auto* graphic = GetOrOwn(*this, image)) graphic->SetEnabled(enabled);
}

std::unique_ptr<Behaviour> ToggleImageTransition::Clone() const {
    auto copy = std::make_unique<ToggleImageTransition>();
    copy->image = CloneTarget(*this, image);
    copy->normalState = normalState;
    copy->pressedState = pressedState;
    copy->disabledState = disabledState;
    return copy;
}

void UIEffectTransition::Apply(EffectMode mode) const {
    if (auto* effect = GetOrOwn(*this, uiEffect)) effect->SetEffectMode(mode);
}

std::unique_ptr<Behaviour> UIEffectTransition::Clone() const {
    auto copy = std::make_unique<UIEffectTransition>();
    copy->uiEffect = CloneTarget(*this, uiEffect);
    copy->normalMode = normalMode;
    copy->pressedMode = pressedMode;
    copy->disabledMode = disabledMode;
    return copy;
}

}  // namespace Core::UI::Transitions

namespace Core::UI::Transitions {

namespace Tw = Platform::Tweening;

void TweenedTransition::Replace(Tw::Tween next) {
    running.Kill();
    running = std::move(next);
}

void AlphaTransition::Fade(float alpha) {
    if (auto* image = Get(*this, target)) Replace(Tw::DOFade(*image, alpha, transitionDuration));
}

std::unique_ptr<Behaviour> AlphaTransition::Clone() const {
    auto copy = std::make_unique<AlphaTransition>();
    copy->target = CloneTarget(*this, target);
    copy->transitionDuration = transitionDuration;
    copy->normalAlpha = normalAlpha;
    copy->enablePressed = enablePressed;
    copy->pressedAlpha = pressedAlpha;
    copy->enableDisabled = enableDisabled;
    copy->disabledAlpha = disabledAlpha;
    return copy;
}

void CanvasOrderTransition::Apply(bool overrideSorting) const {
    if (auto* own = Get(*this, canvas)) own->overrideSorting = overrideSorting;
}

std::unique_ptr<Behaviour> CanvasOrderTransition::Clone() const {
    auto copy = std::make_unique<CanvasOrderTransition>();
    copy->canvas = CloneTarget(*this, canvas);
    return copy;
}

void ColorTransition::Tint(Color color) {
    if (auto* image = Get(*this, picture))
        Replace(Tw::DOColor(*image, color, duration).SetEase(ease));
}

std::unique_ptr<Behaviour> ColorTransition::Clone() const {
    auto copy = std::make_unique<ColorTransition>();
    copy->picture = CloneTarget(*this, picture);
    copy->ease = ease;
    copy->duration = duration;
    copy->normal = normal;
    copy->enablePressedTransition = enablePressedTransition;
    copy->pressed = pressed;
    copy->enableDisabledTransition = enableDisabledTransition;
    copy->disabled = disabled;
    return copy;
}

void MoveTargetTransition::Move(Platform::Vector2 position) {
    auto* rect = Get(*this, target);
    if (!rect) return;
    // Whatever else moves the target stops first, so the two moves do not fight over it.
    Tw::Tweens::Kill(*rect);
    Replace(Tw::DOAnchorPos(*rect, position, transitionDuration).SetEase(ease));
}

std::unique_ptr<Behaviour> MoveTargetTransition::Clone() const {
    auto copy = std::make_unique<MoveTargetTransition>();
    copy->target = CloneTarget(*this, target);
    copy->transitionDuration = transitionDuration;
    copy->ease = ease;
    copy->normalPosition = normalPosition;
    copy->enablePressedTransition = enablePressedTransition;
    copy->pressedPosition = pressedPosition;
    copy->enableDisabledTransition = enableDisabledTransition;
    copy->disabledPosition = disabledPosition;
    return copy;
}

void RectTransition::Resize(Platform::Vector2 size) {
    auto* rect = Get(*this, target);
    if (!rect) return;
    using Platform::Ui::RectTransform;
    const Platform::Engine::Ref<RectTransform> ref(rect);
    Replace(Tw::Tweens::To<Platform::Vector2>(
                [ref]() -> Platform::Vector2 {
                    if (!ref) return {};
                    const auto box = ref->LocalRect();
                    return {box.width, box.height};
                },
                [ref](const Platform::Vector2& value) {
                    if (!ref) return;
                    ref->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, value.x);
                    ref->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, value.y);
                },
                size, duration)
                .SetLink(*rect));
}

std::unique_ptr<Behaviour> RectTransition::Clone() const {
    auto copy = std::make_unique<RectTransition>();
    copy->target = CloneTarget(*this, target);
    copy->normalSize = normalSize;
    copy->enablePressed = enablePressed;
    copy->pressedSize = pressedSize;
    copy->enableDisabled = enableDisabled;
    copy->disabledSize = disabledSize;
    copy->duration = duration;
    return copy;
}

void ScaleTransition::Scale(Platform::Vector3 scale) {
    if (auto* object = GetOrOwn(*this, target))
        Replace(Tw::DOScale(*object, scale, transitionDuration));
}

std::unique_ptr<Behaviour> ScaleTransition::Clone() const {
    auto copy = std::make_unique<ScaleTransition>();
    copy->target = CloneTarget(*this, target);
    copy->pressedScale = pressedScale;
    copy->transitionDuration = transitionDuration;
    return copy;
}

}  // namespace Core::UI::Transitions
