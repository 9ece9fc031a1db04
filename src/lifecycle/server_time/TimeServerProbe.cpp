/*
 * Runs one blocking time fetch over the configured servers and reduces its result to printed text
 * and a bool.
 */
#include "lifecycle/server_time/TimeServerProbe.h"

#include <ostream>

#include "lifecycle/server_time/NetworkTimeFetch.h"

namespace Project {

bool TimeServerProbe::Run(const NtpSettings& settings, std::chrono::milliseconds timeout,
                          std::ostream& out) {
    NetworkTimeRequest request;
    request.hosts = settings.servers;
    const NetworkTimeResult result =
        NetworkTimeFetch::Run(request, NetworkTimeFetch::RealNetwork(settings.port, timeout));
    // A zero date-time means no server answered; the fetch's own log lines are printed only in
    // that case, to show why.
    if (result.time != Core::DateTime()) {
        out << "time server " << (result.answeredBy ? result.answeredBy->ToString() : "?")
            << " port " << settings.port << " answered\n";
        return true;
    }
    for (const std::string& line : result.log)
        out << line << "\n";
    out << "no time server answered\n";
    return false;
}

}  // namespace Project
