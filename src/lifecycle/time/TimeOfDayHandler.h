#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/system/TimeSpan.h"
#include "lifecycle/time/IntradayTime.h"
#include "lifecycle/time/IntradayTimestamp.h"
#include "platform/assets/ContentLoader.h"
#include "platform/scene/SceneObject.h"

namespace Project {

class IntradayTimeController;

// An authored event: switches an object below the handler's object (a path of names, empty
// for the handler's own object) on or off.
struct SetActiveEvent {
    std::string target;
    bool active = true;
};

// One authored part of the day: from `timeOfDay` on, with a chance that its events are skipped.
struct TimeOfDayEntry {
    IntradayTime timeOfDay;
    float failChance = 0.0f;  // 0 to 1
    std::vector<std::function<void()>> events;
    std::vector<SetActiveEvent> setActive{};
};

// A scene behaviour that brings its object into the state of the current part of the day when
// enabled, then fires each entry's events every game day when the center's day clock passes
// the entry's time.
class TimeOfDayHandler : public Platform::Engine::Behaviour {
public:
    // A handler destroyed while enabled leaves no stamp that could call into it.
    ~TimeOfDayHandler() override;

    // Authored; expected in ascending time of day.
    std::vector<TimeOfDayEntry> entries;

    // The entry of the part of the day that `timeOfDay` lies in: the last entry whose time is
    // strictly before it, else the last entry (the part that began the evening before). Null
    // without entries.
    const TimeOfDayEntry* GetEntry(Core::TimeSpan timeOfDay) const;
    // Invokes the current part's events (unless the roll fails) and schedules every entry.
    void Activate(IntradayTimeController& centerTime);
    // Sorts the entries by time of day (an authoring action).
    void Order();

    // Reads the authored form (a content behaviour):
    //   {"type": "TimeOfDayHandler", "entries": [{"hours": 20, "minutes": 0, "failChance": 0.1,
    //     "setActive": [{"target": "Lamp/Light", "active": true}]}, ...]}
    static std::unique_ptr<TimeOfDayHandler> FromJson(const nlohmann::json& value,
                                                      const Platform::Engine::ContentContext& at);
    // Registers the behaviour type with the content loader.
    static void RegisterContentType();

    // Runs the entry's events without a roll.
    void InvokeEvents(const TimeOfDayEntry& entry);

    const std::vector<std::shared_ptr<IntradayTimestamp>>& Timestamps() const { return timestamps; }
    bool IsWaitingForCenter() const { return waiting; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Copies the entries; the copy schedules its own stamps.
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void WaitForCenter();
    void Callback(IntradayTimestamp& stamp);
    static IntradayTimeController* CurrentCenterClock();

    std::vector<std::shared_ptr<IntradayTimestamp>> timestamps;
    // Each enable starts anew; a wait from an earlier enable ends itself.
    std::uint64_t generation = 0;
    bool waiting = false;
};

}  // namespace Project
