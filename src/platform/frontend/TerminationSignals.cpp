#include "platform/frontend/TerminationSignals.h"

#include <csignal>
#include <initializer_list>

namespace Platform {
namespace {

volatile std::sig_atomic_t received = 0;

extern "C" void NoteSignal(int signal) {
    received = signal;
}

void SetHandler(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

}  // namespace

void TerminationSignals::Install() {
    received = 0;
    // SA_RESTART: a write or read the signal interrupts goes on rather than failing.
    for (int signal : {SIGINT, SIGTERM})
        SetHandler(signal, NoteSignal, SA_RESETHAND | SA_RESTART);
}

void TerminationSignals::Uninstall() {
    for (int signal : {SIGINT, SIGTERM})
        SetHandler(signal, SIG_DFL, 0);
    received = 0;
}

int TerminationSignals::Received() {
    return received;
}

const char* TerminationSignals::Name(int signal) {
    if (signal == SIGINT) return "SIGINT";
    if (signal == SIGTERM) return "SIGTERM";
    return "a signal";
}

}  // namespace Platform
