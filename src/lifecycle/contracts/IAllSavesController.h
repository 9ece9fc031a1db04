#pragma once

#include "framework/system/TimeSpan.h"

namespace Project {

// The metadata of one save slot.
class ISaveMeta {
public:
    virtual ~ISaveMeta() = default;
    virtual Core::TimeSpan TotalTimePlayed() const = 0;
};

// What the economy uses of the list of saves.
class IAllSavesController {
public:
    virtual ~IAllSavesController() = default;
    // The preferred autosave's metadata, or null when there is none.
    virtual const ISaveMeta* PreferredAutoSave() const = 0;
};

}  // namespace Project
