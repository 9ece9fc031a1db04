#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Platform::Engine {

class Scene;

// A scene loaded through the addressable loader, or the unload of one. Handles are cheap
// copies of a shared operation.
class SceneHandle {
public:
    struct Operation;

    SceneHandle() = default;
    explicit SceneHandle(std::shared_ptr<Operation> op) : op(std::move(op)) {}

    bool IsValid() const { return op != nullptr; }
    bool IsDone() const;
    // A load that completed without a scene: no authored scene of that name.
    bool Failed() const;
    const std::string& SceneName() const;
    // The loaded scene while it is loaded, else null.
    Engine::Scene* Scene() const;
    // Runs at completion, or at once when already done.
    void OnCompleted(std::function<void()> callback) const;

private:
    friend class AddressableScenes;
    std::shared_ptr<Operation> op;
};

// Scenes by name through the addressable loader: the catalogue key of a scene is its name and
// its file an authored scene ({"type": "Scene", "objects": [templates]}), whose objects are
// copied into the loaded scene. Both operations complete at the next frame update, as the
// engine's do. A name without a scene in the catalogue is logged and its load completes failed.
class AddressableScenes {
public:
    // Loads the scene additively: it exists, with its authored objects, from the completion on.
    static SceneHandle LoadSceneAsync(std::string sceneName);
    // Unloads the scene of a load handle and releases it; the returned operation completes
    // once the scene's objects are gone. An invalid or already released handle completes at
    // the next update without unloading anything.
    static SceneHandle UnloadSceneAsync(const SceneHandle& loaded);
};

}  // namespace Platform::Engine
