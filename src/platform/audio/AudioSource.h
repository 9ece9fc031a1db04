#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/scene/SceneObject.h"

namespace Platform::Audio {

// A player of sounds on a scene object: one clip of its own (looping or not) and any number of
// one-shots beside it, all at its volume. It plays through the installed back-end; switching it
// off or destroying it stops what it plays.
class AudioSource : public Engine::Behaviour {
public:
    AudioClip* clip = nullptr;

    float Volume() const { return volume; }
    // Clamped to 0..1; what plays follows at once.
    void SetVolume(float value);
    bool Loop() const { return loop; }
    void SetLoop(bool value);

    // Starts `clip` from the beginning; nothing without a clip or while switched off.
    void Play();
    void Stop();
    // Plays the clip once at volume x scale, overlapping what already plays.
    void PlayOneShot(const AudioClip& oneShot, float scale = 1);
    bool IsPlaying() const;

protected:
    void OnDisable() override;
    void OnDestroy() override;
    std::unique_ptr<Engine::Behaviour> Clone() const override;

private:
    friend void RegisterAudioContentTypes();
    float volume = 1;
    bool loop = false;
};

// Registers the JSON forms of "AudioClip" (an asset: {"file", "length"}) and "AudioSource"
// (a behaviour: {"volume", "loop"}).
void RegisterAudioContentTypes();

}  // namespace Platform::Audio
