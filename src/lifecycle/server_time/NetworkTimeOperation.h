#pragma once

#include <functional>
#include <memory>

#include "framework/system/DateTime.h"
#include "lifecycle/server_time/NetworkTimeFetch.h"
#include "platform/engine/FrameLoop.h"

namespace Project {

// A network-time fetch in flight: checked once a frame on the main loop, it hands the time (the
// zero date-time when no server answered) to its callback there. Destroying it drops the
// callback and stops the fetch.
class NetworkTimeOperation {
public:
    using Callback = std::function<void(Core::DateTime)>;

    NetworkTimeOperation(std::unique_ptr<NetworkTimeFetch> fetch, Callback onTime);
    NetworkTimeOperation(const NetworkTimeOperation&) = delete;
    NetworkTimeOperation& operator=(const NetworkTimeOperation&) = delete;

    bool IsDone() const { return fetch_ == nullptr; }

private:
    void Poll();

    std::unique_ptr<NetworkTimeFetch> fetch_;
    Callback onTime_;
    // Last, so the frame callback goes before what it uses.
    Platform::Engine::FrameRegistration frame_;
};

}  // namespace Project
