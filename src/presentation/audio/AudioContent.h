#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/assets/ContentLoader.h"
#include "presentation/audio/AudioController.h"

namespace Core::Audio {

// A clip type or audio type field, by member name or number.
AudioClipType ClipTypeValue(const nlohmann::json& value,
                            const Platform::Engine::ContentContext& at);
AudioClipType ReadClipType(const nlohmann::json& v, std::string_view key, AudioClipType fallback,
                           const Platform::Engine::ContentContext& at);
AudioController::AudioType ReadAudioType(const nlohmann::json& v, std::string_view key,
                                         AudioController::AudioType fallback,
                                         const Platform::Engine::ContentContext& at);

// Registers the audio stand-in's "AudioClip" and "AudioSource", the "SingleAudioClipConfig" and
// "RandomAudioClipConfig" config assets, and the "AudioSourceBehaviour",
// "AudioSourceBehaviourV2" and "AudioClickHandler" behaviours.
void RegisterAudioContent();

}  // namespace Core::Audio
