/*
 * Keeps the scene tree and the lifecycle hooks of its behaviours consistent while objects are
 * activated, moved and destroyed. Each object is owned by its parent's child list or by its
 * scene's root list, and only the root's scene pointer is consulted to tell whether a tree is
 * live. SetActive, SetParent and DestroyNow read the old active state, make their change, then let
 * PropagateActive run the hooks if the state flipped. Hooks may destroy, disable or move things,
 * so the code sets its flags before calling a hook and checks live handles again afterwards.
 */
#include "platform/scene/SceneObject.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

namespace Platform::Engine {
namespace {

// Every object of the subtree that is active in the hierarchy exactly when `root` is: the
// root itself and the descendants whose chain of own flags up to it is all on.
void CollectActivatable(SceneObject& root, std::vector<Ref<SceneObject>>& out) {
    // The parent goes in before its children, so hooks run from the top down.
    out.emplace_back(&root);
    for (const auto& child : root.Children())
        if (child->ActiveSelf()) CollectActivatable(*child, out);
}

// Handles are copied out because a hook may attach behaviours and reallocate the live list; those
// destroyed midway simply read as null.
std::vector<Ref<Behaviour>> Snapshot(const std::vector<std::unique_ptr<Behaviour>>& behaviours) {
    std::vector<Ref<Behaviour>> refs;
    refs.reserve(behaviours.size());
    for (const auto& b : behaviours)
        refs.emplace_back(b.get());
    return refs;
}

}  // namespace

// --- Behaviour -------------------------------------------------------------------------------

bool Behaviour::IsActiveAndEnabled() const {
    return !IsDestroyed() && enabled && owner && owner->ActiveInHierarchy();
}

void Behaviour::SetEnabled(bool value) {
    if (enabled == value || IsDestroyed()) return;
    enabled = value;
    if (!owner || !owner->ActiveInHierarchy()) return;
    if (value) {
        // Reached when another hook enables this behaviour before PropagateActive gets to it. The
        // flags set here stop that pass from repeating the hooks.
        if (!awoken) {
            awoken = true;
            Awake();
        }
        // Awake may have destroyed or disabled this behaviour, or toggled it so that OnEnable
        // already ran.
        if (!IsDestroyed() && enabled && !enableCalled) {
            enableCalled = true;
            OnEnable();
        }
    } else if (enableCalled) {
        // OnDisable only answers an earlier OnEnable. Clearing the flag first keeps a nested call
        // from running it twice.
        enableCalled = false;
        OnDisable();
    }
}

void Behaviour::StartRoutine(std::function<bool(float)> step) {
    if (IsDestroyed() || !owner || !owner->ActiveInHierarchy()) {
        Log::Error("Routine couldn't be started because the scene object is inactive");
        return;
    }
    routines.push_back(std::move(step));
}

void Behaviour::InvokeAfterTime(std::function<void()> action, float seconds) {
    // The countdown lives inside the stored closure. With 0.5 seconds and frames of 0.2 it goes
    // 0.3, 0.1, -0.1, so the action runs on the third step; zero seconds fires on the first.
    StartRoutine([action = std::move(action), remaining = seconds](float dt) mutable {
        remaining -= dt;
        if (remaining > 0) return true;
        action();
        return false;
    });
}

void Behaviour::StopAllRoutines() {
    routines.clear();
}

// --- SceneObject -----------------------------------------------------------------------------

SceneObject::SceneObject(std::string name) : name(std::move(name)) {}

SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
    const SceneObject* o = this;
    // One switched-off or destroyed ancestor is enough to answer false. The loop ends with `o` at
    // the root, whose scene decides the rest.
    for (;; o = o->parent) {
        if (!o->activeSelf || o->IsDestroyed()) return false;
        if (!o->parent) break;
    }
    // Objects outside every scene are templates: they never run.
    return o->scene != nullptr;
}

Scene* SceneObject::GetScene() const {
    const SceneObject* root = this;
    while (root->parent)
        root = root->parent;
    return root->scene;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf == active || IsDestroyed()) return;
    // Must be read before the flag flips. Under an inactive parent both readings are false and no
    // hook runs.
    const bool wasActive = ActiveInHierarchy();
    activeSelf = active;
    PropagateActive(wasActive);
}

void SceneObject::PropagateActive(bool wasActive) {
    const bool nowActive = ActiveInHierarchy();
    if (wasActive == nowActive) return;
    std::vector<Ref<SceneObject>> objects;
    // The list is fixed before any hook runs, so hooks can change the hierarchy without upsetting
    // this loop.
    CollectActivatable(*this, objects);
    for (auto& ref : objects) {
        SceneObject* o = ref.Get();
        if (!o) continue;
        for (auto& bref : Snapshot(o->behaviours)) {
            Behaviour* b = bref.Get();
            if (!b) continue;
            if (nowActive) {
                // An earlier hook may have switched the object off again; its remaining behaviours
                // then wait for the next activation.
                if (!o->ActiveInHierarchy()) break;
                // Awake runs even on a disabled behaviour; only OnEnable depends on the enabled
                // flag.
                if (!b->awoken) {
                    b->awoken = true;
                    b->Awake();
                }
                if (bref && b->enabled && !b->enableCalled && o->ActiveInHierarchy()) {
                    b->enableCalled = true;
                    b->OnEnable();
                }
            } else {
                // Routines are dropped even if the behaviour itself is disabled, and reactivation
                // does not bring them back.
                b->routines.clear();
                if (b->enableCalled) {
                    b->enableCalled = false;
                    b->OnDisable();
                }
            }
        }
    }
}

void SceneObject::SetParent(SceneObject* newParent) {
    if (newParent == parent || newParent == this || IsDestroyed()) return;
    // A cycle would leave the subtree owning itself and make the walks up the parent chain
    // endless.
    for (SceneObject* p = newParent; p; p = p->parent)
        if (p == this) {
            Log::Error("Нельзя сделать объект потомком самого себя: " + name);
            return;
        }
    if (!parent && !scene) {
        Log::Error("Свободный объект нельзя перенести в иерархию: " + name);
        return;
    }
    // Both values are found through the parent chain, so they have to be taken before the object
    // is detached.
    const bool wasActive = ActiveInHierarchy();
    Scene* oldScene = GetScene();
    std::unique_ptr<SceneObject> self;
    if (parent) {
        auto& siblings = parent->children;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [this](const auto& c) { return c.get() == this; });
        // `self` keeps the object alive while it is between two owners.
        self = std::move(*it);
        siblings.erase(it);
    } else {
        self = scene->Release(*this);
    }
    if (newParent) {
        parent = newParent;
        newParent->children.push_back(std::move(self));
    } else {
        (oldScene ? *oldScene : SceneManager::PersistentScene()).Adopt(std::move(self));
    }
    PropagateActive(wasActive);
}

SceneObject& SceneObject::AddChild(std::string childName) {
    auto child = std::make_unique<SceneObject>(std::move(childName));
    // The child's own scene pointer stays null; GetScene finds the scene through the root.
    child->parent = this;
    children.push_back(std::move(child));
    return *children.back();
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    // For "a/b" the first pass matches "a" and leaves "b", the second matches "b" and leaves
    // nothing. Among equal names the first live child wins, with no return to a later one if the
    // rest of the path fails there.
    while (!path.empty() && current) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& c : current->children)
            if (!c->IsDestroyed() && c->name == part) {
                next = c.get();
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this object and answers null.
    return const_cast<SceneObject*>(current == this ? nullptr : current);
}

int SceneObject::GetSiblingIndex() const {
    const auto* list = parent ? &parent->children : scene ? &scene->roots : nullptr;
    if (!list) return -1;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto* list = parent ? &parent->children : scene ? &scene->roots : nullptr;
    const int from = GetSiblingIndex();
    if (!list || from < 0) return;
    // A valid `from` means the list is not empty, so the upper bound is at least 0.
    const int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    auto owned = std::move((*list)[static_cast<std::size_t>(from)]);
    list->erase(list->begin() + from);
    // `to` is the final index, counted after the removal: moving A to 2 in A B C D gives B C D,
    // then B C A D.
    list->insert(list->begin() + to, std::move(owned));
}

Vector3 SceneObject::Position() const {
    // Rotation is not composed: the game's hierarchies only translate and scale.
    Vector3 position = localPosition;
    // Each ancestor scales the offset before adding its own position: x = 1 under a parent at 5
    // with scale 2 gives 1 * 2 + 5 = 7.
    for (const SceneObject* p = parent; p; p = p->parent) {
        position = {position.x * p->localScale.x, position.y * p->localScale.y,
                    position.z * p->localScale.z};
        position = position + p->localPosition;
    }
    return position;
}

void SceneObject::Attach(std::unique_ptr<Behaviour> behaviour) {
    if (IsDestroyed()) return;
    Behaviour* b = behaviour.get();
    b->owner = this;
    behaviours.push_back(std::move(behaviour));
    // On an inactive object the hooks wait until PropagateActive sees it become active.
    if (!ActiveInHierarchy()) return;
    // Awake may destroy the behaviour, so the raw pointer is used again only after this handle
    // confirms it.
    Ref<Behaviour> ref(b);
    b->awoken = true;
    b->Awake();
    if (ref && b->enabled && ActiveInHierarchy()) {
        b->enableCalled = true;
        b->OnEnable();
    }
}

void SceneObject::DestroyNow() {
    if (IsDestroyed()) return;
    const bool wasActive = ActiveInHierarchy();
    // Disable hooks first while the subtree is still whole, then destroy hooks, then mark.
    if (wasActive) {
        activeSelf = false;
        PropagateActive(true);
    }
    std::vector<SceneObject*> subtree;
    std::function<void(SceneObject&)> gather = [&](SceneObject& o) {
        subtree.push_back(&o);
        for (auto& c : o.children)
            gather(*c);
    };
    gather(*this);
    for (SceneObject* o : subtree) {
        // Handles already read null inside OnDestroy. Marking the object first also makes Attach
        // refuse it, so a hook cannot grow the list being walked through that call.
        o->MarkDestroyed();
        for (auto& b : o->behaviours) {
            if (b->IsDestroyed()) continue;
            b->MarkDestroyed();
            b->routines.clear();
            // A behaviour that never woke gets no OnDestroy.
            if (b->awoken) b->OnDestroy();
        }
    }
}

}  // namespace Platform::Engine
