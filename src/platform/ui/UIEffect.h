#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/MeshEffect.h"

namespace Platform::Ui {

// The colour effect of the UI effects package, laid over the graphic on its object in one of its
// modes at a factor (0 none, 1 full). How it is drawn is the renderer's affair; a change rebuilds
// the graphic's mesh.
class UIEffect : public BaseMeshEffect {
public:
    enum class EffectMode : std::int32_t {
        None = 0,
        Grayscale = 1,
        Sepia = 2,
        Nega = 3,
        Pixel = 4
    };

    EffectMode EffectModeValue() const { return effectMode; }
    void SetEffectMode(EffectMode mode) {
        if (mode == effectMode) return;
        effectMode = mode;
        MarkGraphicDirty();
    }
    float effectFactor = 1;

    void ModifyMesh(VertexHelper&) override {}

protected:
    std::unique_ptr<Engine::Behaviour> Clone() const override {
        auto copy = std::make_unique<UIEffect>();
        copy->effectMode = effectMode;
        copy->effectFactor = effectFactor;
        return copy;
    }

private:
    friend void RegisterControlContentTypes();
    EffectMode effectMode = EffectMode::None;
};

}  // namespace Platform::Ui
