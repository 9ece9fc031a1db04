// A time server for the end-to-end runs: answers NTP requests on 127.0.0.1 with this machine's
// clock moved by a given offset, so a run can start "hours later" through the game's own time
// path. Usage: time-server OFFSET_SECONDS. It binds a free port, prints "port N" on its first
// line, and serves until SIGTERM or SIGINT.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

volatile std::sig_atomic_t stop = 0;

void OnSignal(int) {
    stop = 1;
}

// Seconds from 1900 (the NTP era) to 1970.
constexpr std::uint64_t NtpUnixOffset = 2208988800ULL;

void PutTimestamp(unsigned char* at, double unixSeconds) {
    const double ntp = unixSeconds + static_cast<double>(NtpUnixOffset);
    const auto seconds = static_cast<std::uint32_t>(static_cast<std::uint64_t>(ntp));
    const auto fraction =
        static_cast<std::uint32_t>((ntp - static_cast<std::uint64_t>(ntp)) * 4294967296.0);
    const std::uint32_t s = htonl(seconds);
    const std::uint32_t f = htonl(fraction);
    std::memcpy(at, &s, 4);
    std::memcpy(at + 4, &f, 4);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: time-server OFFSET_SECONDS\n");
        return 2;
    }
    char* end = nullptr;
    const double offset = std::strtod(argv[1], &end);
    if (end == argv[1] || *end != '\0') {
        std::fprintf(stderr, "time-server: %s is not a number of seconds\n", argv[1]);
        return 2;
    }
    const int socketFd = socket(AF_INET, SOCK_DGRAM, 0);
    if (socketFd < 0) {
        std::perror("time-server: socket");
        return 1;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        std::perror("time-server: bind");
        return 1;
    }
    socklen_t length = sizeof address;
    getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length);
    std::printf("port %u\n", ntohs(address.sin_port));
    std::fflush(stdout);

    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    timeval timeout{0, 200000};
    setsockopt(socketFd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);

    while (!stop) {
        unsigned char packet[48];
        sockaddr_in peer{};
        socklen_t peerLength = sizeof peer;
        const ssize_t got = recvfrom(socketFd, packet, sizeof packet, 0,
                                     reinterpret_cast<sockaddr*>(&peer), &peerLength);
        // Only loopback clients, and only well-formed client requests (mode 3).
        if (got != 48 || peer.sin_addr.s_addr != htonl(INADDR_LOOPBACK) || (packet[0] & 7) != 3)
            continue;
        const double now =
            std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
                .count() +
            offset;
        unsigned char reply[48] = {};
        reply[0] = static_cast<unsigned char>((packet[0] & 0x38) | 4);  // LI 0, client's VN, server
        reply[1] = 2;                                                   // stratum
        reply[2] = packet[2];                                           // poll
        reply[3] = static_cast<unsigned char>(-20);                     // precision
        std::memcpy(reply + 12, "LOCL", 4);                             // reference id
        PutTimestamp(reply + 16, now);                                  // reference
        std::memcpy(reply + 24, packet + 40, 8);  // originate = their transmit
        PutTimestamp(reply + 32, now);            // receive
        PutTimestamp(reply + 40, now);            // transmit
        sendto(socketFd, reply, sizeof reply, 0, reinterpret_cast<sockaddr*>(&peer), peerLength);
    }
    close(socketFd);
    return 0;
}
