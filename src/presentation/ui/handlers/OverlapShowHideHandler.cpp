/*
 * Switches groups of objects on and off according to whether their trigger rectangle overlaps a
 * frame. OnShow subscribes Check to every update, Check passes each target's result to
 * SetTargetsActive, and OnHide ends the subscription and switches everything off. The two Fill
 * methods rebuild their link lists from the hierarchy, dropping what was listed before.
 */
#include "presentation/ui/handlers/OverlapShowHideHandler.h"

#include <algorithm>

#include "framework/scene_objects/SceneObjectExtensions.h"
#include "platform/rx/FrameObservables.h"
#include "platform/ui/UiEffects.h"
#include "presentation/ui/utilities/UiExtension.h"

namespace Core::UI::EventHandlers {

using Platform::Engine::Behaviour;
using Platform::Engine::Link;
using Platform::Engine::Ref;
using Platform::Engine::SceneObject;

void OverlapTarget::SetTargetsActive(bool active) {
    for (const auto& link : targets)
        if (auto* object = link.Get(*this)) object->SetActive(active);
}

void OverlapTarget::Reset() {
    trigger = Link<Platform::Ui::RectTransform>(
        GetSceneObject().GetBehaviour<Platform::Ui::RectTransform>());
}

void OverlapTarget::FillTargetsWithUiParticles() {
    targets.clear();
    auto particles =
        Quillmoth::SceneObjectExtensions::GetComponentsInHierarchyBelow<Platform::Ui::UIParticle>(
            GetSceneObject(), Quillmoth::SceneObjectExtensions::Carries<OverlapTarget>());
    // An object carrying two particle components would otherwise be listed twice; the first one
    // found sets its place.
    std::vector<SceneObject*> seen;
    for (auto* p : particles) {
        SceneObject* object = &p->GetSceneObject();
        if (std::find(seen.begin(), seen.end(), object) != seen.end()) continue;
        seen.push_back(object);
        targets.emplace_back(object);
    }
}

std::unique_ptr<Behaviour> OverlapTarget::Clone() const {
    auto copy = std::make_unique<OverlapTarget>();
    copy->trigger = trigger.CloneFor(*this);
    for (const auto& link : targets)
        copy->targets.push_back(link.CloneFor(*this));
    return copy;
}

void OverlapShowHideHandler::Check() {
    auto* area = frame.Get(*this);
    // Without a frame nothing is switched, so the objects keep their last state.
    if (!area) return;
    for (const auto& link : targets) {
        OverlapTarget* target = link.Get(*this);
        if (!target) continue;
        // The trigger link belongs to the target, so it is resolved against the target and not
        // against this handler.
        auto* trigger = target->trigger.Get(*target);
        // A missing trigger counts as no overlap, which switches that target's objects off.
        const bool overlaps =
            trigger && RendererExtensions::Overlaps(*trigger, *area, worldCorners);
        target->SetTargetsActive(overlaps);
    }
}

void OverlapShowHideHandler::OnShow(UIElement&, TransitionMode) {
    // The callback holds a weak reference, so an update arriving after the handler is gone does
    // nothing.
    const Ref<OverlapShowHideHandler> self(this);
    sub = Platform::Rx::EveryUpdate().Subscribe([self] {
        if (auto* handler = self.Get()) handler->Check();
    });
}

void OverlapShowHideHandler::OnHide(UIElement&, TransitionMode) {
    // Must come before the loop: a later Check could switch overlapping targets on again.
    sub.Dispose();
    for (const auto& link : targets)
        if (OverlapTarget* target = link.Get(*this)) target->SetTargetsActive(false);
}

void OverlapShowHideHandler::FillTargetsFromChildren() {
    targets.clear();
    // A target on the handler's own object is left out; only those below it are linked.
    for (auto* target :
         Quillmoth::SceneObjectExtensions::GetComponentsInHierarchyBelow<OverlapTarget>(
             GetSceneObject()))
        if (&target->GetSceneObject() != &GetSceneObject()) targets.emplace_back(target);
}

// The subscription is not copied, so a clone starts checking at its own first show.
std::unique_ptr<Behaviour> OverlapShowHideHandler::Clone() const {
    auto copy = std::make_unique<OverlapShowHideHandler>();
    copy->frame = frame.CloneFor(*this);
    for (const auto& link : targets)
        copy->targets.push_back(link.CloneFor(*this));
    return copy;
}

}  // namespace Core::UI::EventHandlers
