/*
 * Turns pointer callbacks into reactive streams through subjects created the first time a stream
 * is requested. Until then the pointer handlers return early, so an unobserved trigger emits
 * nothing. Clicks are filtered by distance on the spot, while a press starts a repetition that
 * Update carries on until release or disabling.
 */
#include "framework/reactive/ObservablePointerTriggers.h"

#include <algorithm>

namespace Core {

using Platform::Rx::Observable;
using Platform::Rx::Subject;
using Platform::Rx::Unit;

Observable<PointerEventData>
ObservablePointerClickWithinThresholdTrigger::OnPointerClickWithinThresholdAsObservable() {
    if (!onPointerClick) onPointerClick = std::make_unique<Subject<PointerEventData>>();
    return *onPointerClick;
}

Observable<Unit> ObservablePointerClickWithinThresholdTrigger::OnClick() {
    return OnPointerClickWithinThresholdAsObservable().AsUnit();
}

void ObservablePointerClickWithinThresholdTrigger::OnPointerClick(
    const PointerEventData& eventData) {
    if (!onPointerClick) return;
    const float distance = (eventData.position - eventData.pressPosition).Length();
    // The limit scales with the shorter side: at 0.02 on a 1920 × 1080 screen it is 21.6, so a
    // move of 21 counts and one of 22 is dropped.
    if (distance > threshold * std::min(PointerScreen::Width(), PointerScreen::Height())) return;
    onPointerClick->OnNext(eventData);
}

void ObservablePointerClickWithinThresholdTrigger::OnDestroy() {
    if (onPointerClick) onPointerClick->OnCompleted();
}

std::unique_ptr<Platform::Engine::Behaviour> ObservablePointerClickWithinThresholdTrigger::Clone()
    const {
    // Only the setting is copied; subscribers of the original are not connected to the copy.
    auto copy = std::make_unique<ObservablePointerClickWithinThresholdTrigger>();
    copy->threshold = threshold;
    return copy;
}

Observable<Unit> ObservableStickClickTrigger::OnStickClickAsObservable() {
    if (!onStickClick) onStickClick = std::make_unique<Subject<Unit>>();
    return *onStickClick;
}

void ObservableStickClickTrigger::OnPointerDown(const PointerEventData&) {
    // A press nobody observes does not set stick, so subscribing during a hold yields nothing
    // until the next press.
    if (!onStickClick) return;
    timePassed = 0;
    stickClicksCount = 0;
    currentInterval = maxInterval;
    stick = true;
    Emit();
}

void ObservableStickClickTrigger::OnPointerUp(const PointerEventData&) {
    stick = false;
}

void ObservableStickClickTrigger::Update(float deltaTime) {
    if (!stick) return;
    timePassed += deltaTime;
    if (timePassed <= currentInterval) return;
    // The excess is dropped: each interval counts from the frame of the last emission.
    timePassed = 0;
    // Counted before the division, which therefore never sees zero. With the default limits,
    // repetitions 1 to 3 give 0.3, the 4th 0.25 and the 17th onwards 0.06. std::clamp requires
    // minInterval not to exceed maxInterval.
    ++stickClicksCount;
    currentInterval =
        std::clamp(1.0f / static_cast<float>(stickClicksCount), minInterval, maxInterval);
    Emit();
}

void ObservableStickClickTrigger::Emit() {
    if (onStickClick) onStickClick->OnNext(Unit{});
}

void ObservableStickClickTrigger::OnDestroy() {
    if (onStickClick) onStickClick->OnCompleted();
}

std::unique_ptr<Platform::Engine::Behaviour> ObservableStickClickTrigger::Clone() const {
    auto copy = std::make_unique<ObservableStickClickTrigger>();
    copy->maxInterval = maxInterval;
    copy->minInterval = minInterval;
    return copy;
}

}  // namespace Core
