/*
 * Finds which boxes touch a trigger box and tells the listeners on both objects when a pair starts
 * or ends. The pairs in contact are kept between steps, and each step compares them with the boxes
 * as they now stand. A step first drops pairs with a box gone, then sends the exits, and only then
 * looks for new pairs and sends the enters. Listeners may change the scene, so pairs hold Refs
 * that are checked again before use.
 */
#include "platform/physics/TriggerContacts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/physics/Physics.h"

namespace Platform::Engine {
namespace {

// After the behaviours' updates and the tweens, so this frame's moves count.
constexpr int ContactsOrder = FrameLoop::TasksOrder + 3;

struct Contact {
    Ref<BoxCollider> trigger;
    Ref<BoxCollider> other;
};

struct State {
    std::vector<Contact> contacts;
    FrameLoop::Id frameId = 0;
    bool hookAdded = false;
};

State& S() {
    static State state;
    return state;
}

bool Takes(const Ref<BoxCollider>& collider) {
    return collider && collider->IsActiveAndEnabled();
}

// Order does not matter: when one of two triggers is enabled again their places in the list can
// swap, and the pair must still count as known.
bool SamePair(const Contact& c, const BoxCollider* a, const BoxCollider* b) {
    return (c.trigger.Get() == a && c.other.Get() == b) ||
           (c.trigger.Get() == b && c.other.Get() == a);
}

template <typename Call>
void Tell(const Ref<BoxCollider>& at, const Ref<BoxCollider>& about, Call call) {
    if (!at || !about) return;
    // Listeners are collected before the first call, since a call may add or remove behaviours on
    // the object. Each is checked again when its turn comes.
    std::vector<Ref<Behaviour>> listeners;
    for (const auto& b : at->GetSceneObject().Behaviours())
        if (dynamic_cast<ITriggerListener*>(b.get())) listeners.emplace_back(b.get());
    for (auto& ref : listeners) {
        Behaviour* b = ref.Get();
        if (!b || !b->IsActiveAndEnabled() || !about) continue;
        call(*dynamic_cast<ITriggerListener*>(b), *about.Get());
    }
}

}  // namespace

void TriggerContacts::EnsureRegistered() {
    auto& s = S();
    if (!s.hookAdded) {
        s.hookAdded = true;
        FrameLoop::AddResetHook([] { TriggerContacts::Reset(); });
    }
    // The loop can drop the callback, so a stored id alone does not prove that the step still
    // runs.
    if (s.frameId == 0 || !FrameLoop::IsRegistered(s.frameId))
        s.frameId = FrameLoop::Register(
            FramePhase::Update, [] { TriggerContacts::Step(); }, ContactsOrder);
}

void TriggerContacts::Step() {
    auto& s = S();
    // Boxes that went away leave their pairs without a word.
    std::erase_if(s.contacts,
                  [](const Contact& c) { return !Takes(c.trigger) || !Takes(c.other); });

    // Pairs that came apart. Listeners may destroy boxes: everything is held by Ref.
    std::vector<Contact> ended;
    // Ended pairs leave the list before any listener hears of it, so no listener runs while the
    // list is being edited.
    std::erase_if(s.contacts, [&](const Contact& c) {
        if (c.trigger->Overlaps(*c.other)) return false;
        ended.push_back(c);
        return true;
    });
    for (const auto& c : ended) {
        Tell(c.trigger, c.other, [](ITriggerListener& l, BoxCollider& o) { l.OnTriggerExit(o); });
        Tell(c.other, c.trigger, [](ITriggerListener& l, BoxCollider& o) { l.OnTriggerExit(o); });
    }

    // Pairs that came together. Only a trigger starts a pair; without one nothing is copied.
    const auto& enabled = Physics::EnabledColliders();
    if (std::none_of(enabled.begin(), enabled.end(),
                     [](const Ref<BoxCollider>& c) { return Takes(c) && c->isTrigger; }))
        return;
    const std::vector<Ref<BoxCollider>> boxes = enabled;
    std::vector<Contact> started;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (!Takes(boxes[i]) || !boxes[i]->isTrigger) continue;
        for (std::size_t j = 0; j < boxes.size(); ++j) {
            if (i == j || !Takes(boxes[j])) continue;
            // Two triggers meet once.
            if (boxes[j]->isTrigger && j < i) continue;
            BoxCollider* a = boxes[i].Get();
            BoxCollider* b = boxes[j].Get();
            // Boxes on the same object never form a pair.
            if (&a->GetSceneObject() == &b->GetSceneObject() || !a->Overlaps(*b)) continue;
            const bool known = std::any_of(s.contacts.begin(), s.contacts.end(),
                                           [&](const Contact& c) { return SamePair(c, a, b); });
            if (!known) started.push_back(Contact{boxes[i], boxes[j]});
        }
    }
    for (const auto& c : started) {
        // A listener called for an earlier pair may have switched off or destroyed one of these
        // boxes; such a pair is neither recorded nor announced.
        if (!Takes(c.trigger) || !Takes(c.other)) continue;
        S().contacts.push_back(c);
        Tell(c.trigger, c.other, [](ITriggerListener& l, BoxCollider& o) { l.OnTriggerEnter(o); });
        Tell(c.other, c.trigger, [](ITriggerListener& l, BoxCollider& o) { l.OnTriggerEnter(o); });
    }
}

std::size_t TriggerContacts::ContactCount() {
    return S().contacts.size();
}

void TriggerContacts::Reset() {
    auto& s = S();
    s.contacts.clear();
    FrameLoop::Unregister(s.frameId);
    // With the id at 0, the next box to be enabled registers the step again.
    s.frameId = 0;
}

}  // namespace Platform::Engine
