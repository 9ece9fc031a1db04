#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/assets/Asset.h"
#include "platform/assets/ContentLoader.h"

namespace Project {

class GameState;
class ISaveMeta;

// One change that brings a game state written before patchVersion up to date (a config
// asset). Concrete patches register their asset type with the content loader.
class Patch : public Platform::Engine::ScriptableObject {
public:
    virtual void PatchGameState(GameState& gameState) = 0;

    // A version number, major × 10000 + minor × 100 + build.
    std::int32_t patchVersion = 10002;
};

// The patches of saved game states, applied in array order (a config asset).
class PatchesConfig final : public Platform::Engine::ScriptableObject {
public:
    // {"type": "PatchesConfig", "patches": [{"type": "<patch type>", "patchVersion": 10002,
    // ...}]}: each entry an asset of a registered type that is a Patch.
    static std::unique_ptr<PatchesConfig> FromJson(const nlohmann::json& value,
                                                   const Platform::Engine::ContentContext& at);

    // Each patch whose patchVersion is above the save's version, in array order; patches are
    // not sorted and each runs at most once.
    void PatchGameState(GameState& gameState, const ISaveMeta& saveMeta);

    std::vector<std::unique_ptr<Patch>> patches;
};

}  // namespace Project
