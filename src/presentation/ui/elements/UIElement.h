#pragma once

#include <any>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/reactive/ObservableTriggerExtensions.h"
#include "platform/rx/Subject.h"
#include "platform/scene/SceneObject.h"
#include "presentation/ui/core/TransitionMode.h"
#include "presentation/ui/core/UiElementType.h"
#include "presentation/ui/elements/ElementHandlers.h"

namespace Core {
class AddressableSpritesHandler;
}

namespace Core::UI {

// A screen, panel, popup or widget: shown with a data object and a transition mode, hidden with a
// mode. The element's own hooks fill it with data; the show and hide handler components on its
// own scene object animate or toggle it (when useElementHandlers is set). Every show and hide
// fires the purge signal first, which ends what was taken with UntilPurge; a destroyed element
// fires it once more, so nothing keeps listening for a screen that is gone.
//
// Show data travels as std::any; an element of a typed data kind takes exactly that type.
class UIElement : public Platform::Engine::Behaviour, public IPurgeSource {
public:
    bool everShowed = false;
    bool isShowing = false;
    bool useElementHandlers = false;

    ~UIElement() override;

    // The screen id; Unknown for an element that is not opened by id.
    virtual Core::UI::UiElementType UiElementType() const {
        return Core::UI::UiElementType::Unknown;
    }
    virtual bool CanShow(const std::any& obj) { return true; }
    virtual void OnShow(const std::any& obj, TransitionMode mode) = 0;
    virtual void OnHide(TransitionMode mode) {}

    // Nothing when CanShow refuses the data. Otherwise purge, OnShow (a refresh when already
    // showing), and on the show that opens it the accepting show handlers, in component order.
    void Show(const std::any& obj, TransitionMode mode);
    void Show(TransitionMode mode) { Show(std::any(), mode); }
    // Purge; when showing (or never hidden yet) the accepting hide handlers; then OnHide.
    void Hide(TransitionMode mode);
    bool IsShowing() const { return isShowing; }

    Platform::Rx::Observable<Platform::Rx::Unit> OnPurgeAsObservable() override;

    // The handler components of its own scene object, looked up once (destroyed ones skipped).
    std::vector<IElementShowHandler*> ShowHandlers();
    std::vector<IElementHideHandler*> HideHandlers();

protected:
    void OnDestroy() override;
    // The element fields a Clone copies.
    void CopyElementFields(UIElement& copy) const;

private:
    void FirePurge();
    void FindHandlers();

    // Lets a screen's AddressableSpritesHandler load its sprites on show and release them on
    // hide, as the other handlers of the object are run.
    struct SpritesAdapter final : IElementShowHandler, IElementHideHandler {
        explicit SpritesAdapter(Core::AddressableSpritesHandler& h);
        bool CanHandleShow(TransitionMode mode) override;
        void OnShow(UIElement& element, TransitionMode mode) override;
        bool CanHandleHide(TransitionMode mode) override;
        void OnHide(UIElement& element, TransitionMode mode) override;
        Platform::Engine::Ref<Core::AddressableSpritesHandler> handler;
    };

    // A screen's SaveGameHideHandler asks for its autosave when the screen hides, as a hide
    // handler of any mode.
    struct SaveOnHideAdapter final : IElementHideHandler {
        explicit SaveOnHideAdapter(Platform::Engine::Behaviour& h) : handler(&h) {}
        bool CanHandleHide(TransitionMode) override { return true; }
        void OnHide(UIElement& element, TransitionMode mode) override;
        Platform::Engine::Ref<Platform::Engine::Behaviour> handler;
    };

    std::unique_ptr<Platform::Rx::Subject<Platform::Rx::Unit>> onPurge;
    std::vector<std::unique_ptr<SaveOnHideAdapter>> saveAdapters;
    // The framework's sprite-loading handlers, which do not know the handler interfaces.
    std::vector<std::unique_ptr<SpritesAdapter>> adapters;
    bool purgedForGood = false;
    bool handlersFound = false;
    std::vector<std::pair<Platform::Engine::Ref<Platform::Engine::Behaviour>, IElementShowHandler*>>
        showHandlers;
    std::vector<std::pair<Platform::Engine::Ref<Platform::Engine::Behaviour>, IElementHideHandler*>>
        hideHandlers;
};

namespace detail {
template <typename T>
struct IsPointerLike : std::is_pointer<T> {};
template <typename T>
struct IsPointerLike<std::shared_ptr<T>> : std::true_type {};
template <typename T>
struct IsPointerLike<Platform::Engine::Ref<T>> : std::true_type {};
}  // namespace detail

// An element whose show data is a T: other data (and a null pointer) is refused.
template <typename T>
class UIElementOf : public UIElement {
public:
    using UIElement::OnShow;

    bool CanShow(const std::any& obj) override {
        const T* data = std::any_cast<T>(&obj);
        if (!data) return false;
        if constexpr (detail::IsPointerLike<T>::value) return static_cast<bool>(*data);
        return true;
    }
    void OnShow(const std::any& obj, TransitionMode) final {
        const T* data = std::any_cast<T>(&obj);
        OnShow(data ? *data : T{});
    }
    virtual void OnShow(const T& data) = 0;
};

}  // namespace Core::UI
