/*
 * Defines the visual reactions of a control to its button's normal, pressed and disabled states. A
 * button calls a hook of TransitionHandler, the hook picks the authored value of that state, and a
 * private method applies it to the target. Classes that change gradually derive from
 * TweenedTransition and share its single running tween; the others switch at once. States are not
 * remembered here, so each hook must bring about its look whatever state came before.
 */
#pragma once

#include <memory>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/assets/FieldTableFwd.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/UIEffect.h"
#include "presentation/ui/contracts/CurrencyGroup.h"
#include "presentation/ui/gradients/UIGradient.h"
#include "presentation/ui/looks/Targets.h"
#include "studio_library/localization/Localization.h"

namespace Core::UI::Transitions {

using Platform::Engine::Color;

// Restyles a control when its button changes state. The button that holds it calls one hook
// per state change (transition buttons, radio buttons and on/off buttons each map their states).
class TransitionHandler : public Platform::Engine::Behaviour {
public:
    // The hooks are pure, so a new transition has to decide on each state, if only with an empty
    // body that keeps the current look.
    virtual void OnNormal() = 0;
    virtual void OnPressed() = 0;
    virtual void OnDisabled() = 0;
};

// A transition that tweens: a new state's tween replaces the one still running.
class TweenedTransition : public TransitionHandler {
protected:
    // The one way for derived classes to start a tween. Passing a tween here is what makes the
    // next state able to stop it.
    void Replace(Platform::Tweening::Tween next);
    // The target may be another object that outlives this component, so the tween is stopped here.
    // A derived class with its own OnDestroy has to call this one.
    void OnDestroy() override { running.Kill(); }

private:
    // The latest tween handed to Replace; private, so that no derived class can overwrite it
    // without killing it first.
    Platform::Tweening::Tween running;
};

// Fades an image to the alpha of the new state. Pressed and disabled take part only when their
// flags are set; otherwise the hook does nothing and a fade already running goes on to its end.
class AlphaTransition : public TweenedTransition {
public:
    Target<Platform::Ui::Image> target;
    float transitionDuration = 0;
    float normalAlpha = 1;
    bool enablePressed = false;
    float pressedAlpha = 1;
    bool enableDisabled = false;
    // With enableDisabled set and this left at 0, the disabled state fades the image out
    // completely.
    float disabledAlpha = 0;

    void OnNormal() override { Fade(normalAlpha); }
    void OnPressed() override {
        if (enablePressed) Fade(pressedAlpha);
    }
    void OnDisabled() override {
        if (enableDisabled) Fade(disabledAlpha);
    }

    static const Platform::Engine::FieldTable<AlphaTransition>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void Fade(float alpha);
};

// Raises the control above its neighbours while pressed.
class CanvasOrderTransition : public TransitionHandler {
public:
    Target<Platform::Ui::Canvas> canvas;

    // Normal and disabled both drop the override, so a control disabled in the middle of a press
    // does not stay raised.
    void OnNormal() override { Apply(false); }
    void OnPressed() override { Apply(true); }
    void OnDisabled() override { Apply(false); }

    static const Platform::Engine::FieldTable<CanvasOrderTransition>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void Apply(bool overrideSorting) const;
};

// Tweens an image's colour, alpha included, to that of the new state. The optional states work as
// in AlphaTransition: without its flag a state keeps the colour, or the running tween, of the one
// before.
class ColorTransition : public TweenedTransition {
public:
    Target<Platform::Ui::Image> picture;
    // Passed to the tween as it is, also when left Unset; MoveTargetTransition starts from Linear
    // instead.
    Platform::Tweening::Ease ease = Platform::Tweening::Ease::Unset;
    float duration = 0;
    // The colours start as fully transparent black, so a normal colour left unset tints the image
    // to nothing.
    Color normal{0, 0, 0, 0};
    bool enablePressedTransition = false;
    Color pressed{0, 0, 0, 0};
    bool enableDisabledTransition = false;
    Color disabled{0, 0, 0, 0};

    void OnNormal() override { Tint(normal); }
    void OnPressed() override {
        if (enablePressedTransition) Tint(pressed);
    }
    void OnDisabled() override {
        if (enableDisabledTransition) Tint(disabled);
    }

    static const Platform::Engine::FieldTable<ColorTransition>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void Tint(Color color);
};

// Moves the target's anchored position per state. Every tween running on the target is killed
// before a move (not only this transition's own).
class MoveTargetTransition : public TweenedTransition {
public:
    Target<Platform::Ui::RectTransform> target;
    float transitionDuration = 0;
    Platform::Tweening::Ease ease = Platform::Tweening::Ease::Linear;
    // Positions are absolute anchored positions, not offsets from where the target stands, so
    // repeated state changes do not add up.
    Platform::Vector2 normalPosition;
    bool enablePressedTransition = false;
    Platform::Vector2 pressedPosition;
    bool enableDisabledTransition = false;
    Platform::Vector2 disabledPosition;

    void OnNormal() override { Move(normalPosition); }
    void OnPressed() override {
        // Without the flag the hook returns before Move, so tweens of others on the target are not
        // killed either.
        if (enablePressedTransition) Move(pressedPosition);
    }
    void OnDisabled() override {
        if (enableDisabledTransition) Move(disabledPosition);
    }

    static const Platform::Engine::FieldTable<MoveTargetTransition>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void Move(Platform::Vector2 position);
};

// Tweens the box's size (keeping its anchors) per state.
class RectTransition : public TweenedTransition {
public:
    Target<Platform::Ui::RectTransform> target;
    // Sizes are the full width and height of the box, not differences from the size it has.
    Platform::Vector2 normalSize;
    bool enablePressed = false;
    Platform::Vector2 pressedSize;
    bool enableDisabled = false;
    Platform::Vector2 disabledSize;
    float duration = 0.1f;

    void OnNormal() override { Resize(normalSize); }
    void OnPressed() override {
        // An unset flag keeps the current size and lets a running resize finish.
        if (enablePressed) Resize(pressedSize);
    }
    void OnDisabled() override {
        if (enableDisabled) Resize(disabledSize);
    }

    static const Platform::Engine::FieldTable<RectTransition>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void Resize(Platform::Vector2 size);
};

// Shrinks the target a little while pressed.
class ScaleTransition : public TweenedTransition {
public:
    Target<Platform::Engine::SceneObject> target;
    // Factors for x and y, measured against a scale of 1: at 0.95 a target 200 wide shows 190 wide
    // while pressed.
    Platform::Vector2 pressedScale{0.95f, 0.95f};
    float transitionDuration = 0.1f;

    // Normal goes back to a scale of exactly 1, not to the scale the target was authored with, so
    // the target should be one that rests at 1.
    void OnNormal() override { Scale({1, 1, 1}); }
    void OnPressed() override { Scale({pressedScale.x, pressedScale.y, 1}); }
    // Disabled leaves the scale where the last state sent it, and a tween still running goes on.
    void OnDisabled() override {}

    static const Platform::Engine::FieldTable<ScaleTransition>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void Scale(Platform::Vector3 scale);
};

// The currency display of a price: its background and amount colours by whether the wallet can
// pay.
class CurrencyGroupTransition : public TransitionHandler {
public:
    // Asked only in the disabled state; the normal state takes the "enough" colours without
    // looking at it.
    Target<CurrencyGroup> group;
    Target<Platform::Ui::Image> target;
    Color enoughBackgroundColor{0, 0, 0, 0};
    Color notEnoughBackgroundColor{0, 0, 0, 0};
    // For a button that is disabled although the wallet can pay; its text then keeps
    // enoughTextColor.
    Color blockedBackgroundColor{0, 0, 0, 0};
    Target<Platform::Ui::Text> text;
    Color enoughTextColor{0, 0, 0, 0};
    Color notEnoughTextColor{0, 0, 0, 0};

    void OnNormal() override;
    // A press keeps the colours of the state before it.
    void OnPressed() override {}
    void OnDisabled() override;

    static const Platform::Engine::FieldTable<CurrencyGroupTransition>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void Paint(Color background, Color textColor) const;
};

// Switches a list of labels between two shared materials. A press changes nothing, and each label
// of the list gets the same material.
class FontMaterialTransition : public TransitionHandler {
public:
    // Both pointers are only borrowed. They are assigned as they are, null included, unlike the
    // material of TextSettings.
    Platform::Engine::Material* normal = nullptr;
    Platform::Engine::Material* disabled = nullptr;
    // Links that lead to no label are skipped, and the rest of the list is still restyled.
    std::vector<Target<Platform::Ui::Text>> texts;

    void OnNormal() override { Apply(normal); }
    void OnPressed() override {}
    void OnDisabled() override { Apply(disabled); }

    static const Platform::Engine::FieldTable<FontMaterialTransition>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void Apply(Platform::Engine::Material* material) const;
};

// The two end colours of a vertical gradient for one state, handed over together so that a state
// never mixes its top with another's bottom.
struct GradientColors {
    Color top{0, 0, 0, 0};
    Color bottom{0, 0, 0, 0};
    static const Platform::Engine::FieldTable<GradientColors>& Fields();
};

// Recolours a gradient at once, without a tween. A press keeps the colours shown before it.
class GradientTransition : public TransitionHandler {
public:
    Target<UIGradientSimple> target;
    GradientColors normal;
    GradientColors disabled;

    void OnNormal() override { Apply(normal); }
    void OnPressed() override {}
    void OnDisabled() override { Apply(disabled); }

    static const Platform::Engine::FieldTable<GradientTransition>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void Apply(const GradientColors& colors) const;
};

// The normal colour also while pressed.
class SimpleColorTransition : public TransitionHandler {
public:
    Target<Platform::Ui::Image> target;
    Color normal{0, 0, 0, 0};
    Color disabled{0, 0, 0, 0};

    void OnNormal() override { Apply(normal); }
    // Applied again on a press, so a press that follows the disabled state directly still brings
    // back the normal colour.
    void OnPressed() override { Apply(normal); }
    void OnDisabled() override { Apply(disabled); }

    static const Platform::Engine::FieldTable<SimpleColorTransition>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void Apply(Color color) const;
};

// A state without a sprite keeps the current one.
class SpriteSwapTransition : public TransitionHandler {
public:
    Target<Platform::Ui::Image> target;
    // Borrowed pointers; null means "keep". If only pressed has a sprite, that sprite stays after
    // the release, so a state that should undo another needs its own.
    Platform::Engine::Sprite* normal = nullptr;
    Platform::Engine::Sprite* pressed = nullptr;
    Platform::Engine::Sprite* disabled = nullptr;

    void OnNormal() override { Apply(normal); }
    void OnPressed() override { Apply(pressed); }
    void OnDisabled() override { Apply(disabled); }

    static const Platform::Engine::FieldTable<SpriteSwapTransition>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void Apply(Platform::Engine::Sprite* sprite) const;
};

// The label look of one state. The colour is always applied, while a null material keeps the one
// in place, so a material set by one state lasts through a state without one.
struct TextSettings {
    Platform::Engine::Material* material = nullptr;
    Color color{0, 0, 0, 0};
    static const Platform::Engine::FieldTable<TextSettings>& Fields();
};

// Sets a label's colour and, where authored, its material. Pressed counts as normal.
class TextColorTransition : public TransitionHandler {
public:
    Target<Platform::Ui::Text> target;
    TextSettings normal;
    TextSettings disabled;

    void OnNormal() override { Apply(normal); }
    void OnPressed() override { Apply(normal); }
    void OnDisabled() override { Apply(disabled); }

    static const Platform::Engine::FieldTable<TextColorTransition>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void Apply(const TextSettings& settings) const;
};

// Shows one of two localized texts, for example a different caption while the button is disabled.
// Pressed shows the normal text.
class TextTransition : public TransitionHandler {
public:
    Target<Platform::Ui::Text> target;
    Larkspire::Utilities::Localization::LocalizableText normal;
    Larkspire::Utilities::Localization::LocalizableText disabled;

    void OnNormal() override { Apply(normal); }
    void OnPressed() override { Apply(normal); }
    void OnDisabled() override { Apply(disabled); }

    static const Platform::Engine::FieldTable<TextTransition>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void Apply(const Larkspire::Utilities::Localization::LocalizableText& text) const;
};

// Sets the colour of each state at once. Unlike in ColorTransition no state is optional, so a
// state that should look like normal needs the same colour entered.
class TintTransition : public TransitionHandler {
public:
    // Its own image when not set.
    Target<Platform::Ui::Image> image;
    // All three start as opaque white, not as the transparent black of the other colour
    // transitions here.
    Color normal{1, 1, 1, 1};
    Color pressed{1, 1, 1, 1};
    Color disabled{1, 1, 1, 1};

    void OnNormal() override { Apply(normal); }
    void OnPressed() override { Apply(pressed); }
    void OnDisabled() override { Apply(disabled); }

    static const Platform::Engine::FieldTable<TintTransition>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void Apply(Color color) const;
};

// Switches a graphic on or off per state.
class ToggleImageTransition : public TransitionHandler {
public:
    // Its own graphic when not set.
    Target<Platform::Ui::Graphic> image;
    // A state left unset switches the graphic off; one that should show it has to be set to true.
    bool normalState = false;
    bool pressedState = false;
    bool disabledState = false;

    void OnNormal() override { Apply(normalState); }
    void OnPressed() override { Apply(pressedState); }
    void OnDisabled() override { Apply(disabledState); }

    static const Platform::Engine::FieldTable<ToggleImageTransition>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void Apply(bool enabled) const;
};

// Puts a UI effect into the mode of the new state. All three states are applied, so a state left
// at None takes away the mode set by the one before.
class UIEffectTransition : public TransitionHandler {
public:
    using EffectMode = Platform::Ui::UIEffect::EffectMode;
    // Its own effect when not set.
    Target<Platform::Ui::UIEffect> uiEffect;
    EffectMode normalMode = EffectMode::None;
    EffectMode pressedMode = EffectMode::None;
    EffectMode disabledMode = EffectMode::None;

    void OnNormal() override { Apply(normalMode); }
    void OnPressed() override { Apply(pressedMode); }
    void OnDisabled() override { Apply(disabledMode); }

    static const Platform::Engine::FieldTable<UIEffectTransition>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void Apply(EffectMode mode) const;
};

}  // namespace Core::UI::Transitions
