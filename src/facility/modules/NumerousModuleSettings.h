#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "economy/core/wallet/CurrencyCost.h"
#include "facility/modules/ModuleTypes.h"

namespace Project {

// The construction of one room of a series: seconds and price.
struct ConstructionInfo {
    float time = 0;
    CurrencyCost cost;
};

// A blueprint field: its asset name (the id made from it) or its id; a fault is a
// std::invalid_argument naming the field under `path`.
std::int32_t ConfigId(const nlohmann::json& json, const char* key, const std::string& path);

// A room of a center: the blueprint (entity config id) and the state a new room starts in.
struct ModuleInfo {
    std::int32_t config = 0;
    ModuleState state = ModuleState::None;

    // {"config": id, "state": 3 or "NotAvailable"}; a fault is a std::invalid_argument naming
    // the field under `path`.
    static ModuleInfo FromJson(const nlohmann::json& json, const std::string& path);
};

// A numbered series of equal rooms (recovery chambers, corridors): `amount` rooms of one
// blueprint, the first `builtAmount` built from the start, each with its own construction.
struct NumerousModuleSettings {
    std::int32_t moduleConfig = 0;
    std::int32_t amount = 0;
    std::int32_t builtAmount = 0;
    // Rooms become available one after another, each when the one before is built.
    bool unlockSuccessively = false;
    std::vector<ConstructionInfo> construction;

    // construction[index] with the index clamped to the list; an empty list gives a free,
    // instant construction.
    ConstructionInfo GetConstructionInfo(int index) const;
    // Built below builtAmount, Available at it, beyond it NotAvailable for a successive series,
    // else Available.
    ModuleState GetInitialState(int index) const;

    // {"moduleConfig", "amount", "builtAmount", "unlockSuccessively",
    //  "construction": [{"time": s, "cost": [{"type", "amount"}]}]}; every field optional.
    static NumerousModuleSettings FromJson(const nlohmann::json& json, const std::string& path);
};

}  // namespace Project
