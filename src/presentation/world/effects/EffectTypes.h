#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/SceneObject.h"

namespace Project {

// Where a world effect is put relative to its target.
enum class PositionMode : std::int32_t {
    LeaveItBe = 0,
    SnapToTarget = 1,
    ParentToTarget = 2,
    Custom = 3
};

// Auto: the effect ends by itself after its release time; Manual: its owner ends it.
enum class ReleaseStrategy : std::int32_t { Auto = 0, Manual = 1 };

// What an effect object knows of the description it was shown from: how it ends, where it goes,
// and how it is given back.
class IEffectSource {
public:
    virtual ~IEffectSource() = default;
    virtual Project::ReleaseStrategy ReleaseStrategy() const = 0;
    virtual Project::PositionMode PositionMode() const = 0;
    virtual float ReleaseAfter() const = 0;
    // Gives the effect object back to where it came from (its pool).
    virtual void Release(Platform::Engine::SceneObject* sceneObject) = 0;
};

// A look of an effect: told when the effect plays, with the effect's context, and when a marker
// ends.
class VisualEffectHandler : public Platform::Engine::Behaviour {
public:
    virtual void OnPlay(const std::any& context) = 0;
    virtual void OnDispose() {}
};

// The live behaviours of type T on the object and below it, in hierarchy order; inactive
// objects too unless told otherwise (their own flags from the root down, the root's own flag
// not counted).
template <typename T>
void ComponentsInChildren(const Platform::Engine::SceneObject& root, bool includeInactive,
                          std::vector<T*>& out) {
    if (root.IsDestroyed()) return;
    for (T* t : root.GetBehaviours<T>())
        out.push_back(t);
    for (const auto& child : root.Children())
        if (!child->IsDestroyed() && (includeInactive || child->ActiveSelf()))
            ComponentsInChildren<T>(*child, includeInactive, out);
}

}  // namespace Project
