#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/assets/ContentLoader.h"
#include "platform/audio/AudioBackend.h"

namespace Platform::Audio {

void AudioSource::SetVolume(float value) {
    const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    if (clamped == volume) return;
    volume = clamped;
    AudioSystem::Backend().SourceChanged(*this);
}

void AudioSource::SetLoop(bool value) {
    if (value == loop) return;
    loop = value;
    AudioSystem::Backend().SourceChanged(*this);
}

void AudioSource::Play() {
    if (!clip || !IsActiveAndEnabled()) return;
    AudioSystem::Backend().Play(*this, *clip);
}

void AudioSource::Stop() {
    AudioSystem::Backend().Stop(*this);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float scale) {
    if (!IsActiveAndEnabled()) return;
    AudioSystem::Backend().PlayOneShot(*this, oneShot, std::max(0.0f, scale));
}

bool AudioSource::IsPlaying() const {
    return AudioSystem::Backend().IsPlaying(*this);
}

void AudioSource::OnDisable() {
    if (IsPlaying()) Stop();
}

void AudioSource::OnDestroy() {
    AudioSystem::Backend().Forget(*this);
}

std::unique_ptr<Engine::Behaviour> AudioSource::Clone() const {
    auto copy = std::make_unique<AudioSource>();
    copy->clip = clip;
    copy->volume = volume;
    copy->loop = loop;
    return copy;
}

void RegisterAudioContentTypes() {
    using Engine::ContentContext;
    using Engine::ContentTypes;
    ContentTypes::RegisterAsset(
        "AudioClip", {"file", "length"}, [](const nlohmann::json& v, const ContentContext& at) {
            auto clip = std::make_unique<AudioClip>();
            clip->file = at.String(v, "file", "");
            if (!clip->file.empty()) {
                const std::filesystem::path path(clip->file);
                bool inside = path.is_relative();
                for (const auto& part : path)
                    inside = inside && part != "..";
                if (!inside) at.At("file").Fail("expected a path inside the content folder");
            }
            clip->length = at.Number(v, "length", 0);
            if (!std::isfinite(clip->length) || clip->length < 0)
                at.At("length").Fail("expected seconds, not negative");
            return clip;
        });
    ContentTypes::RegisterBehaviour("AudioSource", {"volume", "loop"},
                                    [](const nlohmann::json& v, const ContentContext& at) {
                                        auto source = std::make_unique<AudioSource>();
                                        const double volume = at.Number(v, "volume", 1);
                                        if (!(volume >= 0 && volume <= 1))
                                            at.At("volume").Fail("expected 0 to 1");
                                        source->volume = static_cast<float>(volume);
                                        source->loop = at.Bool(v, "loop", false);
                                        return source;
                                    });
}

}  // namespace Platform::Audio
