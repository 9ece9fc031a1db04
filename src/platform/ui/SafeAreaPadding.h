#pragma once

#include <memory>

#include "platform/scene/SceneObject.h"

namespace Platform::Ui {

// Pads the rectangle on its object to the safe area of its root canvas while enabled (its
// anchors cover the safe area, no offsets); disabled, it stretches over the whole parent.
class SafeAreaPadding : public Engine::Behaviour {
public:
    void Apply();

protected:
    void OnEnable() override { Apply(); }
    void Update(float) override { Apply(); }
    void OnDisable() override;
    std::unique_ptr<Engine::Behaviour> Clone() const override;
};

}  // namespace Platform::Ui
