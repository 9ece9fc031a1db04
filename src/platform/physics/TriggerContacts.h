#pragma once

#include <cstddef>
#include <memory>

#include "platform/math/Vector.h"
#include "platform/scene/SceneObject.h"

namespace Platform::Physics {

class BoxCollider;

// A behaviour told about the trigger contacts of the colliders on its own object.
class ITriggerListener {
public:
    virtual ~ITriggerListener() = default;
    virtual void OnTriggerEnter(BoxCollider& other) = 0;
    virtual void OnTriggerExit(BoxCollider& other) = 0;
};

// An axis-aligned box on its object: centre and size in the object's local space, scaled with
// it (rotation is not applied). A trigger box reports the boxes that come into it and leave it;
// an ordinary one only takes part in those contacts. While enabled on an active object it takes
// part in the contacts of every frame.
class BoxCollider : public Engine::Behaviour {
public:
    Vector3 center;
    Vector3 size{1, 1, 1};
    bool isTrigger = false;

    // The box in world space.
    void WorldBounds(Vector3& min, Vector3& max) const;
    bool Overlaps(const BoxCollider& other) const;

protected:
    void OnEnable() override;
    std::unique_ptr<Engine::Behaviour> Clone() const override;
};

// The contacts of trigger boxes, found once a frame after the behaviours' updates (it joins the
// frame loop when the first box is enabled). A pair that starts to overlap sends OnTriggerEnter
// to the listeners on both objects, each told of the other box; a pair that stops sends
// OnTriggerExit. As the engine's contacts do, a pair whose box is switched off, pooled or
// destroyed ends without an exit: whoever counts contacts must notice such boxes going.
class TriggerContacts {
public:
    // One search of the contacts (the frame loop runs it; tests may call it).
    static void Step();
    // Pairs in contact after the last step.
    static std::size_t ContactCount();
    // Forgets every box and contact (a frame-loop reset does it too).
    static void Reset();

private:
    friend class BoxCollider;
    static void Add(BoxCollider& collider);
};

}  // namespace Platform::Physics
