#pragma once

#include <string>

#include "platform/rx/Observable.h"

namespace Project {

// A tappable thing's stream of clicks (the room's currency bubble and the price buttons are
// such things); click handlers, audio and effects subscribe to it.
class IClickable {
public:
    virtual ~IClickable() = default;
    virtual Platform::Rx::Observable<Platform::Rx::Unit> OnClick() = 0;
};

// What the input objects read of the tutorial runner (the scenario engine builds it later): the
// input-object tags a running step marks as interactable.
class ITutorialInteractables {
public:
    virtual ~ITutorialInteractables() = default;
    virtual bool ContainsInteractableObject(const std::string& tag) const = 0;
};

// Where the input objects find the running tutorial; set by the game's tutorial runner while a
// game runs. Without one no tag is marked.
class TutorialInteractables {
public:
    static ITutorialInteractables* Current() { return current; }
    static void SetCurrent(ITutorialInteractables* tutorial) { current = tutorial; }
    static bool Contains(const std::string& tag) {
        return current != nullptr && current->ContainsInteractableObject(tag);
    }

private:
    static inline ITutorialInteractables* current = nullptr;
};

// A component that learns when its object (or an ancestor) enters or leaves the restricted
// input module's allow-list.
class IRestricted {
public:
    virtual ~IRestricted() = default;
    virtual void OnAllowed() = 0;
    virtual void OnRestricted() = 0;
};

}  // namespace Project
