/*
 * Plays the audio system's clips through an SDL device by mixing on the main thread and queueing
 * the result. Play and PlayOneShot fetch a clip's samples from SoundOf, which loads each file
 * once, and hand them to the mixer under the source's address. A pump registered for each frame's
 * late update then mixes as many frames as the queue lacks. Without a device the pump goes by
 * elapsed time instead and the mixed frames go nowhere.
 */
#include "platform/desktop/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/assets/ContentLoader.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"

namespace Platform::Desktop {
namespace {

// A sound file larger than this is refused rather than read whole (ten minutes of CD audio).
constexpr std::uintmax_t MaxSoundFileBytes = 128u << 20;
// Nor is one whose conversion would need more room than this.
constexpr std::uint64_t MaxConversionBytes = 512u << 20;

// The clip's file is a path inside the content folder (the reader refuses others; a clip made
// in code is checked here too).
bool InsideContent(const std::string& file) {
    // Judged by the path's text alone: any \"..\" part is refused, even in a path such as
    // a/../b.wav that would end up inside.
    const std::filesystem::path path(file);
    if (!path.is_relative()) return false;
    return std::none_of(path.begin(), path.end(), [](const auto& part) { return part == ".."; });
}

}  // namespace

// Returns the whole file as 16-bit stereo samples at `rate`, or null with the reason in `error`.
AudioMixer::Sound LoadWavSound(const std::filesystem::path& file, int rate, std::string& error) {
    std::error_code failed;
    if (!std::filesystem::is_regular_file(file, failed)) {
        error = "no such file";
        return nullptr;
    }
    // A failed size query returns the largest value, so it ends here too.
    if (std::filesystem::file_size(file, failed) > MaxSoundFileBytes || failed) {
        error = "the file is too large";
        return nullptr;
    }
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &data, &length)) {
        error = SDL_GetError();
        return nullptr;
    }
    // Owns SDL's buffer from here on, so each return below frees it.
    std::unique_ptr<Uint8, void (*)(Uint8*)> wav(data, SDL_FreeWAV);
    SDL_AudioCVT convert{};
    // Negative is failure; 0 means the file already has the wanted format, and 1 that it must be
    // converted.
    if (SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 2, rate) <
        0) {
        error = SDL_GetError();
        return nullptr;
    }
    // The conversion works in place in a buffer len_mult times the input.
    const std::uint64_t working =
        static_cast<std::uint64_t>(length) * static_cast<std::uint64_t>(convert.len_mult);
    if (working > MaxConversionBytes) {
        error = "the sound is too long";
        return nullptr;
    }
    std::vector<Uint8> bytes(static_cast<std::size_t>(working));
    std::copy(data, data + length, bytes.begin());
    convert.buf = bytes.data();
    // The cast fits: len_mult is at least 1, so the check above also bounds `length`.
    convert.len = static_cast<int>(length);
    if (convert.needed && SDL_ConvertAudio(&convert) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // len_cvt is set only by a conversion that ran.
    const std::size_t converted =
        static_cast<std::size_t>(convert.needed ? convert.len_cvt : convert.len);
    // Whole stereo frames only.
    auto samples = std::make_shared<std::vector<std::int16_t>>(converted / 4 * 2);
    // Ten converted bytes give 10 / 4 * 2 = 4 samples, so eight bytes are copied and the
    // incomplete frame is dropped.
    std::memcpy(samples->data(), bytes.data(), samples->size() * sizeof(std::int16_t));
    return samples;
}

SdlAudioBackend::SdlAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Desktop: no sound (") + SDL_GetError() +
                     "); clips play as silence");
    } else {
        audioStarted = true;
        SDL_AudioSpec want{};
        want.freq = 48000;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        SDL_AudioSpec have{};
        // Queued, not called back: all mixing stays on the main thread.
        device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (device == 0) {
            Log::Warning(std::string("Desktop: no sound device (") + SDL_GetError() +
                         "); clips play as silence");
        } else {
            // Only the rate may differ from what was asked, so the mixer takes the device's. SDL
            // converts format and channels itself, and the queue stays stereo floats.
            mixer = AudioMixer(have.freq);
            // SDL opens devices paused; without this the queue would never drain.
            SDL_PauseAudioDevice(device, 0);
            Log::Info(std::string("Desktop: sound through ") +
                      (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + " at " +
                      std::to_string(have.freq) + " Hz");
        }
    }
    pump = Engine::FrameRegistration(Engine::FramePhase::LateUpdate,
                                     [this] { Pump(Engine::Time::UnscaledDeltaTime()); });
}

// The pump goes first because its callback uses the device and the mixer. The device closes before
// its subsystem, and each is released only if it was obtained.
SdlAudioBackend::~SdlAudioBackend() {
    pump.Reset();
    if (device != 0) SDL_CloseAudioDevice(device);
    if (audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Pump(double elapsed) {
    std::size_t frames = 0;
    const auto rate = static_cast<std::size_t>(mixer.Rate());
    if (device != 0) {
        // A stereo frame of floats is 8 bytes. With 19200 bytes queued, 2400 frames are waiting;
        // if `ahead` is 4800, another 2400 are mixed.
        const std::size_t queued = SDL_GetQueuedAudioSize(device) / (2 * sizeof(float));
        const auto ahead = static_cast<std::size_t>(QueueAhead * static_cast<double>(rate));
        frames = queued < ahead ? ahead - queued : 0;
    } else if (std::isfinite(elapsed) && elapsed > 0) {
        // At most a second per frame: a long stall does not mix minutes of silence.
        frames = static_cast<std::size_t>(std::min(elapsed, 1.0) * static_cast<double>(rate));
    }
    if (frames == 0) return;
    buffer.resize(2 * frames);
    mixer.Mix(buffer.data(), frames);
    // SDL copies the samples, so the buffer is free for the next frame.
    if (device != 0 && SDL_QueueAudio(device, buffer.data(),
                                      static_cast<Uint32>(buffer.size() * sizeof(float))) != 0)
        Log::Warning(std::string("Desktop: the sound device refused samples: ") + SDL_GetError());
}

// Failures are cached as null as well, so a bad file is read and reported once, not at every play.
// The cached samples are converted to the mixer's rate, which is set in the constructor, before
// any sound is loaded. The first play of a file reads it on the spot.
AudioMixer::Sound SdlAudioBackend::SoundOf(const Audio::AudioClip& clip) {
    if (clip.file.empty()) return nullptr;
    if (auto it = sounds.find(clip.file); it != sounds.end()) return it->second;
    AudioMixer::Sound sound;
    if (!InsideContent(clip.file)) {
        Log::Error("Desktop: the sound " + clip.file +
                   " is not a file of the content folder; it plays as silence");
    } else {
        std::string error;
        sound = LoadWavSound(Engine::ContentFolder::Path() / clip.file, mixer.Rate(), error);
        if (!sound)
            Log::Warning("Desktop: the sound " + clip.file + " cannot be read (" + error +
                         "); it plays as silence");
    }
    sounds.emplace(clip.file, sound);
    return sound;
}

void SdlAudioBackend::Play(const Audio::AudioSource& source, const Audio::AudioClip& clip) {
    // The source's address is its key in the mixer, and the later calls must pass the same object.
    // The clip's length goes along even when its sound is null.
    mixer.Play(&source, SoundOf(clip), clip.length, source.Volume(), source.Loop());
}

void SdlAudioBackend::PlayOneShot(const Audio::AudioSource& source, const Audio::AudioClip& clip,
                                  float scale) {
    mixer.PlayOneShot(&source, SoundOf(clip), clip.length, source.Volume(), scale);
}

void SdlAudioBackend::Stop(const Audio::AudioSource& source) {
    mixer.Stop(&source);
}

void SdlAudioBackend::SourceChanged(const Audio::AudioSource& source) {
    mixer.SetSource(&source, source.Volume(), source.Loop());
}

bool SdlAudioBackend::IsPlaying(const Audio::AudioSource& source) const {
    return mixer.IsPlaying(&source);
}

// Must come before the source is destroyed, or a new source at the same address could be taken for
// the old one.
void SdlAudioBackend::Forget(const Audio::AudioSource& source) {
    mixer.Stop(&source);
}

void InstallDesktopAudio() {
    Audio::AudioSystem::SetBackend(std::make_unique<SdlAudioBackend>());
}

void UninstallDesktopAudio() {
    // Another backend may have been installed since; that one is left in place.
    if (dynamic_cast<SdlAudioBackend*>(&Audio::AudioSystem::Backend()))
        Audio::AudioSystem::SetBackend(nullptr);
}

}  // namespace Platform::Desktop
