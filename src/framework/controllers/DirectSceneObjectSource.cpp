/*
 * Hands out scene objects by kind: none, a fresh copy of the held template, or the held object
 * itself, switched on. The synchronous getters go through Fetch, and the asynchronous ones wrap
 * them in a task that is already complete. Release picks its action by the current kind, so kind
 * has to stay the same between a fetch and its Release.
 */
#include "framework/controllers/DirectSceneObjectSource.h"

#include <exception>
#include <stdexcept>

#include "platform/log/Log.h"

namespace Core {

namespace {
// Runs the fetch before returning, so lambdas that capture the caller's locals by reference are
// fine here. A throw, such as the one at the end of Fetch, becomes a failed task and reaches the
// caller through the task instead of the call.
template <typename F>
Platform::Tasks::Task<DirectSceneObjectSource::ObjectRef> Carried(F fetch) {
    using Result = Platform::Tasks::Task<DirectSceneObjectSource::ObjectRef>;
    try {
        return Result::FromResult(DirectSceneObjectSource::ObjectRef(fetch()));
    } catch (...) {
        return Result::FromException(std::current_exception());
    }
}
}  // namespace

Platform::Tasks::Task<DirectSceneObjectSource::ObjectRef>
DirectSceneObjectSource::GetSceneObjectAsync(Vector3 position, Quaternion rotation,
                                             SceneObject* parent) {
    return Carried([&] { return GetSceneObjectSync(position, rotation, parent); });
}

Platform::Tasks::Task<DirectSceneObjectSource::ObjectRef>
DirectSceneObjectSource::GetSceneObjectAsync(SceneObject* parent) {
    return Carried([&] { return GetSceneObjectSync(parent); });
}

DirectSceneObjectSource::SceneObject* DirectSceneObjectSource::GetSceneObjectSync(
    Vector3 position, Quaternion rotation, SceneObject* parent) {
    SceneObject* object = Fetch(parent);
    // Only a fresh copy is posed; an existing object keeps the placement it has in the scene.
    if (object && kind == Kind::Project) {
        object->localPosition = parent ? position - parent->Position() : position;
        object->localRotation = rotation;
    }
    return object;
}

DirectSceneObjectSource::SceneObject* DirectSceneObjectSource::GetSceneObjectSync(
    SceneObject* parent) {
    return Fetch(parent);
}

DirectSceneObjectSource::SceneObject* DirectSceneObjectSource::Fetch(SceneObject* parent) {
    switch (kind) {
        case Kind::NoSceneObject:
            return nullptr;
        case Kind::Project:
            if (!sceneObject) {
                Platform::Log::Error("DirectSceneObjectSource: no template to copy");
                return nullptr;
            }
            return &Platform::Engine::SceneManager::Instantiate(*sceneObject, parent);
        case Kind::ExistingObject:
            if (!sceneObject) return nullptr;
            // Release switches this object off, so each fetch has to switch it on again.
            sceneObject->SetActive(true);
            return sceneObject.Get();
    }
    // Reached only when kind holds a value that the enum does not name, for example 1.
    throw std::out_of_range("sourceType");
}

void DirectSceneObjectSource::Release(SceneObject* object) {
    if (!object) return;
    switch (kind) {
        case Kind::NoSceneObject:
            return;
        case Kind::Project:
            Platform::Engine::SceneManager::Destroy(*object);
            return;
        case Kind::ExistingObject:
            // The object belongs to the scene and is kept for the next fetch. It is the held
            // reference that is switched off, not the argument.
            if (sceneObject) sceneObject->SetActive(false);
            return;
    }
    throw std::out_of_range("sourceType");
}

}  // namespace Core
