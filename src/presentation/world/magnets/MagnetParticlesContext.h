#pragma once

#include "economy/core/wallet/Currency.h"
#include "platform/scene/SceneObject.h"

namespace Project {

class MagnetParticlesTarget;

// What the currency magnet effect is shown with: the HUD counter the particles fly to and the
// currency they carry.
struct MagnetParticlesContext {
    Platform::Engine::Ref<MagnetParticlesTarget> target;
    Currency currency = Currency::Cash;
};

}  // namespace Project
