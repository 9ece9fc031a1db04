/*
 * Hands out scene objects according to the source's kind and takes them back the same way. Both
 * synchronous getters go through Fetch, and the task-returning ones wrap those getters, so a
 * derived class that overrides a synchronous getter changes its asynchronous twin too. Release
 * chooses by the sourceType of that moment, so the kind must stay unchanged between a fetch and
 * its release.
 */
#include "framework/controllers/SceneObjectSource.h"

#include <fmt/format.h>

#include <exception>
#include <stdexcept>

#include "platform/log/Log.h"

namespace Core {

namespace {
// Runs the fetch at once, inside the call, so the callers' by-reference captures are still alive
// and the returned task already holds its result or exception.
template <typename F>
Platform::Tasks::Task<SceneObjectSource::ObjectRef> Carried(F fetch) {
    try {
        return Platform::Tasks::Task<SceneObjectSource::ObjectRef>::FromResult(
            SceneObjectSource::ObjectRef(fetch()));
    } catch (...) {
        return Platform::Tasks::Task<SceneObjectSource::ObjectRef>::FromException(
            std::current_exception());
    }
}
}  // namespace

Platform::Tasks::Task<SceneObjectSource::ObjectRef> SceneObjectSource::GetSceneObjectAsync(
    Platform::Vector3 position, Platform::Quaternion rotation, SceneObject* parent) {
    return Carried([&] { return GetSceneObjectSync(position, rotation, parent); });
}

Platform::Tasks::Task<SceneObjectSource::ObjectRef> SceneObjectSource::GetSceneObjectAsync(
    SceneObject* parent) {
    return Carried([&] { return GetSceneObjectSync(parent); });
}

SceneObjectSource::SceneObject* SceneObjectSource::GetSceneObjectSync(Platform::Vector3 position,
                                                                      Platform::Quaternion rotation,
                                                                      SceneObject* parent) {
    SceneObject* object = Fetch(parent);
    // Only a fresh copy is posed; an existing scene object keeps the placement it already has.
    if (object && sourceType == SourceType::Project) {
        object->localPosition = parent ? position - parent->Position() : position;
        object->localRotation = rotation;
    }
    return object;
}

SceneObjectSource::SceneObject* SceneObjectSource::GetSceneObjectSync(SceneObject* parent) {
    return Fetch(parent);
}

SceneObjectSource::SceneObject* SceneObjectSource::Fetch(SceneObject* parent) {
    switch (sourceType) {
        case SourceType::NoSceneObject:
            return nullptr;
        case SourceType::Project:
            if (!sceneObject) {
                Platform::Log::Error("SceneObjectSource: no template to copy");
                return nullptr;
            }
            return &Platform::Engine::SceneManager::Instantiate(*sceneObject, parent);
        case SourceType::ExistingObject:
            if (!sceneObject) return nullptr;
            sceneObject->SetActive(true);
            return sceneObject.Get();
        case SourceType::Addressable:
        case SourceType::AssetDatabase:
            Platform::Log::Error(
                fmt::format("SceneObjectSource: kind {} needs the asset layer's source",
                            static_cast<std::int32_t>(sourceType)));
            return nullptr;
    }
    // Reached only when sourceType holds a number outside the enumerators, since every named case
    // returns.
    throw std::out_of_range("sourceType");
}

void SceneObjectSource::Release(SceneObject* object) {
    if (!object) return;
    switch (sourceType) {
        case SourceType::NoSceneObject:
            return;
        case SourceType::Project:
        case SourceType::Addressable:
        case SourceType::AssetDatabase:
            // Project objects are copies, so destroying one leaves the template ready for the next
            // fetch.
            Platform::Engine::SceneManager::Destroy(*object);
            return;
        case SourceType::ExistingObject:
            // Switched off, not destroyed, so that a later Fetch can switch the same object on
            // again.
            if (sceneObject) sceneObject->SetActive(false);
            return;
    }
    throw std::out_of_range("sourceType");
}

}  // namespace Core
