#include "platform/sdk/GameAnalyticsService.h"

#include <nlohmann/json.hpp>

namespace Platform::Sdk {

LocalGameAnalyticsService::LocalGameAnalyticsService() : file("analytics/game_analytics.jsonl") {}

void LocalGameAnalyticsService::LogEvent(const std::string& name, int mask,
                                         const nlohmann::ordered_json& parameters) {
    nlohmann::ordered_json record;
    record["service"] = "game_analytics";
    record["mask"] = mask;
    record["name"] = name;
    record["parameters"] = parameters.is_object() ? parameters : nlohmann::ordered_json::object();
    file.Append(record);
}

void LocalGameAnalyticsService::TutorialStep(int step) {
    nlohmann::ordered_json record;
    record["service"] = "game_analytics";
    record["name"] = "tutorial_step";
    record["parameters"] = {{"step", step}};
    file.Append(record);
}

void LocalGameAnalyticsService::LevelUp(int level,
                                        const std::map<std::string, std::int64_t>& resources) {
    nlohmann::ordered_json record;
    record["service"] = "game_analytics";
    record["name"] = "level_up";
    nlohmann::ordered_json parameters;
    parameters["level"] = level;
    parameters["resources"] = nlohmann::ordered_json::object();
    for (const auto& [name, amount] : resources)
        parameters["resources"][name] = amount;
    record["parameters"] = std::move(parameters);
    file.Append(record);
}

}  // namespace Platform::Sdk
