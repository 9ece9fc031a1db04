#pragma once

#include <chrono>
#include <iosfwd>

#include "lifecycle/server_time/NtpSettings.h"

namespace Project {

// Whether one of the time servers answers now, asked once, blocking: what `scripts/run` checks
// (`paravault --probe-time-servers`) before it serves the time on loopback instead. Writes the
// server that answered, or why none did, to `out`.
class TimeServerProbe {
public:
    static bool Run(const NtpSettings& settings, std::chrono::milliseconds timeout,
                    std::ostream& out);
};

}  // namespace Project
