/*
 * Ties the background time fetch to state kept on the calling side: settings, server list, stored
 * address and log. A fetch starts from a request holding copies of the remembered address and the
 * shuffled hosts, so the worker shares none of this state. Its result comes back through
 * FinishNetworkTime, which writes the log lines and the preference that the next PrepareRequest
 * reads. The two blocking calls by address bypass that path and neither log nor remember anything.
 */
#include "lifecycle/server_time/NTPTime.h"

#include <utility>

#include "framework/utilities/ArrayExtensions.h"
#include "framework/utilities/EncodingUtility.h"
#include "lifecycle/server_time/NtpClient.h"
#include "platform/log/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tasks/Scheduler.h"

namespace Project {
namespace {

NtpSettings& SettingsSlot() {
    static NtpSettings settings = NtpSettings::FromEnvironment();
    return settings;
}

// A working copy, separate from the settings: shuffling reorders this list while
// Settings().servers keeps the configured order.
std::vector<std::string>& ServerList() {
    static std::vector<std::string> servers = SettingsSlot().servers;
    return servers;
}

}  // namespace

const NtpSettings& NTPTime::Settings() {
    return SettingsSlot();
}

void NTPTime::SetSettings(NtpSettings settings) {
    SettingsSlot() = std::move(settings);
    // Reads from the slot, since the parameter has already been moved from.
    ServerList() = SettingsSlot().servers;
}

std::vector<std::string>& NTPTime::ntpServer() {
    return ServerList();
}

NetworkTimeRequest NTPTime::PrepareRequest() {
    NetworkTimeRequest request;
    request.remembered = RememberedAddress();
    Core::Quillmoth::ArrayExtensions::Shuffle(ServerList());
    request.hosts = ServerList();
    return request;
}

std::unique_ptr<NetworkTimeFetch> NTPTime::StartNetworkTime() {
    const NtpSettings& settings = Settings();
    return std::make_unique<NetworkTimeFetch>(
        PrepareRequest(), NetworkTimeFetch::RealNetwork(settings.port, settings.receiveTimeout));
}

Platform::Tasks::Task<Core::DateTime> NTPTime::GetNetworkTime(
    Platform::Tasks::CancellationToken token) {
    std::unique_ptr<NetworkTimeFetch> fetch = StartNetworkTime();
    std::optional<NetworkTimeResult> result;
    // The lambda's references stay valid across suspension because both locals live in the
    // coroutine frame. TryTake gives the result up once, so the predicate stores it for use after
    // the wait.
    co_await Platform::Tasks::WaitUntil(
        [&] {
            result = fetch->TryTake();
            return result.has_value();
        },
        token);
    co_return FinishNetworkTime(std::move(*result));
}

Core::DateTime NTPTime::FinishNetworkTime(NetworkTimeResult result) {
    for (const std::string& line : result.log)
        Platform::Log::Info(line);
    // answeredBy is empty when the remembered server replied, so the preference is rewritten only
    // for a listed one. A remembered server that failed stays stored until another answers.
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
    Platform::PlayerPrefs::SetString(
        TimeServerKey, Core::Quillmoth::EncodingUtility::ToStringBase64(address.Bytes()));
}

std::optional<IPAddress> NTPTime::RememberedAddress() {
    const std::string text = Platform::PlayerPrefs::GetString(TimeServerKey);
    if (text.empty()) return std::nullopt;
    // Text that is not Base64 counts as nothing remembered, so a fetch goes straight to the listed
    // hosts.
    try {
        return IPAddress::FromBytes(
            Core::Quillmoth::EncodingUtility::ToBytesArrayFromStringBase64(text));
    } catch (const Core::Quillmoth::FormatError&) {
        return std::nullopt;
    }
}

}  // namespace Project
