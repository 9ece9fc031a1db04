#pragma once

#include <array>
#include <cstddef>

namespace Platform::Desktop {

// How long the loop waits after presenting a frame. With vsync the present itself waits for
// the display, so the pacer waits nothing, unless the presents come back much faster than the
// display refreshes (drivers that grant vsync and do not wait, virtual displays): then, as
// without vsync, each frame starts one frame interval after the one before, at the target frame
// rate or else the display's. A frame that ran late starts the next one at once rather than
// several at once to catch up. A hidden window runs a few frames a second.
class FramePacer {
public:
    static constexpr int HiddenFrameRate = 10;
    static constexpr int DefaultFrameRate = 60;
    // Frames measured before vsync is judged not to wait.
    static constexpr std::size_t Sample = 30;

    // Whether the renderer presents with vsync, and the display's refresh rate (0: unknown).
    void Configure(bool vsync, int refreshRate);
    // Seconds to wait after a present that returned at `now`. `targetFrameRate` above 0 is the
    // configured rate; vsync is used only while `vsyncWanted`.
    double WaitAfterPresent(double now, bool hidden, int targetFrameRate, bool vsyncWanted);
    // Whether vsync was found not to wait.
    bool VsyncIneffective() const { return vsyncIneffective; }

private:
    double Interval(bool hidden, int targetFrameRate) const;

    bool vsync = false;
    int refreshRate = 0;
    bool vsyncIneffective = false;
    double deadline = -1;  // when the next frame starts
    double lastPresent = -1;
    std::array<double, Sample> presentGaps{};
    std::size_t gaps = 0;
};

}  // namespace Platform::Desktop
