#pragma once

#include <cstddef>

namespace Platform::Nav {
class NavMeshAgent;
}

namespace Project {

// Keeps fighters from walking through each other. The mesh agents that joined (a block fight
// joins its fighters) are pushed apart along the floor once a frame, after the walkers' own
// steps: a pair closer than the sum of their radii separates by part of the overlap, the part
// growing with the pair's avoidance quality (0..4), and the less important agent (the higher
// avoidance priority number) giving three quarters of the way; equals share it. Walks go on
// from where the push left them. Ordinary walking does not take part.
class CrowdAvoidance {
public:
    // The agent takes part while its avoidance quality is above 0; joining twice is harmless.
    static void Join(Platform::Nav::NavMeshAgent& agent);
    static void Leave(Platform::Nav::NavMeshAgent& agent);
    static bool Contains(const Platform::Nav::NavMeshAgent& agent);
    static std::size_t Count();
    // One resolve of every joined pair (the frame loop runs it; tests may call it).
    static void Step();
    // Forgets every agent and leaves the frame loop (a new game, tests).
    static void Reset();
};

}  // namespace Project
