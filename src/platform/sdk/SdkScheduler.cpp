#include "platform/sdk/SdkScheduler.h"

#include <algorithm>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Time.h"

namespace Platform::Sdk {

TimerId ManualScheduler::Schedule(double delaySeconds, std::function<void()> callback) {
    const TimerId id = nextId++;
    const double due = now + std::max(0.0, delaySeconds);
    pending.emplace(std::make_pair(due, id), std::move(callback));
    dueById.emplace(id, due);
    return id;
}

void ManualScheduler::Cancel(TimerId id) {
    auto found = dueById.find(id);
    if (found == dueById.end()) return;
    pending.erase(std::make_pair(found->second, id));
    dueById.erase(found);
}

void ManualScheduler::Advance(double seconds) {
    const double target = now + std::max(0.0, seconds);
    while (!pending.empty() && pending.begin()->first.first <= target) {
        auto head = pending.begin();
        now = std::max(now, head->first.first);
        std::function<void()> callback = std::move(head->second);
        dueById.erase(head->first.second);
        pending.erase(head);
        if (callback) callback();
    }
    now = target;
}

double ManualScheduler::NextDueIn() const {
    if (pending.empty()) return -1.0;
    return pending.begin()->first.first - now;
}

FrameLoopScheduler::~FrameLoopScheduler() {
    if (registration != 0) Engine::FrameLoop::Unregister(registration);
}

TimerId FrameLoopScheduler::Schedule(double delaySeconds, std::function<void()> callback) {
    if (registration == 0 || !Engine::FrameLoop::IsRegistered(registration)) {
        registration = Engine::FrameLoop::Register(Engine::FramePhase::Update, [this] {
            calls.Advance(Engine::Time::UnscaledDeltaTime());
        });
    }
    return calls.Schedule(delaySeconds, std::move(callback));
}

namespace {
IScheduler* current = nullptr;
}

FrameLoopScheduler& SdkScheduler::Default() {
    // Never destroyed: it must not leave the frame loop while the loop's own statics go away.
    static FrameLoopScheduler* scheduler = new FrameLoopScheduler;
    return *scheduler;
}

IScheduler& SdkScheduler::Current() {
    return current != nullptr ? *current : Default();
}

void SdkScheduler::Set(IScheduler* scheduler) {
    current = scheduler;
}

}  // namespace Platform::Sdk
