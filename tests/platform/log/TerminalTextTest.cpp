#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>

#include "platform/log/TerminalText.h"

using Platform::EscapeForTerminal;
using Platform::TerminalStream;

namespace {

TEST(TerminalTextTest, ControlsAndBrokenBytesAreEscapedAndTextKept) {
    struct Case {
        std::string text;
        std::string escaped;
    } cases[] = {
        {"game 9a01, session 2", "game 9a01, session 2"},
        {"\x1b[2J\x1b]0;owned\x07", "\\x1b[2J\\x1b]0;owned\\x07"},
        {"a\rb\bc\x7f", "a\\x0db\\x08c\\x7f"},
        {"one\nsession 3", "one\\x0asession 3"},
        {"tab\tkept", "tab\tkept"},
        {"Не удалось", "Не удалось"},
        {"\xc2\x9b"
         "31m",
         "\\u009b31m"},  // the C1 CSI, as UTF-8
        {"\x9b"
         "31m",
         "\\x9b31m"},                                                // the C1 CSI as a lone byte
        {"\xc0\x9b", "\\xc0\\x9b"},                                  // an overlong form
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                         // a surrogate
        {"cut \xd0", "cut \\xd0"},                                   // a sequence cut short
        {"\xf0\x9f\x99\x82 \xc2\xa0", "\xf0\x9f\x99\x82 \xc2\xa0"},  // emoji, no-break space
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeForTerminal(c.text), c.escaped) << c.escaped;
    EXPECT_EQ(EscapeForTerminal("a\nb\x1b", true), "a\nb\\x1b") << "a whole text keeps its lines";
}

TEST(TerminalTextTest, TheStreamEscapesWhatPassesAndKeepsSequencesWhole) {
    std::ostringstream target;
    {
        TerminalStream terminal(target);
        std::ostream& out = terminal.Stream();
        out << "game \x1b[31mred\n";
        // A sequence split over two writes, with a flush between them, arrives whole.
        out << "Не"
            << "\xd1" << std::flush;
        EXPECT_EQ(target.str(), "game \\x1b[31mred\nНе");
        out << "\x82 ok\n"
            << "no break at the end \x07";
    }
    EXPECT_EQ(target.str(), "game \\x1b[31mred\nНет ok\nno break at the end \\x07");
}

// A target that takes nothing, as stdout does once its pipe's reader is gone.
class ClosedOutput final : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
    int sync() override { return -1; }
};

TEST(TerminalTextTest, AFailedWriteShowsOnTheStream) {
    ClosedOutput closed;
    std::ostream target(&closed);
    TerminalStream terminal(target);
    terminal.Stream() << "paravault: session: SessionActive\n";
    EXPECT_FALSE(terminal.Stream()) << "the runner must see that nobody reads it";
    terminal.Stream().clear();
    terminal.Stream() << "partial" << std::flush;
    EXPECT_FALSE(terminal.Stream());
}

}  // namespace
