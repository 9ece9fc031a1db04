#include "platform/assets/AddressableScenes.h"

#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/scene/Scene.h"

namespace Platform::Engine {

struct SceneHandle::Operation {
    std::string sceneName;
    bool done = false;
    bool loaded = false;  // a load that completed and was not unloaded since
    std::vector<std::function<void()>> callbacks;
    FrameLoop::Id frame = 0;
};

namespace {

void Finish(const std::shared_ptr<SceneHandle::Operation>& op) {
    op->done = true;
    auto callbacks = std::move(op->callbacks);
    for (auto& callback : callbacks)
        callback();
}

// Runs the work at the next frame update, once.
void AtNextUpdate(const std::shared_ptr<SceneHandle::Operation>& op, std::function<void()> work) {
    op->frame = FrameLoop::Register(FramePhase::Update, [op, work = std::move(work)] {
        FrameLoop::Unregister(op->frame);
        work();
        Finish(op);
    });
}

}  // namespace

bool SceneHandle::IsDone() const {
    return op && op->done;
}

const std::string& SceneHandle::SceneName() const {
    static const std::string none;
    return op ? op->sceneName : none;
}

Engine::Scene* SceneHandle::Scene() const {
    return op && op->loaded ? SceneManager::GetScene(op->sceneName) : nullptr;
}

void SceneHandle::OnCompleted(std::function<void()> callback) const {
    if (!op || !callback) return;
    if (op->done) {
        callback();
        return;
    }
    op->callbacks.push_back(std::move(callback));
}

SceneHandle AddressableScenes::LoadSceneAsync(std::string sceneName) {
    auto op = std::make_shared<SceneHandle::Operation>();
    op->sceneName = std::move(sceneName);
    AtNextUpdate(op, [op] {
        if (!SceneManager::GetScene(op->sceneName)) SceneManager::CreateScene(op->sceneName);
        op->loaded = true;
    });
    return SceneHandle(op);
}

SceneHandle AddressableScenes::UnloadSceneAsync(const SceneHandle& loaded) {
    auto op = std::make_shared<SceneHandle::Operation>();
    op->sceneName = loaded.SceneName();
    std::shared_ptr<SceneHandle::Operation> target = loaded.op;
    AtNextUpdate(op, [target] {
        if (!target || !target->loaded) return;
        target->loaded = false;
        SceneManager::UnloadScene(target->sceneName);
    });
    return SceneHandle(op);
}

}  // namespace Platform::Engine
