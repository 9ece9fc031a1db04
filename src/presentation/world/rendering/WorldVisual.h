#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/assets/FieldTableFwd.h"
#include "platform/frontend/WorldDrawList.h"
#include "platform/math/Vector.h"
#include "platform/scene/SceneObject.h"

namespace Project {

// How its object looks in the world picture: a box around a point of the object (turned and
// scaled with it), drawn in the data set's picture when there is one, else in its colour. It is
// seen while its object is active, so the looks of a room's states and of a facility's tiers,
// which switch their objects, show as they switch. Figures (layer Figure) stand upright facing
// the camera and take their pose from the animator on their object.
class WorldVisual : public Platform::Engine::Behaviour {
public:
    Platform::Vector3 center;
    Platform::Vector3 size{1, 1, 1};
    Platform::Engine::Color color{0.6f, 0.6f, 0.6f, 1};
    // A picture file under the content folder (PNG, JPEG or BMP); empty draws the colour.
    std::string image;
    Platform::WorldDrawLayer layer = Platform::WorldDrawLayer::Object;

    WorldVisual() = default;
    ~WorldVisual() override;
    static const Platform::Engine::FieldTable<WorldVisual>& Fields();
    // The visuals enabled on active objects, in the order they were enabled.
    static const std::vector<WorldVisual*>& Enabled();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void Leave();
    bool listed = false;
};

}  // namespace Project
