#include "lifecycle/server_time/NtpSettings.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdlib>
#include <string_view>

#include "platform/log/Log.h"

namespace Project {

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
            const auto end = rest.find_first_of(", \t");
            const auto host = rest.substr(0, end);
            if (!host.empty()) hosts.emplace_back(host);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
        if (hosts.empty())
            Platform::Log::Warning("NTP: PARAVAULT_NTP_SERVERS is empty, keeping the defaults");
        else
            servers = std::move(hosts);
    }
    if (portText != nullptr) {
        const std::string_view text(portText);
        unsigned value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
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
