/*
 * Fills mesh renderers and filters with assets whose loads may take several routine calls.
 * SkinnedMeshWrapper goes through delay, material and mesh, then sets loaded so that later enables
 * do nothing. AddressableMeshFilterHandler instead loads at each enable and gives the mesh back at
 * disable. Both use the component set in their reference, or else look for one on their own
 * object, and skip the assignment when there is none.
 */
#include "framework/assets/MeshWrappers.h"

#include <limits>

namespace Core {

using Platform::Engine::Addressables;
using Platform::Engine::AsyncOperationHandle;
using Platform::Engine::Behaviour;
using Platform::Engine::Material;
using Platform::Engine::Mesh;

std::unique_ptr<Behaviour> SkinnedMeshRenderer::Clone() const {
    auto copy = std::make_unique<SkinnedMeshRenderer>();
    copy->sharedMaterial = sharedMaterial;
    copy->sharedMesh = sharedMesh;
    return copy;
}

std::unique_ptr<Behaviour> MeshFilter::Clone() const {
    auto copy = std::make_unique<MeshFilter>();
    copy->sharedMesh = sharedMesh;
    return copy;
}

SkinnedMeshRenderer* SkinnedMeshWrapper::Renderer() const {
    if (SkinnedMeshRenderer* set = skinnedMeshRenderer.Get()) return set;
    return GetSceneObject().GetBehaviour<SkinnedMeshRenderer>();
}

void SkinnedMeshWrapper::OnEnable() {
    if (loaded) return;
    enum class Step { Delay, Material, Mesh };
    // A routine of this behaviour: it stops, to start over at the next enable, when the object
    // is switched off before the mesh is in.
    StartRoutine([this, step = Step::Delay, remaining = delay](float dt) mutable {
        // A finished step falls through to the next in the same call; an unfinished load returns
        // true to be polled again.
        switch (step) {
            case Step::Delay:
                // A delay of zero or less skips the wait. With delay 0.5 and calls of 0.2,
                // remaining goes 0.3, 0.1, -0.1, so loading starts in the third call.
                if (delay > std::numeric_limits<float>::denorm_min()) {
                    remaining -= dt;
                    if (remaining > 0) return true;
                }
                materialHandle = material.LoadAssetAsync();
                step = Step::Material;
                [[fallthrough]];
            case Step::Material:
                if (materialHandle.IsValid() && !materialHandle.IsDone()) return true;
                if (SkinnedMeshRenderer* renderer = Renderer())
                    renderer->sharedMaterial = materialHandle.Result<Material>();
                meshHandle = meshReference.LoadAssetAsync();
                step = Step::Mesh;
                [[fallthrough]];
            case Step::Mesh:
                if (meshHandle.IsValid() && !meshHandle.IsDone()) return true;
                if (SkinnedMeshRenderer* renderer = Renderer())
                    renderer->sharedMesh = meshHandle.Result<Mesh>();
                loaded = true;
                return false;
        }
        return false;
    });
}

// Handles and loaded stay at their defaults, so the copy does its own loading.
std::unique_ptr<Behaviour> SkinnedMeshWrapper::Clone() const {
    auto copy = std::make_unique<SkinnedMeshWrapper>();
    copy->material = material;
    copy->meshReference = meshReference;
    copy->delay = delay;
    return copy;
}

MeshFilter* AddressableMeshFilterHandler::Filter() const {
    if (MeshFilter* set = meshFilter.Get()) return set;
    return GetSceneObject().GetBehaviour<MeshFilter>();
}

void AddressableMeshFilterHandler::OnEnable() {
    handle = Addressables::LoadAssetAsync(reference);
    // The routine keeps its own copy of the handle, so after a disable and a new enable it can
    // tell that its load is no longer the current one.
    StartRoutine([this, started = handle](float) {
        if (started.IsValid() && !started.IsDone()) return true;
        // Given back (switched off) meanwhile: nothing to show.
        if (handle == started && started.IsValid())
            if (MeshFilter* filter = Filter()) filter->sharedMesh = started.Result<Mesh>();
        return false;
    });
}

void AddressableMeshFilterHandler::OnDisable() {
    if (!handle.IsValid()) return;
    // The filter lets go of the mesh before the release, which may unload it.
    if (MeshFilter* filter = Filter()) filter->sharedMesh = nullptr;
    Addressables::Release(handle);
    // Marks the load as given back, so another disable returns early and does not release it
    // twice.
    handle = {};
}

std::unique_ptr<Behaviour> AddressableMeshFilterHandler::Clone() const {
    auto copy = std::make_unique<AddressableMeshFilterHandler>();
    copy->reference = reference;
    return copy;
}

}  // namespace Core
