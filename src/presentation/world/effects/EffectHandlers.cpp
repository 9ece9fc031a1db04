/*
 * Turns the untyped context of a play into something visible: a sprite, a text, an icon or a fill
 * amount. The context must hold exactly the type a handler looks for, because std::any_cast
 * converts nothing; another type counts as no value. Clone carries over the links alone, so
 * timers, flags and loads start afresh in a copy.
 */
#include "presentation/world/effects/EffectHandlers.h"

#include <algorithm>
#include <cstdint>

#include "framework/numbers/BigNumber.h"
#include "platform/log/Log.h"

namespace Project {

std::string ContextText(const std::any& context) {
    // Given a pointer, any_cast returns null on a mismatch instead of throwing, so the types can
    // be tried in turn. An unsigned int or a bool matches none of them and ends as the empty text.
    if (auto* s = std::any_cast<std::string>(&context)) return *s;
    // A string literal put in a std::any arrives as this type. Building a std::string from a null
    // pointer is undefined, hence the test.
    if (auto* c = std::any_cast<const char*>(&context)) return *c ? *c : "";
    if (auto* i = std::any_cast<int>(&context)) return std::to_string(*i);
    if (auto* l = std::any_cast<std::int64_t>(&context)) return std::to_string(*l);
    // std::to_string writes six decimals: 1.5f becomes 1.500000.
    if (auto* f = std::any_cast<float>(&context)) return std::to_string(*f);
    if (auto* d = std::any_cast<double>(&context)) return std::to_string(*d);
    if (auto* n = std::any_cast<Core::BigNumber>(&context)) return n->ToString();
    return {};
}

void SimpleSpriteVisualEffectHandler::OnPlay(const std::any& context) {
    Platform::Ui::Image* target = image.Get(*this);
    if (!target) return;
    auto* sprite = std::any_cast<Platform::Engine::Sprite*>(&context);
    // Without a sprite the image is cleared, so a reused marker does not keep the picture of its
    // last play.
    target->sprite = sprite ? *sprite : nullptr;
}

std::unique_ptr<Platform::Engine::Behaviour> SimpleSpriteVisualEffectHandler::Clone() const {
    auto copy = std::make_unique<SimpleSpriteVisualEffectHandler>();
    copy->image = image.CloneFor(*this);
    return copy;
}

void SimpleSpriteSourceVisualEffectHandler::OnPlay(const std::any& context) {
    auto* source = std::any_cast<Core::SpriteSource>(&context);
    if (!source) {
        Platform::Log::Error("SimpleSpriteSourceVisualEffectHandler: контекст не SpriteSource");
        return;
    }
    // A cloned handler's loader has no image yet, so it is set here before the load.
    loader.image = Platform::Engine::Ref<Platform::Ui::Image>(image.Get(*this));
    loader.LoadImmediate(*source, false);
}

std::unique_ptr<Platform::Engine::Behaviour> SimpleSpriteSourceVisualEffectHandler::Clone() const {
    auto copy = std::make_unique<SimpleSpriteSourceVisualEffectHandler>();
    copy->image = image.CloneFor(*this);
    return copy;
}

void SimpleTextVisualEffectHandler::OnPlay(const std::any& context) {
    if (Platform::Ui::Text* target = text.Get(*this)) target->text = ContextText(context);
}

std::unique_ptr<Platform::Engine::Behaviour> SimpleTextVisualEffectHandler::Clone() const {
    auto copy = std::make_unique<SimpleTextVisualEffectHandler>();
    copy->text = text.CloneFor(*this);
    return copy;
}

void MysticRareEffectHandler::OnPlay(const std::any& context) {
    Platform::Ui::Image* target = image.Get(*this);
    if (!target) return;
    // The pointer must be stored as the interface type: a pointer to a concrete mystic does not
    // match and clears the icon.
    auto* mystic = std::any_cast<IMysticRarityIcon*>(&context);
    target->sprite = mystic && *mystic ? (*mystic)->RarityIcon() : nullptr;
}

std::unique_ptr<Platform::Engine::Behaviour> MysticRareEffectHandler::Clone() const {
    auto copy = std::make_unique<MysticRareEffectHandler>();
    copy->image = image.CloneFor(*this);
    return copy;
}

void FillImageEffectHandler::OnPlay(const std::any& context) {
    auto* seconds = std::any_cast<float>(&context);
    // An int or a double does not match either and gives 0, which fills the bar on the next
    // Update.
    duration = seconds ? *seconds : 0;
    elapsedTime = 0;
}

void FillImageEffectHandler::Update(float deltaTime) {
    // With a duration of 2, the fill is 0.25 after 0.5 s and stays at 1 from 2 s on.
    elapsedTime += deltaTime;
    Platform::Ui::Image* target = fillImage.Get(*this);
    if (!target) return;
    // A duration of 0 (or none given) is a full bar at once rather than a division by zero.
    target->fillAmount = duration > 0 ? std::clamp(elapsedTime / duration, 0.0f, 1.0f) : 1.0f;
}

std::unique_ptr<Platform::Engine::Behaviour> FillImageEffectHandler::Clone() const {
    auto copy = std::make_unique<FillImageEffectHandler>();
    copy->fillImage = fillImage.CloneFor(*this);
    return copy;
}

void FillImageEffectHandlerV2::SetProgress(float progress) {
    if (Platform::Ui::Image* target = fillImage.Get(*this))
        target->fillAmount = std::clamp(progress, 0.0f, 1.0f);
}

void FillImageEffectHandlerV2::Dispose() {
    isPlaying = false;
    // The marker calls OnDispose on its handlers, not this method, so ending it from here does not
    // loop back.
    if (CanvasEffect* marker = source.Get(*this)) marker->Dispose();
}

std::unique_ptr<Platform::Engine::Behaviour> FillImageEffectHandlerV2::Clone() const {
    auto copy = std::make_unique<FillImageEffectHandlerV2>();
    copy->fillImage = fillImage.CloneFor(*this);
    copy->source = source.CloneFor(*this);
    return copy;
}

}  // namespace Project
