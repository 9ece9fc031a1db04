#pragma once

#include <any>
#include <functional>
#include <utility>

#include "framework/system/TimeSpan.h"

namespace Project {

class IntradayTimestamp;

using IntradayCallback = std::function<void(IntradayTimestamp&)>;

// A callback on a center's day clock at a time of day, once or every game day. Shared between
// the clock's list and whoever scheduled it (to cancel it later).
class IntradayTimestamp {
public:
    IntradayTimestamp(Core::TimeSpan timeSpan, bool repeat, IntradayCallback callback,
                      std::any context)
        : timeSpan(timeSpan),
          repeat(repeat),
          callback(std::move(callback)),
          context(std::move(context)) {}

    // Stops repeating and drops the callback; the clock removes the stamp silently the next
    // time it passes it.
    void Cancel() {
        repeat = false;
        callback = nullptr;
    }

    Core::TimeSpan timeSpan;
    bool repeat = false;
    IntradayCallback callback;
    std::any context;
};

}  // namespace Project
