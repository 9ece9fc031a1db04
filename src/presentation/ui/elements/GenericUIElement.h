#pragma once

#include <memory>

#include "presentation/ui/elements/UIElement.h"

namespace Core::UI {

// An element with no content of its own, whose screen id is set with its data: static screens,
// popups and panels whose parts are all driven by their handlers.
class GenericUIElement : public UIElement {
public:
    Core::UI::UiElementType elementType = Core::UI::UiElementType::Unknown;

    Core::UI::UiElementType UiElementType() const override { return elementType; }
    void OnShow(const std::any&, TransitionMode) override {}

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override {
        auto copy = std::make_unique<GenericUIElement>();
        CopyElementFields(*copy);
        copy->elementType = elementType;
        return copy;
    }
};

}  // namespace Core::UI
