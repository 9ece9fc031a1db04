#pragma once

#include "platform/rx/Observable.h"

namespace Project {

// An authored condition of a rule config: a stream that tells whether it holds, starting with
// the current value when subscribed.
class Condition {
public:
    virtual ~Condition() = default;
    virtual Platform::Rx::Observable<bool> ActiveObservable() const = 0;
};

// Holds once the contract at position `index` of the chain has been completed.
class ContractCompletedCondition : public Condition {
public:
    ContractCompletedCondition() = default;
    explicit ContractCompletedCondition(int index) : index(index) {}

    static bool Holds(int index, int activeContractIndex) { return index < activeContractIndex; }

    // One value for every value of the active contract index; never emits without a loaded
    // game (logged).
    Platform::Rx::Observable<bool> ActiveObservable() const override;

    int index = 0;
};

}  // namespace Project
