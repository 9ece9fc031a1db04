#pragma once

namespace Platform {

// SIGINT, SIGTERM and SIGHUP (a closed terminal) as a request to quit: the handler only notes
// the signal (nothing else is safe inside it), and the game loop raises the application quit on
// its next step, so a terminal's Ctrl-C, a `kill` or a closed terminal window saves what
// quitting saves. The handlers reset themselves, so a second signal ends the process the usual
// way when the quit itself hangs. SIGPIPE is ignored meanwhile: a write to a closed pipe
// (`paravault | head`) fails with EPIPE instead of ending the process unsaved, and the writer
// that sees it calls NoteBrokenOutput, which quits the same way.
class TerminationSignals {
public:
    static void Install();
    // Puts the previous handlers back and forgets a noted signal.
    static void Uninstall();
    // The signal noted since Install, 0 when none.
    static int Received();
    // Notes SIGPIPE, unless a signal was noted already: the output the run writes to is gone.
    static void NoteBrokenOutput();
    // "SIGINT", "SIGTERM", "SIGHUP", "SIGPIPE", or "a signal".
    static const char* Name(int signal);
};

}  // namespace Platform
