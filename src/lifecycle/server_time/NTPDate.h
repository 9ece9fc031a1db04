#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/system/DateTime.h"
#include "lifecycle/server_time/Mailbox.h"
#include "platform/rx/Subject.h"
#include "platform/scene/SceneObject.h"

namespace Project {

// A stand-alone clock for a scene that wants one: asks one NTP pool for the time when created
// (on a thread of its own) and falls back to the device's clock when no sound answer comes
// within NTP_TIMEOUT seconds of real time.
class NTPDate : public Platform::Engine::Behaviour {
public:
    static constexpr const char* NTP_SERVER = "pool.ntp.org";
    static constexpr std::uint16_t NTP_SERVER_PORT = 123;
    static constexpr std::size_t NTP_BUFFER_SIZE = 48;
    // Version 4, client.
    static constexpr std::uint8_t NTP_HEADER = 35;
    static constexpr float NTP_TIMEOUT = 3.0f;

    // The pool and port, overridden by PARAVAULT_NTP_SERVERS (its first host) and
    // PARAVAULT_NTP_PORT.
    NTPDate();
    NTPDate(std::string server, std::uint16_t port);
    explicit NTPDate(const struct NtpSettings& settings);
    ~NTPDate() override;

    bool IsTimeInitialized() const { return isTimeInitialized; }
    // The stored time plus the real time since it was stored.
    Core::DateTime Date();

    // Forgets the time, drops a running request and starts a new one.
    void Reset();
    // The application's pause changes, subscribed from Awake to Platform::Application's pause
    // stream: after a resume in which the real-time clock went back, the time is asked for
    // again.
    void OnApplicationPause(bool paused);

    Platform::Rx::Subject<Platform::Rx::Unit> OnTimeInitialized;
    Platform::Rx::Subject<Platform::Rx::Unit> OnTimeRequestError;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Reply {
        std::optional<Core::DateTime> time;
        std::vector<std::string> warnings;
    };
    // One request on its own thread; the reply is posted before the running flag clears.
    struct Request {
        Mailbox<Reply> reply;
        std::atomic<bool> running{true};
        std::jthread thread;
    };

    bool IsRequestRunning() const { return request && request->running; }
    void StartRequest();
    void CloseClient() { request.reset(); }
    // One frame of the wait; false once it is over. A routine of an older request just ends.
    bool WaitForReply(int generation, double startedAt);
    void Store(Core::DateTime time);

    std::string server;
    std::uint16_t port;
    std::unique_ptr<Request> request;
    int requestGeneration = 0;
    bool isTimeInitialized = false;
    Core::DateTime storedTime;
    double storedAt = 0.0;
    double lastReadAt = 0.0;
    Platform::Rx::Subscription pause;
};

}  // namespace Project
