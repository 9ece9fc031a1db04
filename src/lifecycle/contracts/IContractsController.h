#pragma once

#include "platform/rx/Observable.h"

namespace Project {

// What the lifecycle uses of the contract chain.
class IContractsController {
public:
    virtual ~IContractsController() = default;
    // The index of the active contract (the number completed): the current value to each new
    // subscriber, then every change.
    virtual Platform::Rx::Observable<int> ActiveContractIndex() const = 0;
};

}  // namespace Project
