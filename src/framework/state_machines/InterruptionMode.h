#pragma once

#include <cstdint>

namespace Core {

// How a machine was interrupted; once set it stays for the rest of the machine's life and
// governs every interruptible state entered later.
enum class InterruptionMode : std::int32_t {
    NotInterrupted = 0,
    Cancel = 5,
    Complete = 10,
};

}  // namespace Core
