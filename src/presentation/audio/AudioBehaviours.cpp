/*
 * Scene behaviours that tie objects to the audio controller: one follows a volume setting, one
 * loads and plays configured clips on its own source, and two turn taps and screen transitions
 * into controller sounds. Without a controller no volume is followed and no such sound plays. Work
 * that runs later, in a subscription, a listener or a clip load, holds a Ref and asks it again
 * when it runs. Clones carry the authored fields but not the subscriptions, which the copy's own
 * Start makes.
 */
#include "presentation/audio/AudioBehaviours.h"

#include "framework/assets/AddressablesHelper.h"
#include "platform/log/Log.h"
#include "platform/ui/Graphics.h"
#include "presentation/world/input/InputContracts.h"

namespace Core::Audio {

using Platform::Audio::AudioClip;
using Platform::Audio::AudioSource;
using Platform::Engine::Ref;

// Start is the one place that subscribes, so the controller must exist by now for the source to
// follow its volume.
void AudioSourceBehaviour::Start() {
    AudioController* controller = AudioController::Instance();
    if (!controller) return;
    auto* volume = controller->GetVolume(type);
    if (!volume) return;
    Ref<AudioSource> target(Core::UI::GetOrOwn(*this, source));
    // The lambda holds the source and not this behaviour; a value that comes after the source is
    // gone is dropped.
    volumeSub = volume->Subscribe([target](float value) {
        if (AudioSource* s = target.Get()) s->SetVolume(value);
    });
}

std::unique_ptr<Platform::Engine::Behaviour> AudioSourceBehaviour::Clone() const {
    auto copy = std::make_unique<AudioSourceBehaviour>();
    copy->source = Core::UI::CloneTarget(*this, source);
    copy->type = type;
    return copy;
}

void AudioSourceBehaviourV2::Play(AudioClipConfig& config) {
    const AudioClipInfo* info = config.GetInfo();
    if (!info) {
        Platform::Log::Error("AudioSourceBehaviourV2: " + config.Name() + " has no clip to play");
        return;
    }
    // The info is copied into the coroutine's parameter, so the load doesn't depend on the config
    // or its list staying as they are.
    PlayLoaded(Ref<AudioSourceBehaviourV2>(this), *info).Forget();
}

Platform::Tasks::Task<void> AudioSourceBehaviourV2::PlayLoaded(Ref<AudioSourceBehaviourV2> self,
                                                               AudioClipInfo info) {
    AudioClip* clip = co_await Core::AddressablesHelper::GetAssetAsync<AudioClip>(info.audioClip);
    // The behaviour, its object or its source may have gone while the clip loaded.
    AudioSourceBehaviourV2* behaviour = self.Get();
    if (!clip || !behaviour) co_return;
    // The source is looked up after the load, so one changed meanwhile is the one that plays.
    AudioSource* source = Core::UI::GetOrOwn(*behaviour, behaviour->audioSource);
    if (!source) co_return;
    if (info.loop) {
        source->SetLoop(true);
        source->SetVolume(info.volume);
        source->clip = clip;
        source->Play();
    } else {
        // The volume goes with this one shot, and the source's own volume and clip stay as they
        // were.
        source->PlayOneShot(*clip, info.volume);
    }
}

std::unique_ptr<Platform::Engine::Behaviour> AudioSourceBehaviourV2::Clone() const {
    auto copy = std::make_unique<AudioSourceBehaviourV2>();
    copy->audioSource = Core::UI::CloneTarget(*this, audioSource);
    return copy;
}

void AudioClickHandler::PlaySound() const {
    if (AudioController* controller = AudioController::Instance()) controller->Play(sound);
}

void AudioClickHandler::Start() {
    Platform::Engine::SceneObject* target = Core::UI::GetOrOwn(*this, clickableSource);
    if (!target) return;
    Ref<AudioClickHandler> self(this);
    // The order decides when an object has several of these: a clickable that is also a button is
    // heard through its clicks alone, so one tap gives one sound.
    if (auto* clickable = target->GetBehaviour<Project::IClickable>()) {
        clickSub = clickable->OnClick().Subscribe([self] {
            if (auto* handler = self.Get()) handler->PlaySound();
        });
    } else if (auto* button = target->GetBehaviour<Platform::Ui::Button>()) {
        // OnDestroy disposes only clickSub, so this listener can outlive the handler; the Ref then
        // gives null and nothing plays.
        button->onClick.push_back([self] {
            if (auto* handler = self.Get()) handler->PlaySound();
        });
    } else if (auto* toggle = target->GetBehaviour<Platform::Ui::Toggle>()) {
        toggle->onValueChanged.push_back([self](bool) {
            if (auto* handler = self.Get()) handler->PlaySound();
        });
    }
}

std::unique_ptr<Platform::Engine::Behaviour> AudioClickHandler::Clone() const {
    auto copy = std::make_unique<AudioClickHandler>();
    copy->clickableSource = Core::UI::CloneTarget(*this, clickableSource);
    copy->sound = sound;
    return copy;
}

void AudioShowHideHandler::OnShow(Core::UI::UIElement&, Core::UI::TransitionMode mode) {
    // CanHandleShow accepts every mode, so the authored mask is applied here.
    if (!Core::UI::Accepts(onShowHandler.transitionMode, mode)) return;
    if (AudioController* controller = AudioController::Instance())
        controller->Play(onShowHandler.sound);
}

void AudioShowHideHandler::OnHide(Core::UI::UIElement&, Core::UI::TransitionMode mode) {
    if (!Core::UI::Accepts(onHideHandler.transitionMode, mode)) return;
    if (AudioController* controller = AudioController::Instance())
        controller->Play(onHideHandler.sound);
}

std::unique_ptr<Platform::Engine::Behaviour> AudioShowHideHandler::Clone() const {
    auto copy = std::make_unique<AudioShowHideHandler>();
    copy->onShowHandler = onShowHandler;
    copy->onHideHandler = onHideHandler;
    return copy;
}

}  // namespace Core::Audio
