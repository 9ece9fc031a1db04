/*
 * Keeps the callbacks of both phases in one static state and runs them frame by frame. Register
 * puts a callback in its phase's pending list, and RunPhase merges that list in sorted order just
 * before it starts calling. Unregister only marks an entry dead while its phase runs, and Compact
 * removes it afterwards. The entries vector therefore keeps its size and order during the calls.
 * Nothing locks this state, so callers have to stay on one thread.
 */
#include "platform/engine/FrameLoop.h"

#include <fmt/format.h>
#include <algorithm>
#include <exception>
#include <stdexcept>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"

namespace Platform::Engine {

namespace {

struct Entry {
    FrameLoop::Id id;
    int order;
    FrameLoop::Callback callback;
    bool alive;
};

// While running is set, entries must not be resized or reordered, as one of its callbacks is
// executing in place. Dirty means that dead entries wait for Compact.
struct PhaseList {
    std::vector<Entry> entries;  // sorted by (order, id)
    std::vector<Entry> pending;  // registered since the phase last started
    bool running = false;
    bool dirty = false;
};

struct LoopState {
    PhaseList phases[2];
    std::vector<FrameLoop::ResetHook> resetHooks;
    // Starts at 1 because 0 stands for no registration. Reset leaves it alone, so an id held from
    // before a reset cannot match a newer callback.
    FrameLoop::Id nextId = 1;
    bool inFrame = false;
    FramePhase phase = FramePhase::Update;
    bool haveLastClock = false;
    double lastClock = 0.0;
};

LoopState& State() {
    static LoopState state;
    return state;
}

PhaseList& Phase(FramePhase phase) {
    switch (phase) {
        case FramePhase::Update:
            return State().phases[0];
        case FramePhase::LateUpdate:
            return State().phases[1];
    }
    throw std::out_of_range("phase");
}

// Must run before the phase is marked running, since it moves entries. With ids 1 and 3 at order
// 0, a pending id 4 at order -1000 ends up first: 4, 1, 3.
void MergePending(PhaseList& list) {
    if (list.pending.empty()) return;
    for (auto& e : list.pending)
        list.entries.push_back(std::move(e));
    list.pending.clear();
    std::stable_sort(list.entries.begin(), list.entries.end(), [](const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order < b.order : a.id < b.id;
    });
}

void Compact(PhaseList& list) {
    if (!list.dirty) return;
    list.dirty = false;
    // Move the dead callbacks out before destroying them: their destructors may call back in.
    std::vector<Entry> dead;
    // The stable partition keeps the live entries sorted, so no new sort is needed.
    auto it = std::stable_partition(list.entries.begin(), list.entries.end(),
                                    [](const Entry& e) { return e.alive; });
    std::move(it, list.entries.end(), std::back_inserter(dead));
    list.entries.erase(it, list.entries.end());
    dead.clear();
}

void RunPhase(FramePhase phase) {
    auto& state = State();
    auto& list = Phase(phase);
    state.phase = phase;
    MergePending(list);
    list.running = true;
    const std::size_t count = list.entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        // An earlier callback of this phase may have unregistered this one; it is then skipped in
        // the same frame.
        if (!list.entries[i].alive) continue;
        // Copy-free call: the vector does not grow while running (new entries go to pending).
        try {
            list.entries[i].callback();
        } catch (const std::exception& e) {
            Log::Error(fmt::format("Exception in frame callback: {}", e.what()));
        } catch (...) {
            Log::Error("Exception in frame callback: unknown error");
        }
    }
    // Cleared before Compact, so that callback destructors which unregister others erase them at
    // once instead of leaving new dead entries behind.
    list.running = false;
    Compact(list);
}

// Returns whether a live entry had this id. In a running list the callback object stays intact
// until Compact, because it may be the one executing now.
bool Remove(std::vector<Entry>& entries, FrameLoop::Id id, bool running, bool& dirty) {
    for (auto& e : entries) {
        if (e.id != id || !e.alive) continue;
        e.alive = false;
        if (running) {
            dirty = true;
        } else {
            // Destroy outside the vector so a destructor that unregisters finds it consistent.
            auto callback = std::move(e.callback);
            std::erase_if(entries, [id](const Entry& x) { return x.id == id; });
            callback = nullptr;
        }
        return true;
    }
    return false;
}

}  // namespace

FrameLoop::Id FrameLoop::Register(FramePhase phase, Callback callback, int order) {
    auto& state = State();
    auto& list = Phase(phase);
    const Id id = state.nextId++;
    list.pending.push_back(Entry{id, order, std::move(callback), true});
    return id;
}

void FrameLoop::Unregister(Id id) {
    if (id == 0) return;
    // An id does not tell its phase, so both lists are searched.
    for (auto& list : State().phases) {
        // Pending entries are never being run, so they can go at once.
        bool pendingDirty = false;
        if (Remove(list.pending, id, false, pendingDirty)) return;
        if (Remove(list.entries, id, list.running, list.dirty)) return;
    }
}

bool FrameLoop::IsRegistered(Id id) {
    for (auto& list : State().phases) {
        for (auto& e : list.pending)
            if (e.id == id && e.alive) return true;
        for (auto& e : list.entries)
            if (e.id == id && e.alive) return true;
    }
    return false;
}

void FrameLoop::RunFrame() {
    auto& state = State();
    const double now = Time::Clock().Now();
    // The first frame after a reset has no earlier reading and gets 0. A clock that went
    // backwards, say from 10 to 4, also gives 0 and not -6.
    const double delta = state.haveLastClock ? std::max(0.0, now - state.lastClock) : 0.0;
    state.haveLastClock = true;
    state.lastClock = now;
    RunFrame(static_cast<float>(delta));
}

void FrameLoop::RunFrame(float unscaledDeltaTime) {
    auto& state = State();
    if (state.inFrame) {
        Log::Error("FrameLoop::RunFrame called from inside a frame; ignored");
        return;
    }
    // Noted for frames with an explicit delta too, so that a later clock-driven frame measures
    // only the time since this one.
    state.haveLastClock = true;
    state.lastClock = Time::Clock().Now();
    // Time moves before any callback runs, so both phases see the same frame count and deltas.
    Time::BeginFrame(unscaledDeltaTime);
    state.inFrame = true;
    RunPhase(FramePhase::Update);
    RunPhase(FramePhase::LateUpdate);
    state.inFrame = false;
    state.phase = FramePhase::Update;
}

bool FrameLoop::InFrame() {
    return State().inFrame;
}
// Answers Update outside a frame as well; InFrame tells the two cases apart.
FramePhase FrameLoop::CurrentPhase() {
    return State().phase;
}

void FrameLoop::Reset() {
    auto& state = State();
    if (state.inFrame) {
        // The running callback would be destroyed under its own feet.
        Log::Error("FrameLoop::Reset called from inside a frame; ignored");
        return;
    }
    // Hooks may resume work that registers again; repeat a few rounds until the loop is empty.
    for (int round = 0; round < 8; ++round) {
        // Iterates over a copy, as a hook may add another hook and reallocate the vector.
        auto hooks = state.resetHooks;
        for (auto& hook : hooks)
            hook();
        // Collects the callbacks so they are destroyed when the lists are already empty; their
        // destructors may register or unregister.
        std::vector<Entry> dropped;
        bool any = false;
        for (auto& list : state.phases) {
            any = any || !list.entries.empty() || !list.pending.empty();
            std::move(list.entries.begin(), list.entries.end(), std::back_inserter(dropped));
            std::move(list.pending.begin(), list.pending.end(), std::back_inserter(dropped));
            list.entries.clear();
            list.pending.clear();
            list.dirty = false;
        }
        dropped.clear();
        // A round that finds nothing ends the loop. After dropping callbacks another round
        // follows, so hooks can run more than once per reset; the limit of 8 stops hooks that
        // register every time.
        if (!any) break;
    }
    state.inFrame = false;
    state.phase = FramePhase::Update;
    state.haveLastClock = false;
    Time::Reset();
}

void FrameLoop::AddResetHook(ResetHook hook) {
    State().resetHooks.push_back(std::move(hook));
}

}  // namespace Platform::Engine
