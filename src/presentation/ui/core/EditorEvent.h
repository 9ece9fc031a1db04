#pragma once

#include <functional>
#include <vector>

#include "platform/scene/Link.h"

namespace Core::UI {

// An event whose listeners are set where the data is made: functions added by code, and object
// switches authored in templates (an object, by path from the owner, set on or off).
class EditorEvent {
public:
    struct Switch {
        Platform::Engine::Link<Platform::Engine::SceneObject> object;
        bool active = true;
    };

    std::vector<std::function<void()>> listeners;
    std::vector<Switch> switches;

    bool HasListeners() const { return !listeners.empty() || !switches.empty(); }
    // Runs the listeners in order; the switches' paths are resolved from the owner.
    void Invoke(const Platform::Engine::Behaviour* owner) const;
    // The event for the copy of the owner that Instantiate makes.
    EditorEvent CloneFor(const Platform::Engine::Behaviour& original) const;
};

}  // namespace Core::UI
