#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "framework/system/DateTime.h"
#include "lifecycle/server_time/IPAddress.h"
#include "lifecycle/server_time/NtpPacket.h"

namespace Project {

// The outcome of one exchange: the server's time (the zero date-time when none) and, for the
// log, why no time came back.
struct NtpExchangeResult {
    Core::DateTime time;
    std::string failure;
    // The socket itself could not be opened or connected.
    bool socketFailed = false;
};

// Blocking network calls of the time fetch. They never touch the log or the preferences, so
// they can run off the main thread.
class NtpClient {
public:
    // One SNTP exchange with (address, port) over a socket of `family`: connect, send a request
    // with a random transmit timestamp, wait up to `timeout` for a reply that passes the checks.
    // A refused reply is dropped and the wait goes on; datagrams from any other peer never
    // reach the connected socket. A socket of
    // the other family than the address fails at once. A stop request ends the wait early.
    static NtpExchangeResult Exchange(const IPAddress& address, AddressFamily family,
                                      std::uint16_t port, std::chrono::milliseconds timeout,
                                      std::stop_token stop = {},
                                      std::uint8_t header = NtpPacket::RequestHeader);

    // The addresses of a host in the order the resolver gives them, without repeats;
    // std::nullopt when the lookup fails.
    static std::optional<std::vector<IPAddress>> Resolve(const std::string& host);

    // A fresh unpredictable transmit timestamp for a request.
    static NtpTimestamp RandomTransmitTimestamp();
};

}  // namespace Project
