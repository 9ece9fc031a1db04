/*
 * Checks how script text becomes timed events, how malformed lines are refused, and how scripts
 * are loaded from disk. Parse and Load append their messages to the caller's error list and still
 * return a script, so a test looks at both after a call. Because messages pile up in that list, a
 * test that reuses it has to clear it, or know it to be empty, before it counts again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/frontend/InputScript.h"
#include "support/TempDataFolder.h"

using Platform::InputScript;
using Platform::ScriptEvent;

namespace {

TEST(InputScriptTest, EventsAreReadWithTheirTimesAndLines) {
    std::vector<std::string> errors;
    const auto script = InputScript::Parse(
        "# accept the consent and leave\n"
        "\n"
        "at 2.5 click UIRoot/Consent Dialog/Accept#1\t# the button\r\n"
        "  at 3 back  # leave the dialog\n"
        "at 3 screenshot out/Shot.PNG\n"
        "at 10 quit",
        "play.txt", errors);
    // The streamed front() is evaluated only when the expectation fails, and then the list has an
    // element to show.
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(script.events.size(), 4u);
    EXPECT_EQ(script.events[0].kind, ScriptEvent::Kind::Click);
    EXPECT_EQ(script.events[0].argument, "UIRoot/Consent Dialog/Accept#1")
        << "names keep spaces and a # that no space comes before";
    EXPECT_DOUBLE_EQ(script.events[0].time, 2.5);
    EXPECT_EQ(script.events[0].line, 3);
    EXPECT_EQ(script.events[1].kind, ScriptEvent::Kind::Back);
    EXPECT_EQ(script.events[1].line, 4);
    // Two events may share a time: back and screenshot both stand at 3 s and keep the order of
    // their lines.
    EXPECT_EQ(script.events[2].kind, ScriptEvent::Kind::Screenshot);
    EXPECT_EQ(script.events[2].argument, "out/Shot.PNG");
    EXPECT_EQ(script.events[3].kind, ScriptEvent::Kind::Quit);
    EXPECT_DOUBLE_EQ(script.events[3].time, 10);

    // The first wait names no limit and gets DefaultWait; in the second, "within 2.5" is cut off
    // the path and becomes the limit.
    const auto waits =
        InputScript::Parse("at 1 wait UI/Game View\nat 2 wait UI/Store within 2.5\n", "w", errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(waits.events.size(), 2u);
    EXPECT_EQ(waits.events[0].kind, ScriptEvent::Kind::Wait);
    EXPECT_EQ(waits.events[0].argument, "UI/Game View");
    EXPECT_DOUBLE_EQ(waits.events[0].within, InputScript::DefaultWait);
    EXPECT_EQ(waits.events[1].argument, "UI/Store");
    EXPECT_DOUBLE_EQ(waits.events[1].within, 2.5);
}

TEST(InputScriptTest, EveryBadLineIsRefusedWithItsFileLineAndReason) {
    struct Case {
        const char* line;
        const char* reason;  // a part of the message
    } cases[] = {
        {"click Button", "expected \"at SECONDS EVENT\""},
        {"at", "expected the time"},
        {"at soon quit", "\"soon\" is not a time"},
        {"at -1 quit", "\"-1\" is not a time"},
        {"at 1e3 quit", "\"1e3\" is not a time"},
        {"at nan quit", "\"nan\" is not a time"},
        {"at 2", "expected an event"},
        {"at 2 jump", "unknown event \"jump\""},
        {"at 2 click", "click needs an object path"},
        {"at 2 click /Root/Button", "is not an object path"},
        {"at 2 click Root//Button", "is not an object path"},
        {"at 2 back now", "back takes nothing after it"},
        {"at 2 quit 0", "quit takes nothing after it"},
        {"at 2 objects all", "objects takes nothing after it"},
        {"at 2 screenshot", "screenshot needs a file name"},
        {"at 2 screenshot shot.jpg", ".png or .bmp"},
        {"at 31536001 quit", "beyond the longest run, 31536000 s"},
        {"at 2 wait", "wait needs an object path"},
        {"at 2 tap 120", "tap needs a screen position"},
        {"at 2 tap 120 -4", "tap needs a screen position"},
        {"at 2 tap 120 480 2", "tap needs a screen position"},
        {"at 2 tap left top", "tap needs a screen position"},
        {"at 2 memory now", "memory takes nothing after it"},
        {"at 2 wait UI/Screen within", "within needs a time in seconds"},
        {"at 2 wait UI/Screen within soon", "\"soon\" is not a wait in seconds"},
        {"at 2 wait UI/Screen within 0", "\"0\" is not a wait in seconds"},
        {"at 2 wait UI/Screen within 99999999", "beyond the longest run"},
        {"at 2 wait UI//Screen within 5", "is not an object path"},
        {"at 0.5 quit", "earlier than the line before"},  // after "at 1 back" below
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        const auto script =
            InputScript::Parse(std::string("at 1 back\n") + c.line + "\n", "bad.txt", errors);
        // ASSERT guards errors[0] below. Exactly one message is expected, so a line with a fault
        // is reported once.
        ASSERT_EQ(errors.size(), 1u) << c.line;
        // rfind with position 0 looks at the start of the text only, which makes this a prefix
        // test.
        EXPECT_EQ(errors[0].rfind("bad.txt:2: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
        // The one event left is the good first line.
        EXPECT_EQ(script.events.size(), 1u) << "a refused line adds no event: " << c.line;
    }
}

TEST(InputScriptTest, AFileThatCannotBeReadOrIsTooLargeIsOneError) {
    Testing::TempDataFolder temp;
    const auto& folder = temp.Path();
    std::vector<std::string> errors;
    InputScript::Load(folder / "missing.txt", errors);
    // A folder exists but has no text to read; it has to give the same message as a missing file,
    // not an empty script.
    InputScript::Load(folder, errors);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("cannot read the script"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("cannot read the script"), std::string::npos) << errors[1];

    errors.clear();
    {
        // The inner block closes the stream, so the whole file is on disk before Load opens it.
        std::ofstream big(folder / "big.txt");
        const std::string line = "at 1 back\n";
        // The <= writes one line past the limit: with a limit of 100 bytes, eleven lines of 10
        // would make 110. The lines are all valid, so size alone is the ground for refusal.
        for (std::size_t written = 0; written <= InputScript::MaxFileSize; written += line.size())
            big << line;
    }
    EXPECT_TRUE(InputScript::Load(folder / "big.txt", errors).events.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("larger than"), std::string::npos) << errors[0];

    errors.clear();
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // it is loaded.
    std::ofstream(folder / "ok.txt") << "at 1 quit\n";
    const auto script = InputScript::Load(folder / "ok.txt", errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(script.events.size(), 1u);
    // The script is named by the whole path given to Load, not by the file name alone.
    EXPECT_EQ(script.name, (folder / "ok.txt").string());
}

}  // namespace
