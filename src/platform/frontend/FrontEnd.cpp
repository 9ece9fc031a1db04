#include "platform/frontend/FrontEnd.h"

#include <thread>
#include <utility>

#include "platform/app/Application.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Time.h"
#include "platform/frontend/TerminationSignals.h"
#include "platform/log/Log.h"

namespace Platform {

QuitSignal::QuitSignal()
    : raised(std::make_shared<bool>(false)),
      subscription(Application::Quitting().Subscribe([flag = raised](Rx::Unit) { *flag = true; })) {
}

void HeadlessFrontEnd::Present() {
    if (!pacedFrameTime || *pacedFrameTime <= 0) return;
    using Clock = std::chrono::steady_clock;
    const auto interval =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(*pacedFrameTime));
    const auto now = Clock::now();
    if (!nextFrame || *nextFrame + interval < now) {
        // The first frame, or one that ran late: the next starts one interval from now.
        nextFrame = now + interval;
    } else {
        *nextFrame += interval;
    }
    std::this_thread::sleep_until(*nextFrame);
}

bool HeadlessFrontEnd::Screenshot(const std::filesystem::path& file) {
    Log::Error("Screenshot " + file.string() + " not written: a headless run has no window");
    return false;
}

FrontEndLoop::FrontEndLoop(IFrontEnd& frontEnd, Options options)
    : frontEnd(frontEnd), options(std::move(options)) {}

bool FrontEndLoop::Step() {
    if (over) return false;
    frontEnd.PumpEvents();
    if (TerminationSignals::Received() != 0 && !quit.Raised()) Application::Quit();
    if (!quit.Raised() && !frontEnd.ShouldQuit() && options.beforeFrame) options.beforeFrame();
    if (quit.Raised() || frontEnd.ShouldQuit()) {
        over = true;
        return false;
    }
    if (options.frameTime)
        Engine::FrameLoop::RunFrame(static_cast<float>(*options.frameTime));
    else
        Engine::FrameLoop::RunFrame();
    frontEnd.Present();
    ++frames;
    // A fixed frame time adds up with rounding: a run of 30 s in 1/60 s frames ends on its
    // 1800th frame, not one later.
    const bool timeUp = options.seconds && Engine::Time::UnscaledTime() >= *options.seconds - 1e-6;
    if ((options.frames && frames >= *options.frames) || timeUp) {
        if (!options.screenshot.empty())
            screenshotFailed = !frontEnd.Screenshot(options.screenshot);
        over = true;
        if (!quit.Raised()) Application::Quit();
        return false;
    }
    // A quit raised during the frame ends the run before another one starts.
    over = quit.Raised() || frontEnd.ShouldQuit();
    return !over;
}

int FrontEndLoop::Run() {
    while (Step()) {
    }
    return screenshotFailed ? 1 : 0;
}

}  // namespace Platform
