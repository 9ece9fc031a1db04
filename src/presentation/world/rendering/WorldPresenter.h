#pragma once

#include "platform/frontend/WorldDrawList.h"

namespace Project {

// The world's picture as the main camera shows it: every visual on an active object, boxes
// projected through the camera's view and projection (so they scale with its zoom), figures
// upright with the pose their animator plays, depth by the distance along the camera's view,
// under the current day and night tint and fog. Elements wholly off screen are left out. It
// reads the scene only; headless nothing asks it.
class WorldPresenter final : public Platform::IWorldPictureSource {
public:
    void Collect(Platform::WorldDrawList& list, int width, int height) override;

    // The presenter the window draws from, set by the presentation's registration.
    static WorldPresenter& Shared();
};

}  // namespace Project
