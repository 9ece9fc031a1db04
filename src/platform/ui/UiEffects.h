#pragma once

#include <memory>

#include "platform/assets/Asset.h"
#include "platform/scene/SceneObject.h"

namespace Platform::Ui {

// The two-colour gradient effect of the UI effects package, laid over the graphic on its
// object: color1 at the far end, color2 at the near end, along the angle in degrees. How it is
// drawn is the renderer's affair.
class UIGradient : public Engine::Behaviour {
public:
    Engine::Color color1{1, 1, 1, 1};
    Engine::Color color2{1, 1, 1, 1};
    float angle = 0;

protected:
    std::unique_ptr<Engine::Behaviour> Clone() const override {
        auto copy = std::make_unique<UIGradient>();
        copy->color1 = color1;
        copy->color2 = color2;
        copy->angle = angle;
        return copy;
    }
};

// Draws the particle system of its object inside the UI; handlers find the objects that show
// UI particles by it.
class UIParticle : public Engine::Behaviour {
protected:
    std::unique_ptr<Engine::Behaviour> Clone() const override {
        return std::make_unique<UIParticle>();
    }
};

}  // namespace Platform::Ui
