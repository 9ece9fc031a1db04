/*
 * Runs the front end loop against a recording front end and checks the order of pumping, running a
 * frame, presenting, taking the screenshot and quitting. The front end, the frame callback and the
 * quit subscription write into one shared list, so a single comparison covers the order between
 * them. Other tests raise process signals, time paced frames on the real clock, and feed command
 * line options and an input script to their parsers. Callbacks and signal handlers are
 * process-wide, so tests that repeat a run renew them in between.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/engine/Time.h"
#include "platform/frontend/FrontEndOptions.h"
#include "platform/frontend/TerminationSignals.h"
#include "support/LogCapture.h"

using namespace Platform;

namespace {

// A front end that writes down what the loop asks of it, and can be told to quit or to fail
// its screenshot.
class RecordingFrontEnd final : public IFrontEnd {
public:
    std::vector<std::string>& calls;
    // Pumps are counted from 1, as the counter is raised before it is compared, so -1 matches none
    // of them.
    int quitAtPump = -1;
    bool screenshotWorks = true;

    explicit RecordingFrontEnd(std::vector<std::string>& calls) : calls(calls) {}
    bool Open(const FrontEndSettings&) override { return true; }
    bool HasWindow() const override { return true; }
    void PumpEvents() override {
        calls.push_back("pump");
        if (++pumps == quitAtPump) Application::Quit();  // the window was closed
    }
    void Present() override { calls.push_back("present"); }
    bool ShouldQuit() const override { return quit.Raised(); }
    bool Screenshot(const std::filesystem::path& file) override {
        calls.push_back("screenshot " + file.string());
        return screenshotWorks;
    }

private:
    int pumps = 0;
    // A front end built after an earlier quit starts with the signal down. The table of quits
    // relies on this and builds a new one for each case.
    QuitSignal quit;
};

// Headless frames of 1/60 s.
FrontEndLoop::Options Fixed(std::optional<int> frames = std::nullopt,
                            std::filesystem::path screenshot = {}) {
    FrontEndLoop::Options options;
    options.frames = frames;
    options.screenshot = std::move(screenshot);
    // With a fixed step the run does not follow the clock: two frames are 2/60 s of game time
    // however long they take.
    options.frameTime = 1.0 / 60;
    return options;
}

class FrontEndLoopTest : public ::testing::Test {
protected:
    FrontEndLoopTest() {
        frame = Engine::FrameRegistration(Engine::FramePhase::Update, [this] {
            calls.push_back("frame");
            if (quitInFrame == Engine::Time::FrameCount()) Application::Quit();
        });
        quit = Application::Quitting().Subscribe([this](Rx::Unit) { calls.push_back("quit"); });
    }

    Engine::HeadlessLoop loop;
    std::vector<std::string> calls;
    int quitInFrame = -1;
    // Declared after the list, as is the subscription below: members are destroyed in reverse
    // order, so both go before the list their callbacks write to.
    Engine::FrameRegistration frame;
    Rx::Subscription quit;
};

TEST_F(FrontEndLoopTest, EachFramePumpsRunsAndPresentsAndTheLastOneTakesTheScreenshot) {
    RecordingFrontEnd frontEnd(calls);
    FrontEndLoop run(frontEnd, Fixed(2, "shot.png"));
    EXPECT_EQ(run.Run(), 0);
    // Reaching the frame limit also raises the application's quit, but after the screenshot has
    // been taken.
    EXPECT_EQ(calls, (std::vector<std::string>{"pump", "frame", "present", "pump", "frame",
                                               "present", "screenshot shot.png", "quit"}));
    EXPECT_EQ(run.Frames(), 2);
    EXPECT_FALSE(run.Step()) << "a finished run stays finished";
    EXPECT_NEAR(Engine::Time::UnscaledTime(), 2.0 / 60, 1e-6) << "headless frames are fixed";
}

TEST_F(FrontEndLoopTest, AQuitFromTheWindowOrTheGameEndsTheRunBeforeTheNextFrame) {
    // Subscribers hear of a quit at once, so in the second case "quit" stands before the "present"
    // of the same frame. A quit during the pump skips that step's frame and present.
    struct Case {
        std::string name;
        int quitAtPump, quitInFrame;
        std::vector<std::string> calls;
    } cases[] = {
        {"window closed", 2, -1, {"pump", "frame", "present", "pump", "quit"}},
        {"the game quits in its first frame", -1, 1, {"pump", "frame", "quit", "present"}},
    };
    for (const auto& c : cases) {
        calls.clear();
        quitInFrame = c.quitInFrame;
        RecordingFrontEnd frontEnd(calls);
        frontEnd.quitAtPump = c.quitAtPump;
        FrontEndLoop run(frontEnd, Fixed());
        EXPECT_EQ(run.Run(), 0) << c.name;
        EXPECT_EQ(calls, c.calls) << c.name << ": the quit is raised once, nothing runs after it";
        // Removes the frame callback and restarts the frame count, so the callback has to be
        // registered again below. Without the restart, the second case would begin at frame 2,
        // miss its quit in frame 1 and, having no limit, run on. The quit subscription is not
        // affected.
        Engine::FrameLoop::Reset();
        frame = Engine::FrameRegistration(Engine::FramePhase::Update, [this] {
            calls.push_back("frame");
            if (quitInFrame == Engine::Time::FrameCount()) Application::Quit();
        });
    }
}

TEST_F(FrontEndLoopTest, AFailedScreenshotFailsTheRun) {
    RecordingFrontEnd frontEnd(calls);
    frontEnd.screenshotWorks = false;
    EXPECT_EQ(FrontEndLoop(frontEnd, Fixed(1, "shot.bmp")).Run(), 1);

    Testing::LogCapture log;
    // This front end has no window to take a picture of, so the run fails with a logged reason and
    // not just an exit code.
    HeadlessFrontEnd headless;
    EXPECT_EQ(FrontEndLoop(headless, Fixed(1, "shot.png")).Run(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "a headless run has no window"));
}

TEST_F(FrontEndLoopTest, GameSecondsEndTheRunOnTheFrameThatReachesThem) {
    RecordingFrontEnd frontEnd(calls);
    auto options = Fixed();
    options.seconds = 30;
    FrontEndLoop run(frontEnd, options);
    // 1/60 has no exact binary form, so 1800 added steps may land just below 30. The loop has to
    // accept that as reached, or it would run frame 1801.
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.Frames(), 1800) << "rounding of the fixed frame time costs no extra frame";
    EXPECT_EQ(calls.back(), "quit") << "ending on time quits as the application quit does";
}

TEST_F(FrontEndLoopTest, ATerminationSignalQuitsBeforeTheNextFrame) {
    // SIGHUP: the terminal the game runs in was closed. SIGPIPE: a write found its reader gone.
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        calls.clear();
        RecordingFrontEnd frontEnd(calls);
        int fed = 0;
        auto options = Fixed();
        // Called after the pump and before the frame. The signal arrives in the second step, past
        // the point where a quit is noticed, so that frame is still run and presented, and the
        // third pump is followed by the quit.
        options.beforeFrame = [&] {
            calls.push_back("script");
            if (++fed == 2) {
                // SIGPIPE is ignored while the handlers are installed, so raising it would have no
                // effect; it has to be reported by the code that saw the write fail.
                if (signal == SIGPIPE)
                    TerminationSignals::NoteBrokenOutput();
                else
                    std::raise(signal);
            }
        };
        FrontEndLoop run(frontEnd, options);
        // Has to come before the run: without handlers, std::raise would end the test process by
        // the signal's default action.
        TerminationSignals::Install();
        EXPECT_EQ(run.Run(), 0);
        // Read before Uninstall, which sets it back to 0.
        EXPECT_EQ(TerminationSignals::Received(), signal);
        TerminationSignals::Uninstall();
        EXPECT_EQ(calls, (std::vector<std::string>{"pump", "script", "frame", "present", "pump",
                                                   "script", "frame", "present", "pump", "quit"}))
            << TerminationSignals::Name(signal)
            << ": the step after the signal runs no frame, the quit is raised once";
        Engine::FrameLoop::Reset();
        // The Reset removed the old callback. This one needs no check for quitting, as the signal
        // ends the run.
        frame = Engine::FrameRegistration(Engine::FramePhase::Update,
                                          [this] { calls.push_back("frame"); });
    }
}

TEST(TerminationSignalsTest, AWriteToAClosedPipeFailsInsteadOfEndingTheProcess) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    TerminationSignals::Install();
    errno = 0;
    // With the read end closed this write causes a SIGPIPE, whose default action ends the process.
    // With the signal ignored, the call returns -1 and sets errno to EPIPE instead.
    const ssize_t written = ::write(ends[1], "x", 1);
    // Saved at once, because the calls that follow may overwrite errno.
    const int error = errno;
    EXPECT_EQ(TerminationSignals::Received(), 0) << "an ignored SIGPIPE is not a quit by itself";
    TerminationSignals::NoteBrokenOutput();
    // Noting the broken output a second time has to leave the result as it was.
    TerminationSignals::NoteBrokenOutput();
    EXPECT_EQ(TerminationSignals::Received(), SIGPIPE);
    TerminationSignals::Uninstall();
    ::close(ends[1]);
    EXPECT_EQ(written, -1);
    EXPECT_EQ(error, EPIPE) << "the writer sees the error the run then quits on";
    EXPECT_EQ(TerminationSignals::Received(), 0);

    struct sigaction now {};
    // A null new action just asks for the current one. The checks expect both signals to have had
    // their default handling before Install.
    sigaction(SIGHUP, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << "the handlers before the run are back";
    sigaction(SIGPIPE, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

TEST(FrontEndOptionsTest, AScriptLongerThanTheRunIsWarnedAbout) {
    std::vector<std::string> errors;
    const auto script =
        InputScript::Parse("at 1 back\nat 29.5 back\nat 40 quit\n", "play.txt", errors);
    ASSERT_TRUE(errors.empty());
    FrontEndOptions options;
    EXPECT_EQ(options.ScriptBeyondRun(script), "") << "a run without an end reaches every event";
    options.seconds = 40.5;
    EXPECT_EQ(options.ScriptBeyondRun(script), "");
    options.seconds = 29.5;
    EXPECT_EQ(options.ScriptBeyondRun(script),
              "play.txt:3: the time 40 is not before the end of the run (--seconds 29.5): 2 of 3 "
              "events are never reached")
        << "the run ends on the frame that reaches its seconds, before that frame's events";
}

TEST(HeadlessFrontEndTest, PacedFramesKeepStepWithTheRealClock) {
    Engine::HeadlessLoop loop;
    // The front end does the waiting, while frameTime below sets the game time per frame; both get
    // the same 20 ms.
    HeadlessFrontEnd paced(0.02);
    FrontEndLoop::Options options;
    options.frames = 6;
    options.frameTime = 0.02;
    const auto start = std::chrono::steady_clock::now();
    FrontEndLoop(paced, options).Run();
    // Only a lower bound: a loaded machine may take longer, never shorter.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100))
        << "six frames of 20 ms wait at least five intervals between them";
}

TEST(FrontEndOptionsTest, OptionsAreReadWithTheirValuesAndBadOnesRefused) {
    // 4294967295 is 2^32 - 1, the largest 32-bit value; one more is refused instead of wrapping
    // round to 0. Seconds have an upper limit too: 1e9 and inf are readable as numbers, yet get
    // the same message as 0.
    struct Case {
        std::vector<const char*> args;
        FrontEndOptions::Parsed result;
        std::string error;  // a part of the message
    } cases[] = {
        {{"--headless"}, FrontEndOptions::Parsed::Taken, ""},
        {{"--frames", "12"}, FrontEndOptions::Parsed::Taken, ""},
        {{"--frames", "0"}, FrontEndOptions::Parsed::Error, "at least 1"},
        {{"--frames", "12x"}, FrontEndOptions::Parsed::Error, "whole number"},
        {{"--frames"}, FrontEndOptions::Parsed::Error, "needs a value"},
        {{"--screenshot", "out/Shot.PNG"}, FrontEndOptions::Parsed::Taken, ""},
        {{"--screenshot", "shot.jpg"}, FrontEndOptions::Parsed::Error, ".png or .bmp"},
        {{"--window-size", "800x600"}, FrontEndOptions::Parsed::Taken, ""},
        {{"--window-size", "800"}, FrontEndOptions::Parsed::Error, "WIDTHxHEIGHT"},
        {{"--window-size", "10x600"}, FrontEndOptions::Parsed::Error, "from 64"},
        {{"--seconds", "30"}, FrontEndOptions::Parsed::Taken, ""},
        {{"--seconds", "0.25"}, FrontEndOptions::Parsed::Taken, ""},
        {{"--seconds", "0"}, FrontEndOptions::Parsed::Error, "above 0"},
        {{"--seconds", "-3"}, FrontEndOptions::Parsed::Error, "above 0"},
        {{"--seconds", "1e9"}, FrontEndOptions::Parsed::Error, "above 0"},
        {{"--seconds", "inf"}, FrontEndOptions::Parsed::Error, "above 0"},
        {{"--seed", "4294967295"}, FrontEndOptions::Parsed::Taken, ""},
        {{"--seed", "4294967296"}, FrontEndOptions::Parsed::Error, "0 to 4294967295"},
        {{"--seed", "-1"}, FrontEndOptions::Parsed::Error, "0 to 4294967295"},
        {{"--script", "play.txt"}, FrontEndOptions::Parsed::Taken, ""},
        {{"--script", ""}, FrontEndOptions::Parsed::Error, "needs a file name"},
        {{"--script"}, FrontEndOptions::Parsed::Error, "needs a value"},
        {{"--fast"}, FrontEndOptions::Parsed::Taken, ""},
        {{"--data-dir", "x"}, FrontEndOptions::Parsed::NotAnOption, ""},
    };
    for (const auto& c : cases) {
        // Slot 0 holds the program name, as in main, so parsing starts at index 1. The casts are
        // there because the list holds plain char pointers; the literals behind them must not be
        // written to.
        std::vector<char*> argv{const_cast<char*>("paravault")};
        for (const char* a : c.args)
            argv.push_back(const_cast<char*>(a));
        FrontEndOptions options;
        int i = 1;
        std::string error;
        EXPECT_EQ(options.Parse(argv, i, error), c.result) << c.args[0];
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        if (c.result == FrontEndOptions::Parsed::Taken) {
            // The index is left on the last argument used, not after it: 2 for --frames 12, 1 for
            // --headless. The caller's own step then leads to the next option.
            EXPECT_EQ(i, static_cast<int>(argv.size()) - 1) << "the value is taken with it";
        }
    }

    FrontEndOptions options;
    std::vector<char*> argv{const_cast<char*>("paravault"), const_cast<char*>("--window-size"),
                            const_cast<char*>("800x600")};
    int i = 1;
    std::string error;
    options.Parse(argv, i, error);
    EXPECT_EQ(options.window.width, 800);
    EXPECT_EQ(options.window.height, 600);
    options.screenshot = "shot.png";
    // The picture is taken on the last frame, so a run without a limit would have no moment for
    // it. Either kind of limit satisfies the check.
    EXPECT_NE(options.Check().find("needs --frames or --seconds"), std::string::npos);
    options.seconds = 2;
    EXPECT_EQ(options.Check(), "");
    EXPECT_EQ(options.LoopOptions(false, 0.02).seconds, 2);
    // Cleared so that the frame limit alone has to satisfy the check.
    options.seconds.reset();
    options.frames = 3;
    EXPECT_EQ(options.Check(), "");
    // With a window the step stays unset, although 0.02 was passed in.
    EXPECT_FALSE(options.LoopOptions(true, 0.02).frameTime) << "a window follows the clock";
    EXPECT_EQ(options.LoopOptions(false, 0.02).frameTime, 0.02);
}

}  // namespace
