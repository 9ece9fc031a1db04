#pragma once

#include <cstdint>
#include <memory>

#include "presentation/ui/manager/UiElementInfo.h"

namespace Core::UI::EventHandlers {

// Gives the element's instance back to the source it came from when it is closed (a hide with
// exactly OpenOrClose), after `delay` seconds of game time when it is above 0; the UI manager
// then loads a fresh one on the next request. A show before the delay ran out cancels the
// pending release, so an open screen is never given back. The wait stops, as a routine of the
// handler does, when the handler's object is switched off or destroyed.
class ReleaseHideHandler : public Platform::Engine::Behaviour,
                           public IElementShowHandler,
                           public IElementHideHandler {
public:
    std::shared_ptr<UiElementComponentSource> Source;
    float delay = 3;

    bool CanHandleShow(TransitionMode) override { return true; }
    void OnShow(UIElement& element, TransitionMode mode) override;
    bool CanHandleHide(TransitionMode mode) override { return mode == TransitionMode::OpenOrClose; }
    void OnHide(UIElement& element, TransitionMode mode) override;
    bool IsReleasePending() const { return pending; }

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    std::uint64_t releaseGeneration = 0;
    bool pending = false;
};

}  // namespace Core::UI::EventHandlers
