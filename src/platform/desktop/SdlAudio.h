#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/desktop/AudioMixer.h"
#include "platform/engine/FrameLoop.h"

namespace Platform::Desktop {

// A WAV file as interleaved stereo 16-bit samples at `rate`; null, with the reason in `error`,
// when the file is missing, too large or not a WAV SDL reads.
AudioMixer::Sound LoadWavSound(const std::filesystem::path& file, int rate, std::string& error);

// The desktop's sound: the audio sources' requests mixed (AudioMixer) and queued on SDL's
// default output device, topped up every frame to a tenth of a second ahead. A clip's file
// (a WAV under the content folder) is read once, at its first play; a clip without a file, or
// whose file cannot be read (logged once per file), is silence for its length. Without an audio
// device (logged once) everything plays as silence on the frame clock, so sources still end.
class SdlAudioBackend final : public Audio::IAudioBackend {
public:
    static constexpr double QueueAhead = 0.1;  // seconds

    // Starts SDL's audio and opens the default output device (SDL_AUDIODRIVER picks the driver).
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool HasDevice() const { return device != 0; }
    AudioMixer& Mixer() { return mixer; }
    // The frame's share: the device's queue topped up; without a device the sounds move on by
    // `elapsed` seconds. The frame loop calls it after the late updates.
    void Pump(double elapsed);

    void Play(const Audio::AudioSource& source, const Audio::AudioClip& clip) override;
    void PlayOneShot(const Audio::AudioSource& source, const Audio::AudioClip& clip,
                     float scale) override;
    void Stop(const Audio::AudioSource& source) override;
    void SourceChanged(const Audio::AudioSource& source) override;
    bool IsPlaying(const Audio::AudioSource& source) const override;
    void Forget(const Audio::AudioSource& source) override;

private:
    AudioMixer::Sound SoundOf(const Audio::AudioClip& clip);

    bool audioStarted = false;
    std::uint32_t device = 0;
    AudioMixer mixer;
    std::vector<float> buffer;
    std::unordered_map<std::string, AudioMixer::Sound> sounds;
    Engine::FrameRegistration pump;
};

// Installs an SdlAudioBackend as the audio system's back-end.
void InstallDesktopAudio();
// Gives the audio system back its recording back-end if the desktop's is installed.
void UninstallDesktopAudio();

}  // namespace Platform::Desktop
