/*
 * Does the blocking socket work: turning host names into addresses and asking one address for the
 * time. Exchange opens a connected UDP socket, sends a request carrying a random timestamp, and
 * polls until a reply passes NtpPacket's checks, the deadline passes, a stop is requested or a
 * socket call fails. Its failures come back as the zero time with a reason, and the handle closes
 * the socket on each return. Nothing is kept between calls, so each exchange has its own socket
 * and timestamp.
 */
#include "lifecycle/server_time/NtpClient.h"

#include <fmt/format.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <random>

namespace Project {
namespace {

// Closes the socket on every path out.
class SocketHandle {
public:
    explicit SocketHandle(int fd) : fd(fd) {}
    ~SocketHandle() {
        if (fd >= 0) ::close(fd);
    }
    // A copy would close the same descriptor twice, the second time perhaps after the number has
    // been reused.
    SocketHandle(const SocketHandle&) = delete;
    SocketHandle& operator=(const SocketHandle&) = delete;
    int Get() const { return fd; }

private:
    int fd;
};

// Returns the length that connect needs, which differs by family. sockaddr_storage is large enough
// for either form, and the zero fill covers the fields not set here. Address bytes are copied as
// they stand; only the port needs htons.
socklen_t FillSocketAddress(const IPAddress& address, std::uint16_t port, sockaddr_storage& out) {
    std::memset(&out, 0, sizeof out);
    if (address.Family() == AddressFamily::InterNetwork) {
        auto* v4 = reinterpret_cast<sockaddr_in*>(&out);
        v4->sin_family = AF_INET;
        v4->sin_port = htons(port);
        std::memcpy(&v4->sin_addr, address.Bytes().data(), 4);
        return sizeof(sockaddr_in);
    }
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&out);
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(port);
    std::memcpy(&v6->sin6_addr, address.Bytes().data(), 16);
    return sizeof(sockaddr_in6);
}

const char* CheckName(NtpReplyCheck check) {
    switch (check) {
        case NtpReplyCheck::None:
            return "accepted";
        case NtpReplyCheck::TooShort:
            return "shorter than 48 bytes";
        case NtpReplyCheck::NotServerMode:
            return "not in server mode";
        case NtpReplyCheck::Unsynchronised:
            return "server clock unsynchronised";
        case NtpReplyCheck::BadStratum:
            return "stratum outside 1 to 15";
        case NtpReplyCheck::OriginMismatch:
            return "originate timestamp does not match";
        case NtpReplyCheck::ZeroTransmit:
            return "zero transmit timestamp";
    }
    return "unknown";
}

NtpExchangeResult Failed(std::string why) {
    return {Core::DateTime(), std::move(why)};
}

// Like Failed, but with socketFailed set, for errors that occur before anything was sent.
NtpExchangeResult SocketFailed(std::string why) {
    return {Core::DateTime(), std::move(why), true};
}

}  // namespace

NtpTimestamp NtpClient::RandomTransmitTimestamp() {
    std::random_device device;
    NtpTimestamp value;
    do {
        value = {device(), device()};
    } while (value.Raw() == 0);  // zero would match a server that echoes nothing
    return value;
}

NtpExchangeResult NtpClient::Exchange(const IPAddress& address, AddressFamily family,
                                      std::uint16_t port, std::chrono::milliseconds timeout,
                                      std::stop_token stop, std::uint8_t header) {
    const std::string peerName = fmt::format("{} port {}", address.ToString(), port);
    if (family != address.Family()) return Failed(peerName + ": other address family");

    const int domain = family == AddressFamily::InterNetwork ? AF_INET : AF_INET6;
    SocketHandle socket(::socket(domain, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (socket.Get() < 0)
        return SocketFailed(fmt::format("{}: socket: {}", peerName, std::strerror(errno)));

    sockaddr_storage peer{};
    const socklen_t peerLength = FillSocketAddress(address, port, peer);
    // Connecting a datagram socket sends nothing. It fixes the peer for send and lets a later call
    // report an ICMP error such as port unreachable.
    if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&peer), peerLength) != 0)
        return SocketFailed(fmt::format("{}: connect: {}", peerName, std::strerror(errno)));

    const NtpTimestamp transmit = RandomTransmitTimestamp();
    const NtpPacket::Buffer request = NtpPacket::MakeRequest(transmit, header);
    if (::send(socket.Get(), request.data(), request.size(), 0) !=
        static_cast<ssize_t>(request.size()))
        return Failed(fmt::format("{}: send: {}", peerName, std::strerror(errno)));

    // Room for extension fields; only the 48-byte header is looked at.
    std::array<std::uint8_t, 1024> reply{};
    std::string refused;
    // Counted from after the send and never extended, so a run of refused replies cannot prolong
    // the wait.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Waits in short slices so a stop request is seen promptly.
    constexpr auto Slice = std::chrono::milliseconds(50);
    while (!stop.stop_requested()) {
        // Truncates to whole milliseconds, so less than 1 ms left counts as expired. With a 120 ms
        // time-out and no reply, the polls last about 50, 50 and 20 ms.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd wait{socket.Get(), POLLIN, 0};
        const int ready = ::poll(&wait, 1, static_cast<int>(std::min(left, Slice).count()));
        if (ready < 0 && errno != EINTR)
            return Failed(fmt::format("{}: poll: {}", peerName, std::strerror(errno)));
        // Zero is an expired slice, and a negative value here means EINTR; both go back to check
        // the stop request and the deadline.
        if (ready <= 0) continue;

        // The socket is connected: the kernel delivers only datagrams from that peer.
        const ssize_t received = ::recv(socket.Get(), reply.data(), reply.size(), MSG_DONTWAIT);
        if (received < 0) {
            // poll can announce a datagram that is gone by the time it is read. MSG_DONTWAIT turns
            // that into EAGAIN, where a blocking read could outlast the deadline.
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
            return Failed(fmt::format("{}: receive: {}", peerName, std::strerror(errno)));
        }
        const std::span<const std::uint8_t> bytes(reply.data(), static_cast<std::size_t>(received));
        const NtpReplyCheck check = NtpPacket::CheckReply(bytes, transmit);
        if (check != NtpReplyCheck::None) {
            // Only the latest reason is kept, for the message after the loop. A stale reply
            // therefore does not end the wait for the right one.
            refused = CheckName(check);
            continue;
        }
        const NtpTimestamp serverTime = NtpPacket::ReadTimestamp(bytes, NtpPacket::TransmitOffset);
        return {Core::DateTime(NtpTimestampToTicks(serverTime), Core::DateTimeKind::Utc), {}};
    }
    // Tested first because a stop also ends the loop, and would otherwise be reported as a refused
    // or missing reply.
    if (stop.stop_requested()) return Failed(peerName + ": stopped");
    if (!refused.empty()) return Failed(fmt::format("{}: reply refused ({})", peerName, refused));
    return Failed(peerName + ": no reply in time");
}

std::optional<std::vector<IPAddress>> NtpClient::Resolve(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_protocol = IPPROTO_UDP;
    addrinfo* list = nullptr;
    // No service name is given, so the port in the results means nothing; Exchange takes its own.
    // The datagram hints keep the resolver from listing an address once per socket type.
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &list) != 0) return std::nullopt;
    std::vector<IPAddress> addresses;
    for (const addrinfo* it = list; it != nullptr; it = it->ai_next) {
        std::optional<IPAddress> address;
        if (it->ai_family == AF_INET) {
            const auto* v4 = reinterpret_cast<const sockaddr_in*>(it->ai_addr);
            address = IPAddress::FromBytes(
                std::span(reinterpret_cast<const std::uint8_t*>(&v4->sin_addr), 4));
        } else if (it->ai_family == AF_INET6) {
            const auto* v6 = reinterpret_cast<const sockaddr_in6*>(it->ai_addr);
            address = IPAddress::FromBytes(
                std::span(reinterpret_cast<const std::uint8_t*>(&v6->sin6_addr), 16));
        }
        if (address && std::find(addresses.begin(), addresses.end(), *address) == addresses.end())
            addresses.push_back(*address);
    }
    ::freeaddrinfo(list);
    return addresses;
}

}  // namespace Project
