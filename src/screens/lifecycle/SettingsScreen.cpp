/*
 * Drives the settings screen: the platform panel, the height of the frame, and the music and sound
 * switches. Showing the platform panel switches it off again through SetActive, whose change
 * notice reaches OnElementChanged and resizes the frame. Start ties each switch to a volume of the
 * audio controller through Bind, so later flips go straight to that volume. PointToggle only
 * draws: it listens to a toggle, recolours its images and slides its knob, and never writes a
 * volume.
 */
#include "screens/lifecycle/SettingsScreen.h"

#include "platform/scene/Scene.h"
#include "presentation/audio/AudioController.h"

namespace Project {

namespace {

using Core::UI::TransitionMode;
using Platform::Engine::Ref;

// The switch shows the volume rounded; the volume itself is then snapped to what it shows.
void Bind(Platform::Ui::Toggle* toggle, Platform::Rx::ReactiveProperty<float>* volume) {
    // A missing toggle or volume leaves the switch unbound. The listener keeps the raw volume
    // pointer, so the audio controller has to outlive the toggle.
    if (toggle == nullptr || volume == nullptr) return;
    toggle->onValueChanged.push_back([volume](bool on) { volume->SetValue(on ? 1.0f : 0.0f); });
    // Exactly 0.5 counts as on: 0.7 turns the switch on and the volume becomes 1.
    const bool on = volume->Value() >= 0.5f;
    toggle->SetIsOn(on);
    // A stored 0.3 shows "off" without a change of the switch; it plays what it shows.
    volume->SetValue(on ? 1.0f : 0.0f);
}

}  // namespace

void AndroidSettingsPanel::OnShow(const std::any&, TransitionMode) {
    SetActive(false);
}

void AndroidSettingsPanel::SetActive(bool isActive) {
    // The object switches before the notice goes out, because OnElementChanged reads ActiveSelf to
    // choose the height.
    GetSceneObject().SetActive(isActive);
    Core::UI::UiExtension::ElementChanged<Core::UI::UIElement>(*this);
}

std::unique_ptr<Platform::Engine::Behaviour> AndroidSettingsPanel::Clone() const {
    auto copy = std::make_unique<AndroidSettingsPanel>();
    CopyElementFields(*copy);
    return copy;
}

// Overridden again so that a copy stays an IOSSettingsPanel; the inherited Clone would make an
// AndroidSettingsPanel.
std::unique_ptr<Platform::Engine::Behaviour> IOSSettingsPanel::Clone() const {
    auto copy = std::make_unique<IOSSettingsPanel>();
    CopyElementFields(*copy);
    return copy;
}

void SettingsScreen::ShowSelf(const std::any&, TransitionMode mode) {
    if (auto* platformPanel = Core::UI::Get(*this, androidSettings)) platformPanel->Show(mode);
}

void SettingsScreen::HideSelf(TransitionMode) {
    if (auto* platformPanel = Core::UI::Get(*this, androidSettings))
        platformPanel->Hide(TransitionMode::OpenOrClose);
}

// The height depends only on the element that reported, whichever it is; with no frame linked,
// nothing happens.
void SettingsScreen::OnElementChanged(Core::UI::UIElement& element) {
    if (auto* frame = Core::UI::Get(*this, panel))
        frame->SetSizeWithCurrentAnchors(
            Platform::Ui::RectTransform::Axis::Vertical,
            static_cast<float>(element.GetSceneObject().ActiveSelf() ? maxHeight : minHeight));
}

void SettingsScreen::Start() {
    if (auto* other = Core::UI::Get(*this, iOSSettings))
        Platform::Engine::SceneManager::Destroy(other->GetSceneObject());
    // Without an audio controller both volumes are null, and Bind then leaves the switches alone.
    auto* audio = Core::Audio::AudioController::Instance();
    Bind(Core::UI::Get(*this, musticToggle), audio != nullptr ? &audio->MusicVolume : nullptr);
    Bind(Core::UI::Get(*this, sfxToggle), audio != nullptr ? &audio->SFXVolume : nullptr);
}

std::unique_ptr<Platform::Engine::Behaviour> SettingsScreen::Clone() const {
    auto copy = std::make_unique<SettingsScreen>();
    CopyRootFields(*copy);
    copy->androidSettings = Core::UI::CloneTarget(*this, androidSettings);
    copy->iOSSettings = Core::UI::CloneTarget(*this, iOSSettings);
    copy->panel = Core::UI::CloneTarget(*this, panel);
    copy->maxHeight = maxHeight;
    copy->minHeight = minHeight;
    copy->musticToggle = Core::UI::CloneTarget(*this, musticToggle);
    copy->sfxToggle = Core::UI::CloneTarget(*this, sfxToggle);
    return copy;
}

void PointToggle::Start() {
    auto* target = Core::UI::GetOrOwn(*this, toggle);
    if (target == nullptr) return;
    // Guards against a second listener should Start run again; the redraw below still happens each
    // time.
    if (!listening) {
        listening = true;
        // The toggle may outlive this object, so the listener holds a Ref and does nothing once it
        // is empty.
        const Ref<PointToggle> self(this);
        target->onValueChanged.push_back([self](bool on) {
            if (PointToggle* point = self.Get()) point->SetState(on);
        });
    }
    SetState(target->IsOn());
}

void PointToggle::SetState(bool value) {
    if (auto* image = Core::UI::Get(*this, backgroundImage))
        image->color = value ? backgroundColorOn : backgroundColorOff;
    if (auto* image = Core::UI::Get(*this, pointImage))
        image->color = value ? pointColorOn : pointColorOff;
    auto* knob = Core::UI::Get(*this, pointTransform);
    if (knob == nullptr) return;
    // The previous slide stops first, or two tweens would pull the knob's x at once when the
    // switch is flipped quickly.
    tween.Kill();
    const Ref<Platform::Ui::RectTransform> point(knob);
    tween = Platform::Tweening::Tweens::To<float>(
        [point] { return point ? point->anchoredPosition.x : 0.0f; },
        [point](const float& x) {
            if (point) point->anchoredPosition.x = x;
        },
        value ? offset : -offset, transitionDuration);
    tween.SetLink(knob->GetSceneObject());
}

void PointToggle::OnDestroy() {
    tween.Kill();
}

// The running tween and the listening flag are not copied, so the copy adds its own listener in
// its own Start.
std::unique_ptr<Platform::Engine::Behaviour> PointToggle::Clone() const {
    auto copy = std::make_unique<PointToggle>();
    copy->toggle = Core::UI::CloneTarget(*this, toggle);
    copy->pointTransform = Core::UI::CloneTarget(*this, pointTransform);
    copy->offset = offset;
    copy->transitionDuration = transitionDuration;
    copy->backgroundImage = Core::UI::CloneTarget(*this, backgroundImage);
    copy->pointImage = Core::UI::CloneTarget(*this, pointImage);
    copy->backgroundColorOff = backgroundColorOff;
    copy->backgroundColorOn = backgroundColorOn;
    copy->pointColorOff = pointColorOff;
    copy->pointColorOn = pointColorOn;
    return copy;
}

}  // namespace Project
