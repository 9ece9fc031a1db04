#pragma once

#include <cstdint>
#include <vector>

#include "framework/scene_objects/SingletonBehaviour.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "presentation/ui/looks/Targets.h"

namespace Core::Audio {

// The sounds the game asks for by purpose. Stored as 32 bits in authored data.
enum class AudioClipType : std::int32_t {
    MainTheme = 0,
    ButtonClickCommon = 100,
    ButtonClickSelect = 101,
    ButtonClickReward = 102,
    ButtonClickSpendCommon = 103,
    ButtonClickSpendGems = 104,
    ScreenOpen = 150,
    ScreenClose = 151,
    ResearchSessionStart = 152,
    DoorOpen = 200,
    DoorClose = 201,
};

// The member's name; a value outside the enum is a std::out_of_range("type").
const char* AudioClipTypeName(AudioClipType type);

// The music and interface sounds of the game, and the two volume settings, kept in the
// preferences "Volume_Music" and "Volume_SFX" and lent to every source that follows them.
class AudioController : public Core::Quillmoth::SingletonBehaviour<AudioController> {
public:
    enum class AudioType : std::int32_t { Music = 0, SFX = 1 };
    struct AudioClipInfo {
        AudioType audioType = AudioType::SFX;
        AudioClipType clipType = AudioClipType::MainTheme;
        Platform::Audio::AudioClip* clip = nullptr;
    };

    static constexpr const char* VOLUME_MUSIC = "Volume_Music";
    static constexpr const char* VOLUME_SFX = "Volume_SFX";

    Core::UI::Target<Platform::Audio::AudioSource> musicSource;
    Core::UI::Target<Platform::Audio::AudioSource> sfxSource;
    AudioClipType initialMusicType = AudioClipType::MainTheme;
    std::vector<AudioClipInfo> clips;
    Platform::Rx::ReactiveProperty<float> MusicVolume{1.0f};
    Platform::Rx::ReactiveProperty<float> SFXVolume{1.0f};

    // The first entry of the type: an effect plays once on the effects source, overlapping
    // earlier ones; music replaces the music source's clip and starts it. No entry: nothing.
    // An entry of another audio type is a std::out_of_range("audioType").
    void Play(AudioClipType type);
    // Stops both sources.
    void Pause();
    // Plays the initial music again.
    void Resume() { Play(initialMusicType); }
    Platform::Audio::AudioClip* GetClip(AudioClipType type) const;
    // The volume of the audio type; null for a value outside the enum.
    Platform::Rx::ReactiveProperty<float>* GetVolume(AudioType type);

protected:
    // Loads both volumes from the preferences and follows them until destroyed (each value sets
    // its source and is stored), then starts the initial music.
    void Start() override;
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    const AudioClipInfo* Find(AudioClipType type) const;
    void Follow(Platform::Rx::ReactiveProperty<float>& volume, const char* key,
                Platform::Audio::AudioSource* source);

    Platform::Rx::CompositeDisposable subscriptions;
};

}  // namespace Core::Audio
