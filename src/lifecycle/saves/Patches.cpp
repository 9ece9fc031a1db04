/*
 * Builds the patch list from JSON and runs the patches a save still needs. A config without
 * "patches" gives an empty list.
 */
#include "lifecycle/saves/Patches.h"

#include <nlohmann/json.hpp>

#include "lifecycle/saves/ISaveMeta.h"

namespace Project {

std::unique_ptr<PatchesConfig> PatchesConfig::FromJson(const nlohmann::json& value,
                                                       const Platform::Engine::ContentContext& at) {
    at.Fields(value, {"type", "name", "patches"});
    auto config = std::make_unique<PatchesConfig>();
    const auto found = value.find("patches");
    if (found == value.end()) return config;
    const auto list = at.At("patches");
    if (!found->is_array()) list.Fail("expected an array");
    for (std::size_t i = 0; i < found->size(); ++i) {
        std::unique_ptr<Platform::Engine::Asset> asset =
            Platform::Engine::ContentTypes::MakeAsset((*found)[i], list.At(i));
        auto* patch = dynamic_cast<Patch*>(asset.get());
        if (!patch) list.At(i).Fail("expected a patch");
        // Ownership moves only once the cast has succeeded; until then asset still frees the
        // object.
        asset.release();
        config->patches.emplace_back(patch);
    }
    return config;
}

void PatchesConfig::PatchGameState(GameState& gameState, const ISaveMeta& saveMeta) {
    // Compared with the version that wrote the save, whatever earlier patches changed: a save of
    // 10001 gets a patch of 10002, a save of 10002 does not.
    const std::int32_t version = saveMeta.Version();
    for (const auto& patch : patches)
        if (patch && version < patch->patchVersion) patch->PatchGameState(gameState);
}

}  // namespace Project
