/*
 * Turns signals into a number the game can poll. Install saves the process's signal actions and
 * sets its own, NoteSignal and NoteBrokenOutput store a signal number in received, and Uninstall
 * restores what was saved.
 */
#include "platform/frontend/TerminationSignals.h"

#include <csignal>
#include <iterator>

namespace Platform {
namespace {

constexpr int QuitSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The handler can interrupt the program at any point; volatile sig_atomic_t is a type the language
// lets it write there.
volatile std::sig_atomic_t received = 0;

struct SavedActions {
    bool saved = false;
    struct sigaction quit[std::size(QuitSignals)]{};
    struct sigaction pipe {};
};

SavedActions& Saved() {
    static SavedActions actions;
    return actions;
}

extern "C" void NoteSignal(int signal) {
    received = signal;
}

void SetHandler(int signal, void (*handler)(int), int flags, struct sigaction* previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, previous);
}

}  // namespace

void TerminationSignals::Install() {
    received = 0;
    SavedActions& saved = Saved();
    // A second Install keeps what was there before the first.
    const bool first = !saved.saved;
    saved.saved = true;
    // SA_RESTART: a write or read the signal interrupts goes on rather than failing.
    for (std::size_t i = 0; i < std::size(QuitSignals); ++i)
        SetHandler(QuitSignals[i], NoteSignal, SA_RESETHAND | SA_RESTART,
                   first ? &saved.quit[i] : nullptr);
    SetHandler(SIGPIPE, SIG_IGN, 0, first ? &saved.pipe : nullptr);
}

void TerminationSignals::Uninstall() {
    SavedActions& saved = Saved();
    // Without an Install before it there is nothing saved, and restoring the empty actions would
    // overwrite handlers this class never replaced.
    if (saved.saved) {
        for (std::size_t i = 0; i < std::size(QuitSignals); ++i)
            sigaction(QuitSignals[i], &saved.quit[i], nullptr);
        sigaction(SIGPIPE, &saved.pipe, nullptr);
        saved.saved = false;
    }
    received = 0;
}

int TerminationSignals::Received() {
    return received;
}

void TerminationSignals::NoteBrokenOutput() {
    // The first reason wins: if SIGINT was noted before the pipe broke, Received still gives
    // SIGINT.
    if (received == 0) received = SIGPIPE;
}

const char* TerminationSignals::Name(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
        case SIGPIPE:
            return "SIGPIPE";
        default:
            return "a signal";
    }
}

}  // namespace Platform
