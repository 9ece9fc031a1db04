/*
 * Chooses the wait after each present from two clocks that exclude each other. While vsync paces,
 * the presents are timed and the deadline is cleared; otherwise the deadline advances and the last
 * present is cleared, so a switch either way starts afresh.
 */
#include "platform/desktop/FramePacer.h"

#include <numeric>

#include "platform/log/Log.h"

namespace Platform::Desktop {

void FramePacer::Configure(bool vsync, int refreshRate) {
    this->vsync = vsync;
    this->refreshRate = refreshRate;
    vsyncIneffective = false;
    gaps = 0;
    lastPresent = deadline = -1;
}

double FramePacer::Interval(bool hidden, int targetFrameRate) const {
    if (hidden) return 1.0 / HiddenFrameRate;
    if (targetFrameRate > 0) return 1.0 / targetFrameRate;
    return 1.0 / (refreshRate > 0 ? refreshRate : DefaultFrameRate);
}

double FramePacer::WaitAfterPresent(double now, bool hidden, int targetFrameRate,
                                    bool vsyncWanted) {
    if (vsync && vsyncWanted && !vsyncIneffective && !hidden) {
        if (lastPresent >= 0) {
            presentGaps[gaps++] = now - lastPresent;
            if (gaps == Sample) {
                const double mean =
                    std::accumulate(presentGaps.begin(), presentGaps.end(), 0.0) / Sample;
                const double refresh = 1.0 / (refreshRate > 0 ? refreshRate : DefaultFrameRate);
                // At 60 Hz a refresh lasts 16.7 ms, so thirty gaps averaging under 8.3 ms give the
                // verdict, which then holds until the next Configure.
                if (mean < refresh / 2) {
                    vsyncIneffective = true;
                    Log::Info("Desktop: vsync does not wait here; frames are paced by the clock");
                }
                gaps = 0;
            }
        }
        lastPresent = now;
        deadline = -1;
        if (!vsyncIneffective) return 0;
    }
    // Otherwise the first gap measured once vsync paces again would span the whole time spent on
    // the clock.
    lastPresent = -1;
    if (deadline < 0) {  // nothing to pace against yet
        deadline = now;
        return 0;
    }
    deadline += Interval(hidden, targetFrameRate);
    if (now > deadline) {  // late: the next frame starts now, no burst to catch up
        deadline = now;
        return 0;
    }
    return deadline - now;
}

}  // namespace Platform::Desktop
