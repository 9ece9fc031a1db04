#pragma once

#include <cstdint>
#include <memory>

#include "framework/reactive/PointerEvents.h"
#include "platform/rx/Subject.h"
#include "platform/scene/SceneObject.h"

namespace Core {

// Turns clicks on its object into a stream, leaving out those whose pointer moved further
// than the threshold (a share of the shorter screen side) since it went down: those were
// drags. Completes when its object is destroyed.
class ObservablePointerClickWithinThresholdTrigger : public Platform::Engine::Behaviour,
                                                     public IPointerClickHandler {
public:
    void SetThreshold(float t) { threshold = t; }
    float Threshold() const { return threshold; }
    Platform::Rx::Observable<PointerEventData> OnPointerClickWithinThresholdAsObservable();
    Platform::Rx::Observable<Platform::Rx::Unit> OnClick();

    void OnPointerClick(const PointerEventData& eventData) override;

protected:
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    float threshold = 0.02f;
    std::unique_ptr<Platform::Rx::Subject<PointerEventData>> onPointerClick;
};

// While the pointer is held on its object, emits at once and then repeatedly, faster and
// faster: the interval after the n-th repetition is 1/n seconds of scaled time, kept within
// [minInterval, maxInterval]. Completes when its object is destroyed.
class ObservableStickClickTrigger : public Platform::Engine::Behaviour,
                                    public IPointerDownHandler,
                                    public IPointerUpHandler,
                                    public IPointerExitHandler {
public:
    Platform::Rx::Observable<Platform::Rx::Unit> OnStickClickAsObservable();

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    // Leaving the object does not stop the repetition.
    void OnPointerExit(const PointerEventData&) override {}

    float maxInterval = 0.3f;
    float minInterval = 0.06f;

protected:
    void Update(float deltaTime) override;
    void OnDisable() override { stick = false; }
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void Emit();

    std::unique_ptr<Platform::Rx::Subject<Platform::Rx::Unit>> onStickClick;
    float currentInterval = 0;
    float timePassed = 0;
    std::int32_t stickClicksCount = 0;
    bool stick = false;
};

}  // namespace Core
