/*
 * Keeps a clock from one NTP answer and the real time passed since. StartRequest runs the network
 * work on a thread and starts a routine that polls for the reply each frame. WaitForReply then
 * stores the server's time, or the device's if none came, so the clock gets set either way. The
 * thread touches only its own Request; events and stored times belong to the polling side.
 */
#include "lifecycle/server_time/NTPDate.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>

#include "lifecycle/server_time/NtpClient.h"
#include "lifecycle/server_time/NtpSettings.h"
#include "platform/app/Application.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"

namespace Project {
namespace {

double RealtimeNow() {
    return Platform::Engine::Time::RealtimeSinceStartup();
}

Core::DateTime DeviceUtcNow() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return Core::DateTime::FromUnixTimeMilliseconds(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

NtpSettings PoolSettings() {
    NtpSettings settings;
    settings.servers = {NTPDate::NTP_SERVER};
    settings.port = NTPDate::NTP_SERVER_PORT;
    settings.ApplyOverrides(std::getenv("PARAVAULT_NTP_SERVERS"),
                            std::getenv("PARAVAULT_NTP_PORT"));
    return settings;
}

}  // namespace

NTPDate::NTPDate() : NTPDate(PoolSettings()) {}

// Takes the first server, so the settings must hold at least one.
NTPDate::NTPDate(const NtpSettings& settings) : NTPDate(settings.servers.front(), settings.port) {}

NTPDate::NTPDate(std::string server, std::uint16_t port) : server(std::move(server)), port(port) {}

NTPDate::~NTPDate() = default;

void NTPDate::Awake() {
    // The callback captures this, so OnDestroy has to dispose the subscription.
    pause = Platform::Application::PauseChanged().Subscribe(
        [this](bool paused) { OnApplicationPause(paused); });
    if (!IsRequestRunning()) StartRequest();
}

void NTPDate::OnDestroy() {
    pause.Dispose();
    CloseClient();
}

void NTPDate::Reset() {
    // Makes the next Store raise OnTimeInitialized again.
    isTimeInitialized = false;
    CloseClient();
    StartRequest();
}

void NTPDate::StartRequest() {
    auto next = std::make_unique<Request>();
    // The raw pointer stays valid for the thread: Request declares its jthread last, so it is
    // destroyed first, and that asks it to stop and joins it before the mailbox and flag go.
    // Dropping a request can therefore block until its thread ends.
    Request* shared = next.get();
    next->thread = std::jthread([shared, host = server, port = port](std::stop_token stop) {
        Reply reply;
        const auto addresses = NtpClient::Resolve(host);
        if (!addresses || addresses->empty()) {
            reply.warnings.push_back(
                fmt::format("Cannot get time via NTP: cannot resolve {}", host));
        } else {
            // One datagram exchange with the first address, bounded like the main-thread wait.
            const IPAddress& address = addresses->front();
            const auto result = NtpClient::Exchange(
                address, address.Family(), port,
                std::chrono::milliseconds(static_cast<int>(NTP_TIMEOUT * 1000)), stop, NTP_HEADER);
            // A default DateTime is the mark of a failed exchange; the reply then carries a
            // warning and no time.
            if (result.time != Core::DateTime())
                reply.time = result.time;
            else if (result.socketFailed)
                reply.warnings.push_back(fmt::format("Cannot open UDP port: {}", result.failure));
            else
                reply.warnings.push_back(
                    fmt::format("Cannot get time via NTP: {}", result.failure));
        }
        shared->reply.Post(std::move(reply));
        shared->running = false;
    });
    request = std::move(next);
    // The routine captures this number; raising it makes the routine of any earlier request end at
    // its next frame without storing anything.
    const int generation = ++requestGeneration;
    const double startedAt = RealtimeNow();
    StartRoutine(
        [this, generation, startedAt](float) { return WaitForReply(generation, startedAt); });
}

bool NTPDate::WaitForReply(int generation, double startedAt) {
    if (generation != requestGeneration) return false;
    if (IsRequestRunning() && RealtimeNow() - startedAt < NTP_TIMEOUT) return true;
    std::optional<Reply> reply;
    // The reply is taken only once the thread has finished. After a timeout with the thread still
    // running, reply stays empty and the device time is used.
    if (request && !request->running) reply = request->reply.TryTake();
    if (reply) {
        for (const std::string& warning : reply->warnings)
            Platform::Log::Warning(warning);
    }
    if (reply && reply->time) {
        Store(*reply->time);
    } else {
        // Store comes before the error event, so listeners of OnTimeRequestError already find a
        // usable time.
        Store(DeviceUtcNow());
        Platform::Log::Warning("NTP is using device time.");
        OnTimeRequestError.OnNext();
    }
    return false;
}

void NTPDate::Store(Core::DateTime time) {
    storedTime = time;
    storedAt = RealtimeNow();
    // Only the first time stored raises the event; a later answer moves the clock silently.
    if (!isTimeInitialized) {
        isTimeInitialized = true;
        OnTimeInitialized.OnNext();
    }
}

Core::DateTime NTPDate::Date() {
    lastReadAt = RealtimeNow();
    // If the time was stored at 10 s of real time and is read at 25 s, 15 seconds are added.
    return storedTime + Core::TimeSpan::FromSeconds(lastReadAt - storedAt);
}

void NTPDate::OnApplicationPause(bool paused) {
    if (paused || !isTimeInitialized) return;
    // lastReadAt is when Date was last called. A last read at 500 s and a clock now at 20 s means
    // the stored offset no longer holds. The old time stays in use until the reply comes.
    if (RealtimeNow() < lastReadAt && !IsRequestRunning()) StartRequest();
}

}  // namespace Project
