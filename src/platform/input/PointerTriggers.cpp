/*
 * Relays pointer clicks to a subject created at the first request for the stream; clicks before
 * that are dropped.
 */
#include "platform/input/PointerTriggers.h"

namespace Platform::Input {

Rx::Observable<PointerEventData> ObservablePointerClickTrigger::OnPointerClickAsObservable() {
    if (!onPointerClick) onPointerClick = std::make_unique<Rx::Subject<PointerEventData>>();
    return *onPointerClick;
}

void ObservablePointerClickTrigger::OnPointerClick(const PointerEventData& eventData) {
    if (onPointerClick) onPointerClick->OnNext(eventData);
}

void ObservablePointerClickTrigger::OnDestroy() {
    if (onPointerClick) onPointerClick->OnCompleted();
}

// A copy starts without a subject: subscribers stay with the original object.
std::unique_ptr<Engine::Behaviour> ObservablePointerClickTrigger::Clone() const {
    return std::make_unique<ObservablePointerClickTrigger>();
}

}  // namespace Platform::Input
