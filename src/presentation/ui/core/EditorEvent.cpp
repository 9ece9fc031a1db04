/*
 * Fires the code listeners first, then the object switches; without an owner the switches are
 * skipped.
 */
#include "presentation/ui/core/EditorEvent.h"

namespace Core::UI {

void EditorEvent::Invoke(const Platform::Engine::Behaviour* owner) const {
    const auto listenersNow = listeners;  // a listener may change the event
    for (const auto& listener : listenersNow)
        if (listener) listener();
    if (!owner) return;
    const Platform::Engine::Ref<Platform::Engine::Behaviour> alive(
        const_cast<Platform::Engine::Behaviour*>(owner));
    for (const auto& s : switches) {
        // Checked before each switch, because the previous SetActive may run code that destroys
        // the owner.
        if (!alive) return;
        if (auto* object = s.object.Get(*owner)) object->SetActive(s.active);
    }
}

EditorEvent EditorEvent::CloneFor(const Platform::Engine::Behaviour& original) const {
    EditorEvent copy;
    // Functions are copied with their captures as they stand; only the switch links go through
    // CloneFor.
    copy.listeners = listeners;
    for (const auto& s : switches)
        copy.switches.push_back({s.object.CloneFor(original), s.active});
    return copy;
}

}  // namespace Core::UI
