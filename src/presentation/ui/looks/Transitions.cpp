#include "presentation/ui/looks/Transitions.h"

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
