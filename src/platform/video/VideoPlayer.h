#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/camera/Camera.h"
#include "platform/rx/Subject.h"
#include "platform/scene/SceneObject.h"

namespace Platform::Engine {

// The video player stand-in: it plays a clip's length in real (unscaled) time onto its target
// camera and records what it was asked to play. Prepare reports on the next frame: prepared, or
// an error when it has no clip. Play starts at once (preparing first when needed) and stops at
// the clip's end, reporting the loop point.
class VideoPlayer : public Behaviour {
public:
    VideoClip* clip = nullptr;
    Ref<Camera> targetCamera;
    float targetCameraAlpha = 1;

    void Prepare();
    void Play();
    void Stop();
    bool IsPrepared() const { return prepared; }
    bool IsPlaying() const { return playing; }
    double Time() const { return time; }
    // The clip's length in seconds (0 without a clip).
    double Length() const { return clip ? clip->length : 0; }

    Rx::Observable<VideoPlayer*> PrepareCompleted() { return prepareCompleted; }
    Rx::Observable<std::string> ErrorReceived() { return errorReceived; }
    Rx::Observable<VideoPlayer*> LoopPointReached() { return loopPointReached; }
    // Names of the clips played, in order.
    const std::vector<std::string>& PlayedClips() const { return played; }

protected:
    void Update(float deltaTime) override;
    std::unique_ptr<Behaviour> Clone() const override;

private:
    Rx::Subject<VideoPlayer*> prepareCompleted;
    Rx::Subject<std::string> errorReceived;
    Rx::Subject<VideoPlayer*> loopPointReached;
    std::vector<std::string> played;
    bool preparing = false;
    bool prepared = false;
    bool playing = false;
    double time = 0;
};

}  // namespace Platform::Engine
