#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "framework/system/DateTime.h"
#include "lifecycle/server_time/IPAddress.h"
#include "lifecycle/server_time/Mailbox.h"
#include "lifecycle/server_time/NtpClient.h"

namespace Project {

// What one fetch tries, in order: the remembered server, then every address of each host.
struct NetworkTimeRequest {
    std::optional<IPAddress> remembered;
    std::vector<std::string> hosts;
};

struct NetworkTimeResult {
    // The zero date-time when no server answered.
    Core::DateTime time;
    // The listed server that answered, to be remembered; empty when the remembered one answered.
    std::optional<IPAddress> answeredBy;
    // Lines for the log, written on the main thread.
    std::vector<std::string> log;
};

// The time fetch, run on a worker thread so the frame loop never waits on the network; the
// result is posted to a mailbox that the main loop polls. Destroying the fetch stops the worker
// and waits for it (at most one receive slice or one name lookup).
class NetworkTimeFetch {
public:
    // The network calls, replaceable in tests.
    struct Network {
        std::function<NtpExchangeResult(const IPAddress&, AddressFamily, std::stop_token)> exchange;
        std::function<std::optional<std::vector<IPAddress>>(const std::string&)> resolve;
    };
    static Network RealNetwork(std::uint16_t port, std::chrono::milliseconds timeout);

    // The fetch itself, blocking.
    static NetworkTimeResult Run(const NetworkTimeRequest& request, const Network& network,
                                 std::stop_token stop = {});
    // One address, IPv6 socket first, then IPv4.
    static NtpExchangeResult BothAddressFamilies(const IPAddress& address, const Network& network,
                                                 std::stop_token stop = {});

    NetworkTimeFetch(NetworkTimeRequest request, Network network);
    ~NetworkTimeFetch();
    NetworkTimeFetch(const NetworkTimeFetch&) = delete;
    NetworkTimeFetch& operator=(const NetworkTimeFetch&) = delete;

    // The result once the worker has finished; taken once.
    std::optional<NetworkTimeResult> TryTake() { return mailbox.TryTake(); }

private:
    // Declared before the worker so it outlives it.
    Mailbox<NetworkTimeResult> mailbox;
    std::jthread worker;
};

}  // namespace Project
