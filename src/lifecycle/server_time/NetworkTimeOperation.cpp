/*
 * Polls the fetch from the frame loop until a result appears, then stops polling, frees the fetch
 * and passes the finished time to the callback.
 */
#include "lifecycle/server_time/NetworkTimeOperation.h"

#include <utility>

#include "lifecycle/server_time/NTPTime.h"

namespace Project {

NetworkTimeOperation::NetworkTimeOperation(std::unique_ptr<NetworkTimeFetch> fetch, Callback onTime)
    : fetch_(std::move(fetch)),
      onTime_(std::move(onTime)),
      frame_(Platform::Engine::FramePhase::Update, [this] { Poll(); }) {}

void NetworkTimeOperation::Poll() {
    if (!fetch_) return;
    auto result = fetch_->TryTake();
    if (!result) return;
    frame_.Reset();
    // Cleared before the callback runs, so IsDone() is already true inside it.
    fetch_.reset();
    const Core::DateTime time = NTPTime::FinishNetworkTime(std::move(*result));
    // The callback may destroy this operation: nothing is touched after it.
    Callback onTime = std::move(onTime_);
    if (onTime) onTime(time);
}

}  // namespace Project
