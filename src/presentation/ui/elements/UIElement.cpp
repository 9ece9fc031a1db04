/*
 * Runs the show and hide cycle of a UI element. Both directions fire the purge signal first; Show
 * then calls the element's hook before the handler components, while Hide calls the handlers
 * before the hook. Handlers are looked up on first need and kept as pairs of a component reference
 * and an interface pointer, and the reference must be tested before the pointer is used. A hook or
 * handler may destroy the element, so Show and Hide hold a Ref to it and test it between calls.
 */
#include "presentation/ui/elements/UIElement.h"

#include "framework/assets/AddressableWrappers.h"
#include "lifecycle/saves/SaveGameHideHandler.h"

namespace Core::UI {

using Platform::Engine::Behaviour;
using Platform::Engine::Ref;

UIElement::SpritesAdapter::SpritesAdapter(Core::AddressableSpritesHandler& h) : handler(&h) {}

bool UIElement::SpritesAdapter::CanHandleShow(TransitionMode mode) {
    auto* h = handler.Get();
    return h && h->CanHandleShow(static_cast<int>(mode));
}

void UIElement::SpritesAdapter::OnShow(UIElement& element, TransitionMode mode) {
    if (auto* h = handler.Get()) h->OnShow(&element, static_cast<int>(mode));
}

bool UIElement::SpritesAdapter::CanHandleHide(TransitionMode mode) {
    auto* h = handler.Get();
    return h && h->CanHandleHide(static_cast<int>(mode));
}

void UIElement::SpritesAdapter::OnHide(UIElement& element, TransitionMode mode) {
    if (auto* h = handler.Get()) h->OnHide(&element, static_cast<int>(mode));
}

UIElement::~UIElement() {
    // An element freed without its destroy hook (it never woke) still ends its subscriptions.
    if (!purgedForGood) FirePurge();
}

void UIElement::OnDestroy() {
    FirePurge();
    // Keeps the destructor from firing the signal a second time.
    purgedForGood = true;
}

// Only the setting is carried over; show state, handler lists and subscriptions start fresh, so
// the copy finds the components of its own object.
void UIElement::CopyElementFields(UIElement& copy) const {
    copy.useElementHandlers = useElementHandlers;
}

Platform::Rx::Observable<Platform::Rx::Unit> UIElement::OnPurgeAsObservable() {
    // The subject is made on the first request; until then FirePurge has nothing to signal.
    if (!onPurge) onPurge = std::make_unique<Platform::Rx::Subject<Platform::Rx::Unit>>();
    return *onPurge;
}

void UIElement::FirePurge() {
    if (onPurge) onPurge->OnNext();
}

void UIElement::SaveOnHideAdapter::OnHide(UIElement&, TransitionMode) {
    // The reference is to a plain Behaviour, so the type is recovered here. A component that is
    // gone gives null, and the save is skipped.
    if (auto* save = dynamic_cast<Project::SaveGameHideHandler*>(handler.Get())) save->OnHide();
}

void UIElement::FindHandlers() {
    if (handlersFound) return;
    // One scan serves the element's whole life: a handler component added later is not picked up.
    handlersFound = true;
    for (const auto& b : GetSceneObject().Behaviours()) {
        if (b->IsDestroyed()) continue;
        if (auto* show = dynamic_cast<IElementShowHandler*>(b.get()))
            showHandlers.emplace_back(Ref<Behaviour>(b.get()), show);
        if (auto* hide = dynamic_cast<IElementHideHandler*>(b.get()))
            hideHandlers.emplace_back(Ref<Behaviour>(b.get()), hide);
        if (auto* save = dynamic_cast<Project::SaveGameHideHandler*>(b.get())) {
            // Each adapter has its own allocation, so the raw pointers in the handler lists stay
            // valid when this vector grows.
            saveAdapters.push_back(std::make_unique<SaveOnHideAdapter>(*save));
            hideHandlers.emplace_back(Ref<Behaviour>(b.get()), saveAdapters.back().get());
        }
        if (auto* sprites = dynamic_cast<Core::AddressableSpritesHandler*>(b.get())) {
            adapters.push_back(std::make_unique<SpritesAdapter>(*sprites));
            showHandlers.emplace_back(Ref<Behaviour>(b.get()), adapters.back().get());
            hideHandlers.emplace_back(Ref<Behaviour>(b.get()), adapters.back().get());
        }
    }
}

std::vector<IElementShowHandler*> UIElement::ShowHandlers() {
    FindHandlers();
    std::vector<IElementShowHandler*> live;
    for (const auto& [ref, handler] : showHandlers)
        if (ref) live.push_back(handler);
    return live;
}

std::vector<IElementHideHandler*> UIElement::HideHandlers() {
    FindHandlers();
    std::vector<IElementHideHandler*> live;
    for (const auto& [ref, handler] : hideHandlers)
        if (ref) live.push_back(handler);
    return live;
}

void UIElement::Show(const std::any& obj, TransitionMode mode) {
    if (IsDestroyed() || !CanShow(obj)) return;
    Ref<UIElement> self(this);
    // Must precede OnShow: subscriptions that OnShow takes with UntilPurge would otherwise end at
    // once.
    FirePurge();
    OnShow(obj, mode);
    if (!self || isShowing) return;
    if (useElementHandlers) {
        FindHandlers();
        for (std::size_t i = 0; i < showHandlers.size(); ++i) {
            // The pair is copied and the list indexed, so no reference into the vector is held
            // while a handler runs.
            auto [ref, handler] = showHandlers[i];
            if (!ref) continue;
            if (handler->CanHandleShow(mode)) handler->OnShow(*this, mode);
            if (!self) return;
        }
    }
    isShowing = true;
}

void UIElement::Hide(TransitionMode mode) {
    if (IsDestroyed()) return;
    Ref<UIElement> self(this);
    FirePurge();
    // everShowed is set here and not in Show. On a new element the first Hide runs the handlers
    // although nothing was shown; a second Hide finds both flags settled and only purges and calls
    // OnHide.
    if (isShowing || !everShowed) {
        if (useElementHandlers) {
            FindHandlers();
            for (std::size_t i = 0; i < hideHandlers.size() && self; ++i) {
                auto [ref, handler] = hideHandlers[i];
                if (!ref) continue;
                if (handler->CanHandleHide(mode)) handler->OnHide(*this, mode);
            }
        }
        everShowed = true;
        isShowing = false;
    }
    // Also for an element that a handler has just given back or destroyed: its memory lives to
    // the end of the frame, and the hook is where screens let go of what they hold.
    OnHide(mode);
}

}  // namespace Core::UI
