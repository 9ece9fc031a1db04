#pragma once

#include "platform/engine/Screen.h"
#include "platform/input/PointerEvents.h"
#include "platform/math/Vector.h"

namespace Core {

// The event system's pointer events (platform/input), under the names the framework uses.
using Platform::Input::IBeginDragHandler;
using Platform::Input::IDragHandler;
using Platform::Input::IEndDragHandler;
using Platform::Input::IPointerClickHandler;
using Platform::Input::IPointerDownHandler;
using Platform::Input::IPointerEnterHandler;
using Platform::Input::IPointerExitHandler;
using Platform::Input::IPointerUpHandler;
using Platform::Input::PointerEventData;

// The screen size the pointer triggers measure against: the device screen (Engine::Screen,
// which the desktop window sets), unless a size was set here.
class PointerScreen {
public:
    static float Width() {
        return Override().x > 0 ? Override().x
                                : static_cast<float>(Platform::Engine::Screen::Width());
    }
    static float Height() {
        return Override().y > 0 ? Override().y
                                : static_cast<float>(Platform::Engine::Screen::Height());
    }
    // A size of 0 × 0 follows the device screen again.
    static void SetSize(float width, float height) { Override() = {width, height}; }

private:
    static Platform::Vector2& Override() {
        static Platform::Vector2 size{0, 0};
        return size;
    }
};

}  // namespace Core
