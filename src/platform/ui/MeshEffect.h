#pragma once

#include "platform/ui/Graphics.h"
#include "platform/ui/VertexHelper.h"

namespace Platform::Ui {

// A component beside a graphic that changes the graphic's mesh whenever it is rebuilt. Switching
// it on or off rebuilds the mesh; a switched-off effect leaves the mesh as the graphic made it.
class BaseMeshEffect : public Engine::Behaviour, public IMeshModifier {
public:
    Graphic* GetGraphic() const { return GetSceneObject().GetBehaviour<Graphic>(); }

protected:
    void OnEnable() override { MarkGraphicDirty(); }
    void OnDisable() override { MarkGraphicDirty(); }
    void MarkGraphicDirty() const {
        if (Graphic* graphic = GetGraphic()) graphic->SetVerticesDirty();
    }
};

}  // namespace Platform::Ui
