#pragma once

#include <memory>

#include "platform/tween/Tween.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectTransform.h"
#include "presentation/ui/elements/UiElementsRoot.h"
#include "presentation/ui/looks/Targets.h"
#include "presentation/ui/utilities/UiExtension.h"

namespace Project {

// The platform panel of the settings screen: collapsed whenever it is shown on this platform.
class AndroidSettingsPanel : public Core::UI::UIElement {
public:
    void OnShow(const std::any& obj, Core::UI::TransitionMode mode) override;
    // Switches the panel's object, then tells the settings screen above it.
    void SetActive(bool isActive);

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// The other platform's panel; the settings screen destroys it when it starts.
class IOSSettingsPanel : public AndroidSettingsPanel {
protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// Music and sound effects on or off (Settings, 10). Each switch sets its volume of the audio
// controller to 1 or 0, which keeps itself in the preferences.
class SettingsScreen : public Core::UI::UiElementsRoot,
                       public Core::UI::IElementChangedHandler<Core::UI::UIElement> {
public:
    Core::UI::Target<Core::UI::UIElement> androidSettings;
    Core::UI::Target<Core::UI::UIElement> iOSSettings;
    Core::UI::Target<Platform::Ui::RectTransform> panel;
    int maxHeight = 0;
    int minHeight = 0;
    Core::UI::Target<Platform::Ui::Toggle> musticToggle;
    Core::UI::Target<Platform::Ui::Toggle> sfxToggle;

    Core::UI::UiElementType UiElementType() const override {
        return Core::UI::UiElementType::Settings;
    }
    void ShowSelf(const std::any& obj, Core::UI::TransitionMode mode) override;
    void HideSelf(Core::UI::TransitionMode mode) override;
    // The frame takes maxHeight while the changed panel is active, else minHeight.
    void OnElementChanged(Core::UI::UIElement& element) override;

protected:
    void Start() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// An on/off switch drawn as a knob sliding across a background: follows its toggle.
class PointToggle : public Platform::Engine::Behaviour {
public:
    Core::UI::Target<Platform::Ui::Toggle> toggle;
    Core::UI::Target<Platform::Ui::RectTransform> pointTransform;
    float offset = 0;
    float transitionDuration = 0.1f;
    Core::UI::Target<Platform::Ui::Image> backgroundImage;
    Core::UI::Target<Platform::Ui::Image> pointImage;
    Platform::Engine::Color backgroundColorOff, backgroundColorOn;
    Platform::Engine::Color pointColorOff, pointColorOn;

    // The knob slides to +offset (on) or -offset (off); the colours switch at once.
    void SetState(bool value);

protected:
    void Start() override;
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Platform::Tweening::Tween tween;
    bool listening = false;
};

}  // namespace Project
