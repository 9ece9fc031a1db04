#pragma once

#include <memory>

#include "framework/reactive/ObservablePointerTriggers.h"
#include "platform/rx/Subscription.h"
#include "platform/scene/Link.h"
#include "platform/scene/SceneObject.h"
#include "presentation/ui/core/UiElementType.h"

namespace Project {

// The mark of a tapped world object reported to the nearest handler above it: blocks, rooms,
// facilities and figures implement Core::UI::IChildClickHandler<IClickDispatcher>.
class IClickDispatcher {
public:
    virtual ~IClickDispatcher() = default;
};

// Carries the taps on a world object up the hierarchy: while enabled, each click its trigger
// accepts (the pointer moved at most the threshold between press and release) goes to the
// nearest ancestor (never its own object) with an IChildClickHandler<IClickDispatcher>.
class ClickWithinThresholdDispatcher : public Platform::Engine::Behaviour, public IClickDispatcher {
public:
    // The trigger on the same object; unset: the object's own trigger, if it has one.
    Platform::Engine::Link<Core::ObservablePointerClickWithinThresholdTrigger> clickTrigger;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { subscription.Dispose(); }
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Core::ObservablePointerClickWithinThresholdTrigger* Trigger() const;
    Platform::Rx::Subscription subscription;
};

// Opens a screen by id (no data, open-or-close, not awaited) for every click its trigger
// accepts, from its first frame on.
class GenericInputHandler : public Platform::Engine::Behaviour {
public:
    Platform::Engine::Link<Core::ObservablePointerClickWithinThresholdTrigger> clickTrigger;
    Core::UI::UiElementType elementType = Core::UI::UiElementType::Unknown;

protected:
    void Start() override;
    void OnDestroy() override { subscription.Dispose(); }
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Platform::Rx::Subscription subscription;
};

}  // namespace Project
