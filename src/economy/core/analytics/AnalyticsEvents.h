#pragma once

#include <string>

#include "studio_library/features/analytics/IAnalyticsEvent.h"

namespace Project {

class MysticCard;
class ResearchData;

using Larkspire::Utilities::Features::Analytics::AnalyticsMask;
using Larkspire::Utilities::Features::Analytics::IAnalyticsEvent;
using Larkspire::Utilities::Features::Analytics::IEventParameters;

// "progress" to attribution: a contract's reward was taken.
struct AppsFlyerLevelProgressEvent : IAnalyticsEvent {
    AppsFlyerLevelProgressEvent(int level, std::string levelName)
        : level(level), levelName(std::move(levelName)) {}

    int level;
    std::string levelName;

    AnalyticsMask Mask() const override { return AnalyticsMask::AppsFlyer; }
    std::string ID() const override { return "progress"; }
    void FillParameters(IEventParameters& parameters) const override;
};

// "tutorial" to attribution: a tutorial step ran.
struct AppsFlyerTutorialStepEvent : IAnalyticsEvent {
    AppsFlyerTutorialStepEvent(int step, std::string stepName)
        : step(step), stepName(std::move(stepName)) {}

    int step;
    std::string stepName;

    AnalyticsMask Mask() const override { return AnalyticsMask::AppsFlyer; }
    std::string ID() const override { return "tutorial"; }
    void FillParameters(IEventParameters& parameters) const override;
};

// "mystic_level_up" (default mask, no parameters): a mystic card levelled up.
struct MysticLevelUpEvent : IAnalyticsEvent {
    explicit MysticLevelUpEvent(const MysticCard* card) : card(card) {}

    const MysticCard* card;

    std::string ID() const override { return "mystic_level_up"; }
    void FillParameters(IEventParameters&) const override {}
};

// "research_action" (default mask, no parameters): a research level started or finished.
struct ResearchActionEvent : IAnalyticsEvent {
    ResearchActionEvent(const ResearchData* research, bool finished)
        : research(research), finished(finished) {}

    const ResearchData* research;
    bool finished;

    std::string ID() const override { return "research_action"; }
    void FillParameters(IEventParameters&) const override {}
};

}  // namespace Project
