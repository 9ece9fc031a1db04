#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/engine/Time.h"
#include "platform/frontend/FrontEndOptions.h"
#include "support/LogCapture.h"

using namespace Platform;

namespace {

// A front end that writes down what the loop asks of it, and can be told to quit or to fail
// its screenshot.
class RecordingFrontEnd final : public IFrontEnd {
public:
    std::vector<std::string>& calls;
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
    QuitSignal quit;
};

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
    Engine::FrameRegistration frame;
    Rx::Subscription quit;
};

TEST_F(FrontEndLoopTest, EachFramePumpsRunsAndPresentsAndTheLastOneTakesTheScreenshot) {
    RecordingFrontEnd frontEnd(calls);
    FrontEndLoop run(frontEnd, {2, "shot.png", 1.0 / 60});
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"pump", "frame", "present", "pump", "frame",
                                               "present", "screenshot shot.png", "quit"}));
    EXPECT_EQ(run.Frames(), 2);
    EXPECT_FALSE(run.Step()) << "a finished run stays finished";
    EXPECT_NEAR(Engine::Time::UnscaledTime(), 2.0 / 60, 1e-6) << "headless frames are fixed";
}

TEST_F(FrontEndLoopTest, AQuitFromTheWindowOrTheGameEndsTheRunBeforeTheNextFrame) {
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
        FrontEndLoop run(frontEnd, {std::nullopt, "", 1.0 / 60});
        EXPECT_EQ(run.Run(), 0) << c.name;
        EXPECT_EQ(calls, c.calls) << c.name << ": the quit is raised once, nothing runs after it";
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
    EXPECT_EQ(FrontEndLoop(frontEnd, {1, "shot.bmp", 1.0 / 60}).Run(), 1);

    Testing::LogCapture log;
    HeadlessFrontEnd headless;
    EXPECT_EQ(FrontEndLoop(headless, {1, "shot.png", 1.0 / 60}).Run(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "a headless run has no window"));
}

TEST(FrontEndOptionsTest, OptionsAreReadWithTheirValuesAndBadOnesRefused) {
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
        {{"--seed", "1"}, FrontEndOptions::Parsed::NotAnOption, ""},
    };
    for (const auto& c : cases) {
        std::vector<char*> argv{const_cast<char*>("paravault")};
        for (const char* a : c.args)
            argv.push_back(const_cast<char*>(a));
        FrontEndOptions options;
        int i = 1;
        std::string error;
        EXPECT_EQ(options.Parse(argv, i, error), c.result) << c.args[0];
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        if (c.result == FrontEndOptions::Parsed::Taken) {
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
    EXPECT_NE(options.Check().find("needs --frames"), std::string::npos);
    options.frames = 3;
    EXPECT_EQ(options.Check(), "");
    EXPECT_FALSE(options.LoopOptions(true, 0.02).frameTime) << "a window follows the clock";
    EXPECT_EQ(options.LoopOptions(false, 0.02).frameTime, 0.02);
}

}  // namespace
