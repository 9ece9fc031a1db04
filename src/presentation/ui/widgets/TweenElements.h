#pragma once

#include "platform/assets/FieldTableFwd.h"

#include <memory>

#include "platform/tween/Tween.h"
#include "platform/ui/UiEffects.h"
#include "presentation/ui/elements/UIElement.h"
#include "presentation/ui/elements/UiElementsRoot.h"
#include "presentation/ui/looks/Targets.h"

namespace Core::UI {

// A looping decorative tween that plays while its element is shown: started when the element
// starts (unless told not to), played on show, paused on hide. The tween is made on first use
// and kept; it is linked to the element's object, so it dies with it.
class TweenElement : public UIElement {
public:
    bool startOnStart = true;

    Platform::Tweening::Tween& Tween();
    void OnShow(const std::any& obj, TransitionMode mode) override;
    void OnHide(TransitionMode mode) override;

protected:
    void Start() override;
    void OnDestroy() override;
    virtual Platform::Tweening::Tween CreateTween() = 0;

private:
    Platform::Tweening::Tween tween;
    bool created = false;
};

// Cycles the two colours of a two-colour UI gradient effect, back and forth for ever.
class GradientTween : public TweenElement {
public:
    static const Platform::Engine::FieldTable<GradientTween>& Fields();
    Target<Platform::Ui::UIGradient> gradient;
    Platform::Engine::Color color1{1, 1, 1, 1};
    Platform::Engine::Color color2{1, 1, 1, 1};
    float duration1 = 1;

protected:
    Platform::Tweening::Tween CreateTween() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// Rotates the object by an offset and back, for ever.
class RotationPingPong : public TweenElement {
public:
    static const Platform::Engine::FieldTable<RotationPingPong>& Fields();
    Platform::Vector3 targetRotation;
    float duration = 1;
    Platform::Tweening::Ease ease = Platform::Tweening::Ease::OutQuad;

protected:
    Platform::Tweening::Tween CreateTween() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// Turns the object by an offset (any number of turns) over and over, linearly.
class RotationTween : public TweenElement {
public:
    static const Platform::Engine::FieldTable<RotationTween>& Fields();
    Platform::Vector3 targetRotation;
    float duration = 3;

protected:
    Platform::Tweening::Tween CreateTween() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// Scales the object to a size and back, for ever.
class ScaleTween : public TweenElement {
public:
    static const Platform::Engine::FieldTable<ScaleTween>& Fields();
    Platform::Vector3 targetScale{1.2f, 1.2f, 1.2f};
    float duration = 3;

protected:
    Platform::Tweening::Tween CreateTween() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// A root whose screen id is a field and whose own show and hide do nothing: it only shows and
// hides its children.
class GenericElementsContainer : public UiElementsRoot {
public:
    static const Platform::Engine::FieldTable<GenericElementsContainer>& Fields();
    Core::UI::UiElementType type = Core::UI::UiElementType::Unknown;

    Core::UI::UiElementType UiElementType() const override { return type; }
    void ShowSelf(const std::any&, TransitionMode) override {}
    void HideSelf(TransitionMode) override {}

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// An element whose show does nothing (its handlers do the work).
class SimpleElementsContainer : public UIElement {
public:
    static const Platform::Engine::FieldTable<SimpleElementsContainer>& Fields();
    void OnShow(const std::any&, TransitionMode) override {}

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// Rotations from Euler angles in degrees (z, then x, then y, as the engine applies them) and
// their product.
Platform::Quaternion QuaternionFromEuler(Platform::Vector3 degrees);
Platform::Quaternion operator*(const Platform::Quaternion& a, const Platform::Quaternion& b);

}  // namespace Core::UI
