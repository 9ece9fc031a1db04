/*
 * Runs the magnet effect: a handler launches particle flights at a counter, each flight steers its
 * system's particles along curves, and the counter pulses as they arrive. Step takes a flight
 * through three phases: fix the target position, wait out the delay, then move the particles each
 * frame until none is left. Arrivals travel back as a stream that the counter subscribes to after
 * the launch. Per-particle state lives in the system's two custom data streams, which Release must
 * fill before Fly reads them.
 */
#include "presentation/world/magnets/MagnetParticles.h"

#include <algorithm>

#include "economy/core/wallet/Currency.h"
#include "platform/engine/Random.h"
#include "platform/math/Rotation.h"
#include "platform/tween/UiTweens.h"
#include "presentation/ui/manager/UiManager.h"
#include "presentation/world/curves/Bezier.h"

namespace Project {

using Platform::Vector3;
using Platform::Vector4;
using Platform::Engine::ParticleSystem;
using Platform::Engine::ParticleSystemCustomData;
using Platform::Engine::Ref;
using Platform::Engine::SceneObject;

namespace {

// The speed slot of a particle not yet set off.
constexpr float Unset = -1;

}  // namespace

// --- MagnetParticles -------------------------------------------------------------------------

ParticleSystem* MagnetParticles::System() const {
    if (particles.IsSet()) return particles.Get(*this);
    return GetSceneObject().GetBehaviour<ParticleSystem>();
}

Platform::Rx::Observable<Platform::Rx::Unit> MagnetParticles::OnParticlesFlew() {
    // Made on demand, and again after Finish has moved the old subject out, so after a finished
    // flight a listener must ask for the stream again.
    if (!onParticlesFlew)
        onParticlesFlew = std::make_unique<Platform::Rx::Subject<Platform::Rx::Unit>>();
    return *onParticlesFlew;
}

void MagnetParticles::Launch() {
    Launch(target.Get(*this));
}

void MagnetParticles::Launch(SceneObject* to) {
    if (!to || to->IsDestroyed()) return;
    destination = Ref<SceneObject>(to);
    if (ParticleSystem* system = System()) system->Play();
    SetEnabled(true);
    // One routine at a time: without this a second launch would leave two Steps advancing the same
    // particles. The subject is left alone, so listeners of an interrupted flight go on hearing
    // the new one.
    StopAllRoutines();
    phase = Phase::FirstFrame;
    waited = 0;
    flying = true;
    StartRoutine([this](float deltaTime) { return Step(deltaTime); });
}

void MagnetParticles::OnEnable() {
    if (startOnEnable) Launch();
}

void MagnetParticles::Finish() {
    flying = false;
    if (ParticleSystem* system = System()) system->Stop();
    // The subject is moved out before it completes: a listener that asks for the stream now gets a
    // fresh one, and no member is touched after the call, which may destroy this object.
    if (auto done = std::move(onParticlesFlew)) done->OnCompleted();
}

bool MagnetParticles::Step(float deltaTime) {
    switch (phase) {
        case Phase::FirstFrame: {
            // The counter went away before the flight began: nothing to fly to.
            SceneObject* to = destination.Get();
            if (!to) {
                Finish();
                return false;
            }
            const Vector3 own = GetSceneObject().Position();
            // Worked out once, so a counter that moves later is not followed. The way is scaled by
            // the object's own x scale: from x 10 to x 110 at scale 0.5 the target is 10 + 100 *
            // 0.5 = 60.
            targetPosition = own + (to->Position() - own) * GetSceneObject().localScale.x;
            phase = Phase::Delay;
            return true;
        }
        case Phase::Delay:
            waited += deltaTime;
            if (waited < delay) return true;
            Release();
            phase = Phase::Flight;
            return Fly(deltaTime);
        case Phase::Flight:
            return Fly(deltaTime);
    }
    return false;
}

void MagnetParticles::Release() {
    ParticleSystem* system = System();
    const int count = system ? system->ParticleCount() : 0;
    particlesArray.resize(static_cast<std::size_t>(count));
    if (system) {
        system->GetParticles(particlesArray);
        system->GetCustomParticleData(customData1, ParticleSystemCustomData::Custom1);
        system->GetCustomParticleData(customData2, ParticleSystemCustomData::Custom2);
    }
    // The random extra wait on top of delay: a delay of 2 and a maxDelay of 3 give 0 to 1 s, while
    // a maxDelay equal to delay or below it gives 0 and the particles leave together.
    const float spread = std::max(maxDelay - delay, 0.0f);
    // In the second stream y is the launch speed, z the distance to the target and w the extra
    // wait; x is not read.
    for (auto& data : customData2)
        data = Vector4{Unset, Unset, Unset, Platform::Engine::Random::Range(0.0f, spread)};
    if (system) {
        system->SetCustomParticleData(customData1, ParticleSystemCustomData::Custom1);
        system->SetCustomParticleData(customData2, ParticleSystemCustomData::Custom2);
    }
    elapsedTime = 0;
}

bool MagnetParticles::Fly(float deltaTime) {
    elapsedTime += deltaTime;
    ParticleSystem* system = System();
    const int count = system ? system->GetParticles(particlesArray) : 0;
    if (count == 0) {
        Finish();
        return false;
    }
    system->GetCustomParticleData(customData1, ParticleSystemCustomData::Custom1);
    system->GetCustomParticleData(customData2, ParticleSystemCustomData::Custom2);
    bool initialised = false;
    // A listener may destroy this object during OnNext; the particle arrays are its members, so
    // the loop tests this reference before writing to them again.
    const Ref<MagnetParticles> self(this);
    for (int i = 0; i < count; ++i) {
        auto& particle = particlesArray[static_cast<std::size_t>(i)];
        Vector4& first = customData1[static_cast<std::size_t>(i)];
        Vector4& second = customData2[static_cast<std::size_t>(i)];
        const float extraDelay = second.w;
        if (!(elapsedTime > extraDelay)) continue;  // still on its own way
        if (second.y == Unset) {
            const Vector3 at = particle.position;
            const Vector3 v = particle.velocity;
            // The first stream holds the start point in x and y and the control point in z and w.
            // From (0, 0) with velocity (3, 4) and p1Factor 100 the control point is (300, 400)
            // and the launch speed 5.
            first = {at.x, at.y, at.x + v.x * p1Factor, at.y + v.y * p1Factor};
            second = {Unset, v.Length(), Vector3::Distance(at, targetPosition), extraDelay};
            initialised = true;
            continue;
        }
        const float t = elapsedTime - extraDelay;
        const float ramp =
            accelerationTime > 0 ? std::clamp(t / accelerationTime, 0.0f, 1.0f) : 1.0f;
        const float startSpeed = second.y;
        const float distance = second.z;
        // Time times the current speed, not a sum over frames: going from 100 to 300 over 1 s, t =
        // 0.5 gives speed 200 and 100 units, t = 1 gives 300.
        const float travelled = t * (startSpeed + (maxMagnetVelocity - startSpeed) * ramp);
        // The distance is the straight line from where the particle set off, not the curve's
        // length. A distance of 0 counts as arrived, which also keeps it out of the division
        // below.
        if (travelled > distance || distance <= 0) {
            if (onParticlesFlew) onParticlesFlew->OnNext();
            if (!self) return false;  // a listener ended the effect
            particle.remainingLifetime = -1;
            continue;
        }
        particle.position = Bezier::GetPoint({first.x, first.y, 0}, {first.z, first.w, 0},
                                             targetPosition, std::min(travelled / distance, 1.0f));
    }
    system = System();
    if (!system) return false;
    if (initialised) {
        system->SetCustomParticleData(customData1, ParticleSystemCustomData::Custom1);
        system->SetCustomParticleData(customData2, ParticleSystemCustomData::Custom2);
    }
    system->SetParticles(particlesArray, count);
    return true;
}

std::unique_ptr<Platform::Engine::Behaviour> MagnetParticles::Clone() const {
    auto copy = std::make_unique<MagnetParticles>();
    copy->particles = particles.CloneFor(*this);
    copy->delay = delay;
    copy->maxDelay = maxDelay;
    copy->p1Factor = p1Factor;
    copy->maxMagnetVelocity = maxMagnetVelocity;
    copy->accelerationTime = accelerationTime;
    copy->startOnEnable = startOnEnable;
    copy->target = target.CloneFor(*this);
    return copy;
}

// --- MagnetParticlesTarget -------------------------------------------------------------------

SceneObject* MagnetParticlesTarget::TargetTransform() {
    if (target.IsSet()) return target.Get(*this);
    return &GetSceneObject();
}

Platform::Rx::Observable<Platform::Rx::Unit> MagnetParticlesTarget::OnParticlesFlew() {
    if (!onParticlesFlew)
        onParticlesFlew = std::make_unique<Platform::Rx::Subject<Platform::Rx::Unit>>();
    return *onParticlesFlew;
}

Platform::Tweening::Tween& MagnetParticlesTarget::IconTween() {
    if (!iconTween.IsActive()) {
        if (SceneObject* pulsing = icon.Get(*this)) {
            // Two yoyo loops of 0.1 s go to 1.15 times the icon's scale and back, 0.2 s in all,
            // ending where they began. Without SetAutoKill(false) the tween would be gone on
            // completion and Restart could not reuse it.
            iconTween = Platform::Tweening::DOScale(*pulsing, pulsing->localScale * 1.15f, 0.1f)
                            .SetLoops(2, Platform::Tweening::LoopType::Yoyo)
                            .SetAutoKill(false);
            iconTween.Pause();
        }
    }
    return iconTween;
}

void MagnetParticlesTarget::OnArrival() {
    Platform::Tweening::Tween& pulse = IconTween();
    // Arrivals during a pulse are dropped whole, with no event: ten within 0.2 s can give a single
    // pulse.
    if (pulse.IsPlaying()) return;
    pulse.Restart();
    if (onParticlesFlew) onParticlesFlew->OnNext();
}

void MagnetParticlesTarget::OnParticlesFlying(const std::vector<MagnetParticles*>& flying) {
    std::vector<Platform::Rx::Observable<Platform::Rx::Unit>> streams;
    for (MagnetParticles* m : flying)
        if (m) streams.push_back(m->OnParticlesFlew());
    const Ref<MagnetParticlesTarget> self(this);
    Platform::Rx::Merge(std::move(streams))
        .Subscribe([self](Platform::Rx::Unit) {
            if (self) self->OnArrival();
        })
        .AddTo(subscriptions);
}

void MagnetParticlesTarget::OnDestroy() {
    subscriptions.Dispose();
    iconTween.Kill();
}

std::unique_ptr<Platform::Engine::Behaviour> MagnetParticlesTarget::Clone() const {
    auto copy = std::make_unique<MagnetParticlesTarget>();
    copy->icon = icon.CloneFor(*this);
    copy->target = target.CloneFor(*this);
    return copy;
}

// --- handlers --------------------------------------------------------------------------------

std::vector<MagnetParticles*> MagnetParticlesEffectHandler::All() const {
    std::vector<MagnetParticles*> all;
    for (const auto& link : magnetParticles)
        if (MagnetParticles* m = link.Get(*this)) all.push_back(m);
    return all;
}

void MagnetParticlesEffectHandler::OnPlay(const std::any& context) {
    // The pointer form of any_cast gives null for a context of another type, so such an effect is
    // ignored.
    const auto* magnet = std::any_cast<MagnetParticlesContext>(&context);
    if (!magnet || !magnet->target) return;
    MagnetParticlesTarget* counter = magnet->target.Get();
    SceneObject& own = GetSceneObject();
    own.SetActive(true);
    if (auto* ui = Core::UI::UiManager::Instance())
        if (SceneObject* safe = ui->expandedSafe.Get(*ui)) {
            const Vector3 at = own.Position();
            // The position is read before the move and written after it, so the object stays put
            // in the world under its new parent.
            own.SetParent(safe);
            Platform::Rotation::SetWorldPosition(own, at);
        }
    own.SetSiblingIndex(static_cast<int>(1u << 30));
    Launch(*counter);
}

void MagnetParticlesEffectHandler::Launch(MagnetParticlesTarget& counter) {
    const Ref<MagnetParticlesTarget> keep(&counter);
    const auto all = All();
    // Launching runs other code that could destroy the counter, so it is checked before each use.
    for (MagnetParticles* m : all)
        if (keep) m->Launch(keep->TargetTransform());
    if (keep) keep->OnParticlesFlying(all);
}

void MagnetParticlesEffectHandler::DebugStart() {
    for (MagnetParticles* m : All())
        m->Launch();
}

std::unique_ptr<Platform::Engine::Behaviour> MagnetParticlesEffectHandler::Clone() const {
    auto copy = std::make_unique<MagnetParticlesEffectHandler>();
    for (const auto& link : magnetParticles)
        copy->magnetParticles.push_back(link.CloneFor(*this));
    return copy;
}

void MagnetParticlesIconEffectHandler::OnPlay(const std::any& context) {
    const auto* magnet = std::any_cast<MagnetParticlesContext>(&context);
    if (!magnet) return;
    const Platform::Engine::Sprite* icon = CurrencyExtensions::Icon(magnet->currency);
    for (const auto& link : particles)
        if (ParticleSystem* system = link.Get(*this)) {
            // front() needs an element, so an empty list gets one first; sprites after the first
            // stay as they are.
            if (system->textureSheetSprites.empty()) system->textureSheetSprites.push_back(nullptr);
            system->textureSheetSprites.front() = icon;
        }
}

std::unique_ptr<Platform::Engine::Behaviour> MagnetParticlesIconEffectHandler::Clone() const {
    auto copy = std::make_unique<MagnetParticlesIconEffectHandler>();
    for (const auto& link : particles)
        copy->particles.push_back(link.CloneFor(*this));
    return copy;
}

}  // namespace Project
