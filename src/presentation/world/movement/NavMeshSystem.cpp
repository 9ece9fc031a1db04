/*
 * Plans paths, tests points against the navigation mesh and maps area values to mesh area numbers,
 * holding no state of its own.
 */
#include "presentation/world/movement/NavMeshSystem.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/nav/NavMeshSurface.h"

namespace Project {

bool NavMeshSystem::PathExists(Platform::Nav::NavMeshAgent& navMesAgent, Platform::Vector3 target,
                               Platform::Nav::NavMeshPath& path) {
    const bool planned = navMesAgent.CalculatePath(target, path);
    // A partial path counts too, so true does not promise that the target itself can be reached.
    // The caller can read path.status to tell the two apart.
    return planned || path.status != Platform::Nav::NavMeshPathStatus::PathInvalid;
}

bool NavMeshSystem::PointIsOnNavMesh(Platform::Vector3 position, int areaMask) {
    return Platform::Nav::NavMesh::SamplePosition(position, 0.2f, areaMask).has_value();
}

int NavMeshSystem::NumberOfArea(NavMeshArea area) {
    switch (area) {
        case NavMeshArea::Walkable:
            return 0;
        case NavMeshArea::InsideBuilding:
            return 3;
    }
    Platform::Log::Error("Не определили Area для NavMeshSource " +
                         std::to_string(static_cast<std::int32_t>(area)));
    return 0;
}

}  // namespace Project
