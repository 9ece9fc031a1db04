#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/sdk/JsonLinesFile.h"

namespace Platform::Sdk {

// A game-analytics service: named events with typed parameters, tutorial steps and level-ups.
class IGameAnalyticsService {
public:
    virtual ~IGameAnalyticsService() = default;
    virtual void Initialize() = 0;
    virtual void LogEvent(const std::string& name, int mask,
                          const nlohmann::ordered_json& parameters) = 0;
    virtual void TutorialStep(int step) = 0;
    virtual void LevelUp(int level, const std::map<std::string, std::int64_t>& resources) = 0;
};

// Local game analytics: every call is appended to "analytics/game_analytics.jsonl".
class LocalGameAnalyticsService final : public IGameAnalyticsService {
public:
    LocalGameAnalyticsService();

    void Initialize() override {}
    void LogEvent(const std::string& name, int mask,
                  const nlohmann::ordered_json& parameters) override;
    void TutorialStep(int step) override;
    void LevelUp(int level, const std::map<std::string, std::int64_t>& resources) override;

    const JsonLinesFile& File() const { return file; }

private:
    JsonLinesFile file;
};

}  // namespace Platform::Sdk
