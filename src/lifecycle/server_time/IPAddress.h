#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Project {

enum class AddressFamily { InterNetwork = 2, InterNetworkV6 = 23 };

// A raw IPv4 or IPv6 address in network byte order.
class IPAddress {
public:
    // 4 bytes make an IPv4 address, 16 an IPv6 one; any other length is no address.
    static std::optional<IPAddress> FromBytes(std::span<const std::uint8_t> bytes);
    // Numeric text only ("127.0.0.1", "::1"); never a name lookup.
    static std::optional<IPAddress> Parse(std::string_view text);

    AddressFamily Family() const {
        return length == 4 ? AddressFamily::InterNetwork : AddressFamily::InterNetworkV6;
    }
    std::span<const std::uint8_t> Bytes() const { return {bytes.data(), length}; }
    std::string ToString() const;

    friend bool operator==(const IPAddress& a, const IPAddress& b) {
        return a.length == b.length && a.bytes == b.bytes;
    }

private:
    std::array<std::uint8_t, 16> bytes{};
    std::uint8_t length = 4;
};

}  // namespace Project
