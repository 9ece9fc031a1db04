#pragma once

#include <cstddef>

#include "platform/physics/Physics.h"

namespace Platform::Engine {

// A behaviour told about the trigger contacts of the colliders on its own object.
class ITriggerListener {
public:
    virtual ~ITriggerListener() = default;
    virtual void OnTriggerEnter(BoxCollider& other) = 0;
    virtual void OnTriggerExit(BoxCollider& other) = 0;
};

// The contacts of trigger boxes, found once a frame after the behaviours' updates (it joins the
// frame loop when a box is enabled). A pair that starts to overlap sends OnTriggerEnter to the
// listeners on both objects, each told of the other box; a pair that stops sends OnTriggerExit.
// As the engine's contacts do, a pair whose box is switched off, pooled or destroyed ends
// without an exit: whoever counts contacts must notice such boxes going.
class TriggerContacts {
public:
    // One search of the contacts (the frame loop runs it; tests may call it).
    static void Step();
    // Pairs in contact after the last step.
    static std::size_t ContactCount();
    // Forgets every contact (a frame-loop reset does it too).
    static void Reset();

private:
    friend class BoxCollider;
    static void EnsureRegistered();
};

}  // namespace Platform::Engine
