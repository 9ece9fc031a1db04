#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace Project {

// Where the time is fetched from. The defaults are public servers; tests and machines without
// internet point the game at a local server through the environment:
// PARAVAULT_NTP_SERVERS (host names or addresses, separated by commas or spaces) and
// PARAVAULT_NTP_PORT.
struct NtpSettings {
    std::vector<std::string> servers{"time.google.com", "time.cloudflare.com", "pool.ntp.org"};
    std::uint16_t port = 123;
    std::chrono::milliseconds receiveTimeout{3000};

    // The defaults overridden by the environment; a malformed value is ignored with a warning:
    // a port outside 1 to 65535, a host that is neither a host name nor an address (or beyond
    // the 16th).
    static NtpSettings FromEnvironment();
    // Applies the two environment texts (null when unset) to these settings.
    void ApplyOverrides(const char* servers, const char* port);
};

}  // namespace Project
