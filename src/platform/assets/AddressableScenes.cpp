/*
 * Turns scene names into loaded scenes, and back, as one-shot jobs that run at the next frame
 * update. A request makes a shared operation, registers its work with the frame loop and returns a
 * handle on that operation at once. When the frame comes, the work reads the authored scene
 * through the catalogue and copies its objects into a live scene, or unloads that scene, and then
 * the completion callbacks run. The loaded flag on the load's operation links the two directions:
 * a load sets it, an unload acts on it and clears it.
 */
#include "platform/assets/AddressableScenes.h"

#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/assets/Addressables.h"
#include "platform/assets/ContentLoader.h"
#include "platform/engine/FrameLoop.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

namespace Platform::Engine {

struct SceneHandle::Operation {
    std::string sceneName;
    bool done = false;
    bool loaded = false;  // a load that completed and was not unloaded since
    bool failed = false;  // a load that found no authored scene
    std::vector<std::function<void()>> callbacks;
    // The registration of the work, kept here so that the work can remove itself when it runs.
    FrameLoop::Id frame = 0;
};

namespace {

void Finish(const std::shared_ptr<SceneHandle::Operation>& op) {
    // Done is set and the list moved out before the callbacks run, so a callback that calls
    // OnCompleted on this operation runs its own at once instead of growing the list being walked.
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

// The authored scene of the name, or null (logged).
std::unique_ptr<Asset> ReadScene(const std::string& sceneName) {
    const std::string path = Addressables::CataloguePath(sceneName);
    if (path.empty()) {
        Log::Error(fmt::format("AddressableScenes: no scene {} in the catalogue", sceneName));
        return nullptr;
    }
    try {
        const nlohmann::json value = ReadContentJson(path);
        const ContentContext at{path, ""};
        // Tested before the asset is made, so a file of another type is refused with an error on
        // its type field.
        if (at.String(value, "type") != "Scene") at.At("type").Fail("expected a Scene");
        return ContentTypes::MakeAsset(value, at);
    } catch (const ContentError& error) {
        Log::Error(error.what());
        return nullptr;
    }
}

}  // namespace

bool SceneHandle::IsDone() const {
    return op && op->done;
}

bool SceneHandle::Failed() const {
    return op && op->done && op->failed;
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
        std::unique_ptr<Asset> authored = ReadScene(op->sceneName);
        auto* scene = dynamic_cast<SceneAsset*>(authored.get());
        if (!scene) {
            op->failed = true;
            return;
        }
        Engine::Scene* target = SceneManager::GetScene(op->sceneName);
        // A live scene of the same name is reused, so loading a name twice puts a second set of
        // copies into it.
        if (!target) target = &SceneManager::CreateScene(op->sceneName);
        for (const auto& object : scene->objects)
            SceneManager::Instantiate(*object, *target);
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
        // Cleared before the unload, so a second unload through the same handle finds nothing to
        // do.
        target->loaded = false;
        SceneManager::UnloadScene(target->sceneName);
    });
    return SceneHandle(op);
}

}  // namespace Platform::Engine
