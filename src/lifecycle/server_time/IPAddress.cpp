/*
 * Converts IP addresses between raw bytes and numeric text through the system's inet functions.
 * Parse hands its result to FromBytes, where the length alone decides the family.
 */
#include "lifecycle/server_time/IPAddress.h"

#include <arpa/inet.h>

#include <algorithm>

namespace Project {

std::optional<IPAddress> IPAddress::FromBytes(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != 4 && bytes.size() != 16) return std::nullopt;
    IPAddress address;
    address.length = static_cast<std::uint8_t>(bytes.size());
    // An IPv4 address leaves the other 12 bytes zero, which lets operator== compare the whole
    // array.
    std::copy(bytes.begin(), bytes.end(), address.bytes.begin());
    return address;
}

std::optional<IPAddress> IPAddress::Parse(std::string_view text) {
    // inet_pton needs a terminating zero, which a string_view does not promise.
    const std::string zeroTerminated(text);
    std::array<std::uint8_t, 16> bytes{};
    if (::inet_pton(AF_INET, zeroTerminated.c_str(), bytes.data()) == 1)
        return FromBytes(std::span(bytes.data(), 4));
    if (::inet_pton(AF_INET6, zeroTerminated.c_str(), bytes.data()) == 1) return FromBytes(bytes);
    return std::nullopt;
}

std::string IPAddress::ToString() const {
    char text[INET6_ADDRSTRLEN] = {};
    const int family = length == 4 ? AF_INET : AF_INET6;
    if (::inet_ntop(family, bytes.data(), text, sizeof text) == nullptr) return {};
    return text;
}

}  // namespace Project
