#include "platform/scene/SceneObject.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

namespace Platform::Engine {
namespace {

// Every object of the subtree that is active in the hierarchy exactly when `root` is: the
// root itself and the descendants whose chain of own flags up to it is all on.
void CollectActivatable(SceneObject& root, std::vector<Ref<SceneObject>>& out) {
    out.emplace_back(&root);
    for (const auto& child : root.Children())
        if (child->ActiveSelf()) CollectActivatable(*child, out);
}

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
    return !IsDestroyed() && enabled_ && owner_ && owner_->ActiveInHierarchy();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled || IsDestroyed()) return;
    enabled_ = enabled;
    if (!owner_ || !owner_->ActiveInHierarchy()) return;
    if (enabled) {
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        if (!IsDestroyed() && enabled_ && !enableCalled_) {
            enableCalled_ = true;
            OnEnable();
        }
    } else if (enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

void Behaviour::StartRoutine(std::function<bool(float)> step) {
    if (IsDestroyed() || !owner_ || !owner_->ActiveInHierarchy()) {
        Log::Error("Routine couldn't be started because the scene object is inactive");
        return;
    }
    routines_.push_back(std::move(step));
}

void Behaviour::InvokeAfterTime(std::function<void()> action, float seconds) {
    StartRoutine([action = std::move(action), remaining = seconds](float dt) mutable {
        remaining -= dt;
        if (remaining > 0) return true;
        action();
        return false;
    });
}

void Behaviour::StopAllRoutines() {
    routines_.clear();
}

// --- SceneObject -----------------------------------------------------------------------------

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
    const SceneObject* o = this;
    for (;; o = o->parent_) {
        if (!o->activeSelf_ || o->IsDestroyed()) return false;
        if (!o->parent_) break;
    }
    // Objects outside every scene are templates: they never run.
    return o->scene_ != nullptr;
}

Scene* SceneObject::GetScene() const {
    const SceneObject* root = this;
    while (root->parent_)
        root = root->parent_;
    return root->scene_;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active || IsDestroyed()) return;
    const bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    PropagateActive(wasActive);
}

void SceneObject::PropagateActive(bool wasActive) {
    const bool nowActive = ActiveInHierarchy();
    if (wasActive == nowActive) return;
    std::vector<Ref<SceneObject>> objects;
    CollectActivatable(*this, objects);
    for (auto& ref : objects) {
        SceneObject* o = ref.Get();
        if (!o) continue;
        for (auto& bref : Snapshot(o->behaviours_)) {
            Behaviour* b = bref.Get();
            if (!b) continue;
            if (nowActive) {
                if (!o->ActiveInHierarchy()) break;
                if (!b->awoken_) {
                    b->awoken_ = true;
                    b->Awake();
                }
                if (bref && b->enabled_ && !b->enableCalled_ && o->ActiveInHierarchy()) {
                    b->enableCalled_ = true;
                    b->OnEnable();
                }
            } else {
                b->routines_.clear();
                if (b->enableCalled_) {
                    b->enableCalled_ = false;
                    b->OnDisable();
                }
            }
        }
    }
}

void SceneObject::SetParent(SceneObject* parent) {
    if (parent == parent_ || parent == this || IsDestroyed()) return;
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this) {
            Log::Error("Нельзя сделать объект потомком самого себя: " + name_);
            return;
        }
    if (!parent_ && !scene_) {
        Log::Error("Свободный объект нельзя перенести в иерархию: " + name_);
        return;
    }
    const bool wasActive = ActiveInHierarchy();
    Scene* oldScene = GetScene();
    std::unique_ptr<SceneObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [this](const auto& c) { return c.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
    } else {
        self = scene_->Release(*this);
    }
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(std::move(self));
    } else {
        (oldScene ? *oldScene : SceneManager::PersistentScene()).Adopt(std::move(self));
    }
    PropagateActive(wasActive);
}

SceneObject& SceneObject::AddChild(std::string name) {
    auto child = std::make_unique<SceneObject>(std::move(name));
    child->parent_ = this;
    children_.push_back(std::move(child));
    return *children_.back();
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty() && current) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& c : current->children_)
            if (!c->IsDestroyed() && c->name_ == part) {
                next = c.get();
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current == this ? nullptr : current);
}

int SceneObject::GetSiblingIndex() const {
    const auto* list = parent_ ? &parent_->children_ : scene_ ? &scene_->roots_ : nullptr;
    if (!list) return -1;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto* list = parent_ ? &parent_->children_ : scene_ ? &scene_->roots_ : nullptr;
    const int from = GetSiblingIndex();
    if (!list || from < 0) return;
    const int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    auto owned = std::move((*list)[static_cast<std::size_t>(from)]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(owned));
}

Vector3 SceneObject::Position() const {
    // Rotation is not composed: the game's hierarchies only translate and scale.
    Vector3 position = localPosition;
    for (const SceneObject* p = parent_; p; p = p->parent_) {
        position = {position.x * p->localScale.x, position.y * p->localScale.y,
                    position.z * p->localScale.z};
        position = position + p->localPosition;
    }
    return position;
}

void SceneObject::Attach(std::unique_ptr<Behaviour> behaviour) {
    if (IsDestroyed()) return;
    Behaviour* b = behaviour.get();
    b->owner_ = this;
    behaviours_.push_back(std::move(behaviour));
    if (!ActiveInHierarchy()) return;
    Ref<Behaviour> ref(b);
    b->awoken_ = true;
    b->Awake();
    if (ref && b->enabled_ && ActiveInHierarchy()) {
        b->enableCalled_ = true;
        b->OnEnable();
    }
}

void SceneObject::DestroyNow() {
    if (IsDestroyed()) return;
    const bool wasActive = ActiveInHierarchy();
    // Disable hooks first while the subtree is still whole, then destroy hooks, then mark.
    if (wasActive) {
        activeSelf_ = false;
        PropagateActive(true);
    }
    std::vector<SceneObject*> subtree;
    std::function<void(SceneObject&)> gather = [&](SceneObject& o) {
        subtree.push_back(&o);
        for (auto& c : o.children_)
            gather(*c);
    };
    gather(*this);
    for (SceneObject* o : subtree) {
        o->MarkDestroyed();
        for (auto& b : o->behaviours_) {
            if (b->IsDestroyed()) continue;
            b->MarkDestroyed();
            b->routines_.clear();
            if (b->awoken_) b->OnDestroy();
        }
    }
}

}  // namespace Platform::Engine
