#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>
#include "lifecycle/rules/Condition.h"
#include "lifecycle/rules/Rule.h"

#include "platform/assets/Asset.h"
#include "platform/assets/ContentLoader.h"
#include "platform/rx/Observable.h"

namespace Project {

// An authored pairing of one condition with the rules it switches (a config asset).
class RuleConfig : public Platform::Engine::ScriptableObject {
public:
    // Reads the authored form; a fault is a content error naming the field:
    //   {"type": "RuleConfig", "condition": {"type": "ContractCompletedCondition", "index": 2},
    //    "rules": [{"type": "ToggleBlockAvailability", "index": 1, "inverse": false},
    //              {"type": "ToggleTutorialObject", "tag": "...", "inverse": true}]}
    static std::unique_ptr<RuleConfig> FromJson(const nlohmann::json& value,
                                                const Platform::Engine::ContentContext& at);

    // The condition's stream (never emits without a condition).
    Platform::Rx::Observable<bool> ActiveObservable() const;
    // Each rule in order, with active XOR its inverse.
    void Toggle(bool active);
    // Each rule's reset, in order.
    void Deactivate();

    std::unique_ptr<Condition> condition;
    std::vector<std::unique_ptr<Rule>> rules;
};

// Registers the rule config asset type with the content loader. Safe to call more than once.
void RegisterRuleContentTypes();

}  // namespace Project
