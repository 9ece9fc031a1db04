#pragma once

#include <memory>

#include "platform/assets/Asset.h"
#include "platform/scene/SceneObject.h"

namespace Core {

// A sprite drawn in the world at its object's transform (the UI toolkit draws only images).
class SpriteRenderer : public Platform::Engine::Behaviour {
public:
    Platform::Engine::Sprite* sprite = nullptr;
    Platform::Engine::Color color;
    int sortingOrder = 0;  // higher draws in front

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override {
        auto copy = std::make_unique<SpriteRenderer>();
        copy->sprite = sprite;
        copy->color = color;
        copy->sortingOrder = sortingOrder;
        return copy;
    }
};

}  // namespace Core
