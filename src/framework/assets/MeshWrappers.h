#pragma once

#include <memory>

#include "platform/assets/Addressables.h"
#include "platform/scene/SceneObject.h"

namespace Core {

// Loader references restricted to a material and to a mesh.
struct AssetReferenceMaterial : Platform::Engine::AssetReference {
    using AssetReference::AssetReference;
};
struct AssetReferenceMesh : Platform::Engine::AssetReference {
    using AssetReference::AssetReference;
};

// The renderers whose shared assets the wrappers fill.
class SkinnedMeshRenderer : public Platform::Engine::Behaviour {
public:
    Platform::Engine::Material* sharedMaterial = nullptr;
    Platform::Engine::Mesh* sharedMesh = nullptr;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

class MeshFilter : public Platform::Engine::Behaviour {
public:
    Platform::Engine::Mesh* sharedMesh = nullptr;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// Loads a material and then a mesh into a skinned-mesh renderer once per object life, through
// the references' own loads, after `delay`; it never releases them.
class SkinnedMeshWrapper : public Platform::Engine::Behaviour {
public:
    Platform::Engine::Ref<SkinnedMeshRenderer> skinnedMeshRenderer;  // default: on this object
    AssetReferenceMaterial material;
    AssetReferenceMesh meshReference;
    float delay = 0;
    Platform::Engine::AsyncOperationHandle materialHandle;
    Platform::Engine::AsyncOperationHandle meshHandle;
    bool loaded = false;

protected:
    void OnEnable() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    SkinnedMeshRenderer* Renderer() const;
};

// Fills a mesh holder from an addressable mesh while its object is enabled.
class AddressableMeshFilterHandler : public Platform::Engine::Behaviour {
public:
    Platform::Engine::Ref<MeshFilter> meshFilter;  // default: on this object
    Platform::Engine::AssetReference reference;
    Platform::Engine::AsyncOperationHandle handle;

protected:
    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    MeshFilter* Filter() const;
};

}  // namespace Core
