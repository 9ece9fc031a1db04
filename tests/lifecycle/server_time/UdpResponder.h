/*
 * Receives UDP requests on a background thread and sends back what the handler returns, so a test
 * can play a good, silent or late server on one machine. The constructor binds and starts the
 * thread; the destructor stops and joins it. The handler runs on that thread, not on the test's.
 */
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <thread>
#include <vector>

#include "lifecycle/server_time/NtpPacket.h"

namespace Testing {

// A tiny UDP server on 127.0.0.1 at a free port that answers each request with whatever the
// test's handler returns: a list of datagrams, each optionally delayed.
class UdpResponder {
public:
    struct Reply {
        std::vector<std::uint8_t> bytes;
        std::chrono::milliseconds delay{0};
    };
    using Handler = std::function<std::vector<Reply>(std::span<const std::uint8_t> request)>;

    explicit UdpResponder(Handler handler) : handler(std::move(handler)) {
        // Port 0 lets the kernel pick a free port, which getsockname then reads back. The thread
        // starts last because Serve uses the socket as soon as it runs.
        socket = OpenBound(0);
        sockaddr_in bound{};
        socklen_t length = sizeof bound;
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&bound), &length);
        port = ntohs(bound.sin_port);
        thread = std::thread([this] { Serve(); });
    }

    ~UdpResponder() {
        // The join comes before the close, so Serve can't poll or send on a closed descriptor. It
        // may take one 20 ms poll plus the delays of replies still being sent.
        stop = true;
        thread.join();
        ::close(socket);
    }

    UdpResponder(const UdpResponder&) = delete;
    UdpResponder& operator=(const UdpResponder&) = delete;

    std::uint16_t Port() const { return port; }
    int Requests() const { return requests; }

    // The reply of a sound stratum-2 server whose clock reads `serverTicks`.
    static std::vector<std::uint8_t> SoundReply(std::span<const std::uint8_t> request,
                                                std::int64_t serverTicks) {
        std::vector<std::uint8_t> reply(48, 0);
        // The first byte of an NTP header packs version 4 above mode 4 (server), which gives 36
        // and leaves the leap bits zero.
        reply[0] = (4 << 3) | 4;
        reply[1] = 2;
        // Echoes the client's transmit time as the originate time, which is how an NTP client
        // matches a reply to its request.
        Project::NtpPacket::WriteTimestamp(
            reply, Project::NtpPacket::OriginateOffset,
            Project::NtpPacket::ReadTimestamp(request, Project::NtpPacket::TransmitOffset));
        Project::NtpPacket::WriteTimestamp(reply, Project::NtpPacket::TransmitOffset,
                                           Project::TicksToNtpTimestamp(serverTicks));
        return reply;
    }

private:
    static int OpenBound(std::uint16_t port) {
        const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (fd < 0) throw std::runtime_error("socket");
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("bind");
        return fd;
    }

    void Serve() {
        std::vector<std::uint8_t> buffer(1024);
        while (!stop) {
            pollfd wait{socket, POLLIN, 0};
            if (::poll(&wait, 1, 20) <= 0) continue;
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t n = ::recvfrom(socket, buffer.data(), buffer.size(), 0,
                                         reinterpret_cast<sockaddr*>(&from), &length);
            if (n <= 0) continue;
            ++requests;
            // Delays add up: replies of 100 ms and 50 ms leave about 100 and 150 ms after the
            // handler returns, and no other request is read meanwhile. The span points into
            // buffer, which the next datagram overwrites.
            for (const Reply& reply : handler(std::span(buffer.data(), std::size_t(n)))) {
                // Bounded: delays are a few hundred milliseconds at most.
                std::this_thread::sleep_for(reply.delay);
                ::sendto(socket, reply.bytes.data(), reply.bytes.size(), 0,
                         reinterpret_cast<sockaddr*>(&from), length);
            }
        }
    }

    Handler handler;
    int socket = -1;
    std::uint16_t port = 0;
    std::atomic<bool> stop{false};
    std::atomic<int> requests{0};
    std::thread thread;
};

}  // namespace Testing
