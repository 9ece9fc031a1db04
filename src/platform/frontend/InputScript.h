#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// A script of timed input for a run of the game (`--script FILE`). One event a line:
//
//   at SECONDS click OBJECT/PATH    a left click at the object's centre on the screen
//   at SECONDS back                 the back key (Escape)
//   at SECONDS screenshot FILE      the window as FILE (.png or .bmp)
//   at SECONDS quit                 the application quit
//   at SECONDS objects              lists what can be clicked now, with its object path
//   at SECONDS tap X Y              a left click at the screen position, in the pixels that
//                                   "objects" lists (origin at the lower left)
//   at SECONDS memory               prints the memory the process holds (resident, KiB)
//   at SECONDS wait OBJECT/PATH [within S]
//                                   holds the script until the object can be clicked (at most S
//                                   seconds, DefaultWait without "within"); later events move
//                                   on by the time waited
//
// SECONDS is game time since the start (digits with an optional fraction, never less than the
// line before, at most MaxTime). An object path is a root object's name followed by its
// children's, separated by "/", as in any loaded scene. Blank lines and lines starting with "#"
// are skipped; a "#" after a space or tab starts a comment to the end of the line.
struct ScriptEvent {
    enum class Kind { Click, Back, Screenshot, Quit, Objects, Wait, Tap, Memory };
    double time = 0;
    Kind kind = Kind::Quit;
    // The object path of a click or a wait, the file of a screenshot.
    std::string argument;
    // The longest a wait holds the script, in seconds.
    double within = 0;
    // The screen position of a tap.
    double x = 0;
    double y = 0;
    int line = 0;
};

struct InputScript {
    // What errors name: the file as given.
    std::string name;
    std::vector<ScriptEvent> events;

    // The events of the text; each line that cannot be read adds "name:line: reason" to
    // `errors` (and no event).
    static InputScript Parse(std::string_view text, std::string name,
                             std::vector<std::string>& errors);
    // Reads and parses the file; an unreadable or oversized file is one error.
    static InputScript Load(const std::filesystem::path& file, std::vector<std::string>& errors);

    // The latest time an event may have: the longest run (`--seconds`) there is.
    static constexpr double MaxTime = 365.0 * 24 * 3600;
    // How long a wait without "within" holds the script.
    static constexpr double DefaultWait = 60;
    // The longest script read, in bytes.
    static constexpr std::size_t MaxFileSize = 1 << 20;
};

}  // namespace Platform
