#pragma once

namespace Platform {

// SIGINT and SIGTERM as a request to quit: the handler only notes the signal (nothing else is
// safe inside it), and the game loop raises the application quit on its next step, so a
// terminal's Ctrl-C or a `kill` saves what quitting saves. The handlers reset themselves, so a
// second signal ends the process the usual way when the quit itself hangs.
class TerminationSignals {
public:
    static void Install();
    // Puts the default handlers back and forgets a noted signal.
    static void Uninstall();
    // The signal noted since Install, 0 when none.
    static int Received();
    // "SIGINT", "SIGTERM", or "a signal".
    static const char* Name(int signal);
};

}  // namespace Platform
