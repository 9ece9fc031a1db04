/*
 * Runs the server-time step against a real chronyd on the loopback address. ChronyServer writes a
 * private configuration and spawns the daemon in its constructor, and stops it in its destructor.
 * The test waits until the daemon answers, points NTPTime at its port and drives the state machine
 * frame by frame until it finishes. NTPTime's settings and the scenes are global, so the test
 * resets them at the end.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "framework/state_machines/SequenceSSM.h"
#include "lifecycle/server_time/NTPTime.h"
#include "lifecycle/server_time/NtpClient.h"
#include "lifecycle/server_time/ServerTimeController.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/scene/Scene.h"
#include "support/TempDataFolder.h"

extern char** environ;

using Core::DateTime;
using Project::NTPTime;
using namespace std::chrono_literals;

namespace {

constexpr const char* Chronyd = "/usr/sbin/chronyd";

std::uint16_t FreeUdpPort() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    // The zeroed address carries port 0, which asks the kernel to pick a free port; getsockname
    // then reports which one. The socket has to be closed again so that chronyd can bind that port
    // itself.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// chronyd serving its own clock on 127.0.0.1 at a free port: it never touches the system clock
// (-x), runs in the foreground (-d) and answers as a synchronised stratum-8 server through its
// local reference.
class ChronyServer {
public:
    ChronyServer() {
        char pattern[] = "/tmp/pv-chrony-XXXXXX";
        folder = ::mkdtemp(pattern);
        port = FreeUdpPort();
        const auto config = folder / "chrony.conf";
        // The temporary stream is closed at the end of this statement, so the configuration is
        // complete on disk before chronyd starts. The private pid file and the disabled command
        // sockets keep this daemon apart from a system-wide one.
        std::ofstream(config) << "port " << port << "\n"
                              << "bindaddress 127.0.0.1\n"
                              << "allow 127.0.0.1\n"
                              << "local stratum 8\n"
                              << "cmdport 0\n"
                              << "bindcmdaddress /\n"
                              << "pidfile " << (folder / "chronyd.pid").string() << "\n";
        const std::string log = (folder / "chronyd.log").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT, 0644);
        // The actions run in the order they were added: standard output is opened on the log
        // first, then standard error is made a copy of it.
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        const std::string configPath = config.string();
        std::vector<char*> argv{const_cast<char*>(Chronyd),
                                const_cast<char*>("-x"),
                                const_cast<char*>("-d"),
                                const_cast<char*>("-f"),
                                const_cast<char*>(configPath.c_str()),
                                nullptr};
        // posix_spawn returns an error number instead of setting errno. Setting pid to -1 marks
        // the failure for Started and for the destructor.
        if (posix_spawn(&pid, Chronyd, &actions, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }

    ~ChronyServer() {
        // Without this guard a failed start would call kill with -1, which signals every process
        // the user may reach.
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            int status = 0;
            bool exited = false;
            // Polls 300 times at 10 ms, about three seconds, before resorting to SIGKILL. The
            // blocking waitpid after that reaps the child, so the folder is removed once the
            // process no longer writes to it.
            for (int i = 0; i < 300 && !exited; ++i) {
                exited = ::waitpid(pid, &status, WNOHANG) == pid;
                if (!exited) std::this_thread::sleep_for(10ms);
            }
            if (!exited) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
            }
        }
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    bool Started() const { return pid > 0; }
    std::uint16_t Port() const { return port; }

    // Waits (bounded) until the server answers a plain exchange.
    bool WaitUntilAnswering() const {
        const auto address = *Project::IPAddress::Parse("127.0.0.1");
        for (int attempt = 0; attempt < 25; ++attempt) {
            const auto result = Project::NtpClient::Exchange(
                address, Project::AddressFamily::InterNetwork, port, 200ms);
            // A default DateTime means that no answer came. The 25 pauses of 100 ms alone give
            // chronyd 2.5 seconds to start.
            if (result.time != DateTime()) return true;
            // A refusal comes back at once while chronyd is still starting.
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }

    std::string Log() const {
        std::ifstream in(folder / "chronyd.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path folder;
    std::uint16_t port = 0;
    pid_t pid = -1;
};

DateTime SystemNow() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::FromUnixTimeMilliseconds(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace

TEST(ChronyServer, LoadingStepFetchesTheTimeOfARealServer) {
    if (::access(Chronyd, X_OK) != 0)
        GTEST_SKIP() << "chronyd is not installed (" << Chronyd << ")";
    ChronyServer chrony;
    ASSERT_TRUE(chrony.Started());
    ASSERT_TRUE(chrony.WaitUntilAnswering()) << chrony.Log();

    Testing::TempDataFolder folder;
    Platform::Engine::HeadlessLoop loop;
    // Once the settings are replaced the test uses EXPECT and not ASSERT, so that a failed check
    // still reaches the lines that restore them.
    const Project::NtpSettings saved = NTPTime::Settings();
    Project::NtpSettings settings;
    settings.servers = {"127.0.0.1"};
    settings.port = chrony.Port();
    NTPTime::SetSettings(settings);

    auto& controller = Platform::Engine::SceneManager::CreateScene("Project")
                           .CreateObject("ServerTime")
                           .AddBehaviour<Project::ServerTimeController>();
    auto machine = Core::SequenceSSM::CreateAndRun(
        {std::make_shared<Project::ServerTimeController::UpdateServerTimestamp>()});
    // Up to 1000 rounds of 5 ms, about five seconds. The sleep lets real time pass for the network
    // exchange, and RunFrame moves the waiting machine on.
    for (int frame = 0; frame < 1000 && !machine->IsFinished(); ++frame) {
        std::this_thread::sleep_for(5ms);
        loop.RunFrame();
    }
    EXPECT_TRUE(machine->IsCompleted()) << chrony.Log();
    const auto difference = (controller.LoginTimestamp - SystemNow()).Duration();
    EXPECT_LT(difference, Core::TimeSpan::FromSeconds(5)) << controller.LoginTimestamp.ToString();
    EXPECT_EQ(NTPTime::RememberedAddress(), Project::IPAddress::Parse("127.0.0.1"));

    // Destroys the scene while the loop still exists; the controller reference must not be used
    // after this.
    Platform::Engine::SceneManager::Reset();
    NTPTime::SetSettings(saved);
}
