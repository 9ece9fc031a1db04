/*
 * Starts from the default settings and replaces them with what two environment variables hold,
 * where that is usable. The server list and the port are judged separately, so a bad value in one
 * does not discard the other. A variable that is not set changes nothing, and a rejected one is
 * logged while the earlier value stays, so an override cannot leave the server list empty.
 */
#include "lifecycle/server_time/NtpSettings.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdlib>
#include <string_view>

#include "platform/log/Log.h"

namespace Project {
namespace {

constexpr std::size_t MaxHosts = 16;
constexpr std::size_t MaxHostLength = 253;

// A host name (letters, digits, "-" and "." in labels that do not start with "-") or an IPv4
// or IPv6 address; anything else is not looked up.
bool IsHost(std::string_view host) {
    if (host.empty() || host.size() > MaxHostLength || host.front() == '-' || host.front() == '.')
        return false;
    // A colon marks an IPv6 address, which may hold ":" and "%" but no "-". Only the characters
    // are checked, so a malformed address can pass here and fail later in the lookup.
    const bool address = host.find(':') != std::string_view::npos;
    for (std::size_t i = 0; i < host.size(); ++i) {
        const char c = host[i];
        const bool alnum =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (alnum || c == '.' || (c == '-' && !address) || (c == ':' && address) ||
            (address && c == '%'))
            continue;
        return false;
    }
    // Refuses empty labels, as in "a..b", and labels that start with a hyphen, as in "a.-b".
    return host.find("..") == std::string_view::npos && host.find(".-") == std::string_view::npos;
}

}  // namespace

NtpSettings NtpSettings::FromEnvironment() {
    NtpSettings settings;
    settings.ApplyOverrides(std::getenv("PARAVAULT_NTP_SERVERS"),
                            std::getenv("PARAVAULT_NTP_PORT"));
    return settings;
}

void NtpSettings::ApplyOverrides(const char* serverList, const char* portText) {
    if (serverList != nullptr) {
        std::vector<std::string> hosts;
        std::string_view rest(serverList);
        while (!rest.empty()) {
            // For "a, b" the pieces are "a", an empty one between the comma and the space, and
            // "b".
            const auto end = rest.find_first_of(", \t");
            const auto host = rest.substr(0, end);
            if (host.empty()) {
                // Separators next to each other.
            } else if (!IsHost(host)) {
                Platform::Log::Warning(fmt::format(
                    "NTP: PARAVAULT_NTP_SERVERS: \"{}\" is not a host name or address, skipped",
                    host.substr(0, 64)));
            } else if (hosts.size() == MaxHosts) {
                Platform::Log::Warning(
                    fmt::format("NTP: PARAVAULT_NTP_SERVERS: more than {} hosts, \"{}\" skipped",
                                MaxHosts, host.substr(0, 64)));
            } else {
                hosts.emplace_back(host);
            }
            // The npos case needs its own branch: npos + 1 wraps to 0, so rest would never shrink
            // and the loop would not end.
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
        if (hosts.empty())
            Platform::Log::Warning(
                "NTP: PARAVAULT_NTP_SERVERS names no usable host, keeping the defaults");
        else
            servers = std::move(hosts);
    }
    if (portText != nullptr) {
        const std::string_view text(portText);
        unsigned value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars stops at the first non-digit, so "123x" parses as 123 and is caught by the
        // end test, while "70000" parses whole and fails the range. Empty text gives an error.
        if (error != std::errc() || end != text.data() + text.size() || value == 0 ||
            value > 65535) {
            Platform::Log::Warning(fmt::format(
                "NTP: PARAVAULT_NTP_PORT \"{}\" is not a port, keeping {}", text, port));
        } else {
            port = static_cast<std::uint16_t>(value);
        }
    }
}

}  // namespace Project
