/*
 * Runs a script's events in order against the game's unscaled clock. PlayDue takes the events that
 * are due and hands them to Play, which posts input, asks the front end for a picture or prints a
 * report. A wait is kept in waiting instead, and no later event is looked at until Waiting lets go
 * of it. The time it held is added to shift, so the rest of the script keeps its spacing. Errors
 * go through Fail, which counts them and lets the script go on.
 */
#include "platform/frontend/ScriptPlayer.h"

#include <fmt/format.h>

#include <fstream>
#include <ostream>

#include <unistd.h>

#include "platform/app/Application.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/frontend/FrontEnd.h"
#include "platform/frontend/ScreenTarget.h"
#include "platform/input/Input.h"

namespace Platform {
namespace {

// Game times are written at millisecond precision; a time on the frame boundary counts as
// reached.
constexpr double TimeTolerance = 1e-6;

// The memory the process holds, in KiB (0 where the system does not say).
long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    // The first two numbers are the total and the resident size, both in pages: 25600 resident
    // pages of 4096 bytes give 25600 * 4 = 102400 KiB.
    if (!(statm >> pages >> resident)) return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

// The front end and the stream are held by reference, so both must outlive the player.
ScriptPlayer::ScriptPlayer(InputScript script, IFrontEnd& frontEnd, std::ostream& out)
    : script(std::move(script)), frontEnd(frontEnd), out(out) {}

void ScriptPlayer::PlayDue() {
    const double now = Engine::Time::UnscaledTime();
    if (Waiting(now)) return;
    while (next < script.events.size() && script.events[next].time + shift <= now + TimeTolerance) {
        // A click takes a frame or two to play out; quitting first would drop it.
        if (script.events[next].kind == ScriptEvent::Kind::Quit &&
            Input::InputEvents::Pending() > 0)
            return;
        // Advance first: a quit played here may end the run before this returns.
        const ScriptEvent& event = script.events[next++];
        if (event.kind == ScriptEvent::Kind::Wait) {
            // The pointer stays good because script.events is not changed once the player is
            // built.
            waiting = &event;
            waitStart = now;
            // Asking at once means a wait for something already on the screen holds nothing, and
            // the loop goes on to the next event in the same call.
            if (Waiting(now)) return;
            continue;
        }
        Play(event);
    }
}

bool ScriptPlayer::Waiting(double now) {
    if (!waiting) return false;
    const ScriptEvent& event = *waiting;
    const double held = now - waitStart;
    const ScreenTarget target = ScreenTarget::Of(event.argument);
    if (!target.found && held < event.within - TimeTolerance) return true;
    waiting = nullptr;
    // The hold moves the later events after a timeout too. A wait begun at 2 s whose object
    // appears at 3.5 s adds 1.5, so an event written for 4 s plays at 5.5 s.
    shift += held;
    if (!target.found) {
        Fail(event, fmt::format("{} did not appear within {:g} s ({})", event.argument,
                                event.within, target.problem));
        return false;
    }
    out << fmt::format("paravault: script {}:{} at {:.3f} s: waited {:.3f} s for {}\n", script.name,
                       event.line, now, held, event.argument);
    out.flush();
    return false;
}

void ScriptPlayer::Play(const ScriptEvent& event) {
    const std::string at = fmt::format("paravault: script {}:{} at {:.3f} s:", script.name,
                                       event.line, Engine::Time::UnscaledTime());
    switch (event.kind) {
        case ScriptEvent::Kind::Click: {
            const ScreenTarget target = ScreenTarget::Of(event.argument);
            // Fail flushes its own line, so leaving before the flush at the end loses nothing.
            if (!target.found) return Fail(event, target.problem);
            Input::InputEvents::PostClick(target.position);
            out << fmt::format("{} click {} at ({:.0f}, {:.0f})\n", at, event.argument,
                               target.position.x, target.position.y);
            break;
        }
        case ScriptEvent::Kind::Back:
            Input::InputEvents::PostKeyPress(Input::KeyCode::Escape);
            out << at << " back\n";
            break;
        case ScriptEvent::Kind::Screenshot:
            // Without a window the picture is reported as not taken but not counted as a failure,
            // so one script can serve both kinds of run.
            if (!frontEnd.HasWindow()) {
                out << at << " screenshot " << event.argument
                    << " not taken: a headless run has no window\n";
                break;
            }
            if (!frontEnd.Screenshot(event.argument))
                return Fail(event, "screenshot " + event.argument + " could not be written");
            out << at << " screenshot " << event.argument << "\n";
            break;
        case ScriptEvent::Kind::Objects: {
            const auto clickable = ScreenTarget::AllClickable();
            out << at << " objects: " << clickable.size() << " to click\n";
            for (const auto& object : clickable)
                out << fmt::format("paravault:   {} at ({:.0f}, {:.0f})\n", object.path,
                                   object.position.x, object.position.y);
            break;
        }
        case ScriptEvent::Kind::Quit:
            out << at << " quit\n";
            Application::Quit();
            break;
        // PlayDue keeps waits to itself, so this case does nothing and only completes the switch.
        case ScriptEvent::Kind::Wait:
            break;
        case ScriptEvent::Kind::Tap: {
            const Vector2 position{static_cast<float>(event.x), static_cast<float>(event.y)};
            // The last pixel is one short of the size: on a screen 1920 wide, x 1919 is played and
            // 1920 is an error.
            if (position.x >= static_cast<float>(Engine::Screen::Width()) ||
                position.y >= static_cast<float>(Engine::Screen::Height()))
                return Fail(
                    event, fmt::format("tap {:g} {:g} is outside the screen of {} x {}", event.x,
                                       event.y, Engine::Screen::Width(), Engine::Screen::Height()));
            Input::InputEvents::PostClick(position);
            out << fmt::format("{} tap {:g} {:g}\n", at, event.x, event.y);
            break;
        }
        case ScriptEvent::Kind::Memory:
            out << fmt::format("{} memory: {} KiB resident\n", at, ResidentKiB());
            break;
    }
    out.flush();
}

void ScriptPlayer::Fail(const ScriptEvent& event, const std::string& reason) {
    ++failures;
    out << fmt::format("paravault: script {}:{} at {:.3f} s: error: {}\n", script.name, event.line,
                       Engine::Time::UnscaledTime(), reason);
    out.flush();
}

}  // namespace Platform
