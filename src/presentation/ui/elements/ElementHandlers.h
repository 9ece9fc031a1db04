#pragma once

#include "presentation/ui/core/TransitionMode.h"

namespace Core::UI {

class UIElement;

// A component on an element's own scene object that acts when the element opens.
class IElementShowHandler {
public:
    virtual ~IElementShowHandler() = default;
    virtual bool CanHandleShow(TransitionMode mode) = 0;
    virtual void OnShow(UIElement& element, TransitionMode mode) = 0;
};

// A component on an element's own scene object that acts when the element closes.
class IElementHideHandler {
public:
    virtual ~IElementHideHandler() = default;
    virtual bool CanHandleHide(TransitionMode mode) = 0;
    virtual void OnHide(UIElement& element, TransitionMode mode) = 0;
};

}  // namespace Core::UI
