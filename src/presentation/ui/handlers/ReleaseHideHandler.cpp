/*
 * Returns a closed element's object to its source, at once or after a delay. Each show or hide
 * moves a counter on, which makes any earlier wait stale.
 */
#include "presentation/ui/handlers/ReleaseHideHandler.h"

namespace Core::UI::EventHandlers {

using Platform::Engine::Behaviour;
using Platform::Engine::Ref;

void ReleaseHideHandler::OnShow(UIElement&, TransitionMode) {
    ++releaseGeneration;
    pending = false;
}

void ReleaseHideHandler::OnHide(UIElement& element, TransitionMode) {
    if (!Source) return;
    ++releaseGeneration;
    if (delay <= 0) {
        Source->Release(&element.GetSceneObject());
        return;
    }
    const std::uint64_t generation = releaseGeneration;
    const Ref<UIElement> target(&element);
    pending = true;
    // If a hide sets the counter to 5 and a show then makes it 6, the callback still holds 5 and
    // returns without releasing.
    InvokeAfterTime(
        [this, generation, target] {
            if (generation != releaseGeneration) return;
            pending = false;
            if (Source && target) Source->Release(&target->GetSceneObject());
        },
        delay);
}

std::unique_ptr<Behaviour> ReleaseHideHandler::Clone() const {
    auto copy = std::make_unique<ReleaseHideHandler>();
    copy->delay = delay;
    return copy;
}

}  // namespace Core::UI::EventHandlers
