/*
 * Plays parsed scripts against a small scene without a window and checks what arrives, when it
 * arrives and what is printed. The fixture's Run lets the player feed the loop before each frame;
 * its input then travels through the engine to click handlers and an Escape watcher, which note
 * the game time. The player writes to a string stream, where the tests look for its lines, and
 * counts failures without stopping the run. Times are in steps of 0.1 s, so the expected moments
 * follow from counting frames.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/frontend/FrontEnd.h"
#include "platform/frontend/ScreenTarget.h"
#include "platform/frontend/ScriptPlayer.h"
#include "platform/input/PointerEvents.h"
#include "support/InputWorld.h"

using namespace Platform;
using Testing::InputWorld;

namespace {

// Notes the game time of every click it receives.
class ClickTimes : public Engine::Behaviour, public Input::IPointerClickHandler {
public:
    // One entry per click, so the size tells how many clicks came and the values tell when.
    std::vector<double> times;
    void OnPointerClick(const Input::PointerEventData&) override {
        times.push_back(Engine::Time::UnscaledTime());
    }
};

// For scripts that are meant to be correct. The name "play.txt" is the prefix the tests look for
// in the player's output. EXPECT is used because ASSERT returns without a value and does not
// compile in a function that returns one.
InputScript Parse(const char* text) {
    std::vector<std::string> errors;
    auto script = InputScript::Parse(text, "play.txt", errors);
    EXPECT_TRUE(errors.empty());
    return script;
}

class ScriptPlayerTest : public ::testing::Test {
protected:
    ScriptPlayerTest() {
        // A UI button on a canvas drawn at half scale: canvas units are two screen pixels.
        auto& panel = world.Panel("Panel", {100, 100}, {200, 100});
        // With its corner at (100, 100) and a size of 200 × 100, the panel has its centre at (200,
        // 150) on the canvas. Times 0.5 that is (100, 75) on the screen, the position the tests
        // expect in the output.
        Ui::Canvas::Of(panel)->scaleFactor = 0.5f;
        panelClicks = &panel.AddBehaviour<ClickTimes>();
        boxClicks = &world.Box("Crate", 2, -3).AddBehaviour<ClickTimes>();
        world.Box("Hidden", -3, 0).SetActive(false);
        // Watches the polled key state in the Update phase, so a scripted back is seen the way
        // game code would see it.
        backKeys = Engine::FrameRegistration(Engine::FramePhase::Update, [this] {
            if (Input::Input::GetKeyDown(Input::KeyCode::Escape))
                backTimes.push_back(Engine::Time::UnscaledTime());
        });
    }

    // Runs the loop as the game does, the player feeding it before every frame.
    int Run(ScriptPlayer& player, double seconds = 10) {
        FrontEndLoop::Options options;
        // A fixed step makes the run repeatable: the default 10 s leave room for about 100 frames,
        // and the scripts here quit well before that.
        options.frameTime = 0.1;
        options.seconds = seconds;
        // The player runs before the frame, so input it posts can be picked up by the frame that
        // follows.
        options.beforeFrame = [&] { player.PlayDue(); };
        FrontEndLoop loop(frontEnd, options);
        loop.Run();
        return loop.Frames();
    }

    InputWorld world;
    HeadlessFrontEnd frontEnd;
    ClickTimes* panelClicks = nullptr;
    ClickTimes* boxClicks = nullptr;
    std::vector<double> backTimes;
    // Members are destroyed in reverse order, so this registration goes before the backTimes its
    // callback writes to.
    Engine::FrameRegistration backKeys;
    std::ostringstream out;
};

TEST_F(ScriptPlayerTest, ClicksReachUiAndWorldObjectsAtTheirTimeThroughThePlayersInputPath) {
    ScriptPlayer player(Parse("at 0.5 click PanelCanvas/Panel\n"
                              "at 0.5 click Crate\n"
                              "at 1.5 back\n"
                              "at 2 quit\n"
                              "at 3 back\n"),
                        frontEnd, out);
    const int frames = Run(player);
    // ASSERT, because times[0] below would read past the end if no click had come.
    ASSERT_EQ(panelClicks->times.size(), 1u) << out.str();
    // The small margin allows for the rounding that adding up steps of 0.1 s brings.
    EXPECT_GE(panelClicks->times[0], 0.5 - 1e-6) << "nothing is played before its time";
    EXPECT_LT(panelClicks->times[0], 1.0);
    ASSERT_EQ(boxClicks->times.size(), 1u) << out.str();
    EXPECT_GE(boxClicks->times[0], 0.5 - 1e-6);
    ASSERT_EQ(backTimes.size(), 1u) << "the back key is the Escape key, once";
    // The back is played when the clock shows 1.5 s, and the frame that follows moves the clock on
    // by 0.1 s before the key is seen: 1.6 s.
    EXPECT_NEAR(backTimes[0], 1.6, 1e-6);
    // 20 frames of 0.1 s make up the 2 s.
    EXPECT_EQ(frames, 20) << "the quit ends the run before the frame after 2 s";
    EXPECT_EQ(player.Left(), 1u) << "the back after the quit is never played";
    EXPECT_EQ(player.Failures(), 0);
    const std::string text = out.str();
    // A played click is logged with script name, line, time, path and the screen position the path
    // was resolved to.
    EXPECT_NE(text.find("play.txt:1 at 0.500 s: click PanelCanvas/Panel at (100, 75)"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("play.txt:4 at 2.000 s: quit"), std::string::npos) << text;
}

TEST_F(ScriptPlayerTest, WhatCannotBeClickedIsAnErrorLineAndTheRunGoesOn) {
    // The centre works out at x = 2000 + 50 = 2050, past the right edge of the screen.
    auto& offCanvas = world.Panel("Far", {2000, 100}, {100, 100});
    // An object with neither rectangle nor collider has no place on the screen to click.
    auto& noHandle = world.scene->CreateObject("Plain");
    (void)offCanvas;
    (void)noHandle;
    ScriptPlayer player(Parse("at 0.2 click Missing/Button\n"
                              "at 0.2 click Hidden\n"
                              "at 0.2 click FarCanvas/Far\n"
                              "at 0.2 click Plain\n"
                              "at 0.2 click Crate\n"
                              "at 0.2 quit\n"),
                        frontEnd, out);
    // All six events are due at the same time. Four fail, the fifth clicks the crate, and the quit
    // has to leave the loop enough frames to deliver that click.
    Run(player);
    const std::string text = out.str();
    EXPECT_EQ(player.Failures(), 4) << text;
    for (const char* reason :
         {"play.txt:1 at 0.200 s: error: no object Missing/Button", "Hidden is not active",
          "FarCanvas/Far has its centre outside the screen",
          "Plain has neither a UI rectangle nor an enabled collider"})
        EXPECT_NE(text.find(reason), std::string::npos) << reason << "\n" << text;
    EXPECT_EQ(boxClicks->times.size(), 1u)
        << "the line after the errors still plays, and the quit waits for its click\n"
        << text;
    // Unlike the script with a back after its quit, nothing is left over here.
    EXPECT_TRUE(player.Finished());
}

TEST_F(ScriptPlayerTest, WorldObjectsNeedTheMainCameraToSeeThem) {
    // The crate stands at x = 2, so a camera moved to x = 100 no longer has it in view.
    // ScreenTarget reports this as text in problem.
    world.cameraObject->localPosition = {100, 20, 0};
    EXPECT_NE(ScreenTarget::Of("Crate").problem.find("outside the main camera's view"),
              std::string::npos);
    // Without a main camera a world position cannot be turned into a screen position at all, so
    // this reason is given in place of the view check.
    world.camera->mainCamera = false;
    EXPECT_NE(ScreenTarget::Of("Crate").problem.find("no main camera"), std::string::npos);
}

TEST_F(ScriptPlayerTest, AnActiveObjectIsFoundPastAnInactiveOneOfTheSamePath) {
    auto& first = world.scene->CreateObject("Screens");
    first.AddChild("Close");
    // Only the parent is switched off, so the search has to judge "Close" by its ancestors as
    // well.
    first.SetActive(false);
    auto& second = world.scene->CreateObject("Screens");
    auto& live = second.AddChild("Close");
    EXPECT_EQ(ScreenTarget::FindObject("Screens/Close"), &live);
    second.SetActive(false);
    EXPECT_EQ(ScreenTarget::FindObject("Screens/Close"), first.Find("Close"))
        << "with none active, the first is named so the error can say it is not active";
}

TEST_F(ScriptPlayerTest, HeadlessScreenshotsSayTheyAreNotTakenAndObjectsListWhatTakesClicks) {
    world.Box("Wall", 0, 0);  // no click handler
    ScriptPlayer player(Parse("at 0 screenshot shot.png\nat 0 objects\nat 0.1 quit\n"), frontEnd,
                        out);
    Run(player);
    // A screenshot that cannot be taken without a window is reported but is no failure, so the
    // same script can run with or without one.
    EXPECT_EQ(player.Failures(), 0);
    const std::string text = out.str();
    EXPECT_NE(text.find("screenshot shot.png not taken: a headless run has no window"),
              std::string::npos)
        << text;
    // Matched as one string, so the count, the order and the positions are checked together. Wall
    // and Hidden carry no click handler and are missing from the list.
    EXPECT_NE(text.find("objects: 2 to click\nparavault:   PanelCanvas/Panel at (100, 75)\n"
                        "paravault:   Crate at (732, 672)\n"),
              std::string::npos)
        << text;
}

TEST_F(ScriptPlayerTest, AWaitHoldsTheLaterEventsUntilItsObjectShowsOrItsTimeIsUp) {
    auto& late = world.Box("Late", 2, 0);
    late.SetActive(false);
    late.AddBehaviour<ClickTimes>();
    // The crate's object appears at 1.5 s of game time.
    Engine::FrameRegistration appear(Engine::FramePhase::Update, [&] {
        // Without the margin, a sum of 0.1 s steps that falls just short of 1.5 would show the
        // object one frame late.
        if (Engine::Time::UnscaledTime() >= 1.5 - 1e-6) late.SetActive(true);
    });
    // The second wait is due at 1 s and moves to 2 s behind the first. The quit moves by both
    // delays, from 2 s to 3.5 s, which is still inside the 10 s that Run allows.
    ScriptPlayer player(Parse("at 0.5 wait Late within 5\n"
                              "at 0.7 click Crate\n"
                              "at 1 wait Missing within 0.5\n"
                              "at 1.2 click Crate\n"
                              "at 2 quit\n"),
                        frontEnd, out);
    Run(player);
    const std::string text = out.str();
    ASSERT_EQ(boxClicks->times.size(), 2u) << text;
    // The first wait held the script from 0.5 s until the object showed at 1.5 s: the click
    // due at 0.7 s moves on by 1 s.
    EXPECT_NE(text.find("play.txt:2 at 1.700 s: click Crate"), std::string::npos) << text;
    EXPECT_NE(text.find("play.txt:1 at 1.500 s: waited 1.000 s for Late"), std::string::npos)
        << text;
    // The second never sees its object: an error line after its time, then the run goes on.
    EXPECT_EQ(player.Failures(), 1) << text;
    // The text in brackets says why the object could not be used when the time ran out.
    EXPECT_NE(text.find("error: Missing did not appear within 0.5 s (no object Missing)"),
              std::string::npos)
        << text;
    // Held from 2 s to 2.5 s: the click due at 1.2 s moves on by 1.5 s in all.
    EXPECT_NE(text.find("play.txt:4 at 2.700 s: click Crate"), std::string::npos) << text;
    EXPECT_TRUE(player.Finished());
}

TEST_F(ScriptPlayerTest, TapsClickWhatIsAtAScreenPositionAndMemoryIsPrinted) {
    // The panel's centre as "objects" lists it, then a place off the screen.
    ScriptPlayer player(
        Parse("at 0.2 tap 100 75\nat 0.2 tap 5000 10\nat 0.4 memory\nat 0.5 quit\n"), frontEnd,
        out);
    Run(player);
    const std::string text = out.str();
    EXPECT_EQ(panelClicks->times.size(), 1u) << text;
    // The one failure is the tap off the screen; the tap before it and the events after it still
    // play.
    EXPECT_EQ(player.Failures(), 1) << text;
    EXPECT_NE(text.find("play.txt:1 at 0.200 s: tap 100 75"), std::string::npos) << text;
    EXPECT_NE(text.find("error: tap 5000 10 is outside the screen"), std::string::npos) << text;
    // Only the unit is matched, as the amount differs from run to run.
    EXPECT_NE(text.find("KiB resident"), std::string::npos) << text;
}

}  // namespace
