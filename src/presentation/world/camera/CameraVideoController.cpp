/*
 * Plays a video over a camera and hands the camera back afterwards. Prepare loads the clip, and
 * the player's own event raises prepared; Play then saves the camera's settings, restricts it to
 * the video layer and starts the fades. A per-frame watch calls Stop once playback ends, which
 * restores the camera and raises completed. A generation counter, bumped by Prepare, Stop and
 * OnDestroy, tells a load that resumes late that its clip is no longer wanted.
 */
#include "presentation/world/camera/CameraVideoController.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/rx/FrameObservables.h"
#include "platform/scene/Layers.h"

namespace Project {

using Platform::Engine::Ref;
namespace Tweening = Platform::Tweening;

int CameraVideoController::VIDEO_LAYER() {
    static const int layer = Platform::Engine::LayerMask::NameToLayer("Video");
    return layer;
}

Platform::Engine::VideoPlayer* CameraVideoController::Player() const {
    if (player.IsSet()) return player.Get(*this);
    return GetSceneObject().GetBehaviour<Platform::Engine::VideoPlayer>();
}

// The camera the player draws onto: its target camera, else the camera on this object.
Platform::Engine::Camera* CameraVideoController::VideoCamera(
    const Platform::Engine::VideoPlayer& videoPlayer) const {
    if (Platform::Engine::Camera* target = videoPlayer.targetCamera.Get()) return target;
    return GetSceneObject().GetBehaviour<Platform::Engine::Camera>();
}

Platform::Tasks::Task<void> CameraVideoController::Prepare(Core::VideoSource newSource) {
    const Ref<CameraVideoController> self(this);
    const std::uint64_t load = ++generation;
    StopPlayback();
    prepared.SetValue(false);
    completed.SetValue(false);
    // Only a source whose clip has arrived is released here; one still loading is released by its
    // own Prepare call, which resumes to find a newer generation.
    if (source && sourceHeld) source->Release();
    source = newSource;
    sourceHeld = false;
    Platform::Engine::VideoClip* clip = co_await newSource.GetAsync();
    // Destroyed, stopped or given another source meanwhile: this clip is not wanted.
    if (!self || generation != load) {
        newSource.Release();
        co_return;
    }
    sourceHeld = true;
    Platform::Engine::VideoPlayer* videoPlayer = Player();
    if (!videoPlayer) {
        Platform::Log::Error(GetSceneObject().Name() + ": нет видеоплеера");
        co_return;
    }
    videoPlayer->clip = clip;
    videoPlayer->Prepare();
}

void CameraVideoController::Play() {
    StopPlayback();
    Platform::Engine::VideoPlayer* videoPlayer = Player();
    if (!videoPlayer) {
        Platform::Log::Error(GetSceneObject().Name() + ": нет видеоплеера");
        return;
    }
    if (Platform::Engine::Camera* camera = VideoCamera(*videoPlayer)) {
        // A second Play without Stop must not save the video's own settings as the camera's.
        if (!cameraSettingsSaved) {
            layer = camera->GetSceneObject().layer;
            cullingMask = camera->cullingMask;
            backgroundColor = camera->backgroundColor;
            cameraSettingsSaved = true;
        }
        camera->GetSceneObject().layer = VIDEO_LAYER();
        // One bit per layer, so nothing but the video layer is drawn: layer 5 would give mask 32.
        camera->cullingMask = static_cast<std::int32_t>(1u << VIDEO_LAYER());
        camera->backgroundColor = {0, 0, 0, 1};
    }
    StartPlayback();
}

void CameraVideoController::StartPlayback() {
    Platform::Engine::VideoPlayer* videoPlayer = Player();
    if (!videoPlayer) return;
    videoPlayer->Play();
    const Ref<CameraVideoController> self(this);
    const Ref<Platform::Engine::VideoPlayer> playerRef(videoPlayer);
    subs.Add(Platform::Rx::EveryUpdate().Subscribe([self, playerRef](std::int64_t) {
        CameraVideoController* c = self.Get();
        // A vanished player ends the playback as well, so completed is still raised.
        if (c && (!playerRef || !playerRef->IsPlaying())) c->Stop();
    }));
    auto alpha = [playerRef] { return playerRef ? playerRef->targetCameraAlpha : 0.0f; };
    auto setAlpha = [playerRef](const float& v) {
        if (auto* p = playerRef.Get()) p->targetCameraAlpha = v;
    };
    videoPlayer->targetCameraAlpha = 0;
    alphaInTween = Tweening::Tweens::To<float>(alpha, setAlpha, 1.0f, fadeTime)
                       .SetUpdate(true)
                       .SetLink(*videoPlayer);
    // The fade out is timed to end with the clip: 10 s with a 0.5 s fade starts it at 9.5. A clip
    // shorter than the fade starts it at once.
    const float outAt = std::max(0.0f, static_cast<float>(videoPlayer->Length()) - fadeTime);
    alphaOutTween = Tweening::Tweens::To<float>(alpha, setAlpha, 0.0f, fadeTime)
                        .SetDelay(outAt)
                        .SetUpdate(true)
                        .SetLink(*videoPlayer);
}

void CameraVideoController::StopPlayback() {
    // The watch goes first: left alive, it would see the stopped player and call Stop, which drops
    // the source and clip that a following Play needs.
    subs.Clear();
    alphaInTween.Kill();
    alphaOutTween.Kill();
    if (Platform::Engine::VideoPlayer* videoPlayer = Player();
        videoPlayer && videoPlayer->IsPlaying())
        videoPlayer->Stop();
}

void CameraVideoController::Stop() {
    StopPlayback();
    Platform::Engine::VideoPlayer* videoPlayer = Player();
    // Only what Play changed is given back: the camera of a video that never played keeps its
    // settings.
    if (Platform::Engine::Camera* camera = videoPlayer ? VideoCamera(*videoPlayer) : nullptr;
        camera && cameraSettingsSaved) {
        camera->GetSceneObject().layer = layer;
        camera->cullingMask = cullingMask;
        camera->backgroundColor = backgroundColor;
    }
    cameraSettingsSaved = false;
    prepared.SetValue(false);
    completed.SetValue(true);
    // The player lets go of the clip before its source is released.
    if (videoPlayer) videoPlayer->clip = nullptr;
    if (source && sourceHeld) source->Release();
    source.reset();
    sourceHeld = false;
    // Cancels a Prepare still waiting for its clip, which would otherwise hand it to the player
    // after the stop.
    ++generation;
}

void CameraVideoController::OnEnable() {
    Platform::Engine::VideoPlayer* videoPlayer = Player();
    if (!videoPlayer) return;
    const Ref<CameraVideoController> self(this);
    playerEvents =
        videoPlayer->PrepareCompleted().Subscribe([self](Platform::Engine::VideoPlayer*) {
            if (auto* c = self.Get()) c->prepared.SetValue(true);
        });
    errorEvents = videoPlayer->ErrorReceived().Subscribe([self](const std::string& error) {
        Platform::Log::Error("Видео: " + error);
        // An error also counts as completion, so code waiting for the end of the video is not left
        // hanging.
        if (auto* c = self.Get()) c->completed.SetValue(true);
    });
}

void CameraVideoController::OnDisable() {
    playerEvents.Dispose();
    errorEvents.Dispose();
}

// Ends playback, drops the source and cancels a pending load as Stop does, but leaves prepared and
// completed as they are.
void CameraVideoController::OnDestroy() {
    StopPlayback();
    if (source && sourceHeld) source->Release();
    source.reset();
    sourceHeld = false;
    ++generation;
}

std::unique_ptr<Platform::Engine::Behaviour> CameraVideoController::Clone() const {
    auto copy = std::make_unique<CameraVideoController>();
    copy->player = player.CloneFor(*this);
    copy->fadeTime = fadeTime;
    return copy;
}

}  // namespace Project
