#pragma once

#include <memory>
#include <vector>

#include "lifecycle/rules/Condition.h"
#include "lifecycle/rules/Rule.h"
#include "platform/rx/Observable.h"

namespace Project {

// An authored pairing of one condition with the rules it switches.
class RuleConfig {
public:
    // The condition's stream (never emits without a condition).
    Platform::Rx::Observable<bool> ActiveObservable() const;
    // Each rule in order, with active XOR its inverse.
    void Toggle(bool active);
    // Each rule's reset, in order.
    void Deactivate();

    std::unique_ptr<Condition> condition;
    std::vector<std::unique_ptr<Rule>> rules;
};

}  // namespace Project
