#pragma once

#include <utility>
#include <vector>

#include "framework/system/TimeSpan.h"
#include "lifecycle/time/IntradayTime.h"
#include "platform/assets/Asset.h"

namespace Project {

// The look of the world from a time of day on.
struct DayNightPreset {
    IntradayTime start;
    Platform::Engine::Color tint{1, 1, 1, 1};
    float saturation = 1;
};

// The presets of a day, in order of their start times.
class DayNightPresetsConfig : public Platform::Engine::ScriptableObject {
public:
    std::vector<DayNightPreset> presets;

    // (previous, next) around a time of day: next is the first preset, in array order, that
    // starts later; previous the one before it, or the last when next is the first; when none
    // starts later the day wraps (the last, then the first). Both null without presets.
    std::pair<const DayNightPreset*, const DayNightPreset*> GetPresets(
        Core::TimeSpan timeOfDay) const;
    // Sorts the presets by start (hours, then minutes).
    void Order();
};

// The blended look at a time of day and the share of the way from the previous preset to the
// next one.
struct DayTint {
    Platform::Engine::Color tint{1, 1, 1, 1};
    float saturation = 1;
    float share = 0;
};

// The span between the two presets and the time since the previous one both wrap at midnight, in
// whole seconds; the share is their quotient clamped to 0..1, and 0 when the span is 0 (a single
// preset, or two at the same minute). No presets: white, saturation 1.
DayTint BlendDayTint(const DayNightPresetsConfig& config, Core::TimeSpan timeOfDay);

// The height fog: its start and target values and how long the way between them takes.
class FogPresetConfig : public Platform::Engine::ScriptableObject {
public:
    static constexpr float DefaultHeight = -90;
    static constexpr float DefaultFalloff = -20;
    static constexpr float DefaultBrightness = 0;

    float startHeight = -98.5f;
    float startFalloff = -20;
    float targetHeight = -28.5f;
    float targetFalloff = 50;
    float startBrightness = 0;
    float targetBrightness = -0.884f;
    float transitionTime = 5;  // seconds
};

}  // namespace Project
