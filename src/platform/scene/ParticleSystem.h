#pragma once

#include <memory>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/math/Gradient.h"
#include "platform/math/Vector.h"
#include "platform/scene/SceneObject.h"

namespace Platform::Engine {

// One live particle as the buffer hands it out: world position, velocity per second, and the
// seconds it has left of the seconds it started with.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float remainingLifetime = 0;
    float startLifetime = 0;
};

enum class ParticleSystemCustomData { Custom1 = 0, Custom2 = 1 };

// A particle emitter with a buffer of live particles. Play emits `burstCount` particles at the
// object's position, spread evenly round the x-y circle at `startSpeed`, each living
// `startLifetime` seconds; every frame the live particles move by their velocity and age, and
// those out of time die. Each particle carries two custom data streams of four floats (zero
// when emitted), read and written index by index with the particles. Nothing is drawn headless.
class ParticleSystem : public Behaviour {
public:
    int burstCount = 0;
    float startSpeed = 1;
    float startLifetime = 5;
    // The sprites of the texture-sheet animation (the first one is what a particle shows).
    std::vector<const Sprite*> textureSheetSprites{nullptr};
    // The colour of the particles over their lifetime.
    Gradient colorOverLifetime;

    void Play();
    // Stops emitting; live particles go on until they die.
    void Stop() { playing = false; }
    bool IsPlaying() const { return playing; }
    int PlayCount() const { return playCount; }

    void Emit(const Particle& particle);
    void Clear();
    int ParticleCount() const { return static_cast<int>(live.size()); }

    // Copies the live particles to the front of the buffer, growing it when it is too small;
    // answers how many there are.
    int GetParticles(std::vector<Particle>& buffer) const;
    // The first `count` live particles take the buffer's values (position, velocity, lifetime);
    // a particle whose remaining lifetime is 0 or less dies at once, with its custom data.
    void SetParticles(const std::vector<Particle>& buffer, int count);
    // The stream of every live particle, the list resized to the particle count.
    int GetCustomParticleData(std::vector<Vector4>& data, ParticleSystemCustomData stream) const;
    // The first live particles (as many as the list holds) take the list's values.
    void SetCustomParticleData(const std::vector<Vector4>& data, ParticleSystemCustomData stream);

    // One step of the live particles (the frame update runs it).
    void Simulate(float deltaTime);

protected:
    void Update(float deltaTime) override { Simulate(deltaTime); }
    std::unique_ptr<Behaviour> Clone() const override;

private:
    struct Live {
        Particle particle;
        Vector4 custom[2];
    };
    static int StreamIndex(ParticleSystemCustomData stream);

    std::vector<Live> live;
    bool playing = false;
    int playCount = 0;
};

}  // namespace Platform::Engine
