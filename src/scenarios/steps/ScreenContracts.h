#pragma once

#include "lifecycle/contracts/CenterType.h"

namespace Project {

class IModule;

// What a module screen shows, for the steps that wait for it (the module screens implement it).
class IModuleScreen {
public:
    virtual ~IModuleScreen() = default;
    // The room whose screen it is; null while none is shown.
    virtual IModule* Module() const = 0;
};

// What the relocation screen shows, for the steps that wait for it.
class ICenterScreen {
public:
    virtual ~ICenterScreen() = default;
    virtual CenterType Center() const = 0;
};

}  // namespace Project
