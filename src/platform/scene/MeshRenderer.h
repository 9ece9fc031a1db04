#pragma once

#include <memory>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/scene/SceneObject.h"

namespace Platform::Engine {

// Draws its object's mesh with its materials, one per sub-mesh. The materials are shared
// assets: the renderer does not own them. Nothing is drawn headless.
class MeshRenderer : public Behaviour {
public:
    std::vector<Material*> sharedMaterials;

    // The first material, or null.
    Material* SharedMaterial() const {
        return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
    }

protected:
    std::unique_ptr<Behaviour> Clone() const override {
        auto copy = std::make_unique<MeshRenderer>();
        copy->sharedMaterials = sharedMaterials;
        return copy;
    }
};

}  // namespace Platform::Engine
