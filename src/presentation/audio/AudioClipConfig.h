#pragma once

#include <vector>

#include "platform/assets/Addressables.h"
#include "platform/assets/Asset.h"

namespace Core::Audio {

// A clip as figures and rooms configure it: loaded by reference, at a volume, looping or not.
struct AudioClipInfo {
    Platform::Engine::AssetReference audioClip;
    float volume = 1;
    bool loop = false;
};

// A config asset that chooses the clip to play.
class AudioClipConfig : public Platform::Engine::ScriptableObject {
public:
    // The clip to play now; null when the config has none.
    virtual const AudioClipInfo* GetInfo() = 0;
};

class SingleAudioClipConfig : public AudioClipConfig {
public:
    AudioClipInfo audioClipInfoSource;
    const AudioClipInfo* GetInfo() override { return &audioClipInfoSource; }
};

// One of several clips, never the one chosen the time before (with one entry, that one). The
// authored asset must have an entry (its reader refuses an empty list); one emptied at run time
// answers null instead of drawing from nothing.
class RandomAudioClipConfig : public AudioClipConfig {
public:
    std::vector<AudioClipInfo> audioClipInfos;
    int lastSelectedIndex = -1;
    const AudioClipInfo* GetInfo() override;
};

}  // namespace Core::Audio
