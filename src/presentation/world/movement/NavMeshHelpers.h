#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/assets/MeshWrappers.h"
#include "framework/assets/SpriteRenderer.h"
#include "platform/engine/FrameLoop.h"
#include "platform/math/Vector.h"
#include "platform/nav/NavMeshAgent.h"
#include "presentation/world/InteractionPositions.h"
#include "presentation/world/movement/NavMeshSystem.h"

namespace Project {

// A rectangle in an object's local horizontal plane (local x and z), at a local height.
struct HeightRect {
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;  // y and height run along local z
    };
    Rect rect;
    float height = 0;  // local y of the points

    std::string ToString() const;
};

// Rectangles that give random destinations. An empty set gives no point (and authored data
// refuses it).
class RectAreas : public Platform::Engine::Behaviour {
public:
    std::vector<HeightRect> rects;
    int selectedIndex = -1;

    std::optional<Platform::Vector3> RandomPointInsideAnyRect();
    std::optional<Platform::Vector3> RandomPointInsideAnyRect(int& index);
    Platform::Vector3 RandomPointInsideRect(const HeightRect& rect) const;
    // 100 random points (none without rectangles) and the rate.
    INavigationSource::Destination Destinations(float rate);

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// Exposes a figure's navigation-mesh agent values.
class NavMeshAgentController : public Platform::Engine::Behaviour {
public:
    bool active = false;
    float arrivalDistance = 0;
    float sqrArrivalDistance = 0.0001f;
    Platform::Engine::Ref<Platform::Nav::NavMeshAgent> navMeshAgent;

    float Radius() const { return navMeshAgent ? navMeshAgent->radius : 0.0f; }
    float Speed() const { return navMeshAgent ? navMeshAgent->speed : 0.0f; }
    float AngularSpeed() const { return navMeshAgent ? navMeshAgent->angularSpeed : 0.0f; }
    bool Active() const { return active; }
    void SetActive(bool value) { active = value; }
    float ArrivalDistance() const { return arrivalDistance; }
    void SetArrivalDistance(float value) { arrivalDistance = value; }
    Platform::Vector3 LookDirection() const;
    void SetLookDirection(Platform::Vector3 direction);

    // The first controller on the object or below it, depth first.
    static NavMeshAgentController* FindInSelfOrChildren(const Platform::Engine::SceneObject& root);
};

// A mesh that the navigation mesh is built from, as a build source.
struct NavMeshBuildSource {
    const Platform::Engine::Mesh* sourceObject = nullptr;
    Platform::Vector3 position;
    Platform::Quaternion rotation;
    Platform::Vector3 scale{1, 1, 1};
    int area = 0;
};

class NavMeshSource : public Platform::Engine::Behaviour {
public:
    NavMeshArea area = NavMeshArea::Walkable;
    // False without a mesh filter or without a mesh in it.
    bool GetSource(NavMeshBuildSource& source) const;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

class NavMeshObstacleController : public Platform::Engine::Behaviour {};

// Switches on the obstacle of its own object when it starts.
class NavMeshSimpleObstacleController : public NavMeshObstacleController {
protected:
    void Start() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override {
        return std::make_unique<NavMeshSimpleObstacleController>();
    }
};

// Switches on every obstacle below its navigation-mesh root when it starts, and gathers the
// root's build sources.
class NavMeshComplexObstacleController : public NavMeshObstacleController {
public:
    Platform::Engine::Ref<Platform::Engine::SceneObject> navMeshRootObject;
    bool sourcesBuilded = false;
    const std::vector<NavMeshBuildSource>& Sources() const { return sources; }

protected:
    void Start() override;

private:
    std::vector<NavMeshBuildSource> sources;
};

// Keeps a picture at its object's position plus an offset, at a fixed rotation.
class AdjustPicture : public Platform::Engine::Behaviour {
public:
    Platform::Engine::Ref<Platform::Engine::SceneObject> picture;
    Platform::Vector3 offset;
    Platform::Vector3 rotation;  // Euler angles, degrees

    void LateUpdate();

protected:
    void OnEnable() override;
    void OnDisable() override { lateUpdate.Reset(); }

private:
    Platform::Engine::FrameRegistration lateUpdate;
};

// Draws sprites further back (lower order) the further their object is along z.
class AdjustSortingLayer : public Platform::Engine::Behaviour {
public:
    Platform::Engine::Ref<Core::SpriteRenderer> spriteRenderer;

    void LateUpdate();

protected:
    void OnEnable() override;
    void OnDisable() override { lateUpdate.Reset(); }

private:
    Platform::Engine::FrameRegistration lateUpdate;
};

}  // namespace Project
