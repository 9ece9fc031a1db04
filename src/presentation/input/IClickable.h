#pragma once

#include "platform/rx/Observable.h"

namespace Project {

// Something the player taps: its stream of taps.
class IClickable {
public:
    virtual ~IClickable() = default;
    virtual Platform::Rx::Observable<Platform::Rx::Unit> OnClick() = 0;
};

// A component told when restricted input lets its object (or an ancestor) take taps again, and
// when it stops doing so.
class IRestricted {
public:
    virtual ~IRestricted() = default;
    virtual void OnAllowed() = 0;
    virtual void OnRestricted() = 0;
};

}  // namespace Project
