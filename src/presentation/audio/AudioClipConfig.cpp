/*
 * Picks a random clip index, drawing again while it equals the previous one, so two or more
 * entries never give the same index twice running.
 */
#include "presentation/audio/AudioClipConfig.h"

#include "platform/engine/Random.h"

namespace Core::Audio {

const AudioClipInfo* RandomAudioClipConfig::GetInfo() {
    const int count = static_cast<int>(audioClipInfos.size());
    if (count == 0) return nullptr;
    if (count == 1) return &audioClipInfos.front();
    int index = 0;
    do {
        index = Platform::Engine::Random::Range(0, count);
    } while (index == lastSelectedIndex);
    // Starting from -1, the first draw is kept.
    lastSelectedIndex = index;
    return &audioClipInfos[static_cast<std::size_t>(index)];
}

}  // namespace Core::Audio
