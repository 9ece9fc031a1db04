#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/rx/Subscription.h"
#include "platform/tasks/Task.h"
#include "presentation/audio/AudioClipConfig.h"
#include "presentation/audio/AudioController.h"
#include "presentation/ui/elements/ElementHandlers.h"
#include "presentation/ui/looks/Targets.h"

namespace Core::Audio {

// Keeps an audio source at the audio controller's volume of its type, from its start until it is
// destroyed.
class AudioSourceBehaviour : public Platform::Engine::Behaviour {
public:
    AudioController::AudioType type = AudioController::AudioType::SFX;
    // The source on the same object when not set.
    Core::UI::Target<Platform::Audio::AudioSource> source;

protected:
    void Start() override;
    void OnDestroy() override { volumeSub.Dispose(); }
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Platform::Rx::Subscription volumeSub;
};

// Plays configured clips on a source: loads the chosen clip by reference, then loops it as the
// source's clip or plays it once beside what plays.
class AudioSourceBehaviourV2 : public Platform::Engine::Behaviour {
public:
    // The source on the same object when not set.
    Core::UI::Target<Platform::Audio::AudioSource> audioSource;

    // Chooses the clip now and plays it once it is loaded, unless this behaviour or its source
    // is gone by then. Not awaited; the load is counted and not given back.
    void Play(AudioClipConfig& config);

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    static Platform::Tasks::Task<void> PlayLoaded(
        Platform::Engine::Ref<AudioSourceBehaviourV2> self, AudioClipInfo info);
};

// Plays a sound on every tap of the object it names: its clicks when it is clickable, else its
// button's clicks, else its toggle's changes (either value).
class AudioClickHandler : public Platform::Engine::Behaviour {
public:
    // Its own object when not set.
    Core::UI::Target<Platform::Engine::SceneObject> clickableSource;
    AudioClipType sound = AudioClipType::ButtonClickCommon;

protected:
    void Start() override;
    void OnDestroy() override { clickSub.Dispose(); }
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void PlaySound() const;
    Platform::Rx::Subscription clickSub;
};

// Plays a sound when its screen opens or closes with a transition of the sound's mask.
class AudioShowHideHandler : public Platform::Engine::Behaviour,
                             public Core::UI::IElementShowHandler,
                             public Core::UI::IElementHideHandler {
public:
    struct TransitionAudioInfo {
        Core::UI::TransitionMode transitionMode = Core::UI::TransitionMode::OpenOrClose;
        AudioClipType sound = AudioClipType::ScreenOpen;
    };
    TransitionAudioInfo onShowHandler{Core::UI::TransitionMode::OpenOrClose,
                                      AudioClipType::ScreenOpen};
    TransitionAudioInfo onHideHandler{Core::UI::TransitionMode::OpenOrClose,
                                      AudioClipType::ScreenClose};

    bool CanHandleShow(Core::UI::TransitionMode) override { return true; }
    void OnShow(Core::UI::UIElement& element, Core::UI::TransitionMode mode) override;
    bool CanHandleHide(Core::UI::TransitionMode) override { return true; }
    void OnHide(Core::UI::UIElement& element, Core::UI::TransitionMode mode) override;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

}  // namespace Core::Audio
