/*
 * Puts up and takes down tutorial pointers for three kinds of screen target. On show, each class
 * decides whether its pointer belongs there by checking that its tag is in TutorialInteractables
 * and, for the button and radio group, the state of the control it watches. Those two keep a
 * subscription that reapplies the decision as the state changes, while the collection panel
 * variant uses a short frame timer to reparent its pointer. Subscriptions are disposed on hide and
 * on destruction, and their callbacks hold Refs, so a late call finds null and stops.
 */
#include "presentation/ui/input_objects/ScreenInputObjects.h"

#include <optional>

#include "framework/reactive/ObservableTriggerExtensions.h"
#include "platform/rx/FrameObservables.h"
#include "platform/ui/Graphics.h"
#include "presentation/ui/elements/UIElement.h"
#include "presentation/world/input/InputContracts.h"

namespace Project {

using Platform::Engine::Ref;
using Platform::Engine::SceneObject;

namespace {

// The interface is found by a cross-cast from each behaviour. Destroyed ones can still be in the
// list and are skipped; the first match wins, and null means there is no panel.
IFacilityCollectionPanel* PanelOn(const SceneObject& object) {
    for (const auto& b : object.Behaviours())
        if (!b->IsDestroyed())
            if (auto* panel = dynamic_cast<IFacilityCollectionPanel*>(b.get())) return panel;
    return nullptr;
}

}  // namespace

// --- FacilityCollectionInputObject --------------------------------------------------------------

void FacilityCollectionInputObject::InitPointer() {
    // Cleared first so that a mini panel found by an earlier call cannot serve as the root when
    // this search finds nothing.
    pointerRoot = {};
    IFacilityCollectionPanel* panel = PanelOn(GetSceneObject());
    if (!panel) return;
    for (IFacilityMiniPanel* mini : panel->MiniPanels()) {
        if (!mini || !mini->HasFacility() || mini->FacilityType() != facility) continue;
        // With anyTier false and tier 2, panels of the right type at tiers 1, 2 and 2 give the
        // second one; with anyTier true the first is taken.
        if (!anyTier && mini->CurrentTier() != tier) continue;
        pointerRoot = Platform::Engine::Link<SceneObject>(&mini->PanelObject());
        break;
    }
    if (!pointerRoot.IsSet()) return;
    // The root has to be set before the base call; with no match the method has already returned
    // and no pointer is made.
    InputObject::InitPointer();
    SceneObject* made = Pointer();
    if (!made) return;
    // The panels lay themselves out first: the pointer moves under the scrolled content on the
    // second late frame from now, if it and the panel are still there.
    const Ref<SceneObject> pointerRef(made);
    const Ref<FacilityCollectionInputObject> self(this);
    // Showing again before the timer fires replaces the pending move, so only the latest pointer
    // is reparented.
    moveUnderContent.Dispose();
    moveUnderContent = Platform::Rx::TimerFrame(2, Platform::Engine::FramePhase::LateUpdate)
                           .Subscribe([pointerRef, self](std::int64_t) {
                               FacilityCollectionInputObject* o = self.Get();
                               SceneObject* p = pointerRef.Get();
                               if (!o || !p) return;
                               // Looked up again instead of captured, because no Ref guards the
                               // panel and it may have gone in the meantime. Without a panel or
                               // content the pointer stays where it is.
                               IFacilityCollectionPanel* panel = PanelOn(o->GetSceneObject());
                               if (SceneObject* content = panel ? panel->Content() : nullptr)
                                   p->SetParent(content);
                           });
}

void FacilityCollectionInputObject::Purge() {
    // The pending move goes first, so it cannot act on a pointer that is being purged.
    moveUnderContent.Dispose();
    InputObject::Purge();
}

void FacilityCollectionInputObject::OnShow(Core::UI::UIElement&, Core::UI::TransitionMode) {
    if (TutorialInteractables::Contains(inputObjectTag)) InitPointer();
}

void FacilityCollectionInputObject::OnHide(Core::UI::UIElement&, Core::UI::TransitionMode) {
    Purge();
}

void FacilityCollectionInputObject::OnDestroy() {
    moveUnderContent.Dispose();
    InputObject::OnDestroy();
}

std::unique_ptr<Platform::Engine::Behaviour> FacilityCollectionInputObject::Clone() const {
    // The pending move is not copied; a clone starts without a timer.
    auto copy = std::make_unique<FacilityCollectionInputObject>();
    CopyTo(*copy);
    copy->facility = facility;
    copy->anyTier = anyTier;
    copy->tier = tier;
    return copy;
}

// --- InteractableButtonInputObject --------------------------------------------------------------

bool InteractableButtonInputObject::ButtonInteractable() const {
    Platform::Engine::Behaviour* target = button.Get(*this);
    if (!target) return false;
    // The game's own interface is asked before the plain button flag, so it decides for a control
    // that has both. A missing link or any other type counts as not interactable.
    if (auto* control = dynamic_cast<IInteractableControl*>(target))
        return control->IsInteractable();
    if (auto* plain = dynamic_cast<Platform::Ui::Button*>(target)) return plain->interactable;
    return false;
}

void InteractableButtonInputObject::Apply(bool interactable) {
    if (TutorialInteractables::Contains(inputObjectTag) && interactable)
        InitPointer();
    else
        DestroyPointer();
}

void InteractableButtonInputObject::OnShow(Core::UI::UIElement& element, Core::UI::TransitionMode) {
    watch.Dispose();
    const Ref<InteractableButtonInputObject> self(this);
    // Empty at first, so the first check applies even a false value. It is shared because the
    // subscription keeps its own copy of the lambda: readings of false, false, true, true lead to
    // just two Apply calls.
    auto last = std::make_shared<std::optional<bool>>();
    auto check = [self, last] {
        InteractableButtonInputObject* o = self.Get();
        if (!o) return;
        const bool now = o->ButtonInteractable();
        if (*last == now) return;
        *last = now;
        o->Apply(now);
    };
    // Run once now so that the pointer is right without waiting for the next frame.
    check();
    watch = Core::ObservableTriggerExtensions::UntilPurge(Platform::Rx::EveryUpdate(), element)
                .Subscribe([check](std::int64_t) { check(); });
}

void InteractableButtonInputObject::OnHide(Core::UI::UIElement&, Core::UI::TransitionMode) {
    // The watch stops before the purge, or a later frame could put the pointer back.
    watch.Dispose();
    Purge();
}

void InteractableButtonInputObject::OnDestroy() {
    watch.Dispose();
    InputObject::OnDestroy();
}

std::unique_ptr<Platform::Engine::Behaviour> InteractableButtonInputObject::Clone() const {
    auto copy = std::make_unique<InteractableButtonInputObject>();
    CopyTo(*copy);
    copy->button = button.CloneFor(*this);
    return copy;
}

// --- RadioButtonGroupInputObject ----------------------------------------------------------------

void RadioButtonGroupInputObject::OnShow(Core::UI::UIElement& element, Core::UI::TransitionMode) {
    watch.Dispose();
    // A dynamic_cast of null gives null, so an unset link and a behaviour of the wrong type both
    // end at the return below.
    auto* source = dynamic_cast<ISelectedIndexSource*>(group.Get(*this));
    if (!source) return;
    const Ref<RadioButtonGroupInputObject> self(this);
    watch =
        Core::ObservableTriggerExtensions::UntilPurge(source->CurrentSelected(), element)
            .Subscribe([self](int index) {
                RadioButtonGroupInputObject* o = self.Get();
                if (!o) return;
                // With tabIndex 1 and inverse set, index 1 removes the pointer and index 2 shows
                // it; without inverse it is the other way round.
                if (TutorialInteractables::Contains(o->inputObjectTag) && o->IsTabCorrect(index))
                    o->InitPointer();
                else
                    o->DestroyPointer();
            });
}

void RadioButtonGroupInputObject::OnHide(Core::UI::UIElement&, Core::UI::TransitionMode) {
    watch.Dispose();
    Purge();
}

void RadioButtonGroupInputObject::OnDestroy() {
    watch.Dispose();
    InputObject::OnDestroy();
}

std::unique_ptr<Platform::Engine::Behaviour> RadioButtonGroupInputObject::Clone() const {
    auto copy = std::make_unique<RadioButtonGroupInputObject>();
    CopyTo(*copy);
    copy->group = group.CloneFor(*this);
    copy->inverse = inverse;
    copy->tabIndex = tabIndex;
    return copy;
}

}  // namespace Project
