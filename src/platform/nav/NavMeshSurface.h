#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshGeometry.h"
#include "platform/scene/SceneObject.h"

namespace Platform::Nav {

class NavMeshAgent;
class NavMeshObstacle;

// The navigation mesh of one scene: built from the scene's walkable geometry when enabled, it
// carves the scene's obstacles (an obstacle that appears or goes changes the tiles it touches on
// the next frame, and the agents there look again at their footing and their way) and steps the
// scene's agents once a frame. Its mesh goes with it when its scene unloads; agents on it then
// count as off the mesh.
class NavMeshSurface : public Engine::Behaviour {
public:
    std::shared_ptr<const NavMeshGeometry> geometry;

    // Builds now; a failure is logged as an error naming the scene and leaves no mesh.
    bool Build();
    const NavMeshData* Data() const { return data.get(); }
    bool IsBuilt() const { return data != nullptr; }
    const std::string& SceneName() const { return sceneName; }
    // How many times the whole mesh was built, and how many obstacle changes were applied
    // (tests and diagnostics).
    int BuildCount() const { return buildCount; }
    int UpdateCount() const { return updateCount; }
    // Applies the obstacle changes now rather than on the next frame.
    void ApplyObstacleChanges();

    // The enabled surface of the scene, or null.
    static NavMeshSurface* ForScene(const Engine::Scene* scene);
    static std::vector<NavMeshSurface*> ActiveSurfaces();

    // Moves every agent of the surface by one step.
    void StepAgents(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update(float deltaTime) override;
    std::unique_ptr<Engine::Behaviour> Clone() const override;

private:
    friend class NavMeshAgent;
    friend class NavMeshObstacle;
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    // An enabled obstacle is carved where it stands on the next frame (its fields set by then).
    void QueueCarve(NavMeshObstacle& obstacle);
    void Carve(NavMeshObstacle& obstacle);
    void Uncarve(NavMeshObstacle& obstacle);

    std::unique_ptr<NavMeshData> data;
    std::vector<Engine::Ref<NavMeshAgent>> agents;
    std::vector<Engine::Ref<NavMeshObstacle>> toCarve;
    std::string sceneName;
    int buildCount = 0;
    int updateCount = 0;
};

// A box carved out of its scene's mesh while enabled, where it stood when enabled.
class NavMeshObstacle : public Engine::Behaviour {
public:
    Vector3 center;  // offset from the object
    Vector3 size{1, 1, 1};

    NavObstacleBox WorldBox() const;
    static std::vector<NavMeshObstacle*> ActiveObstacles();

protected:
    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Engine::Behaviour> Clone() const override;

private:
    friend class NavMeshSurface;
    // Where it is carved, while it is.
    NavMeshSurface* carvedIn = nullptr;
    NavMeshData::ObstacleHandle handle = -1;
};

// Queries over every built surface, as the engine's static navigation queries are.
class NavMesh {
public:
    static std::optional<NavMeshHit> SamplePosition(Vector3 point, float maxDistance, int areaMask);
    static bool CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path);
    static bool Raycast(Vector3 from, Vector3 to, int areaMask, NavMeshHit& hit);
};

}  // namespace Platform::Nav
