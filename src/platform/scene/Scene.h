#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/SceneObject.h"

namespace Platform::Engine {

// A loaded scene: a name and the root objects it owns. Objects outside every scene (templates
// held by the asset loaders) are never active in the hierarchy.
class Scene {
public:
    explicit Scene(std::string name) : name(std::move(name)) {}
    ~Scene();

    const std::string& Name() const { return name; }
    SceneObject& CreateObject(std::string objectName);
    // Takes ownership of a root object (an instantiated copy, a moved object).
    SceneObject& Adopt(std::unique_ptr<SceneObject> object);
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots; }
    SceneObject* Find(std::string_view path) const;

private:
    friend class SceneObject;
    friend class SceneManager;
    std::unique_ptr<SceneObject> Release(SceneObject& root);

    std::string name;
    std::vector<std::unique_ptr<SceneObject>> roots;
};

// The loaded scenes, instantiation, destruction and the per-frame tick of behaviours.
// Destroyed objects count as null at once; their memory is freed at the end of the frame
// (FlushDestroyed), so a behaviour may destroy itself inside its own callback.
class SceneManager {
public:
    static Scene& CreateScene(std::string name);
    static Scene* GetScene(std::string_view name);
    // Destroys the scene's objects, except those marked to persist, which move to the
    // persistent scene.
    static bool UnloadScene(std::string_view name);
    static const std::vector<std::unique_ptr<Scene>>& LoadedScenes();
    // The scene that holds objects kept across scene loads.
    static Scene& PersistentScene();
    static void MarkPersistent(SceneObject& object);

    // A copy of the original that keeps its name and its own active flag, under parent (or at
    // the root of the original's scene, else of the first loaded scene). Behaviours are copied
    // through their Clone hook; the copy's hooks run once the whole copy is built.
    static SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    // The same at the root of the given scene.
    static SceneObject& Instantiate(const SceneObject& original, Scene& scene);
    static void Destroy(SceneObject& object);
    static void Destroy(Behaviour& behaviour);

    // One frame: Start for behaviours that have not started, Update, then routines.
    static void Update(float deltaTime);
    static void FlushDestroyed();
    // Unloads everything (tests, shutdown).
    static void Reset();

    // Live behaviours of type T on objects active in the hierarchy, in scene and hierarchy order.
    template <typename T>
    static std::vector<T*> FindObjectsOfType() {
        std::vector<T*> result;
        ForEachActiveObject([&](SceneObject& o) {
            for (auto* t : o.GetBehaviours<T>())
                result.push_back(t);
        });
        return result;
    }
    template <typename T>
    static T* FindObjectOfType() {
        T* found = nullptr;
        ForEachActiveObject([&](SceneObject& o) {
            if (!found) found = o.GetBehaviour<T>();
        });
        return found;
    }

private:
    friend class SceneObject;
    friend class Behaviour;
    static void ForEachActiveObject(const std::function<void(SceneObject&)>& visit);
    static void Bury(std::unique_ptr<Object> object);
    static void CopyInto(const SceneObject& original, SceneObject& target);
};

}  // namespace Platform::Engine
