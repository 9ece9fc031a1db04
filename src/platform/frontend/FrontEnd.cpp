#include "platform/frontend/FrontEnd.h"

#include <utility>

#include "platform/app/Application.h"
#include "platform/engine/FrameLoop.h"
#include "platform/log/Log.h"

namespace Platform {

QuitSignal::QuitSignal()
    : raised(std::make_shared<bool>(false)),
      subscription(Application::Quitting().Subscribe([flag = raised](Rx::Unit) { *flag = true; })) {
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
    if (options.frames && frames >= *options.frames) {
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
