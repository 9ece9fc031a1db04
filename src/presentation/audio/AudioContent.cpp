#include "presentation/audio/AudioContent.h"

#include "framework/assets/AssetJson.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/ControlsContent.h"
#include "presentation/audio/AudioBehaviours.h"
#include "presentation/audio/AudioClipConfig.h"
#include "presentation/ui/looks/LooksJson.h"

namespace Core::Audio {

using nlohmann::json;
using Platform::Engine::ContentContext;
using Platform::Engine::ContentTypes;

namespace {

AudioClipInfo ReadClipInfo(const json& v, const ContentContext& at) {
    if (!v.is_object()) at.Fail("expected {\"audioClip\", \"volume\", \"loop\"}");
    at.Fields(v, {"audioClip", "volume", "loop"});
    AudioClipInfo info;
    info.audioClip = Core::AssetJson::Reference(v, "audioClip", at);
    info.volume = Core::UI::Json::ReadFloatIn(v, "volume", 1, 0, 1, at);
    info.loop = at.Bool(v, "loop", false);
    return info;
}

}  // namespace

AudioClipType ReadClipType(const json& v, std::string_view key, AudioClipType fallback,
                           const ContentContext& at) {
    using T = AudioClipType;
    return Platform::Ui::ReadEnumField(v, key, fallback,
                                       {{"MainTheme", T::MainTheme},
                                        {"ButtonClickCommon", T::ButtonClickCommon},
                                        {"ButtonClickSelect", T::ButtonClickSelect},
                                        {"ButtonClickReward", T::ButtonClickReward},
                                        {"ButtonClickSpendCommon", T::ButtonClickSpendCommon},
                                        {"ButtonClickSpendGems", T::ButtonClickSpendGems},
                                        {"ScreenOpen", T::ScreenOpen},
                                        {"ScreenClose", T::ScreenClose},
                                        {"ResearchSessionStart", T::ResearchSessionStart},
                                        {"DoorOpen", T::DoorOpen},
                                        {"DoorClose", T::DoorClose}},
                                       at);
}

AudioController::AudioType ReadAudioType(const json& v, std::string_view key,
                                         AudioController::AudioType fallback,
                                         const ContentContext& at) {
    using T = AudioController::AudioType;
    return Platform::Ui::ReadEnumField(v, key, fallback, {{"Music", T::Music}, {"SFX", T::SFX}},
                                       at);
}

void RegisterAudioContent() {
    Platform::Audio::RegisterAudioContentTypes();
    ContentTypes::RegisterAsset("SingleAudioClipConfig", {"audioClipInfoSource"},
                                [](const json& v, const ContentContext& at) {
                                    auto config = std::make_unique<SingleAudioClipConfig>();
                                    config->audioClipInfoSource =
                                        ReadClipInfo(at.Require(v, "audioClipInfoSource"),
                                                     at.At("audioClipInfoSource"));
                                    return config;
                                });
    ContentTypes::RegisterAsset(
        "RandomAudioClipConfig", {"audioClipInfos"}, [](const json& v, const ContentContext& at) {
            auto config = std::make_unique<RandomAudioClipConfig>();
            const json& list = at.Require(v, "audioClipInfos");
            // Drawing from an empty list would index out of range: a random config needs an entry.
            if (!list.is_array() || list.empty())
                at.At("audioClipInfos").Fail("expected an array of at least one clip");
            for (std::size_t i = 0; i < list.size(); ++i)
                config->audioClipInfos.push_back(
                    ReadClipInfo(list[i], at.At("audioClipInfos").At(i)));
            return config;
        });
    ContentTypes::RegisterBehaviour(
        "AudioSourceBehaviour", {"audioType"}, [](const json& v, const ContentContext& at) {
            auto behaviour = std::make_unique<AudioSourceBehaviour>();
            behaviour->type = ReadAudioType(v, "audioType", behaviour->type, at);
            return behaviour;
        });
    ContentTypes::RegisterBehaviour("AudioSourceBehaviourV2", {},
                                    [](const json&, const ContentContext&) {
                                        return std::make_unique<AudioSourceBehaviourV2>();
                                    });
    ContentTypes::RegisterBehaviour(
        "AudioClickHandler", {"sound"}, [](const json& v, const ContentContext& at) {
            auto handler = std::make_unique<AudioClickHandler>();
            handler->sound = ReadClipType(v, "sound", handler->sound, at);
            return handler;
        });
}

}  // namespace Core::Audio
