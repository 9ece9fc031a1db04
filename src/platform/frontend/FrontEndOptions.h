#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/frontend/FrontEnd.h"
#include "platform/frontend/InputScript.h"

namespace Platform {

// The command-line options of the front end:
//   --headless              no window, even with a display
//   --frames N              run N frames, then quit (N >= 1)
//   --screenshot FILE       after the last frame, write the window as FILE (.png or .bmp)
//   --window-size WxH       the window's size at start (at least 64 × 64)
//   --seconds S             run S seconds of game time, then quit (S > 0)
//   --seed N                seed the game's random generator (0 to 4294967295)
//   --script FILE           play the input events of FILE (see InputScript.h)
//   --fast                  headless frames as fast as the machine runs them, not in real time
struct FrontEndOptions {
    // The game time of a headless frame.
    static constexpr double HeadlessFrameTime = 1.0 / 60;

    bool headless = false;
    bool fast = false;
    std::optional<int> frames;
    std::optional<double> seconds;
    std::optional<std::uint32_t> seed;
    std::filesystem::path screenshot;
    std::filesystem::path script;
    FrontEndSettings window;

    enum class Parsed { NotAnOption, Taken, Error };
    // Reads the option at args[i] (and its value, moving i onto it). NotAnOption leaves it to
    // the caller; Error sets `error` to the message for the player.
    Parsed Parse(std::span<char* const> args, int& i, std::string& error);
    // What the options ask together that no single one can be refused for; empty when fine.
    std::string Check() const;
    // A warning when the script has events the run ends before (--seconds); empty when none.
    std::string ScriptBeyondRun(const InputScript& script) const;
    // The loop's options from these; headless frames take `headlessFrameTime` each.
    FrontEndLoop::Options LoopOptions(bool hasWindow, double headlessFrameTime) const;
};

}  // namespace Platform
