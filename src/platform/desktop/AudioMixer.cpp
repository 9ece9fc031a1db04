/*
 * Keeps a list of playing voices, adds them up into stereo float frames and drops the ones that
 * have run out. Play and PlayOneShot both build a voice and append it, so the list runs from
 * oldest to newest, and the own flag tells a source's main sound from its one-shots. Positions
 * advance only while mixing, so a sound lasts for the frames asked of the mixer, not for time on a
 * clock.
 */
#include "platform/desktop/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace Platform::Desktop {

AudioMixer::Voice AudioMixer::Make(const void* source, Sound sound, double seconds,
                                   float volume) const {
    Voice v;
    v.source = source;
    if (sound) {
        // Two samples make a frame: 9600 samples are 4800 frames, a tenth of a second at 48000.
        v.length = sound->size() / 2;
    } else if (std::isfinite(seconds) && seconds > 0) {
        // Within a day: a silent clip's authored length cannot overflow the frame count.
        v.length = static_cast<std::size_t>(std::llround(std::min(seconds, 86400.0) * rate));
    }
    v.sound = std::move(sound);
    v.volume = volume;
    return v;
}

void AudioMixer::Play(const void* source, Sound sound, double seconds, float volume, bool loop) {
    // Runs before the length test below, so playing an empty sound still ends the source's
    // previous one.
    std::erase_if(voices, [&](const Voice& v) { return v.own && v.source == source; });
    Voice v = Make(source, std::move(sound), seconds, volume);
    v.loop = loop;
    v.own = true;
    // A looping voice of no length is kept: IsPlaying then reports it until Stop or another Play.
    if (v.length == 0 && !loop) return;
    voices.push_back(std::move(v));
}

void AudioMixer::PlayOneShot(const void* source, Sound sound, double seconds, float volume,
                             float scale) {
    Voice v = Make(source, std::move(sound), seconds, volume);
    v.scale = scale;
    if (v.length == 0) return;
    const auto oneShots =
        std::count_if(voices.begin(), voices.end(), [](const Voice& voice) { return !voice.own; });
    // Appending keeps the list in age order, so the first one-shot found is the oldest.
    if (static_cast<std::size_t>(oneShots) >= MaxOneShots)
        voices.erase(std::find_if(voices.begin(), voices.end(),
                                  [](const Voice& voice) { return !voice.own; }));
    voices.push_back(std::move(v));
}

void AudioMixer::Stop(const void* source) {
    std::erase_if(voices, [&](const Voice& v) { return v.source == source; });
}

void AudioMixer::SetSource(const void* source, float volume, bool loop) {
    for (Voice& v : voices) {
        if (v.source != source) continue;
        v.volume = volume;
        // One-shots take the new volume but not the loop flag, or they would not end by
        // themselves.
        if (v.own) v.loop = loop;
    }
}

bool AudioMixer::IsPlaying(const void* source) const {
    return std::any_of(voices.begin(), voices.end(),
                       [&](const Voice& v) { return v.own && v.source == source; });
}

void AudioMixer::Mix(float* out, std::size_t frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    for (Voice& v : voices) {
        // Dividing by 32768 brings 16-bit samples into -1..1: a sample of 16384 at volume 0.5 and
        // scale 1 adds 0.25.
        const float gain = v.volume * v.scale / 32768.0f;
        std::size_t done = 0;
        while (done < frames) {
            if (v.position >= v.length) {
                // A looping sound of no length is silence until it is stopped.
                if (!v.loop || v.length == 0) break;
                v.position = 0;
            }
            // The shorter of the room left and the sound left. A 100-frame loop at position 80
            // fills 256 frames in runs of 20, 100, 100 and 36.
            const std::size_t n = std::min(frames - done, v.length - v.position);
            if (v.sound && gain > 0) {
                const std::int16_t* in = v.sound->data() + 2 * v.position;
                float* to = out + 2 * done;
                for (std::size_t i = 0; i < 2 * n; ++i)
                    to[i] += static_cast<float>(in[i]) * gain;
            }
            // Silent and muted voices move on too, so they end on time and a raised volume joins
            // in at the right place.
            v.position += n;
            done += n;
        }
    }
    std::erase_if(voices, [](const Voice& v) { return !v.loop && v.position >= v.length; });
    // Limited only after the whole sum, so voices that partly cancel each other are not cut one by
    // one.
    for (std::size_t i = 0; i < 2 * frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace Platform::Desktop
