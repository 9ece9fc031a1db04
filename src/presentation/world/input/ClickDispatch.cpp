/*
 * Subscribes two behaviours to click triggers: one passes clicks up the hierarchy through
 * UiExtension::ChildClick, the other opens a screen through UiManager. Both find their trigger
 * with TriggerOf, and without one they log an error and stay idle. The dispatcher subscribes at
 * each enable and disposes at disable, whereas the handler subscribes once in Start and disposes
 * only when destroyed.
 */
#include "presentation/world/input/ClickDispatch.h"

#include "platform/log/Log.h"
#include "presentation/ui/manager/UiManager.h"
#include "presentation/ui/utilities/UiExtension.h"

namespace Project {

using Platform::Engine::Ref;

namespace {

Core::ObservablePointerClickWithinThresholdTrigger* TriggerOf(
    const Platform::Engine::Behaviour& owner,
    const Platform::Engine::Link<Core::ObservablePointerClickWithinThresholdTrigger>& link) {
    // A set link decides alone: if it resolves to nothing, the result is null and the object's own
    // trigger is not tried.
    if (link.IsSet()) return link.Get(owner);
    return owner.GetSceneObject()
        .GetBehaviour<Core::ObservablePointerClickWithinThresholdTrigger>();
}

}  // namespace

Core::ObservablePointerClickWithinThresholdTrigger* ClickWithinThresholdDispatcher::Trigger()
    const {
    return TriggerOf(*this, clickTrigger);
}

void ClickWithinThresholdDispatcher::OnEnable() {
    auto* trigger = Trigger();
    if (!trigger) {
        Platform::Log::Error(GetSceneObject().Name() +
                             ": нет компонента ObservablePointerClickWithinThresholdTrigger");
        return;
    }
    const Ref<ClickWithinThresholdDispatcher> self(this);
    subscription = trigger->OnPointerClickWithinThresholdAsObservable().Subscribe(
        [self](const Core::PointerEventData&) {
            if (ClickWithinThresholdDispatcher* d = self.Get())
                Core::UI::UiExtension::ChildClick(*d);
        });
}

void ClickWithinThresholdDispatcher::OnDisable() {
    subscription.Dispose();
}

std::unique_ptr<Platform::Engine::Behaviour> ClickWithinThresholdDispatcher::Clone() const {
    auto copy = std::make_unique<ClickWithinThresholdDispatcher>();
    copy->clickTrigger = clickTrigger.CloneFor(*this);
    return copy;
}

void GenericInputHandler::Start() {
    auto* trigger = TriggerOf(*this, clickTrigger);
    if (!trigger) {
        Platform::Log::Error(GetSceneObject().Name() +
                             ": нет компонента ObservablePointerClickWithinThresholdTrigger");
        return;
    }
    // The type is copied into the callback, which therefore never touches this handler; changing
    // elementType after Start has no effect on it.
    const auto type = elementType;
    subscription = trigger->OnPointerClickWithinThresholdAsObservable().Subscribe(
        [type](const Core::PointerEventData&) {
            // Without a UiManager instance the click does nothing.
            if (auto* manager = Core::UI::UiManager::Instance())
                manager->ShowUiElement(type, {}, Core::UI::TransitionMode::OpenOrClose).Forget();
        });
}

std::unique_ptr<Platform::Engine::Behaviour> GenericInputHandler::Clone() const {
    auto copy = std::make_unique<GenericInputHandler>();
    copy->clickTrigger = clickTrigger.CloneFor(*this);
    copy->elementType = elementType;
    return copy;
}

}  // namespace Project
