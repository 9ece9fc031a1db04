/*
 * Shows what a room has earned as a bubble effect and turns a tap on it into a collection. Setup
 * binds the room and its currency data; currency changes then run Refresh, which toggles the
 * effect and passes the info pointer as its context. The effect's handler unpacks that pointer in
 * OnPlay, and a tap takes the reward. The emptied state comes back through the isEmpty
 * subscription, which may lock the bubble for a while.
 */
#include "facility/facilities/FacilityCurrencyBehaviour.h"

#include "facility/facilities/FacilitiesStatus.h"
#include "facility/facilities/FacilityBehaviour.h"
#include "facility/modules/ModuleController.h"
#include "framework/reactive/ObservablePointerTriggers.h"
#include "presentation/world/effects/Effects.h"
#include "presentation/world/effects/EffectsManager.h"

namespace Project {

void FacilityCurrencyBehaviour::Setup(FacilitiesModuleController* room,
                                      FacilityCurrencyInfo* bubble) {
    // Drops the subscriptions, effect and pending unlock of an earlier Setup, so a second call
    // can't leave two sets running; with a null bubble everything then stays off.
    OnDisable();
    module = room;
    info = bubble;
    if (info == nullptr) return;
    Platform::Engine::SceneObject* anchor = facilityCurrencyEffectTransform.Get(*this);
    if (anchor == nullptr) anchor = &GetSceneObject();
    if (auto* effects = EffectsManager::Instance())
        effect = effects->FacilityCurrencyBubble(anchor);
    Refresh();
    sub = info->onCurrenciesChanged.Subscribe([this](Platform::Rx::Unit) { Refresh(); });
    // The first value counts as the starting state, not as a collection; otherwise a room that
    // starts empty would lock at once.
    bool first = true;
    showSub = info->isEmpty.Subscribe([this, first](bool empty) mutable {
        if (first) {
            first = false;
            return;
        }
        if (!empty || module == nullptr) return;
        int built = 0;
        for (FacilityBehaviour* facility : module->Facilities())
            if (facility != nullptr && facility->IsBuilt()) ++built;
        if (built < 2) return;
        locked = true;
        Refresh();
        // Collections at 0 s and 3 s take generations 1 and 2: the call due at 5 s finds 1 != 2
        // and returns, and the one at 8 s unlocks.
        const int generation = ++lockGeneration;
        InvokeAfterTime(
            [this, generation] {
                if (generation != lockGeneration) return;
                locked = false;
                Refresh();
            },
            LockSeconds);
    });
}

void FacilityCurrencyBehaviour::Refresh() {
    const bool show = info != nullptr && !info->isEmpty.Value() && !locked;
    shown = show;
    // The any must hold exactly a FacilityCurrencyInfo*, the type OnPlay casts to.
    effect.Toggle(show, std::any(info));
}

Platform::Engine::SceneObject* FacilityCurrencyBehaviour::Bubble() const {
    CanvasEffect* instance = effect.Instance();
    return instance != nullptr ? &instance->GetSceneObject() : nullptr;
}

void FacilityCurrencyBehaviour::OnDisable() {
    sub.Dispose();
    showSub.Dispose();
    unlockSub.Dispose();
    locked = false;
    shown = false;
    ++lockGeneration;
    effect.Dispose();
}

std::unique_ptr<Platform::Engine::Behaviour> FacilityCurrencyBehaviour::Clone() const {
    auto copy = std::make_unique<FacilityCurrencyBehaviour>();
    copy->facilityCurrencyEffectTransform = facilityCurrencyEffectTransform.CloneFor(*this);
    return copy;
}

void FacilityCurrencyEffectHandler::OnPlay(const std::any& context) {
    OnDispose();
    // The pointer form of any_cast yields null for another type instead of throwing, which leaves
    // Collect without effect.
    FacilityCurrencyInfo* const* bubble = std::any_cast<FacilityCurrencyInfo*>(&context);
    info = bubble != nullptr ? *bubble : nullptr;
    auto* trigger =
        GetSceneObject().GetBehaviour<Core::ObservablePointerClickWithinThresholdTrigger>();
    if (trigger == nullptr) return;
    const Platform::Engine::Ref<FacilityCurrencyEffectHandler> self(this);
    tap = trigger->OnPointerClickWithinThresholdAsObservable().Subscribe(
        [self](const Core::PointerEventData&) {
            if (FacilityCurrencyEffectHandler* handler = self.Get()) handler->Collect();
        });
}

void FacilityCurrencyEffectHandler::OnDispose() {
    tap.Dispose();
    info = nullptr;
}

void FacilityCurrencyEffectHandler::Collect() {
    if (info != nullptr && !info->isEmpty.Value()) info->TakeCurrencyReward();
}

}  // namespace Project
