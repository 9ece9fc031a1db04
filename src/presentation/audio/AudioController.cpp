/*
 * Plays sounds by purpose and keeps the two volume settings. A clip type is looked up in the
 * authored entries, and the entry's audio type decides between a one-shot on the effects source
 * and a new clip on the music source. Start loads each volume from the preferences and subscribes
 * to it before it starts the music; from then on a change reaches the source and the preferences
 * together. Other behaviours share the volumes through GetVolume.
 */
#include "presentation/audio/AudioController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/log/Log.h"
#include "platform/storage/PlayerPrefs.h"

namespace Core::Audio {

const char* AudioClipTypeName(AudioClipType type) {
    // No default case, so a compiler that checks switches can point out a new member without a
    // name. A value cast from outside the enum falls through to the throw.
    switch (type) {
        case AudioClipType::MainTheme:
            return "MainTheme";
        case AudioClipType::ButtonClickCommon:
            return "ButtonClickCommon";
        case AudioClipType::ButtonClickSelect:
            return "ButtonClickSelect";
        case AudioClipType::ButtonClickReward:
            return "ButtonClickReward";
        case AudioClipType::ButtonClickSpendCommon:
            return "ButtonClickSpendCommon";
        case AudioClipType::ButtonClickSpendGems:
            return "ButtonClickSpendGems";
        case AudioClipType::ScreenOpen:
            return "ScreenOpen";
        case AudioClipType::ScreenClose:
            return "ScreenClose";
        case AudioClipType::ResearchSessionStart:
            return "ResearchSessionStart";
        case AudioClipType::DoorOpen:
            return "DoorOpen";
        case AudioClipType::DoorClose:
            return "DoorClose";
    }
    throw std::out_of_range("type");
}

const AudioController::AudioClipInfo* AudioController::Find(AudioClipType type) const {
    // Authored order decides between duplicates: the first entry of the type wins.
    for (const auto& info : clips)
        if (info.clipType == type) return &info;
    return nullptr;
}

void AudioController::Play(AudioClipType type) {
    const AudioClipInfo* info = Find(type);
    if (!info) return;
    switch (info->audioType) {
        case AudioType::SFX:
            // A missing source or an entry without a clip is passed over quietly; only a bad audio
            // type throws.
            if (auto* source = Core::UI::Get(*this, sfxSource); source && info->clip)
                source->PlayOneShot(*info->clip);
            return;
        case AudioType::Music:
            if (auto* source = Core::UI::Get(*this, musicSource); source && info->clip) {
                // The clip has to be set before Play, which starts the source's current clip.
                source->clip = info->clip;
                source->Play();
            }
            return;
    }
    throw std::out_of_range("audioType");
}

void AudioController::Pause() {
    if (auto* source = Core::UI::Get(*this, musicSource)) source->Stop();
    if (auto* source = Core::UI::Get(*this, sfxSource)) source->Stop();
}

Platform::Audio::AudioClip* AudioController::GetClip(AudioClipType type) const {
    const AudioClipInfo* info = Find(type);
    return info ? info->clip : nullptr;
}

Platform::Rx::ReactiveProperty<float>* AudioController::GetVolume(AudioType type) {
    switch (type) {
        case AudioType::SFX:
            // Points into this controller, so it must not be kept beyond the controller's life.
            return &SFXVolume;
        case AudioType::Music:
            return &MusicVolume;
    }
    return nullptr;
}

void AudioController::Follow(Platform::Rx::ReactiveProperty<float>& volume, const char* key,
                             Platform::Audio::AudioSource* followed) {
    const Platform::Engine::Ref<Platform::Audio::AudioSource> source(followed);
    // The preferences file is outside input: a value no volume can take counts as unset.
    const float stored = Platform::PlayerPrefs::GetFloat(key, 1.0f);
    // The finite check comes first because clamp would let NaN through. A stored 1.5 becomes 1,
    // -0.2 becomes 0, and NaN or infinity becomes 1.
    volume.SetValue(std::isfinite(stored) ? std::clamp(stored, 0.0f, 1.0f) : 1.0f);
    // The key is captured as a bare pointer and must outlive the subscription; both callers pass
    // string constants. Without a source the value is still stored.
    subscriptions.Add(volume.Subscribe([key, source](float value) {
        if (auto* target = source.Get()) target->SetVolume(value);
        Platform::PlayerPrefs::SetFloat(key, value);
    }));
}

void AudioController::Start() {
    // Both volumes are loaded before the first music starts.
    Follow(MusicVolume, VOLUME_MUSIC, Core::UI::Get(*this, musicSource));
    Follow(SFXVolume, VOLUME_SFX, Core::UI::Get(*this, sfxSource));
    Play(initialMusicType);
}

void AudioController::OnDestroy() {
    subscriptions.Dispose();
}

std::unique_ptr<Platform::Engine::Behaviour> AudioController::Clone() const {
    auto copy = std::make_unique<AudioController>();
    copy->musicSource = Core::UI::CloneTarget(*this, musicSource);
    copy->sfxSource = Core::UI::CloneTarget(*this, sfxSource);
    copy->initialMusicType = initialMusicType;
    // The entries are copied but point to the same clips. Volumes are left out: the copy loads
    // them in its own Start.
    copy->clips = clips;
    return copy;
}

}  // namespace Core::Audio
