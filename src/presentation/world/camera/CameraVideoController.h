#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "framework/assets/AssetSources.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subscription.h"
#include "platform/scene/Link.h"
#include "platform/tasks/Task.h"
#include "platform/tween/Tween.h"
#include "platform/video/VideoPlayer.h"

namespace Project {

// Plays a full-screen video over the world camera: the camera's object moves to the "Video"
// layer and shows only it on opaque black while the clip plays (faded in and out over
// fadeTime), and gets its own settings back when the video stops.
class CameraVideoController : public Platform::Engine::Behaviour {
public:
    Platform::Engine::Link<Platform::Engine::VideoPlayer> player;
    float fadeTime = 1;

    const Platform::Rx::ReactiveProperty<bool>& Prepared() const { return prepared; }
    const Platform::Rx::ReactiveProperty<bool>& Completed() const { return completed; }
    static int VIDEO_LAYER();

    // Loads the source's clip and has the player prepare it (nobody awaits it).
    Platform::Tasks::Task<void> Prepare(Core::VideoSource source);
    void Play();
    void StartPlayback();
    void StopPlayback();
    // Stops, gives the camera its own settings back (when Play had changed them), marks the
    // video completed and lets the clip go.
    void Stop();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Platform::Engine::VideoPlayer* Player() const;
    Platform::Engine::Camera* VideoCamera(const Platform::Engine::VideoPlayer& videoPlayer) const;

    Platform::Rx::ReactiveProperty<bool> prepared{false};
    Platform::Rx::ReactiveProperty<bool> completed{false};
    std::optional<Core::VideoSource> source;
    bool sourceHeld = false;       // its clip was fetched (and is to be released)
    std::uint64_t generation = 0;  // a load that returns to a newer one lets its clip go
    Platform::Rx::CompositeDisposable subs;
    int layer = 0;
    std::int32_t cullingMask = 0;
    Platform::Engine::Color backgroundColor;
    bool cameraSettingsSaved = false;
    Platform::Tweening::Tween alphaInTween;
    Platform::Tweening::Tween alphaOutTween;
    Platform::Rx::Subscription playerEvents;
    Platform::Rx::Subscription errorEvents;
};

}  // namespace Project
