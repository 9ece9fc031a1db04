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
        std::lock_guard lock(mutex);
        slot = std::move(value);
    }

    std::optional<T> TryTake() {
        std::lock_guard lock(mutex);
        std::optional<T> taken = std::move(slot);
        slot.reset();
        return taken;
    }

private:
    std::mutex mutex;
    std::optional<T> slot;
};

}  // namespace Project
