/*
 * Reacts to an element opening or closing by switching canvases, raycasters, scene objects and
 * behaviours, by setting gradient colours, or by destroying the handler's own object. Links are
 * resolved against the handler at the moment of use, and one that yields nothing is skipped.
 * Delayed work takes one of two routes: a timer held in `sub` and cancelled by disposing it, or a
 * routine started with InvokeAfterTime, which CanvasHideHandler cancels by changing a counter.
 * Handlers with a timer dispose the old one before starting another, so at most one is pending.
 */
#include "presentation/ui/handlers/SimpleHandlers.h"

#include <algorithm>

#include "framework/scene_objects/SceneObjectExtensions.h"
#include "platform/rx/FrameObservables.h"
#include "platform/scene/Scene.h"

namespace Core::UI::EventHandlers {

using Platform::Engine::Behaviour;
using Platform::Engine::Link;
using Platform::Engine::Ref;
using Platform::Engine::SceneObject;

namespace {

// A one-shot timer of scaled time that does nothing once its handler is gone.
template <typename T, typename F>
Platform::Rx::Subscription After(T& handler, float seconds, F action,
                                 Platform::Rx::TimeKind kind = Platform::Rx::TimeKind::Scaled) {
    // The action receives the handler as an argument, so the callers' lambdas capture nothing and
    // hold no raw pointer while the timer runs.
    const Ref<T> self(&handler);
    return Platform::Rx::Timer(seconds, kind).Subscribe([self, action] {
        if (T* h = self.Get()) action(*h);
    });
}

}  // namespace

// --- Canvas handlers -------------------------------------------------------------------------

void CanvasShowHandler::Switch() {
    if (auto* c = canvas.Get(*this)) c->SetEnabled(true);
    if (auto* r = raycaster.Get(*this)) r->SetEnabled(true);
}

void CanvasShowHandler::OnShow(UIElement&, TransitionMode) {
    // A repeated show restarts the wait: with a delay of 0.5, shows at 0 and 0.3 seconds switch
    // the canvas on once, at 0.8.
    sub.Dispose();
    if (delay <= 0) {
        Switch();
        return;
    }
    sub = After(*this, delay, [](CanvasShowHandler& h) { h.Switch(); });
}

void CanvasHideHandler::OnHide(UIElement&, TransitionMode) {
    // Input stops here even when the canvas stays visible for the delay.
    if (auto* r = raycaster.Get(*this)) r->SetEnabled(false);
    // Raised before the delay is tested, so that an immediate hide also voids a routine left
    // waiting by an earlier one.
    ++generation;
    if (delay <= 0) {
        if (auto* c = canvas.Get(*this)) c->SetEnabled(false);
        return;
    }
    // The routine remembers the count of its own hide. If that is 1 and a show raises the counter
    // to 2, the routine wakes, finds 1 against 2 and leaves the canvas on.
    const std::uint64_t pending = generation;
    InvokeAfterTime(
        [this, pending] {
            if (pending != generation) return;
            if (auto* c = canvas.Get(*this)) c->SetEnabled(false);
        },
        delay);
}

void CanvasShowHideHandler::OnShow(UIElement&, TransitionMode) {
    sub.Dispose();
    if (auto* c = canvas.Get(*this)) c->SetEnabled(true);
    if (auto* r = raycaster.Get(*this)) r->SetEnabled(true);
}

void CanvasShowHideHandler::OnHide(UIElement&, TransitionMode) {
    if (auto* r = raycaster.Get(*this)) r->SetEnabled(false);
    sub.Dispose();
    // The default of -1 takes this branch, just as 0 does.
    if (hideDelay <= 0) {
        if (auto* c = canvas.Get(*this)) c->SetEnabled(false);
        return;
    }
    // Unscaled time lets the canvas go off even while the time scale is 0.
    sub = After(
        *this, hideDelay,
        [](CanvasShowHideHandler& h) {
            if (auto* c = h.canvas.Get(h)) c->SetEnabled(false);
        },
        Platform::Rx::TimeKind::Unscaled);
}

// --- Scene-object handlers -------------------------------------------------------------------

void SceneObjectShowHandler::OnShow(UIElement&, TransitionMode) {
    sub.Dispose();
    // Off comes first even without a delay, so an object that is already on still goes through an
    // off-on change, and with a delay it stays hidden until the timer fires.
    GetSceneObject().SetActive(false);
    if (delay <= 0) {
        GetSceneObject().SetActive(true);
        return;
    }
    sub =
        After(*this, delay, [](SceneObjectShowHandler& h) { h.GetSceneObject().SetActive(true); });
}

void SceneObjectHideHandler::OnHide(UIElement&, TransitionMode) {
    sub.Dispose();
    // The timer is disposed before this test, so the early return leaves nothing pending.
    if (!GetSceneObject().ActiveSelf()) return;
    if (delay <= 0) {
        GetSceneObject().SetActive(false);
        return;
    }
    sub =
        After(*this, delay, [](SceneObjectHideHandler& h) { h.GetSceneObject().SetActive(false); });
}

void SceneObjectsShowHideHandler::OnShow(UIElement&, TransitionMode) {
    for (const auto& link : sceneObjects)
        if (auto* o = link.Get(*this)) o->SetActive(true);
}

void SceneObjectsShowHideHandler::OnHide(UIElement&, TransitionMode) {
    for (const auto& link : sceneObjects)
        if (auto* o = link.Get(*this)) o->SetActive(false);
}

// Acts on the element's object, which need not be the one that carries this handler.
void SimpleShowHandler::OnShow(UIElement& element, TransitionMode) {
    element.GetSceneObject().SetActive(true);
}

void SimpleHideHandler::OnHide(UIElement& element, TransitionMode) {
    element.GetSceneObject().SetActive(false);
}

void BehavioursEnablerShowHandler::OnShow(UIElement&, TransitionMode) {
    for (const auto& link : components)
        if (auto* b = link.Get(*this)) b->SetEnabled(true);
}

void BehavioursDisablerHideHandler::OnHide(UIElement&, TransitionMode) {
    for (const auto& link : components)
        if (auto* b = link.Get(*this)) b->SetEnabled(false);
}

void DestroyHideHandler::OnHide(UIElement&, TransitionMode) {
    if (delay <= 0) {
        Platform::Engine::SceneManager::Destroy(GetSceneObject());
        return;
    }
    InvokeAfterTime([this] { Platform::Engine::SceneManager::Destroy(GetSceneObject()); }, delay);
}

// The previous colours are not kept, so nothing here can put them back on hide.
void UiGradientShowHandler::OnShow(UIElement&, TransitionMode) {
    if (auto* g = gradient.Get(*this)) {
        g->color1 = color1;
        g->color2 = color2;
    }
}

void UiParticlesShowHideHandler::OnShow(UIElement&, TransitionMode) {
    for (const auto& link : uiParticles)
        if (auto* o = link.Get(*this)) o->SetActive(true);
}

void UiParticlesShowHideHandler::OnHide(UIElement&, TransitionMode) {
    for (const auto& link : uiParticles)
        if (auto* o = link.Get(*this)) o->SetActive(false);
}

void UiParticlesShowHideHandler::FindUiParticles() {
    // The list is rebuilt from scratch, so links added by hand are lost.
    uiParticles.clear();
    std::vector<SceneObject*> seen;
    for (auto* p :
         Quillmoth::SceneObjectExtensions::GetComponentsInHierarchyBelow<Platform::Ui::UIParticle>(
             GetSceneObject())) {
        SceneObject* object = &p->GetSceneObject();
        // Listing the handler's own object would make a hide switch off the object that carries
        // this handler.
        if (object == &GetSceneObject()) continue;
        // An object with two particle components is found twice but listed once.
        if (std::find(seen.begin(), seen.end(), object) != seen.end()) continue;
        seen.push_back(object);
        uiParticles.emplace_back(object);
    }
}

}  // namespace Core::UI::EventHandlers
