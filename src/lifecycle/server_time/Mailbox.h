#pragma once

#include <mutex>
#include <optional>
#include <utility>

namespace Project {

// One slot handed from a worker thread to the main loop: the worker posts once, the main loop
// polls each frame and takes the value. The only lock of the time fetch lives here.
template <typename T>
class Mailbox {
public:
    void Post(T value) {
        std::lock_guard lock(mutex_);
        slot_ = std::move(value);
    }

    std::optional<T> TryTake() {
        std::lock_guard lock(mutex_);
        std::optional<T> taken = std::move(slot_);
        slot_.reset();
        return taken;
    }

private:
    std::mutex mutex_;
    std::optional<T> slot_;
};

}  // namespace Project
