/*
 * Turns the JSON of a new game's contents into typed configs, walking from the game configs down
 * to their entities. Each level derives its own content context from its parent's, so a fault is
 * reported with the path of the exact element. The code after a Fail call relies on Fail not
 * returning. Entities keep the order of the array, which is their creation order.
 */
#include "lifecycle/game/GlobalGameConfigs.h"

#include <nlohmann/json.hpp>

namespace Project {
namespace {

// Compares the field with each allowed dimension in turn, by name if it is a string and by enum
// value if it is an integer. Any other value or type falls through the loop to the failure, so a
// dimension missing from the list is refused even if the enum has it.
Core::DimensionName ReadDimension(const nlohmann::json& value,
                                  const Platform::Engine::ContentContext& at) {
    using Core::DimensionName;
    const auto& field = at.Require(value, "dimensionName");
    const auto fieldAt = at.At("dimensionName");
    constexpr DimensionName allowed[] = {DimensionName::General, DimensionName::GameTemp,
                                         DimensionName::Realm1, DimensionName::Realm2,
                                         DimensionName::Event1};
    for (DimensionName name : allowed) {
        if (field.is_string() && field.get<std::string>() == Core::DimensionNameToString(name))
            return name;
        if (field.is_number_integer() && field.get<std::int64_t>() == static_cast<int>(name))
            return name;
    }
    fieldAt.Fail("expected General, GameTemp, Realm1, Realm2 or Event1");
}

}  // namespace

std::unique_ptr<GlobalGameConfigs> GlobalGameConfigs::FromJson(
    const nlohmann::json& value, const Platform::Engine::ContentContext& at) {
    at.Fields(value, {"type", "name", "gameConfigs"});
    auto configs = std::make_unique<GlobalGameConfigs>();
    const auto& games = at.Require(value, "gameConfigs");
    const auto gamesAt = at.At("gameConfigs");
    if (!games.is_array() || games.empty()) gamesAt.Fail("expected at least one game config");
    for (std::size_t g = 0; g < games.size(); ++g) {
        const auto gameAt = gamesAt.At(g);
        gameAt.Fields(games[g], {"entityCreationInfos"});
        const auto& infos = gameAt.Require(games[g], "entityCreationInfos");
        const auto infosAt = gameAt.At("entityCreationInfos");
        // An empty array is accepted here, unlike the list of game configs: such a game has no
        // entities.
        if (!infos.is_array()) infosAt.Fail("expected an array");
        GameConfig game;
        for (std::size_t i = 0; i < infos.size(); ++i) {
            const auto infoAt = infosAt.At(i);
            infoAt.Fields(infos[i], {"config", "dimensionName"});
            EntityCreationInfo info;
            info.config = infoAt.Int32(infos[i], "config");
            // 0 is also the default of EntityCreationInfo::config, so it can't name a blueprint.
            if (info.config == 0) infoAt.At("config").Fail("expected a blueprint, not 0");
            info.dimensionName = ReadDimension(infos[i], infoAt);
            game.entityCreationInfos.push_back(info);
        }
        configs->gameConfigs.push_back(std::move(game));
    }
    return configs;
}

}  // namespace Project
