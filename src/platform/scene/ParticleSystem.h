#pragma once

#include <memory>

#include "platform/scene/SceneObject.h"

namespace Platform::Engine {

// A particle emitter: it records whether it plays and how often it was started; nothing is
// simulated headless.
class ParticleSystem : public Behaviour {
public:
    void Play() {
        playing = true;
        ++playCount;
    }
    void Stop() { playing = false; }
    bool IsPlaying() const { return playing; }
    int PlayCount() const { return playCount; }

protected:
    std::unique_ptr<Behaviour> Clone() const override { return std::make_unique<ParticleSystem>(); }

private:
    bool playing = false;
    int playCount = 0;
};

}  // namespace Platform::Engine
