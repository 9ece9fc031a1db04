#include "lifecycle/server_time/NTPTime.h"

#include <chrono>
#include <random>
#include <utility>

#include "lifecycle/server_time/Base64.h"
#include "lifecycle/server_time/NtpClient.h"
#include "platform/log/Log.h"
#include "platform/storage/PlayerPrefs.h"

namespace Project {
namespace {

NtpSettings& SettingsSlot() {
    static NtpSettings settings = NtpSettings::FromEnvironment();
    return settings;
}

std::vector<std::string>& ServerList() {
    static std::vector<std::string> servers = SettingsSlot().servers;
    return servers;
}

// The shuffle's own generator, seeded once from the clock.
std::mt19937& ShuffleGenerator() {
    static std::mt19937 generator(static_cast<std::mt19937::result_type>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}

void ShuffleInPlace(std::vector<std::string>& list) {
    // Fisher-Yates from the end, as the shared array shuffle does.
    for (std::size_t i = list.size(); i > 1; --i) {
        std::uniform_int_distribution<std::size_t> pick(0, i - 1);
        std::swap(list[i - 1], list[pick(ShuffleGenerator())]);
    }
}

}  // namespace

const NtpSettings& NTPTime::Settings() {
    return SettingsSlot();
}

void NTPTime::SetSettings(NtpSettings settings) {
    SettingsSlot() = std::move(settings);
    ServerList() = SettingsSlot().servers;
}

std::vector<std::string>& NTPTime::ntpServer() {
    return ServerList();
}

NetworkTimeRequest NTPTime::PrepareRequest() {
    NetworkTimeRequest request;
    request.remembered = RememberedAddress();
    ShuffleInPlace(ServerList());
    request.hosts = ServerList();
    return request;
}

std::unique_ptr<NetworkTimeFetch> NTPTime::StartNetworkTime() {
    const NtpSettings& settings = Settings();
    return std::make_unique<NetworkTimeFetch>(
        PrepareRequest(), NetworkTimeFetch::RealNetwork(settings.port, settings.receiveTimeout));
}

std::unique_ptr<NetworkTimeOperation> NTPTime::GetNetworkTime(
    NetworkTimeOperation::Callback onTime) {
    return std::make_unique<NetworkTimeOperation>(StartNetworkTime(), std::move(onTime));
}

Core::DateTime NTPTime::FinishNetworkTime(NetworkTimeResult result) {
    for (const std::string& line : result.log)
        Platform::Log::Info(line);
    if (result.time != Core::DateTime() && result.answeredBy) RememberAddress(*result.answeredBy);
    return result.time;
}

Core::DateTime NTPTime::GetTimeFromAddress(const IPAddress& address, AddressFamily family) {
    const NtpSettings& settings = Settings();
    return NtpClient::Exchange(address, family, settings.port, settings.receiveTimeout).time;
}

Core::DateTime NTPTime::GetTimeFromAddressBothAddressFamilies(const IPAddress& address) {
    const NtpSettings& settings = Settings();
    return NetworkTimeFetch::BothAddressFamilies(
               address, NetworkTimeFetch::RealNetwork(settings.port, settings.receiveTimeout))
        .time;
}

void NTPTime::RememberAddress(const IPAddress& address) {
    Platform::PlayerPrefs::SetString(TimeServerKey, Base64Encode(address.Bytes()));
}

std::optional<IPAddress> NTPTime::RememberedAddress() {
    const std::string text = Platform::PlayerPrefs::GetString(TimeServerKey);
    if (text.empty()) return std::nullopt;
    const auto bytes = Base64Decode(text);
    if (!bytes) return std::nullopt;
    return IPAddress::FromBytes(*bytes);
}

}  // namespace Project
