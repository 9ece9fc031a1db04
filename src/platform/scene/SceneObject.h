#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"

namespace Platform::Engine {

class SceneObject;
class Scene;

// Shared between an object and the handles that point at it: it outlives the object, so a
// handle to a destroyed object answers null instead of dangling.
struct ObjectLife {
    bool alive = true;
};

// The common base of scene objects and behaviours.
class Object {
public:
    Object() : life(std::make_shared<ObjectLife>()) {}
    // Whoever frees an object, handles to it turn null.
    virtual ~Object() { life->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsDestroyed() const { return !life->alive; }
    const std::shared_ptr<ObjectLife>& Life() const { return life; }

protected:
    void MarkDestroyed() { life->alive = false; }

private:
    std::shared_ptr<ObjectLife> life;
};

// A non-owning reference that turns null once its object is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object(object), life(object ? object->Life() : nullptr) {}

    T* Get() const { return (life && life->alive) ? object : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    void Reset() { *this = Ref(); }

private:
    T* object = nullptr;
    std::shared_ptr<ObjectLife> life;
};

// A behaviour component on a scene object. The hooks run as the engine's do: Awake once when the
// object is first active in the hierarchy, OnEnable/OnDisable whenever the behaviour becomes
// (in)active, Start before its first frame, OnDestroy once.
class Behaviour : public Object {
public:
    SceneObject& GetSceneObject() const { return *owner; }
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Whether Instantiate keeps it in a copy (its Clone makes one). Authored content refuses a
    // behaviour that a copy would drop without a word.
    bool CanBeCopied() const { return Clone() != nullptr; }

    // Runs the action after `seconds` of scaled game time, unless this behaviour is destroyed or
    // its object switched off first (as a routine of the behaviour would).
    void InvokeAfterTime(std::function<void()> action, float seconds);
    // Runs `step(deltaTime)` once a frame until it answers false. Like the engine's routines it
    // stops for good when the behaviour is destroyed or its object leaves the active hierarchy;
    // switching only the behaviour off does not stop it.
    void StartRoutine(std::function<bool(float)> step);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update(float deltaTime) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // A copy for Instantiate; a behaviour that cannot be copied answers null and is left out of
    // the copy.
    virtual std::unique_ptr<Behaviour> Clone() const { return nullptr; }

private:
    friend class SceneObject;
    friend class SceneManager;

    SceneObject* owner = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enableCalled = false;
    std::vector<std::function<bool(float)>> routines;
};

// A named node of a scene: active flag, transform, parent and children, ordered behaviours.
class SceneObject : public Object {
public:
    explicit SceneObject(std::string name = "GameObject");
    ~SceneObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    SceneObject* Parent() const { return parent; }
    Scene* GetScene() const;
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children; }
    // Moves this object under `newParent` (null: to the root of its scene).
    void SetParent(SceneObject* newParent);
    SceneObject& AddChild(std::string childName);
    // Direct child by name or by a path of names separated by "/".
    SceneObject* Find(std::string_view path) const;
    // Place among the parent's children (or the scene's roots), -1 for a free object.
    int GetSiblingIndex() const;
    // Moves it among its siblings, clamped to their range; later siblings draw on top.
    void SetSiblingIndex(int index);

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale{1, 1, 1};
    Vector3 Position() const;
    // Its layer (0 to 31, see Layers.h): what cameras draw and pointer rays hit.
    int layer = 0;

    template <std::derived_from<Behaviour> T, typename... Args>
    T& AddBehaviour(Args&&... args) {
        auto behaviour = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *behaviour;
        Attach(std::move(behaviour));
        return ref;
    }
    void Attach(std::unique_ptr<Behaviour> behaviour);
    // The first live behaviour of type T on this object itself (not its children).
    template <typename T>
    T* GetBehaviour() const {
        for (const auto& b : behaviours)
            if (!b->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }
    // The first live behaviour of type T on this object, else on its live children, depth
    // first in child order.
    template <typename T>
    T* GetBehaviourInChildren() const {
        if (T* own = GetBehaviour<T>()) return own;
        for (const auto& child : Children())
            if (!child->IsDestroyed())
                if (T* found = child->template GetBehaviourInChildren<T>()) return found;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> result;
        for (const auto& b : behaviours)
            if (!b->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(b.get())) result.push_back(t);
        return result;
    }
    const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return behaviours; }

    bool persistAcrossScenes = false;

private:
    friend class Behaviour;
    friend class Scene;
    friend class SceneManager;

    void PropagateActive(bool wasActive);
    void DestroyNow();

    std::string name;
    bool activeSelf = true;
    SceneObject* parent = nullptr;
    Scene* scene = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Behaviour>> behaviours;
};

}  // namespace Platform::Engine
