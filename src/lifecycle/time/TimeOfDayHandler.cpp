#include "lifecycle/time/TimeOfDayHandler.h"

#include <algorithm>
#include <any>

#include "lifecycle/contracts/GameRootView.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/time/IntradayTimeController.h"
#include "platform/engine/Random.h"

namespace Project {

void TimeOfDayEntry::InvokeEvents() const {
    for (const auto& event : events) {
        if (event) event();
    }
}

IntradayTimeController* TimeOfDayHandler::CurrentCenterClock() {
    ICenterController* center = GameRootView::CurrentCenter();
    return center != nullptr ? center->CenterTimeController() : nullptr;
}

void TimeOfDayHandler::OnEnable() {
    ++generation;
    waiting = false;
    timestamps.assign(entries.size(), nullptr);
    if (IntradayTimeController* clock = CurrentCenterClock()) {
        Activate(*clock);
    } else {
        WaitForCenter();
    }
}

void TimeOfDayHandler::OnDisable() {
    ++generation;
    waiting = false;
    for (const auto& stamp : timestamps) {
        if (stamp) stamp->Cancel();
    }
}

void TimeOfDayHandler::WaitForCenter() {
    waiting = true;
    const std::uint64_t started = generation;
    int frames = 0;
    StartRoutine([this, started, frames](float) mutable {
        if (generation != started) return false;  // disabled (and maybe enabled) meanwhile
        if (++frames < 2) return true;
        frames = 0;
        IntradayTimeController* clock = CurrentCenterClock();
        if (clock == nullptr) return true;
        waiting = false;
        Activate(*clock);
        return false;
    });
}

const TimeOfDayEntry* TimeOfDayHandler::GetEntry(Core::TimeSpan timeOfDay) const {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->timeOfDay.ToTimeSpan() < timeOfDay) return &*it;
    }
    return entries.empty() ? nullptr : &entries.back();
}

void TimeOfDayHandler::Activate(IntradayTimeController& centerTime) {
    if (entries.empty()) return;
    if (const TimeOfDayEntry* entry = GetEntry(centerTime.CenterTimeOfDay())) {
        if (Platform::Engine::Random::Value() > entry->failChance) entry->InvokeEvents();
    }
    timestamps.resize(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        timestamps[i] = centerTime.Schedule(
            entries[i].timeOfDay, true, [this](IntradayTimestamp& stamp) { Callback(stamp); },
            std::any(i));
    }
}

void TimeOfDayHandler::Callback(IntradayTimestamp& stamp) {
    const auto* index = std::any_cast<std::size_t>(&stamp.context);
    if (index == nullptr || *index >= entries.size()) return;
    const TimeOfDayEntry& entry = entries[*index];
    if (!(Platform::Engine::Random::Value() < entry.failChance)) entry.InvokeEvents();
}

void TimeOfDayHandler::Order() {
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const TimeOfDayEntry& a, const TimeOfDayEntry& b) { return a.timeOfDay < b.timeOfDay; });
}

}  // namespace Project
