#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/system/DateTime.h"
#include "lifecycle/server_time/IPAddress.h"
#include "lifecycle/server_time/NetworkTimeFetch.h"
#include "lifecycle/server_time/NtpSettings.h"
#include "platform/tasks/Task.h"

namespace Project {

// The network time: one SNTP fetch that tries the last server that answered first, then the
// listed servers in shuffled order, and remembers the one that answered.
class NTPTime {
public:
    static constexpr const char* TimeServerKey = "timeServer";

    // The servers, port and receive time-out; taken from the environment on first use.
    static const NtpSettings& Settings();
    // Replaces the settings and the server list.
    static void SetSettings(NtpSettings settings);

    // The host names of the time servers, shuffled in place before each fetch.
    static std::vector<std::string>& ntpServer();

    // The network time: the zero date-time when no server answered. The exchange runs off the
    // main loop; the task resumes on it. Cancelling stops the fetch.
    static Platform::Tasks::Task<Core::DateTime> GetNetworkTime(
        Platform::Tasks::CancellationToken token = {});

    // Starts a fetch on a worker thread. Poll the fetch from the main loop and hand its result
    // to FinishNetworkTime (what GetNetworkTime does).
    static std::unique_ptr<NetworkTimeFetch> StartNetworkTime();
    // On the main thread: logs what the fetch reports, remembers the server that answered and
    // gives the time (the zero date-time when no server answered).
    static Core::DateTime FinishNetworkTime(NetworkTimeResult result);

    // One exchange, blocking the caller up to the receive time-out; the zero date-time on any
    // failure.
    static Core::DateTime GetTimeFromAddress(const IPAddress& address, AddressFamily family);
    // IPv6 socket first, then IPv4; blocking.
    static Core::DateTime GetTimeFromAddressBothAddressFamilies(const IPAddress& address);

    static void RememberAddress(const IPAddress& address);
    // The remembered server; none when the preference is absent, empty, not Base64 or not 4 or
    // 16 bytes long.
    static std::optional<IPAddress> RememberedAddress();

    // What the next fetch would try: the remembered server, then the list after shuffling it.
    static NetworkTimeRequest PrepareRequest();
};

}  // namespace Project
