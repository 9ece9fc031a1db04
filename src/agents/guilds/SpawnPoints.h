#pragma once

#include <memory>
#include <string>
#include <vector>

#include "agents/model/BaseAgentController.h"
#include "platform/scene/SceneObject.h"
#include "presentation/world/InteractionPositions.h"

namespace Platform::Engine {
class Scene;
}

namespace Project {

// A fixed point.
class PointInfo final : public IPointInfo {
public:
    explicit PointInfo(Platform::Vector3 position) : position(position) {}
    Platform::Vector3 Position() const override { return position; }

private:
    Platform::Vector3 position;
};

// A point over a scene transform: where the transform is now.
class SpawnInfo final : public IPointInfo {
public:
    SpawnInfo() = default;
    explicit SpawnInfo(Platform::Engine::SceneObject* point) : point(point) {}
    Platform::Vector3 Position() const override;

    Platform::Engine::Ref<Platform::Engine::SceneObject> point;
};

// The places of a scene where agents appear; also a navigation source of those places. The
// center's staff appear at the SpawnPoints on objects named "StaffSpawnPoints".
class SpawnPoints : public Platform::Engine::Behaviour, public INavigationSource {
public:
    static constexpr const char* StaffObjectName = "StaffSpawnPoints";

    const std::vector<SpawnInfo>& SpawnInfos();
    std::string NavigationName() const override { return GetSceneObject().Name(); }
    // Per spawn info: its transform, its position and the rate 1; a gone transform is skipped.
    std::vector<Destination> Destinations() override;
    std::vector<Platform::Engine::SceneObject*> DestinationTransforms();

    // The staff spawn points of the current center's scene (without a center, of the loaded
    // scenes), as fixed points.
    static std::vector<PointInfo> CurrentCenterStaffPoints();
    static std::vector<PointInfo> StaffPointsOf(const Platform::Engine::Scene& scene);
    // The "SpawnPoints" scene behaviour: {"spawnInfos": [child object path, ...]}.
    static void RegisterContentType();

    std::vector<SpawnInfo> spawnInfos;
    // The authored paths, resolved under the object at the first use.
    std::vector<std::string> spawnPaths;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void Resolve();
    bool resolved = false;
};

}  // namespace Project
