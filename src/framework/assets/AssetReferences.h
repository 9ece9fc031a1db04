#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/scene/SceneObject.h"

namespace Core {

// The asset system's caches: loaded assets and loaded templates by id. They only grow.
class AssetReferences {
public:
    Platform::Engine::Object* ObjectReference(std::int32_t id) const {
        auto it = objectReferences.find(id);
        return it == objectReferences.end() ? nullptr : it->second;
    }
    Platform::Engine::SceneObject* TemplateReference(std::int32_t id) const {
        auto it = templateReferences.find(id);
        return it == templateReferences.end() ? nullptr : it->second;
    }
    // A second add of an id is ignored.
    void AddObjectReference(std::int32_t id, Platform::Engine::Object* object) {
        objectReferences.try_emplace(id, object);
    }
    void AddTemplateReference(std::int32_t id, Platform::Engine::SceneObject* sceneObject) {
        templateReferences.try_emplace(id, sceneObject);
    }
    bool HasObjectReference(std::int32_t id) const { return objectReferences.contains(id); }
    bool HasTemplateReference(std::int32_t id) const { return templateReferences.contains(id); }

private:
    std::unordered_map<std::int32_t, Platform::Engine::Object*> objectReferences;
    std::unordered_map<std::int32_t, Platform::Engine::SceneObject*> templateReferences;
};

}  // namespace Core
