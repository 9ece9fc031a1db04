#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/entities/DimensionName.h"
#include "platform/assets/Asset.h"
#include "platform/assets/ContentLoader.h"

namespace Project {

// One entity of a new game: the blueprint to build and the dimension that receives it.
struct EntityCreationInfo {
    std::int32_t config = 0;
    Core::DimensionName dimensionName = Core::DimensionName::None;
};

// The entities of a new game, in creation order.
struct GameConfig {
    std::vector<EntityCreationInfo> entityCreationInfos;
};

// What a new game is made of (a config asset, the unique one of its type); only the first game
// config is used.
class GlobalGameConfigs final : public Platform::Engine::ScriptableObject {
public:
    // {"type": "GlobalGameConfigs", "gameConfigs": [{"entityCreationInfos": [{"config":
    // blueprint id, "dimensionName": name or number}]}]}. At least one game config; a config is
    // a blueprint id other than 0; the dimension is General, GameTemp or a realm. Faults are
    // content errors naming the field.
    static std::unique_ptr<GlobalGameConfigs> FromJson(const nlohmann::json& value,
                                                       const Platform::Engine::ContentContext& at);

    std::vector<GameConfig> gameConfigs;
};

}  // namespace Project
