/*
 * Reads a script of timed input into a list of events, collecting an error for each bad line
 * instead of stopping at the first. Load checks and reads the file into memory and passes the text
 * to Parse, which cuts it into lines, drops comments and gives each line to ParseLine. ParseLine
 * peels off one word after another and returns either a reason or an empty string. The resulting
 * events are in time order, since a line earlier than the last accepted one is refused.
 */
#include "platform/frontend/InputScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>

namespace Platform {
namespace {

// "\r" counts as a space so that lines ending in "\r\n" lose it when trimmed; the file is read in
// binary and keeps it.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The line up to a "#" that follows a space or tab, trimmed.
std::string_view WithoutComment(std::string_view line) {
    // Starts at 1 because each "#" needs a character before it; Parse has already skipped lines
    // that begin with one. "click Item#2" keeps its "#2", while "back # leave" becomes "back".
    for (std::size_t i = 1; i < line.size(); ++i)
        if (line[i] == '#' && IsSpace(line[i - 1])) return Trim(line.substr(0, i));
    return line;
}

// The first word and what follows it, trimmed.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view text) {
    text = Trim(text);
    std::size_t end = 0;
    while (end < text.size() && !IsSpace(text[end]))
        ++end;
    // Only the first word is cut off, so spaces inside the remainder survive and an object path
    // may contain them. Empty text gives two empty views.
    return {text.substr(0, end), Trim(text.substr(end))};
}

bool ParseTime(std::string_view text, double& value) {
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    // Zero is a valid time. The test for "-" also refuses "-0", which a comparison with 0 would
    // let through. Tap coordinates are read by the same rules.
    return ec == std::errc{} && ptr == end && !text.empty() && text.front() != '-' &&
           std::isfinite(value);
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The reason a line cannot be read, empty when `event` holds it.
std::string ParseLine(std::string_view line, double earliest, ScriptEvent& event) {
    // A failure may leave `event` partly filled; Parse discards it then.
    auto [at, rest] = SplitWord(line);
    if (at != "at") return "expected \"at SECONDS EVENT\"";
    auto [time, command] = SplitWord(rest);
    if (time.empty()) return "expected the time after \"at\"";
    if (!ParseTime(time, event.time))
        return "\"" + std::string(time) + "\" is not a time in seconds (such as 2 or 2.5)";
    if (event.time > InputScript::MaxTime)
        return "the time " + std::string(time) + " is beyond the longest run, " +
               std::to_string(static_cast<long>(InputScript::MaxTime)) + " s";
    // Equal times are allowed, so several events can share one moment and keep the order of their
    // lines.
    if (event.time < earliest)
        return "the time " + std::string(time) + " is earlier than the line before";
    auto [verb, argument] = SplitWord(command);
    if (verb.empty())
        return "expected an event after the time (click, tap, back, screenshot, quit, objects, "
               "memory, wait)";
    event.argument = std::string(argument);
    if (verb == "click") {
        event.kind = ScriptEvent::Kind::Click;
        if (argument.empty()) return "click needs an object path";
        // These three tests refuse empty names in the path: "/A", "A/" and "A//B". The empty
        // argument has to be refused before them, as front() and back() need at least one
        // character.
        if (argument.front() == '/' || argument.back() == '/' ||
            argument.find("//") != std::string_view::npos)
            return "\"" + std::string(argument) + "\" is not an object path (names between \"/\")";
        return {};
    }
    if (verb == "wait") {
        event.kind = ScriptEvent::Kind::Wait;
        event.within = InputScript::DefaultWait;
        std::string_view path = argument;
        // The argument is trimmed, so a "within" with nothing after it ends the text and the
        // search for " within " below would miss it. Without this test it would become part of the
        // object's name.
        const bool endsWithin = path.size() > 7 && path.substr(path.size() - 7) == " within";
        if (endsWithin) return "within needs a time in seconds after it";
        // The last " within " counts, so a name may contain the word if a limit follows: "Room
        // within reach within 5" waits for "Room within reach" for at most 5 seconds. The 8
        // skipped below is the length of " within ".
        if (const auto at = path.rfind(" within "); at != std::string_view::npos) {
            const std::string_view limit = Trim(path.substr(at + 8));
            path = Trim(path.substr(0, at));
            if (!ParseTime(limit, event.within) || event.within <= 0)
                return "\"" + std::string(limit) +
                       "\" is not a wait in seconds (such as 10 or 2.5, above 0)";
            if (event.within > InputScript::MaxTime)
                return "a wait of " + std::string(limit) + " s is beyond the longest run";
        }
        if (path.empty()) return "wait needs an object path";
        if (path.front() == '/' || path.back() == '/' || path.find("//") != std::string_view::npos)
            return "\"" + std::string(path) + "\" is not an object path (names between \"/\")";
        // Replaces the full argument stored above, which may still hold the "within" part.
        event.argument = std::string(path);
        return {};
    }
    if (verb == "tap") {
        event.kind = ScriptEvent::Kind::Tap;
        auto [first, second] = SplitWord(argument);
        // The second split catches surplus words: "120 480 5" leaves "5" in `more` and is refused.
        auto [secondWord, more] = SplitWord(second);
        if (first.empty() || secondWord.empty() || !more.empty() || !ParseTime(first, event.x) ||
            !ParseTime(secondWord, event.y) || event.x > 1e5 || event.y > 1e5)
            return "tap needs a screen position in pixels, such as \"tap 120 480\"";
        return {};
    }
    if (verb == "screenshot") {
        event.kind = ScriptEvent::Kind::Screenshot;
        if (argument.empty()) return "screenshot needs a file name";
        const std::string extension =
            Lower(std::filesystem::path(std::string(argument)).extension().string());
        if (extension != ".png" && extension != ".bmp")
            return "a screenshot is a .png or .bmp file, not " + std::string(argument);
        return {};
    }
    if (verb == "back" || verb == "quit" || verb == "objects" || verb == "memory") {
        event.kind = verb == "back"     ? ScriptEvent::Kind::Back
                     : verb == "quit"   ? ScriptEvent::Kind::Quit
                     : verb == "memory" ? ScriptEvent::Kind::Memory
                                        : ScriptEvent::Kind::Objects;
        if (!argument.empty())
            return std::string(verb) + " takes nothing after it, got \"" + std::string(argument) +
                   "\"";
        return {};
    }
    return "unknown event \"" + std::string(verb) +
           "\" (click, tap, back, screenshot, quit, objects, memory, wait)";
}

}  // namespace

InputScript InputScript::Parse(std::string_view text, std::string name,
                               std::vector<std::string>& errors) {
    InputScript script;
    script.name = std::move(name);
    double earliest = 0;
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        // A last line without a newline must end the loop here: npos + 1 is 0, so substr would
        // return the same text for ever.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Counted before blank and comment lines are skipped, so that the number in a message
        // matches the line in the file.
        ++number;
        if (line.empty() || line.front() == '#') continue;
        line = WithoutComment(line);
        // A new event for each line, so nothing from a refused line carries over.
        ScriptEvent event;
        event.line = number;
        if (const std::string reason = ParseLine(line, earliest, event); !reason.empty()) {
            errors.push_back(script.name + ":" + std::to_string(number) + ": " + reason);
            continue;
        }
        // Only an accepted line moves the limit: after a refused "at 5 jump", "at 3 back" is still
        // read.
        earliest = event.time;
        script.events.push_back(std::move(event));
    }
    return script;
}

InputScript InputScript::Load(const std::filesystem::path& file, std::vector<std::string>& errors) {
    std::error_code error;
    std::ifstream in;
    // The error_code overload reports failure without throwing. A directory or missing file is
    // never opened, and the check below reports it.
    if (std::filesystem::is_regular_file(file, error)) in.open(file, std::ios::binary);
    if (!in.is_open() || !in) {
        errors.push_back(file.string() + ": cannot read the script");
        return {file.string(), {}};
    }
    // One byte more than allowed tells an oversized file apart, however it grows meanwhile.
    std::string text(MaxFileSize + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer ends the read early, which is expected; gcount tells how many
    // bytes arrived and the zero padding is cut off. A file of exactly MaxFileSize passes, one
    // byte more does not.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > MaxFileSize) {
        errors.push_back(file.string() + ": the script is larger than " +
                         std::to_string(MaxFileSize) + " bytes");
        return {file.string(), {}};
    }
    // Parse works on views into `text`, but the events store their own strings and outlive it.
    return Parse(text, file.string(), errors);
}

}  // namespace Platform
