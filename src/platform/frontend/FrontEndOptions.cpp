/*
 * Turns command-line arguments into the front end's settings, one option per call, and checks them
 * as a whole afterwards. Parse writes straight into the fields, so an option given twice keeps its
 * last value and a refused one leaves its field as it was. Check and ScriptBeyondRun look at
 * combinations and therefore need all arguments parsed first. LoopOptions then copies the run's
 * limits into the form FrontEndLoop takes.
 */
#include "platform/frontend/FrontEndOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

namespace Platform {
namespace {

// Both limits are inclusive. The --window-size message spells the two numbers out, so change it
// together with them.
constexpr int MinWindowSide = 64;
constexpr int MaxWindowSide = 16384;
// A year of game time: longer is a typo, and beyond it a float frame counter loses precision.
// A script's times share the cap.
constexpr double MaxSeconds = InputScript::MaxTime;

// The whole text must be the number: "12x" stops at the "x", before the end, and a value too large
// for int sets ec. A minus sign is accepted here, so callers check the range themselves.
bool ParseInt(std::string_view text, int& value) {
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc{} && ptr == end && !text.empty();
}

// Digits with an optional fraction (no exponent, no sign), read the same in every locale.
bool ParseSeconds(std::string_view text, double& value) {
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    // The fixed format stops at an exponent, so "1e3" fails the end test. from_chars also reads
    // "inf" and "nan", which isfinite refuses, and a minus sign, which the test against 0 refuses.
    return ec == std::errc{} && ptr == end && !text.empty() && std::isfinite(value) && value > 0 &&
           value <= MaxSeconds;
}

std::string Lower(std::string text) {
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char may hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

FrontEndOptions::Parsed FrontEndOptions::Parse(std::span<char* const> args, int& i,
                                               std::string& error) {
    const std::string_view arg = args[i];
    if (arg == "--headless") {
        headless = true;
        return Parsed::Taken;
    }
    if (arg == "--fast") {
        fast = true;
        return Parsed::Taken;
    }
    // Unknown names leave before i moves, so the caller can try them itself. A new option with a
    // value has to be added to this list as well as to the branches below.
    if (arg != "--frames" && arg != "--screenshot" && arg != "--window-size" &&
        arg != "--seconds" && arg != "--seed" && arg != "--script")
        return Parsed::NotAnOption;
    if (i + 1 >= static_cast<int>(args.size())) {
        error = std::string(arg) + " needs a value";
        return Parsed::Error;
    }
    // i now stands on the value, even if that is refused below. The next argument is taken
    // whatever it looks like: "--frames --fast" fails with "--fast" as a bad count.
    const std::string_view value = args[++i];
    if (arg == "--frames") {
        int count = 0;
        if (!ParseInt(value, count) || count < 1) {
            error = "--frames expects a whole number of at least 1, got " + std::string(value);
            return Parsed::Error;
        }
        frames = count;
        return Parsed::Taken;
    }
    if (arg == "--seconds") {
        double length = 0;
        if (!ParseSeconds(value, length)) {
            // The cast to long prints the limit as 31536000, without the decimals to_string gives
            // a double.
            error = "--seconds expects a number of seconds above 0, up to " +
                    std::to_string(static_cast<long>(MaxSeconds)) + ", got " + std::string(value);
            return Parsed::Error;
        }
        seconds = length;
        return Parsed::Taken;
    }
    if (arg == "--seed") {
        std::uint32_t number = 0;
        const auto* end = value.data() + value.size();
        // For an unsigned type from_chars takes no minus sign, so "-1" is refused instead of
        // wrapping round, and 4294967296 is out of range.
        const auto [ptr, ec] = std::from_chars(value.data(), end, number);
        if (ec != std::errc{} || ptr != end || value.empty()) {
            error = "--seed expects a whole number from 0 to 4294967295, got " + std::string(value);
            return Parsed::Error;
        }
        seed = number;
        return Parsed::Taken;
    }
    if (arg == "--script") {
        if (value.empty()) {
            error = "--script needs a file name";
            return Parsed::Error;
        }
        script = std::filesystem::path{std::string(value)};
        return Parsed::Taken;
    }
    if (arg == "--screenshot") {
        const std::filesystem::path file{std::string(value)};
        // Only the comparison uses lower case: "Shot.PNG" passes and keeps its spelling as the
        // file name.
        const std::string extension = Lower(file.extension().string());
        if (extension != ".png" && extension != ".bmp") {
            error = "--screenshot writes .png or .bmp files, not " + std::string(value);
            return Parsed::Error;
        }
        screenshot = file;
        return Parsed::Taken;
    }
    // Only --window-size is left here. The text splits at the first "x": "540x960" gives 540 and
    // 960, while "540x960x2" leaves "960x2", which ParseInt refuses. The npos test must come
    // first, since npos + 1 would wrap to 0.
    const auto x = value.find('x');
    int width = 0, height = 0;
    if (x == std::string_view::npos || !ParseInt(value.substr(0, x), width) ||
        !ParseInt(value.substr(x + 1), height) || width < MinWindowSide || height < MinWindowSide ||
        width > MaxWindowSide || height > MaxWindowSide) {
        error =
            "--window-size expects WIDTHxHEIGHT from 64 to 16384 pixels, got " + std::string(value);
        return Parsed::Error;
    }
    window.width = width;
    window.height = height;
    return Parsed::Taken;
}

std::string FrontEndOptions::Check() const {
    if (!screenshot.empty() && !frames && !seconds)
        return "--screenshot needs --frames or --seconds: the picture is taken at the end of the "
               "run";
    return {};
}

std::string FrontEndOptions::ScriptBeyondRun(const InputScript& script) const {
    if (!seconds || script.events.empty()) return {};
    // InputScript::Parse keeps events in time order, so the last one is the latest and decides
    // alone whether a warning is due.
    const ScriptEvent& last = script.events.back();
    // The run ends on the frame that reaches the time, before that frame's events are played.
    if (last.time < *seconds) return {};
    // With --seconds 10 and events at 5, 10 and 12, one is reached and the message says 2 of 3.
    // The event at exactly 10 counts as not reached.
    const auto reached =
        std::count_if(script.events.begin(), script.events.end(),
                      [&](const ScriptEvent& event) { return event.time < *seconds; });
    return fmt::format(
        "{}:{}: the time {} is not before the end of the run (--seconds {}): {} of {} events "
        "are never reached",
        script.name, last.line, last.time, *seconds,
        script.events.size() - static_cast<std::size_t>(reached), script.events.size());
}

FrontEndLoop::Options FrontEndOptions::LoopOptions(bool hasWindow, double headlessFrameTime) const {
    FrontEndLoop::Options options;
    options.frames = frames;
    options.seconds = seconds;
    options.screenshot = screenshot;
    // With a window frameTime stays empty and the loop follows the real clock. beforeFrame is not
    // set here either way.
    if (!hasWindow) options.frameTime = headlessFrameTime;
    return options;
}

}  // namespace Platform
