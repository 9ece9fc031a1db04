#pragma once

#include <iosfwd>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>

namespace Platform {

// Text from outside (a save's game id, a script's line, a file name) made safe to print on a
// terminal: control characters (C0 but the tab, DEL and the C1 range) and bytes that are not
// UTF-8 are written as escapes ("\x1b", "\u009b"), so they can neither move the cursor, retitle
// the window nor fake a line of output. Line breaks stay only when `keepLineBreaks`; a single
// field of a line passes false. Valid UTF-8 (Cyrillic log texts) is kept as it is.
std::string EscapeForTerminal(std::string_view text, bool keepLineBreaks = false);

// An output stream that escapes what is written through it (line breaks kept) and hands it on
// to `target` by whole lines, or on flush. A write that fails sets the stream's badbit, as it
// would on the target.
class TerminalStream {
public:
    explicit TerminalStream(std::ostream& target);
    ~TerminalStream();
    TerminalStream(const TerminalStream&) = delete;
    TerminalStream& operator=(const TerminalStream&) = delete;

    std::ostream& Stream() { return *stream; }

private:
    class Buffer;
    std::unique_ptr<Buffer> buffer;
    std::unique_ptr<std::ostream> stream;
};

}  // namespace Platform
