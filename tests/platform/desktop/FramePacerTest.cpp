#include <gtest/gtest.h>

#include "platform/desktop/FramePacer.h"

using Platform::Desktop::FramePacer;

namespace {

TEST(FramePacerTest, WithoutVsyncFramesStartOneIntervalApartAndALateOneStartsTheNextAtOnce) {
    FramePacer pacer;
    pacer.Configure(false, 50);
    struct Step {
        double now;
        double wait;
    } steps[] = {
        {0.000, 0.0},    // nothing to pace against yet
        {0.005, 0.015},  // 20 ms frames at the display's 50 Hz
        {0.030, 0.010},  // the frame began at 0.02
        {0.100, 0.0},    // late: no burst of frames to catch up
        {0.104, 0.016},
    };
    for (const auto& step : steps)
        EXPECT_NEAR(pacer.WaitAfterPresent(step.now, false, -1, true), step.wait, 1e-9)
            << "at " << step.now;
}

TEST(FramePacerTest, TheTargetFrameRateAndAHiddenWindowSetTheInterval) {
    FramePacer pacer;
    pacer.Configure(false, 0);  // refresh rate unknown: 60
    pacer.WaitAfterPresent(0, false, -1, true);
    EXPECT_NEAR(pacer.WaitAfterPresent(0, false, -1, true), 1.0 / 60, 1e-9);
    EXPECT_NEAR(pacer.WaitAfterPresent(1.0 / 60, false, 30, true), 1.0 / 30, 1e-9);
    EXPECT_NEAR(pacer.WaitAfterPresent(0.05, true, 30, true), 0.1, 1e-9)
        << "a hidden window runs ten frames a second";
    FramePacer hidden;
    hidden.Configure(true, 60);  // vsync does not pace a hidden window
    hidden.WaitAfterPresent(0, true, -1, true);
    EXPECT_NEAR(hidden.WaitAfterPresent(0.001, true, -1, true), 0.099, 1e-9);
}

TEST(FramePacerTest, VsyncThatDoesNotWaitIsFoundOutAndThePacerTakesOver) {
    FramePacer pacer;
    pacer.Configure(true, 60);
    double now = 0;
    // Presents that wait for the display: the pacer adds nothing.
    for (std::size_t i = 0; i <= FramePacer::Sample; ++i, now += 1.0 / 60)
        EXPECT_EQ(pacer.WaitAfterPresent(now, false, -1, true), 0);
    EXPECT_FALSE(pacer.VsyncIneffective());
    // Presents that come back at once.
    double waited = 0;
    for (std::size_t i = 0; i <= FramePacer::Sample + 1; ++i, now += 0.001)
        waited = pacer.WaitAfterPresent(now, false, -1, true);
    EXPECT_TRUE(pacer.VsyncIneffective());
    EXPECT_GT(waited, 0.01);
    // Vsync switched off in the settings: paced by the clock at once.
    FramePacer off;
    off.Configure(true, 60);
    off.WaitAfterPresent(0, false, -1, false);
    EXPECT_NEAR(off.WaitAfterPresent(0.001, false, -1, false), 1.0 / 60 - 0.001, 1e-9);
}

}  // namespace
