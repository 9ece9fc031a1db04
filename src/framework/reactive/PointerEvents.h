#pragma once

#include "platform/math/Vector.h"

namespace Core {

// A pointer event on a scene object, in screen pixels.
struct PointerEventData {
    Platform::Vector2 pressPosition;  // where the pointer went down
    Platform::Vector2 position;       // where it is now
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

// The screen size the pointer triggers measure against (1080 × 1920 until set).
class PointerScreen {
public:
    static float Width() { return Size().x; }
    static float Height() { return Size().y; }
    static void SetSize(float width, float height) { Size() = {width, height}; }

private:
    static Platform::Vector2& Size() {
        static Platform::Vector2 size{1080, 1920};
        return size;
    }
};

}  // namespace Core
