#include "platform/physics/TriggerContacts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/FrameLoop.h"

namespace Platform::Physics {
namespace {

using Engine::Ref;

// After the behaviours' updates and the tweens, so this frame's moves count.
constexpr int ContactsOrder = Engine::FrameLoop::TasksOrder + 3;

struct Contact {
    Ref<BoxCollider> trigger;
    Ref<BoxCollider> other;
};

struct State {
    std::vector<Ref<BoxCollider>> colliders;
    std::vector<Contact> contacts;
    Engine::FrameLoop::Id frameId = 0;
    bool hookAdded = false;
};

State& S() {
    static State state;
    return state;
}

bool Takes(const Ref<BoxCollider>& collider) {
    return collider && collider->IsActiveAndEnabled();
}

bool SamePair(const Contact& c, const BoxCollider* a, const BoxCollider* b) {
    return (c.trigger.Get() == a && c.other.Get() == b) ||
           (c.trigger.Get() == b && c.other.Get() == a);
}

template <typename Call>
void Tell(const Ref<BoxCollider>& at, const Ref<BoxCollider>& about, Call call) {
    if (!at || !about) return;
    std::vector<Ref<Engine::Behaviour>> listeners;
    for (const auto& b : at->GetSceneObject().Behaviours())
        if (dynamic_cast<ITriggerListener*>(b.get())) listeners.emplace_back(b.get());
    for (auto& ref : listeners) {
        Engine::Behaviour* b = ref.Get();
        if (!b || !b->IsActiveAndEnabled() || !about) continue;
        call(*dynamic_cast<ITriggerListener*>(b), *about.Get());
    }
}

void EnsureRegistered() {
    auto& s = S();
    if (!s.hookAdded) {
        s.hookAdded = true;
        Engine::FrameLoop::AddResetHook([] { TriggerContacts::Reset(); });
    }
    if (s.frameId == 0 || !Engine::FrameLoop::IsRegistered(s.frameId))
        s.frameId = Engine::FrameLoop::Register(
            Engine::FramePhase::Update, [] { TriggerContacts::Step(); }, ContactsOrder);
}

}  // namespace

void BoxCollider::WorldBounds(Vector3& min, Vector3& max) const {
    Vector3 scale = GetSceneObject().localScale;
    for (const Engine::SceneObject* p = GetSceneObject().Parent(); p; p = p->Parent())
        scale = {scale.x * p->localScale.x, scale.y * p->localScale.y, scale.z * p->localScale.z};
    const Vector3 middle = GetSceneObject().Position() +
                           Vector3{center.x * scale.x, center.y * scale.y, center.z * scale.z};
    const Vector3 half{std::abs(size.x * scale.x) / 2, std::abs(size.y * scale.y) / 2,
                       std::abs(size.z * scale.z) / 2};
    min = middle - half;
    max = middle + half;
}

bool BoxCollider::Overlaps(const BoxCollider& other) const {
    Vector3 aMin, aMax, bMin, bMax;
    WorldBounds(aMin, aMax);
    other.WorldBounds(bMin, bMax);
    return aMin.x <= bMax.x && bMin.x <= aMax.x && aMin.y <= bMax.y && bMin.y <= aMax.y &&
           aMin.z <= bMax.z && bMin.z <= aMax.z;
}

void BoxCollider::OnEnable() {
    TriggerContacts::Add(*this);
}

std::unique_ptr<Engine::Behaviour> BoxCollider::Clone() const {
    auto copy = std::make_unique<BoxCollider>();
    copy->center = center;
    copy->size = size;
    copy->isTrigger = isTrigger;
    return copy;
}

void TriggerContacts::Add(BoxCollider& collider) {
    EnsureRegistered();
    auto& list = S().colliders;
    for (const auto& c : list)
        if (c.Get() == &collider) return;
    list.emplace_back(&collider);
}

void TriggerContacts::Step() {
    auto& s = S();
    // Boxes that went away leave their pairs without a word.
    std::erase_if(s.colliders, [](const Ref<BoxCollider>& c) { return !c; });
    std::erase_if(s.contacts,
                  [](const Contact& c) { return !Takes(c.trigger) || !Takes(c.other); });

    // Pairs that came apart. Listeners may destroy boxes: everything is held by Ref.
    std::vector<Contact> ended;
    std::erase_if(s.contacts, [&](const Contact& c) {
        if (c.trigger->Overlaps(*c.other)) return false;
        ended.push_back(c);
        return true;
    });
    for (const auto& c : ended) {
        Tell(c.trigger, c.other, [](ITriggerListener& l, BoxCollider& o) { l.OnTriggerExit(o); });
        Tell(c.other, c.trigger, [](ITriggerListener& l, BoxCollider& o) { l.OnTriggerExit(o); });
    }

    // Pairs that came together.
    const std::vector<Ref<BoxCollider>> boxes = s.colliders;
    std::vector<Contact> started;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (!Takes(boxes[i]) || !boxes[i]->isTrigger) continue;
        for (std::size_t j = 0; j < boxes.size(); ++j) {
            if (i == j || !Takes(boxes[j])) continue;
            // Two triggers meet once.
            if (boxes[j]->isTrigger && j < i) continue;
            BoxCollider* a = boxes[i].Get();
            BoxCollider* b = boxes[j].Get();
            if (&a->GetSceneObject() == &b->GetSceneObject() || !a->Overlaps(*b)) continue;
            const bool known = std::any_of(s.contacts.begin(), s.contacts.end(),
                                           [&](const Contact& c) { return SamePair(c, a, b); });
            if (!known) started.push_back(Contact{boxes[i], boxes[j]});
        }
    }
    for (const auto& c : started) {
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
    s.colliders.clear();
    s.contacts.clear();
    Engine::FrameLoop::Unregister(s.frameId);
    s.frameId = 0;
}

}  // namespace Platform::Physics
