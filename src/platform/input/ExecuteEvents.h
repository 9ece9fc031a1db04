#pragma once

#include <vector>

#include "platform/scene/SceneObject.h"

namespace Platform::Input {

// Sending an event to the handlers of an object, or to the first object upward that has one.
// Only behaviours that are active and enabled receive events. A handler may destroy objects,
// its own included: every step re-checks what it holds.
namespace ExecuteEvents {

template <typename Handler>
bool CanHandle(const Engine::SceneObject& object) {
    if (object.IsDestroyed()) return false;
    for (const auto& b : object.Behaviours())
        if (b->IsActiveAndEnabled() && dynamic_cast<Handler*>(b.get())) return true;
    return false;
}

// The object itself or its nearest ancestor that has a handler of the kind; null for none.
template <typename Handler>
Engine::SceneObject* GetEventHandler(Engine::SceneObject* root) {
    for (Engine::SceneObject* o = root; o; o = o->Parent())
        if (CanHandle<Handler>(*o)) return o;
    return nullptr;
}

// Calls `call(handler)` on every handler of the object; true when there was one.
template <typename Handler, typename Call>
bool Execute(Engine::SceneObject* target, Call&& call) {
    if (!target || target->IsDestroyed()) return false;
    std::vector<Engine::Ref<Engine::Behaviour>> handlers;
    for (const auto& b : target->Behaviours())
        if (b->IsActiveAndEnabled() && dynamic_cast<Handler*>(b.get()))
            handlers.emplace_back(b.get());
    for (auto& ref : handlers) {
        Engine::Behaviour* b = ref.Get();
        if (b && b->IsActiveAndEnabled()) call(*dynamic_cast<Handler*>(b));
    }
    return !handlers.empty();
}

// Sends the event up from `root` to the first object that has a handler of the kind; returns
// that object, or null when none had one.
template <typename Handler, typename Call>
Engine::SceneObject* ExecuteHierarchy(Engine::SceneObject* root, Call&& call) {
    std::vector<Engine::Ref<Engine::SceneObject>> chain;
    for (Engine::SceneObject* o = root; o; o = o->Parent())
        chain.emplace_back(o);
    for (auto& ref : chain) {
        Engine::SceneObject* o = ref.Get();
        if (o && Execute<Handler>(o, call)) return o;
    }
    return nullptr;
}

}  // namespace ExecuteEvents
}  // namespace Platform::Input
