#pragma once

#include <cstdint>

#include "platform/math/Vector.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshPath.h"

namespace Project {

enum class NavMeshArea : std::int32_t {
    Walkable = 0,
    InsideBuilding = 8,
};

class NavMeshSystem {
public:
    // Plans into `path` (reused) with the agent; true for a complete or partial path.
    static bool PathExists(Platform::Nav::NavMeshAgent& navMesAgent, Platform::Vector3 target,
                           Platform::Nav::NavMeshPath& path);
    // A mesh point within 0.2 of the point on the areas of the mask.
    static bool PointIsOnNavMesh(Platform::Vector3 position, int areaMask);
    // Walkable 0, InsideBuilding 3; any other value is logged and gives 0.
    static int NumberOfArea(NavMeshArea area);
};

}  // namespace Project
