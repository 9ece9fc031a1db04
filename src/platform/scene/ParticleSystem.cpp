/*
 * Keeps a list of live particles that Play and Emit append to and Simulate moves, ages and prunes.
 * Callers edit particles by copying them out, changing the copies and writing them back by index.
 * A get and its matching set therefore belong together with no Simulate or Clear between them,
 * since removal shifts the indices.
 */
#include "platform/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Platform::Engine {

void ParticleSystem::Play() {
    playing = true;
    ++playCount;
    // A count of zero or less still registers as a play but emits nothing, and never reaches the
    // division below.
    if (burstCount <= 0) return;
    const Vector3 origin = GetSceneObject().Position();
    // One full turn in radians, shared out: a burst of 4 gives steps of about 1.57, so the
    // particles leave along +x, +y, -x and -y.
    const float step = 6.2831853f / static_cast<float>(burstCount);
    for (int i = 0; i < burstCount; ++i) {
        const float angle = step * static_cast<float>(i);
        Emit(Particle{origin,
                      {std::cos(angle) * startSpeed, std::sin(angle) * startSpeed, 0},
                      startLifetime,
                      startLifetime});
    }
}

void ParticleSystem::Emit(const Particle& particle) {
    if (particle.remainingLifetime <= 0) return;
    live.push_back(Live{particle, {}});
}

void ParticleSystem::Clear() {
    live.clear();
}

int ParticleSystem::GetParticles(std::vector<Particle>& buffer) const {
    // The buffer is never shrunk, so entries past the returned count are leftovers.
    if (buffer.size() < live.size()) buffer.resize(live.size());
    for (std::size_t i = 0; i < live.size(); ++i)
        buffer[i] = live[i].particle;
    return static_cast<int>(live.size());
}

void ParticleSystem::SetParticles(const std::vector<Particle>& buffer, int count) {
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
    // With 5 live, 3 in the buffer and a count of 4, the first 3 are overwritten.
    const std::size_t n =
        std::min({live.size(), buffer.size(), static_cast<std::size_t>(std::max(count, 0))});
    for (std::size_t i = 0; i < n; ++i)
        live[i].particle = buffer[i];
    std::erase_if(live, [](const Live& l) { return l.particle.remainingLifetime <= 0; });
}

int ParticleSystem::StreamIndex(ParticleSystemCustomData stream) {
    switch (stream) {
        case ParticleSystemCustomData::Custom1:
            return 0;
        case ParticleSystemCustomData::Custom2:
            return 1;
    }
    throw std::out_of_range("stream");
}

int ParticleSystem::GetCustomParticleData(std::vector<Vector4>& data,
                                          ParticleSystemCustomData stream) const {
    // Looked up before the resize, so an unknown stream throws with `data` untouched.
    const int index = StreamIndex(stream);
    data.resize(live.size());
    for (std::size_t i = 0; i < live.size(); ++i)
        data[i] = live[i].custom[index];
    return static_cast<int>(live.size());
}

void ParticleSystem::SetCustomParticleData(const std::vector<Vector4>& data,
                                           ParticleSystemCustomData stream) {
    const int index = StreamIndex(stream);
    const std::size_t n = std::min(live.size(), data.size());
    for (std::size_t i = 0; i < n; ++i)
        live[i].custom[index] = data[i];
}

void ParticleSystem::Simulate(float deltaTime) {
    if (live.empty() || deltaTime <= 0) return;
    for (auto& l : live) {
        l.particle.position = l.particle.position + l.particle.velocity * deltaTime;
        l.particle.remainingLifetime -= deltaTime;
    }
    std::erase_if(live, [](const Live& l) { return l.particle.remainingLifetime <= 0; });
}

// Copies the settings only: the clone starts with no live particles, not playing and with a play
// count of 0.
std::unique_ptr<Behaviour> ParticleSystem::Clone() const {
    auto copy = std::make_unique<ParticleSystem>();
    copy->burstCount = burstCount;
    copy->startSpeed = startSpeed;
    copy->startLifetime = startLifetime;
    copy->textureSheetSprites = textureSheetSprites;
    copy->colorOverLifetime = colorOverLifetime;
    return copy;
}

}  // namespace Platform::Engine
