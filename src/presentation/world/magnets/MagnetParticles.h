#pragma once

#include <any>
#include <memory>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Link.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"
#include "presentation/world/effects/EffectTypes.h"
#include "presentation/world/magnets/MagnetParticlesContext.h"

namespace Project {

// Flies the particles of its system to a target along quadratic Bezier curves: after a delay
// each particle, at its own random start, leaves its own motion for a curve that bends along its
// launch velocity and ends at the target, speeding up from its launch speed to
// maxMagnetVelocity. One event per arriving particle; the stream completes when none is left.
class MagnetParticles : public Platform::Engine::Behaviour {
public:
    // The emitter (this object's when not set).
    Platform::Engine::Link<Platform::Engine::ParticleSystem> particles;
    float delay = 2;
    float maxDelay = 2;
    float p1Factor = 100;
    float maxMagnetVelocity = 300;
    float accelerationTime = 1;
    bool startOnEnable = false;
    Platform::Engine::Link<Platform::Engine::SceneObject> target;
    std::vector<Platform::Engine::Particle> particlesArray;
    std::vector<Platform::Vector4> customData1, customData2;
    float elapsedTime = 0;
    Platform::Vector3 targetPosition;

    float MinDelay() const { return delay; }
    // Towards its own target.
    void Launch();
    // Nothing without a target. Otherwise plays the emitter and starts the flight again.
    void Launch(Platform::Engine::SceneObject* destination);
    Platform::Rx::Observable<Platform::Rx::Unit> OnParticlesFlew();
    bool IsFlying() const { return flying; }

protected:
    void OnEnable() override;
    void OnDisable() override { flying = false; }
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    enum class Phase { FirstFrame, Delay, Flight };
    Platform::Engine::ParticleSystem* System() const;
    // One frame of the flight; false when it is over.
    bool Step(float deltaTime);
    void Release();
    bool Fly(float deltaTime);
    void Finish();

    Platform::Engine::Ref<Platform::Engine::SceneObject> destination;
    std::unique_ptr<Platform::Rx::Subject<Platform::Rx::Unit>> onParticlesFlew;
    Phase phase = Phase::FirstFrame;
    float waited = 0;
    bool flying = false;
};

// A HUD counter that takes magnet particles: it pulses its icon as they arrive, not restarting
// a pulse that still plays, and tells its own listeners once per pulse.
class MagnetParticlesTarget : public Platform::Engine::Behaviour {
public:
    Platform::Engine::Link<Platform::Engine::SceneObject> icon;
    // Where the particles fly (this object when not set).
    Platform::Engine::Link<Platform::Engine::SceneObject> target;

    Platform::Engine::SceneObject* TargetTransform();
    void OnParticlesFlying(const std::vector<MagnetParticles*>& flying);
    Platform::Rx::Observable<Platform::Rx::Unit> OnParticlesFlew();
    // The pulse: made on first use, paused, kept when it completes.
    Platform::Tweening::Tween& IconTween();

protected:
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void OnArrival();

    Platform::Tweening::Tween iconTween;
    std::unique_ptr<Platform::Rx::Subject<Platform::Rx::Unit>> onParticlesFlew;
    Platform::Rx::CompositeDisposable subscriptions;
};

// On the magnet effect: brings its object to the top of the UI and launches its particles at the
// context's counter.
class MagnetParticlesEffectHandler : public VisualEffectHandler {
public:
    std::vector<Platform::Engine::Link<MagnetParticles>> magnetParticles;

    void OnPlay(const std::any& context) override;
    void Launch(MagnetParticlesTarget& counter);
    void DebugStart();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    std::vector<MagnetParticles*> All() const;
};

// Gives the particles the icon of the context's currency.
class MagnetParticlesIconEffectHandler : public VisualEffectHandler {
public:
    std::vector<Platform::Engine::Link<Platform::Engine::ParticleSystem>> particles;

    void OnPlay(const std::any& context) override;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

}  // namespace Project
