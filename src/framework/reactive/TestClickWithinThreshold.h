#pragma once

#include <memory>

#include "framework/reactive/ObservableTriggerExtensions.h"
#include "platform/rx/Subscription.h"
#include "platform/scene/SceneObject.h"

namespace Core {

// A probe for scenes: logs each click within the default threshold on its own object.
class TestClickWithinThreshold : public Platform::Engine::Behaviour {
protected:
    void Start() override;
    void OnDestroy() override { subscription.Dispose(); }
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override {
        return std::make_unique<TestClickWithinThreshold>();
    }

private:
    Platform::Rx::Subscription subscription;
};

}  // namespace Core
