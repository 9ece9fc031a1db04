#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Platform::Audio {

class AudioClip;
class AudioSource;

// What turns the audio sources' requests into sound. Headless runs keep the recording back-end
// (the default); the desktop front end installs one that plays through the sound card. Every
// call names the source it is for; a source's own clip and its one-shots are separate voices.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    // Starts the clip as the source's own clip from its beginning (replacing what the source
    // played as its own), at the source's volume, looping when the source loops.
    virtual void Play(const AudioSource& source, const AudioClip& clip) = 0;
    // Plays the clip once beside whatever the source plays, at the source's volume times scale.
    virtual void PlayOneShot(const AudioSource& source, const AudioClip& clip, float scale) = 0;
    // Ends the source's own clip and its one-shots.
    virtual void Stop(const AudioSource& source) = 0;
    // The source's volume or loop flag changed; what it plays follows.
    virtual void SourceChanged(const AudioSource& source) = 0;
    virtual bool IsPlaying(const AudioSource& source) const = 0;
    // The source is going away; nothing of it may be kept.
    virtual void Forget(const AudioSource& source) = 0;
};

// The headless back-end: plays nothing and writes down every request. A source's own clip
// counts as playing from Play until Stop or Forget.
class RecordingAudioBackend final : public IAudioBackend {
public:
    enum class Kind { Play = 0, OneShot = 1, Stop = 2, Volume = 3 };
    struct Entry {
        Kind kind;
        std::string source;  // the name of the source's object
        std::string clip;    // empty for Stop and Volume
        float volume = 1;    // for Play and Volume the source's volume, for OneShot times scale
        bool loop = false;
    };

    void Play(const AudioSource& source, const AudioClip& clip) override;
    void PlayOneShot(const AudioSource& source, const AudioClip& clip, float scale) override;
    void Stop(const AudioSource& source) override;
    void SourceChanged(const AudioSource& source) override;
    bool IsPlaying(const AudioSource& source) const override;
    void Forget(const AudioSource& source) override;

    const std::vector<Entry>& Entries() const { return entries; }
    void Clear() { entries.clear(); }

private:
    std::vector<Entry> entries;
    std::vector<const AudioSource*> playing;
};

// The installed back-end.
class AudioSystem {
public:
    static IAudioBackend& Backend();
    // Installs a back-end; null restores a fresh recording one. Sources keep playing nothing
    // of what they asked the previous one.
    static void SetBackend(std::unique_ptr<IAudioBackend> backend);
    // The installed back-end when it is the recording one, else null.
    static RecordingAudioBackend* Recorder();
};

}  // namespace Platform::Audio
