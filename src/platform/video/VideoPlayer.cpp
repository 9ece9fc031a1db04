/*
 * Keeps the playback state of a clip as flags and a clock that Update advances, and reports
 * through three subjects. Prepare only leaves a request, which the next Update answers; Play takes
 * effect at once and cancels that request.
 */
#include "platform/video/VideoPlayer.h"

#include "platform/engine/Time.h"

namespace Platform::Engine {

void VideoPlayer::Prepare() {
    if (prepared) return;
    preparing = true;
}

void VideoPlayer::Play() {
    if (!clip) {
        errorReceived.OnNext("VideoPlayer: no clip to play");
        return;
    }
    prepared = true;
    preparing = false;
    playing = true;
    // Calling Play during playback starts over and records the name again.
    time = 0;
    played.push_back(clip->Name());
}

void VideoPlayer::Stop() {
    playing = false;
    prepared = false;
    preparing = false;
    time = 0;
}

void VideoPlayer::Update(float) {
    const Ref<VideoPlayer> self(this);
    if (preparing) {
        preparing = false;
        if (!clip) {
            errorReceived.OnNext("VideoPlayer: no clip to prepare");
        } else {
            prepared = true;
            prepareCompleted.OnNext(this);
        }
        // A listener may have destroyed the player, so its members must not be touched before this
        // check.
        if (!self) return;
    }
    if (!playing) return;
    time += Engine::Time::UnscaledDeltaTime();
    if (time < Length()) return;
    // Cleared before the report, so that a listener can call Play again and have it last.
    playing = false;
    loopPointReached.OnNext(this);
}

// The copy shares the clip but starts stopped, without listeners or a record of played clips.
std::unique_ptr<Behaviour> VideoPlayer::Clone() const {
    auto copy = std::make_unique<VideoPlayer>();
    copy->clip = clip;
    copy->targetCamera = targetCamera;
    copy->targetCameraAlpha = targetCameraAlpha;
    return copy;
}

}  // namespace Platform::Engine
