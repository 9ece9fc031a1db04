/*
 * Teaches the content loader to build the audio configs and behaviours from JSON.
 * RegisterAudioContent stores a reader under a type name with the keys it takes, and the loader
 * runs that reader later, once for each authored object. The small readers above it turn clip
 * infos, clip types and audio types into values and report a bad one at its place in the content.
 * Optional keys mostly fall back to the new object's own field values, so those defaults live in
 * the classes. A key a reader starts to use must also be added to its key list.
 */
#include "presentation/audio/AudioContent.h"

#include "framework/assets/AssetJson.h"
#include "platform/assets/FieldTable.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/ControlsContent.h"
#include "presentation/audio/AudioBehaviours.h"
#include "presentation/audio/AudioClipConfig.h"
#include "presentation/ui/content/UiJson.h"
#include "presentation/ui/looks/LooksJson.h"

#include <nlohmann/json.hpp>

namespace Core::Audio {

using nlohmann::json;
using Platform::Engine::ContentContext;
using Platform::Engine::ContentTypes;

namespace {

// Shared by both clip configs, so a clip is written the same way in a single config and in a
// random one.
AudioClipInfo ReadClipInfo(const json& v, const ContentContext& at) {
    // The lines below count on Fail not returning: they read v as an object.
    if (!v.is_object()) at.Fail("expected {\"audioClip\", \"volume\", \"loop\"}");
    at.Fields(v, {"audioClip", "volume", "loop"});
    AudioClipInfo info;
    info.audioClip = Core::AssetJson::Reference(v, "audioClip", at);
    // The arguments are the fallback 1, then the limits 0 and 1: a volume of 0.5 is taken and 1.5
    // is refused.
    info.volume = Core::UI::Json::ReadFloatIn(v, "volume", 1, 0, 1, at);
    info.loop = at.Bool(v, "loop", false);
    return info;
}

}  // namespace

AudioClipType ClipTypeValue(const json& value, const ContentContext& at) {
    using T = AudioClipType;
    // The name table is built on the first call and reused after it. A new AudioClipType member
    // needs a row here as well as a case in AudioClipTypeName.
    static const auto read =
        Platform::Engine::Readers::Enum<T>({{"MainTheme", T::MainTheme},
                                            {"ButtonClickCommon", T::ButtonClickCommon},
                                            {"ButtonClickSelect", T::ButtonClickSelect},
                                            {"ButtonClickReward", T::ButtonClickReward},
                                            {"ButtonClickSpendCommon", T::ButtonClickSpendCommon},
                                            {"ButtonClickSpendGems", T::ButtonClickSpendGems},
                                            {"ScreenOpen", T::ScreenOpen},
                                            {"ScreenClose", T::ScreenClose},
                                            {"ResearchSessionStart", T::ResearchSessionStart},
                                            {"DoorOpen", T::DoorOpen},
                                            {"DoorClose", T::DoorClose}});
    return read(value, at);
}

AudioClipType ReadClipType(const json& v, std::string_view key, AudioClipType fallback,
                           const ContentContext& at) {
    // Only a missing key gives the fallback. A key that is present with a bad value is an error at
    // that key, not a silent default.
    auto it = v.find(key);
    if (it == v.end()) return fallback;
    return ClipTypeValue(*it, at.At(key));
}

AudioController::AudioType ReadAudioType(const json& v, std::string_view key,
                                         AudioController::AudioType fallback,
                                         const ContentContext& at) {
    using T = AudioController::AudioType;
    // Both names must match the enum's members; the fallback is the caller's, since the entries
    // and behaviours that use this have defaults of their own.
    return Platform::Ui::ReadEnumField(v, key, fallback, {{"Music", T::Music}, {"SFX", T::SFX}},
                                       at);
}

void RegisterAudioContent() {
    // The platform's own audio types are registered here too, so callers need only this one entry
    // for audio content.
    Platform::Audio::RegisterAudioContentTypes();
    ContentTypes::RegisterAsset("SingleAudioClipConfig", {"audioClipInfoSource"},
                                [](const json& v, const ContentContext& at) {
                                    auto config = std::make_unique<SingleAudioClipConfig>();
                                    // Require makes the clip info mandatory, while its volume and
                                    // loop inside stay optional.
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
            // The authored order is kept, and the index in the place lets an error name the clip:
            // a bad third entry is reported under index 2.
            for (std::size_t i = 0; i < list.size(); ++i)
                config->audioClipInfos.push_back(
                    ReadClipInfo(list[i], at.At("audioClipInfos").At(i)));
            return config;
        });
    ContentTypes::RegisterBehaviour(
        "AudioSourceBehaviour", {"audioType", "source"},
        [](const json& v, const ContentContext& at) {
            auto behaviour = std::make_unique<AudioSourceBehaviour>();
            // The JSON key is audioType though the member is type. The value read falls back to
            // the one the new behaviour already holds, SFX.
            behaviour->type = ReadAudioType(v, "audioType", behaviour->type, at);
            behaviour->source =
                Core::UI::Json::ReadLink<Platform::Audio::AudioSource>(v, "source", at);
            return behaviour;
        });
    Core::UI::Json::RegisterFilled<AudioSourceBehaviourV2>(
        "AudioSourceBehaviourV2", {"audioSource"}, [](auto& b, const json& v, const auto& at) {
            b.audioSource =
                Core::UI::Json::ReadLink<Platform::Audio::AudioSource>(v, "audioSource", at);
        });
    Core::UI::Json::RegisterFilled<AudioController>(
        "AudioController", {"musicSource", "sfxSource", "initialMusicType", "clips"},
        [](auto& c, const json& v, const auto& at) {
            using Core::UI::Json::ReadLink;
            c.musicSource = ReadLink<Platform::Audio::AudioSource>(v, "musicSource", at);
            c.sfxSource = ReadLink<Platform::Audio::AudioSource>(v, "sfxSource", at);
            c.initialMusicType = ReadClipType(v, "initialMusicType", c.initialMusicType, at);
            // Order matters and duplicates are accepted: the controller takes the first entry of a
            // clip type, so a later one with the same clipType is never played.
            c.clips = Core::UI::Json::ReadArray<AudioController::AudioClipInfo>(
                v, "clips", at, [](const json& e, const ContentContext& place) {
                    if (!e.is_object())
                        place.Fail("expected {\"audioType\", \"clipType\", \"clip\"}");
                    place.Fields(e, {"audioType", "clipType", "clip"});
                    AudioController::AudioClipInfo info;
                    // An entry that leaves out its types becomes an SFX entry for MainTheme, the
                    // struct's own defaults.
                    info.audioType = ReadAudioType(e, "audioType", info.audioType, place);
                    info.clipType = ReadClipType(e, "clipType", info.clipType, place);
                    // Asked before the resource is read, so that an entry without a clip is an
                    // error at load time and not a sound that silently never plays.
                    place.Require(e, "clip");
                    info.clip =
                        Core::UI::Json::ReadResource<Platform::Audio::AudioClip>(e, "clip", place);
                    return info;
                });
        });
    Core::UI::Json::RegisterFilled<AudioShowHideHandler>(
        "AudioShowHideHandler", {"onShowHandler", "onHideHandler"},
        [](auto& h, const json& v, const auto& at) {
            // Fills the info in place, so a missing handler keeps its mode and sound, and a
            // partial one keeps the part it leaves out. For example, onHideHandler with only a
            // transitionMode still plays ScreenClose.
            auto read = [&](std::string_view key, AudioShowHideHandler::TransitionAudioInfo& info) {
                auto it = v.find(key);
                if (it == v.end()) return;
                const ContentContext place = at.At(key);
                if (!it->is_object()) place.Fail("expected {\"transitionMode\", \"sound\"}");
                place.Fields(*it, {"transitionMode", "sound"});
                info.transitionMode =
                    Core::UI::Json::ReadMode(*it, "transitionMode", info.transitionMode, place);
                info.sound = ReadClipType(*it, "sound", info.sound, place);
            };
            // The two halves differ only in their defaults, ScreenOpen and ScreenClose, which is
            // why the lambda takes the info to fill and not a fallback.
            read("onShowHandler", h.onShowHandler);
            read("onHideHandler", h.onHideHandler);
        });
    ContentTypes::RegisterBehaviour(
        "AudioClickHandler", {"clickableSource", "sound"},
        [](const json& v, const ContentContext& at) {
            auto handler = std::make_unique<AudioClickHandler>();
            handler->clickableSource =
                Core::UI::Json::ReadLink<Platform::Engine::SceneObject>(v, "clickableSource", at);
            // Without a sound key the handler keeps ButtonClickCommon.
            handler->sound = ReadClipType(v, "sound", handler->sound, at);
            return handler;
        });
}

}  // namespace Core::Audio
