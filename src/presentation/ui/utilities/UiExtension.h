#pragma once

#include <array>
#include <memory>
#include <type_traits>
#include <vector>

#include "framework/reactive/PointerEvents.h"
#include "platform/log/Log.h"
#include "platform/math/Vector.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectTransform.h"

namespace Core::UI {

namespace detail {

// Tries one handler interface on a component: whether it takes the child, and delivers it.
using ChildCaster = bool (*)(Platform::Engine::Behaviour& component,
                             Platform::Engine::Object& child, bool deliver);
bool RegisterChildClickCaster(ChildCaster caster);
bool RegisterElementChangedCaster(ChildCaster caster);
void DispatchToAncestor(const Platform::Engine::SceneObject& childObject,
                        Platform::Engine::Object& child, bool elementChanged);

}  // namespace detail

// A screen that handles the clicks of its children of type T (or of a type derived from T).
template <typename T>
class IChildClickHandler {
public:
    IChildClickHandler() { (void)registered; }
    virtual ~IChildClickHandler() = default;
    virtual void OnChildClick(T& child) = 0;

private:
    static bool Cast(Platform::Engine::Behaviour& component, Platform::Engine::Object& child,
                     bool deliver) {
        auto* handler = dynamic_cast<IChildClickHandler*>(&component);
        auto* typed = dynamic_cast<T*>(&child);
        if (!handler || !typed) return false;
        if (deliver) handler->OnChildClick(*typed);
        return true;
    }
    static inline const bool registered = detail::RegisterChildClickCaster(&Cast);
};

// A screen told when a child element of type T (or derived) changed.
template <typename T>
class IElementChangedHandler {
public:
    IElementChangedHandler() { (void)registered; }
    virtual ~IElementChangedHandler() = default;
    virtual void OnElementChanged(T& element) = 0;

private:
    static bool Cast(Platform::Engine::Behaviour& component, Platform::Engine::Object& child,
                     bool deliver) {
        auto* handler = dynamic_cast<IElementChangedHandler*>(&component);
        auto* typed = dynamic_cast<T*>(&child);
        if (!handler || !typed) return false;
        if (deliver) handler->OnElementChanged(*typed);
        return true;
    }
    static inline const bool registered = detail::RegisterElementChangedCaster(&Cast);
};

// Shared pieces of the UI.
class UiExtension {
public:
    // Reports a child's click to the nearest ancestor of the child's object (never the object
    // itself) that carries active, enabled components handling clicks of the child's type; each
    // such component there is told, in component order. Nothing happens without one.
    template <typename T>
    static void ChildClick(T& child) {
        Dispatch(child, false);
    }
    template <typename T>
    static void ElementChanged(T& element) {
        Dispatch(element, true);
    }

    // Raises the rectangle above all other UI: an overriding canvas at sorting order 10000 with
    // its own raycaster. Its texts are switched off for one frame and then on again.
    static void PlaceOnTop(Platform::Ui::RectTransform& rect);
    static void CancelPlaceOnTop(Platform::Ui::RectTransform& rect);
    static void ToggleTexts(const std::vector<Platform::Ui::Text*>& texts, bool enabled);
    // One frame later (fire and forget), unless the rectangle is gone by then.
    static void ResetLocalPositionY(Platform::Ui::RectTransform& rect, float y);
    static void ResetAnchoredPosition(Platform::Ui::RectTransform& rect, Platform::Vector3 target);
    static void ResetAnchoredPositionX(Platform::Ui::RectTransform& rect, float x);

private:
    template <typename T>
    static void Dispatch(T& child, bool elementChanged) {
        static_assert(std::is_polymorphic_v<T>, "children report clicks as behaviours");
        auto* behaviour = dynamic_cast<Platform::Engine::Behaviour*>(&child);
        if (!behaviour) {
            Platform::Log::Error("UiExtension: a child click from something that is no behaviour");
            return;
        }
        detail::DispatchToAncestor(behaviour->GetSceneObject(), *behaviour, elementChanged);
    }
};

// Takes the drags that land on it, so that an enclosing scroll view does not move.
class DragBlocker : public Platform::Engine::Behaviour,
                    public IBeginDragHandler,
                    public IDragHandler,
                    public IEndDragHandler {
public:
    void OnBeginDrag(const PointerEventData&) override {}
    void OnDrag(const PointerEventData&) override {}
    void OnEndDrag(const PointerEventData&) override {}

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override {
        return std::make_unique<DragBlocker>();
    }
};

// A line `pixels` physical pixels thick on a canvas 1920 units high: it sets its height once,
// when it starts.
class OnePixelLine : public Platform::Engine::Behaviour {
public:
    int pixels = 1;
    void Apply();

protected:
    void Start() override { Apply(); }
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

class RendererExtensions {
public:
    // Whether the two rectangles' world boxes overlap; touching edges do not. The caller's
    // four-corner buffer is used for both, so nothing is allocated.
    static bool Overlaps(const Platform::Ui::RectTransform& target,
                         const Platform::Ui::RectTransform& area,
                         std::array<Platform::Vector3, 4>& corners);
};

class SafeAreaUtility {
public:
    // Pixels of the screen above the safe area, rounded down; 0 for 0.01 or less.
    static int TopOffset();
};

}  // namespace Core::UI
