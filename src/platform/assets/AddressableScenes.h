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
    const std::string& SceneName() const;
    // The loaded scene while it is loaded, else null.
    Engine::Scene* Scene() const;
    // Runs at completion, or at once when already done.
    void OnCompleted(std::function<void()> callback) const;

private:
    friend class AddressableScenes;
    std::shared_ptr<Operation> op;
};

// Scenes by name through the addressable loader. Both operations complete at the next frame
// update, as the engine's do.
class AddressableScenes {
public:
    // Loads the scene additively: it exists from the completion on.
    static SceneHandle LoadSceneAsync(std::string sceneName);
    // Unloads the scene of a load handle and releases it; the returned operation completes
    // once the scene's objects are gone. An invalid or already released handle completes at
    // the next update without unloading anything.
    static SceneHandle UnloadSceneAsync(const SceneHandle& loaded);
};

}  // namespace Platform::Engine
