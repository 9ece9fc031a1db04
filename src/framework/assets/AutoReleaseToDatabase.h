#pragma once

#include <memory>

#include "platform/rx/Subscription.h"
#include "platform/scene/SceneObject.h"

namespace Core {

// Returns its pooled object to the asset system `delay` seconds (scaled time) after every
// enable. Disabling does not stop the timer; an object carrying this is returned by it alone.
class AutoReleaseToDatabase : public Platform::Engine::Behaviour {
public:
    float delay = 0;

protected:
    void OnEnable() override;
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Platform::Rx::Subscription sub;
};

}  // namespace Core
