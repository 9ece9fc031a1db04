#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Platform::Desktop {

// The sounds the desktop plays, summed into interleaved stereo float frames at one rate: each
// source's own sound (looping or not) and its one-shots, all at the source's volume (the
// one-shots times their scale). It knows no device: the audio back-end feeds the device with
// what Mix writes, and tests read it directly. Everything runs on the main thread.
class AudioMixer {
public:
    // Interleaved stereo 16-bit samples at the mixer's rate; null is silence.
    using Sound = std::shared_ptr<const std::vector<std::int16_t>>;
    // One-shots kept at once over all sources: a newer one ends the oldest.
    static constexpr std::size_t MaxOneShots = 32;

    explicit AudioMixer(int rate = 48000) : rate(rate > 0 ? rate : 48000) {}
    int Rate() const { return rate; }

    // The source's own sound from its start, replacing what it played as its own. A silent
    // sound lasts `seconds`; a sound of no length that does not loop plays nothing.
    void Play(const void* source, Sound sound, double seconds, float volume, bool loop);
    void PlayOneShot(const void* source, Sound sound, double seconds, float volume, float scale);
    // Ends the source's own sound and its one-shots.
    void Stop(const void* source);
    // The source's volume and loop flag: what it plays follows.
    void SetSource(const void* source, float volume, bool loop);
    // Whether the source's own sound still plays.
    bool IsPlaying(const void* source) const;
    std::size_t Voices() const { return voices.size(); }

    // Writes the next `frames` stereo frames (2 × frames floats, each within -1..1) and moves
    // every sound on by as much; sounds that end are dropped.
    void Mix(float* out, std::size_t frames);

private:
    struct Voice {
        const void* source = nullptr;
        Sound sound;
        std::size_t length = 0;  // frames
        std::size_t position = 0;
        float volume = 1;
        float scale = 1;
        bool loop = false;
        bool own = false;
    };
    Voice Make(const void* source, Sound sound, double seconds, float volume) const;

    int rate;
    std::vector<Voice> voices;
};

}  // namespace Platform::Desktop
