#pragma once

#include <algorithm>
#include <vector>

#include "platform/math/Vector.h"

namespace Platform::Nav {

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

// A planned walk: its corners from the start to the end (or to the reachable point nearest the
// end, for a partial path). Planning into the same path again reuses its storage.
class NavMeshPath {
public:
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<Vector3> corners;

    // Copies at most `max` corners into `results`; answers how many.
    int GetCornersNonAlloc(Vector3* results, int max) const {
        const int n = std::min(max, static_cast<int>(corners.size()));
        std::copy_n(corners.begin(), n, results);
        return n;
    }
    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

// A point found on the mesh.
struct NavMeshHit {
    Vector3 position;
    Vector3 normal;
    float distance = 0;
    int mask = 0;  // the area bit of the polygon found
    bool hit = false;
};

}  // namespace Platform::Nav
