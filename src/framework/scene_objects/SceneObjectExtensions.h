#pragma once

#include <functional>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/scene/Scene.h"

namespace Core::Quillmoth {

using Platform::Engine::Behaviour;
using Platform::Engine::SceneObject;

class SceneObjectExtensions {
public:
    // Runs the action after `time` seconds of scaled game time, unless the behaviour is
    // destroyed or its object switched off first.
    static void InvokeAfterTime(Behaviour& me, std::function<void()> theDelegate, float time) {
        me.InvokeAfterTime(std::move(theDelegate), time);
    }

    // A direct child by name or path; else each child searched the same way, depth first.
    // The parent itself is never returned.
    static SceneObject* FindGrandChild(const SceneObject& aParent, std::string_view aName);

    template <typename T>
    static T& GetOrAddComponent(SceneObject& object) {
        if (T* found = object.GetBehaviour<T>()) return *found;
        return object.AddBehaviour<T>();
    }
    template <typename T>
    static T& GetOrAddComponent(Behaviour& component) {
        return GetOrAddComponent<T>(component.GetSceneObject());
    }

    // The root's T components, then those below it gathered by AddComponentsRecursively.
    template <typename T>
    static std::vector<T*> GetComponentsInHierarchyBelow(
        const SceneObject& root, std::function<bool(const SceneObject&)> isBlocked = {}) {
        std::vector<T*> list = root.GetBehaviours<T>();
        AddComponentsRecursively<T>(root, list, isBlocked);
        return list;
    }
    // Children in order: a child that carries the blocking component is skipped with all below
    // it; otherwise its T components are appended and its children handled the same way.
    template <typename T>
    static void AddComponentsRecursively(const SceneObject& root, std::vector<T*>& list,
                                         const std::function<bool(const SceneObject&)>& isBlocked) {
        for (const auto& child : root.Children()) {
            if (child->IsDestroyed()) continue;
            if (isBlocked && isBlocked(*child)) continue;
            for (T* t : child->GetBehaviours<T>())
                list.push_back(t);
            AddComponentsRecursively<T>(*child, list, isBlocked);
        }
    }
    // A blocking test for "carries a component of type B".
    template <typename B>
    static std::function<bool(const SceneObject&)> Carries() {
        return [](const SceneObject& o) { return o.GetBehaviour<B>() != nullptr; };
    }
};

class ISceneObjectRequester {
public:
    virtual ~ISceneObjectRequester() = default;
    virtual void SetSceneObject(SceneObject& sceneObject) = 0;
};

class ISceneObjectRequestHandler {
public:
    virtual ~ISceneObjectRequestHandler() = default;
    virtual void HandleRequest(ISceneObjectRequester& requester) = 0;
};

// On its first frame, asks the nearest ancestor with an enabled handler which object it
// belongs to.
class SceneObjectRequester : public Behaviour, public ISceneObjectRequester {
protected:
    void Start() override;
};

class SceneObjectRequestHandler : public Behaviour, public ISceneObjectRequestHandler {
public:
    void HandleRequest(ISceneObjectRequester& requester) override {
        requester.SetSceneObject(GetSceneObject());
    }
};

// Keeps its object across scene loads.
class PersistAcrossScenes : public Behaviour {
protected:
    void Awake() override { Platform::Engine::SceneManager::MarkPersistent(GetSceneObject()); }
};

}  // namespace Core::Quillmoth
