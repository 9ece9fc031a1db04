#pragma once

namespace Project {

// What the economy uses of the game cycle.
class IGameCycleController {
public:
    virtual ~IGameCycleController() = default;
    // The next regain of application focus does not run the reload-after-inactivity check (the
    // flag is cleared at that focus event).
    virtual void DontLoadOnFocus() = 0;
};

}  // namespace Project
