#pragma once

#include <cstddef>
#include <iosfwd>

#include "platform/frontend/InputScript.h"

namespace Platform {

class IFrontEnd;

// Plays an input script into a running game through the path a player's input takes: clicks
// and the back key are posted to the input events (see Platform::Input::InputEvents), the quit is
// the application's. Each event is played, with a line on `out`, once the game time reaches
// it; an event that cannot be played (an object that is not there) is an error line, and the
// run goes on. A wait holds the later events until its object can be clicked, or its time is
// up (an error line), and moves them on by the time it held them.
class ScriptPlayer {
public:
    ScriptPlayer(InputScript script, IFrontEnd& frontEnd, std::ostream& out);

    // Plays every event due by the game time now (the frame loop's unscaled time). A quit waits
    // until the input posted before it has been applied.
    void PlayDue();
    // Every event played (or failed).
    bool Finished() const { return next >= script.events.size(); }
    int Failures() const { return failures; }
    // The events not reached, for the report at the end of a run.
    std::size_t Left() const { return script.events.size() - next; }

private:
    void Play(const ScriptEvent& event);
    // While a wait holds the script: true when it still holds it.
    bool Waiting(double now);
    void Fail(const ScriptEvent& event, const std::string& reason);

    InputScript script;
    IFrontEnd& frontEnd;
    std::ostream& out;
    std::size_t next = 0;
    int failures = 0;
    // Game seconds every later event moves on by: the time the waits so far held the script.
    double shift = 0;
    // The wait holding the script, with the game time it began.
    const ScriptEvent* waiting = nullptr;
    double waitStart = 0;
};

}  // namespace Platform
