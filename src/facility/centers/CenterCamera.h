#pragma once

#include "presentation/world/camera/CameraContracts.h"

namespace Project {

// The game root as the camera reads it: the current center's camera settings (the behaviour of
// its loaded scene that answers them) and the game's center-unload announcement, so that a
// follow of a figure ends when its center goes. Installed by the facility's registration.
class CenterCamera final : public ICameraGame {
public:
    // Null while no center is loaded or when its scene has no camera settings.
    ICameraCenter* CurrentCenterBehaviour() override;
    // Never emits while no game is loaded.
    Platform::Rx::Observable<Platform::Rx::Unit> OnCenterUnload() override;

    // Makes the one instance the camera's game.
    static void Install();
};

}  // namespace Project
