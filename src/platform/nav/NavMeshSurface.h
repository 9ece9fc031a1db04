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

// The navigation mesh of one scene: built from the scene's walkable geometry when enabled (and
// again on the frame after an obstacle appears or goes), it steps the scene's agents once a
// frame. Its mesh goes with it when its scene unloads; agents on it then count as off the mesh.
class NavMeshSurface : public Engine::Behaviour {
public:
    std::shared_ptr<const NavMeshGeometry> geometry;

    // Builds now; a failure is logged as an error naming the scene and leaves no mesh.
    bool Build();
    const NavMeshData* Data() const { return data.get(); }
    bool IsBuilt() const { return data != nullptr; }
    const std::string& SceneName() const { return sceneName; }
    // Rebuild on the next frame (an obstacle changed).
    void MarkDirty() { dirty = true; }
    // How many times the mesh was built (tests and diagnostics).
    int BuildCount() const { return buildCount; }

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
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);

    std::unique_ptr<NavMeshData> data;
    std::vector<Engine::Ref<NavMeshAgent>> agents;
    std::string sceneName;
    bool dirty = false;
    int buildCount = 0;
};

// A box carved out of its scene's mesh while enabled.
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
    void Touch();
};

// Queries over every built surface, as the engine's static navigation queries are.
class NavMesh {
public:
    static std::optional<NavMeshHit> SamplePosition(Vector3 point, float maxDistance, int areaMask);
    static bool CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path);
    static bool Raycast(Vector3 from, Vector3 to, int areaMask, NavMeshHit& hit);
};

}  // namespace Platform::Nav
