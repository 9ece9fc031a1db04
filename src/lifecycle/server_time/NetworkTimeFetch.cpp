/*
 * Looks for the first server that gives a time, on a worker thread that the constructor starts.
 * Run tries the remembered address and then the hosts, reaching the network only through the two
 * functions of Network, and gathers failure lines instead of logging them. The worker posts Run's
 * result, or a failure line if Run throws, and TryTake picks it up from the mailbox. The stop
 * token given to Run reaches each exchange and is also checked between addresses.
 */
#include "lifecycle/server_time/NetworkTimeFetch.h"

#include <fmt/format.h>

#include <exception>

namespace Project {

NetworkTimeFetch::Network NetworkTimeFetch::RealNetwork(std::uint16_t port,
                                                        std::chrono::milliseconds timeout) {
    Network network;
    // Port and time-out are captured by value, so a later settings change does not touch a running
    // fetch.
    network.exchange = [port, timeout](const IPAddress& address, AddressFamily family,
                                       std::stop_token stop) {
        return NtpClient::Exchange(address, family, port, timeout, std::move(stop));
    };
    network.resolve = [](const std::string& host) { return NtpClient::Resolve(host); };
    return network;
}

NtpExchangeResult NetworkTimeFetch::BothAddressFamilies(const IPAddress& address,
                                                        const Network& network,
                                                        std::stop_token stop) {
    // The real exchange rejects an address of the other family before opening a socket, so an IPv4
    // address gets through this first attempt at once.
    NtpExchangeResult v6 = network.exchange(address, AddressFamily::InterNetworkV6, stop);
    if (v6.time != Core::DateTime()) return v6;
    NtpExchangeResult v4 = network.exchange(address, AddressFamily::InterNetwork, stop);
    // Keep the reason of the attempt that matched the address's family.
    if (v4.time == Core::DateTime() && address.Family() == AddressFamily::InterNetworkV6)
        v4.failure = v6.failure;
    return v4;
}

NetworkTimeResult NetworkTimeFetch::Run(const NetworkTimeRequest& request, const Network& network,
                                        std::stop_token stop) {
    NetworkTimeResult result;
    if (request.remembered) {
        // An exception costs only this attempt: it becomes a log line and the listed hosts still
        // get their turn.
        try {
            NtpExchangeResult answer = BothAddressFamilies(*request.remembered, network, stop);
            if (answer.time != Core::DateTime()) {
                result.time = answer.time;
                return result;
            }
            result.log.push_back(
                fmt::format("NTP: remembered server does not answer: {}", answer.failure));
        } catch (const std::exception& error) {
            result.log.push_back(fmt::format("NTP: remembered server: {}", error.what()));
        }
    }
    for (const std::string& host : request.hosts) {
        // A stop during a lookup or an exchange is noticed here or before the next address; the
        // result then carries the zero time and the lines gathered so far.
        if (stop.stop_requested()) return result;
        const auto addresses = network.resolve(host);
        if (!addresses) {
            // One broken name must not fail the fetch while the other hosts answer.
            result.log.push_back(fmt::format("NTP: cannot resolve {}", host));
            continue;
        }
        for (const IPAddress& address : *addresses) {
            if (stop.stop_requested()) return result;
            try {
                NtpExchangeResult answer = BothAddressFamilies(address, network, stop);
                if (answer.time != Core::DateTime()) {
                    result.time = answer.time;
                    result.answeredBy = address;
                    return result;
                }
                result.log.push_back(fmt::format("NTP: {}: {}", host, answer.failure));
            } catch (const std::exception& error) {
                result.log.push_back(
                    fmt::format("NTP: {} {}: {}", host, address.ToString(), error.what()));
            }
        }
    }
    return result;
}

NetworkTimeFetch::NetworkTimeFetch(NetworkTimeRequest request, Network network)
    : worker(
          [this, request = std::move(request), network = std::move(network)](std::stop_token stop) {
              // An exception leaving a thread function ends the program through std::terminate, so
              // it is turned into a result. Without a result the polling side would go on waiting.
              try {
                  mailbox.Post(Run(request, network, stop));
              } catch (const std::exception& error) {
                  NetworkTimeResult failed;
                  failed.log.push_back(fmt::format("NTP: fetch failed: {}", error.what()));
                  mailbox.Post(std::move(failed));
              }
          }) {}

NetworkTimeFetch::~NetworkTimeFetch() {
    // This only signals. The jthread destructor then joins, before the mailbox is destroyed, so
    // the worker cannot post to a dead one.
    worker.request_stop();
}

}  // namespace Project
