#include "platform/audio/AudioBackend.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"

namespace Platform::Audio {
namespace {

std::unique_ptr<IAudioBackend>& Installed() {
    static std::unique_ptr<IAudioBackend> backend = std::make_unique<RecordingAudioBackend>();
    return backend;
}

std::string NameOf(const AudioSource& source) {
    return source.GetSceneObject().Name();
}

}  // namespace

void RecordingAudioBackend::Play(const AudioSource& source, const AudioClip& clip) {
    entries.push_back({Kind::Play, NameOf(source), clip.Name(), source.Volume(), source.Loop()});
    if (std::find(playing.begin(), playing.end(), &source) == playing.end())
        playing.push_back(&source);
}

void RecordingAudioBackend::PlayOneShot(const AudioSource& source, const AudioClip& clip,
                                        float scale) {
    entries.push_back({Kind::OneShot, NameOf(source), clip.Name(), source.Volume() * scale, false});
}

void RecordingAudioBackend::Stop(const AudioSource& source) {
    entries.push_back({Kind::Stop, NameOf(source), {}, source.Volume(), source.Loop()});
    std::erase(playing, &source);
}

void RecordingAudioBackend::SourceChanged(const AudioSource& source) {
    entries.push_back({Kind::Volume, NameOf(source), {}, source.Volume(), source.Loop()});
}

bool RecordingAudioBackend::IsPlaying(const AudioSource& source) const {
    return std::find(playing.begin(), playing.end(), &source) != playing.end();
}

void RecordingAudioBackend::Forget(const AudioSource& source) {
    std::erase(playing, &source);
}

IAudioBackend& AudioSystem::Backend() {
    return *Installed();
}

void AudioSystem::SetBackend(std::unique_ptr<IAudioBackend> backend) {
    Installed() = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
}

RecordingAudioBackend* AudioSystem::Recorder() {
    return dynamic_cast<RecordingAudioBackend*>(Installed().get());
}

}  // namespace Platform::Audio
