/*
 * Toggles the center's rules by their conditions while it is active, and deactivates them when it
 * stops; a missing settings component means no rules.
 */
#include "facility/centers/CenterRulesController.h"

#include "facility/centers/CenterComponents.h"
#include "framework/entities/Entity.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/rules/RuleConfig.h"

namespace Project {

void CenterRulesController::SetEntity(Core::Entity* entity) {
    EntityController::SetEntity(entity);
    settings = entity != nullptr
                   ? entity->GetComponent<CenterRulesSettings>(Core::TypeAlias::CenterRulesSettings)
                   : nullptr;
}

void CenterRulesController::Activate() {
    // A disposed composite would drop later additions at once, so each activation starts with a
    // fresh one.
    subs = std::make_unique<Platform::Rx::CompositeDisposable>();
    if (settings == nullptr) return;
    for (const std::shared_ptr<RuleConfig>& rule : settings->rules) {
        if (!rule) continue;
        // The subscription holds the rule weakly, because a strong capture would let a rule keep
        // itself alive through its own observable.
        std::weak_ptr<RuleConfig> weak = rule;
        subs->Add(rule->ActiveObservable().Subscribe([weak](bool active) {
            if (auto held = weak.lock()) held->Toggle(active);
        }));
    }
}

void CenterRulesController::Deactivate() {
    if (subs) subs->Dispose();
    if (settings == nullptr) return;
    for (const std::shared_ptr<RuleConfig>& rule : settings->rules)
        if (rule) rule->Deactivate();
}

}  // namespace Project
