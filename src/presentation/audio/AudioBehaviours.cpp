#include "presentation/audio/AudioBehaviours.h"

#include "framework/assets/AddressablesHelper.h"
#include "platform/log/Log.h"
#include "platform/ui/Graphics.h"
#include "presentation/input/IClickable.h"

namespace Core::Audio {

using Platform::Audio::AudioClip;
using Platform::Audio::AudioSource;
using Platform::Engine::Ref;

void AudioSourceBehaviour::Start() {
    if (!source) source = GetSceneObject().GetBehaviour<AudioSource>();
    AudioController* controller = AudioController::Instance();
    if (!controller) return;
    auto* volume = controller->GetVolume(type);
    if (!volume) return;
    Ref<AudioSource> target = source;
    volumeSub = volume->Subscribe([target](float value) {
        if (AudioSource* s = target.Get()) s->SetVolume(value);
    });
}

std::unique_ptr<Platform::Engine::Behaviour> AudioSourceBehaviour::Clone() const {
    auto copy = std::make_unique<AudioSourceBehaviour>();
    copy->type = type;
    return copy;
}

void AudioSourceBehaviourV2::Awake() {
    if (!audioSource) audioSource = GetSceneObject().GetBehaviour<AudioSource>();
}

void AudioSourceBehaviourV2::Play(AudioClipConfig& config) {
    const AudioClipInfo* info = config.GetInfo();
    if (!info) {
        Platform::Log::Error("AudioSourceBehaviourV2: " + config.Name() + " has no clip to play");
        return;
    }
    PlayLoaded(Ref<AudioSourceBehaviourV2>(this), *info).Forget();
}

Platform::Tasks::Task<void> AudioSourceBehaviourV2::PlayLoaded(Ref<AudioSourceBehaviourV2> self,
                                                               AudioClipInfo info) {
    AudioClip* clip = co_await Core::AddressablesHelper::GetAssetAsync<AudioClip>(info.audioClip);
    // The behaviour, its object or its source may have gone while the clip loaded.
    AudioSourceBehaviourV2* behaviour = self.Get();
    if (!clip || !behaviour) co_return;
    AudioSource* source = behaviour->audioSource.Get();
    if (!source) co_return;
    if (info.loop) {
        source->SetLoop(true);
        source->SetVolume(info.volume);
        source->clip = clip;
        source->Play();
    } else {
        source->PlayOneShot(*clip, info.volume);
    }
}

std::unique_ptr<Platform::Engine::Behaviour> AudioSourceBehaviourV2::Clone() const {
    return std::make_unique<AudioSourceBehaviourV2>();
}

void AudioClickHandler::PlaySound() const {
    if (AudioController* controller = AudioController::Instance()) controller->Play(sound);
}

void AudioClickHandler::Start() {
    Platform::Engine::SceneObject* target =
        clickableSource ? clickableSource.Get() : &GetSceneObject();
    if (!target) return;
    Ref<AudioClickHandler> self(this);
    if (auto* clickable = target->GetBehaviour<Core::Input::IClickable>()) {
        clickSub = clickable->OnClick().Subscribe([self] {
            if (auto* handler = self.Get()) handler->PlaySound();
        });
    } else if (auto* button = target->GetBehaviour<Platform::Ui::Button>()) {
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
    copy->sound = sound;
    return copy;
}

}  // namespace Core::Audio
