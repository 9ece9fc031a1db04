/*
 * Switches scene objects according to the time of day of the current center. Enabling looks for
 * the center's clock, waiting in a routine if there is none yet, and Activate then applies the
 * entry in force and schedules a stamp for each entry. When a stamp comes due, Callback finds its
 * entry by index and rolls again before running the events. Disabling or destroying the handler
 * cancels the stamps, and the generation count ends a wait left over from an earlier enable.
 */
#include "lifecycle/time/TimeOfDayHandler.h"

#include <algorithm>
#include <any>

#include <nlohmann/json.hpp>

#include "lifecycle/contracts/GameRootView.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/time/IntradayTimeController.h"
#include "platform/engine/Random.h"

namespace Project {

void TimeOfDayHandler::InvokeEvents(const TimeOfDayEntry& entry) {
    for (const auto& event : entry.events) {
        if (event) event();
    }
    if (entry.setActive.empty()) return;
    Platform::Engine::SceneObject& self = GetSceneObject();
    for (const SetActiveEvent& event : entry.setActive) {
        Platform::Engine::SceneObject* target =
            event.target.empty() ? &self : self.Find(event.target);
        if (target != nullptr) target->SetActive(event.active);
    }
}

std::unique_ptr<Platform::Engine::Behaviour> TimeOfDayHandler::Clone() const {
    auto copy = std::make_unique<TimeOfDayHandler>();
    // Only the authored entries are copied; the copy starts without stamps and with its own
    // generation count.
    copy->entries = entries;
    return copy;
}

// Entries keep their order from the JSON and are not sorted here, while GetEntry relies on
// ascending times. Only setActive can be authored; the function list in events stays empty.
std::unique_ptr<TimeOfDayHandler> TimeOfDayHandler::FromJson(
    const nlohmann::json& value, const Platform::Engine::ContentContext& at) {
    auto handler = std::make_unique<TimeOfDayHandler>();
    const auto list = value.find("entries");
    if (list == value.end()) return handler;
    if (!list->is_array()) at.At("entries").Fail("expected an array");
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& item = (*list)[i];
        const Platform::Engine::ContentContext place = at.At("entries").At(i);
        if (!item.is_object()) place.Fail("expected an entry object");
        place.Fields(item, {"hours", "minutes", "failChance", "setActive"});
        TimeOfDayEntry entry;
        const std::int64_t hours = place.Integer(item, "hours");
        const std::int64_t minutes = place.Integer(item, "minutes", 0);
        // The range is checked on the 64-bit values, before the casts to int could cut a huge
        // number down to a plausible hour.
        if (hours < 0 || hours > 23) place.At("hours").Fail("must be 0 to 23");
        if (minutes < 0 || minutes > 59) place.At("minutes").Fail("must be 0 to 59");
        entry.timeOfDay = IntradayTime(static_cast<int>(hours), static_cast<int>(minutes));
        const double failChance = place.Number(item, "failChance", 0.0);
        // Written as a negated range so that NaN, which fails every comparison, is rejected too.
        if (!(failChance >= 0.0 && failChance <= 1.0))
            place.At("failChance").Fail("must be 0 to 1");
        entry.failChance = static_cast<float>(failChance);
        if (const auto events = item.find("setActive"); events != item.end()) {
            if (!events->is_array()) place.At("setActive").Fail("expected an array");
            for (std::size_t e = 0; e < events->size(); ++e) {
                const Platform::Engine::ContentContext eventPlace = place.At("setActive").At(e);
                const nlohmann::json& event = (*events)[e];
                if (!event.is_object()) eventPlace.Fail("expected an event object");
                eventPlace.Fields(event, {"target", "active"});
                entry.setActive.push_back(
                    {eventPlace.String(event, "target", ""), eventPlace.Bool(event, "active")});
            }
        }
        handler->entries.push_back(std::move(entry));
    }
    return handler;
}

void TimeOfDayHandler::RegisterContentType() {
    Platform::Engine::ContentTypes::RegisterBehaviour(
        "TimeOfDayHandler", {"entries"},
        [](const nlohmann::json& value, const Platform::Engine::ContentContext& at) {
            return std::unique_ptr<Platform::Engine::Behaviour>(FromJson(value, at));
        });
}

IntradayTimeController* TimeOfDayHandler::CurrentCenterClock() {
    ICenterController* center = GameRootView::CurrentCenter();
    return center != nullptr ? center->CenterTimeController() : nullptr;
}

TimeOfDayHandler::~TimeOfDayHandler() {
    // The scheduled lambdas hold a plain this, so no stamp may stay live past this point.
    for (const auto& stamp : timestamps) {
        if (stamp) stamp->Cancel();
    }
}

void TimeOfDayHandler::OnEnable() {
    ++generation;
    waiting = false;
    // The old pointers are dropped without a cancel, which OnDisable has to have done already.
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
        // The clock is looked up on every second call only: the first returns here, the second
        // goes on and resets the count.
        if (++frames < 2) return true;
        frames = 0;
        IntradayTimeController* clock = CurrentCenterClock();
        if (clock == nullptr) return true;
        waiting = false;
        Activate(*clock);
        return false;
    });
}

// With entries at 8:00 and 20:00, 12:00 gives the 8:00 entry and 6:00 finds none earlier, so it
// gives the 20:00 one. Exactly 20:00 still gives 8:00, as the comparison is strict.
const TimeOfDayEntry* TimeOfDayHandler::GetEntry(Core::TimeSpan timeOfDay) const {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->timeOfDay.ToTimeSpan() < timeOfDay) return &*it;
    }
    return entries.empty() ? nullptr : &entries.back();
}

void TimeOfDayHandler::Activate(IntradayTimeController& centerTime) {
    if (entries.empty()) return;
    if (const TimeOfDayEntry* entry = GetEntry(centerTime.CenterTimeOfDay())) {
        // With failChance 0.1 a roll of 0.05 skips the events and a roll of 0.5 runs them.
        if (Platform::Engine::Random::Value() > entry->failChance) InvokeEvents(*entry);
    }
    timestamps.resize(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The index travels as a std::size_t, the exact type Callback must name in its any_cast to
        // get it back.
        timestamps[i] = centerTime.Schedule(
            entries[i].timeOfDay, true, [this](IntradayTimestamp& stamp) { Callback(stamp); },
            std::any(i));
    }
}

void TimeOfDayHandler::Callback(IntradayTimestamp& stamp) {
    const auto* index = std::any_cast<std::size_t>(&stamp.context);
    // The entries are public and may have shrunk since scheduling, so the index is checked again.
    if (index == nullptr || *index >= entries.size()) return;
    const TimeOfDayEntry& entry = entries[*index];
    if (!(Platform::Engine::Random::Value() < entry.failChance)) InvokeEvents(entry);
}

void TimeOfDayHandler::Order() {
    // Entries with the same time keep their authored order, and GetEntry picks the last of them.
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const TimeOfDayEntry& a, const TimeOfDayEntry& b) { return a.timeOfDay < b.timeOfDay; });
}

}  // namespace Project
