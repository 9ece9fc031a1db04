#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/assets/Asset.h"
#include "platform/rx/Subscription.h"

namespace Platform {

// What a front end opens with.
struct FrontEndSettings {
    std::string title = "Paravault";
    // The window's size at start in pixels (half a phone's portrait screen); the player may
    // resize it.
    int width = 540, height = 960;
    // What shows behind the canvases until the world is drawn.
    Engine::Color clearColor{0.09f, 0.10f, 0.13f, 1};
    // Pixels at each edge that stand in for a phone's notch and rounded corners: the screen's
    // safe area is the window less these.
    struct Insets {
        int left = 0, top = 0, right = 0, bottom = 0;
    } safeInsets;
};

// Where the game is shown and its input comes from: a desktop window, or nothing headless.
// The game loop calls, every frame: PumpEvents, the engine's frame, Present.
class IFrontEnd {
public:
    virtual ~IFrontEnd() = default;
    // False, with the reason logged, when it cannot open (no display, a failed video driver).
    virtual bool Open(const FrontEndSettings& settings) = 0;
    virtual bool HasWindow() const = 0;
    // Hands the pending window events on: input to the event system, focus, minimise and close
    // to the application's focus, pause and quit, a resize to the screen.
    virtual void PumpEvents() = 0;
    // Shows the frame and waits until the next one is due (vsync or the target frame rate; a
    // hidden window waits longer, never spins).
    virtual void Present() = 0;
    // Once the application quit was raised (a closed window, a quit from the game).
    virtual bool ShouldQuit() const = 0;
    // Writes what the window shows now as PNG or BMP (by the file's extension), replacing the
    // file whole. False, with the reason logged, when it cannot.
    virtual bool Screenshot(const std::filesystem::path& file) = 0;
};

// Whether the application quit was raised since it was made.
class QuitSignal {
public:
    QuitSignal();
    bool Raised() const { return *raised; }

private:
    std::shared_ptr<bool> raised;
    Rx::Subscription subscription;
};

// No window: nothing is drawn and no input arrives but what scripts post. Paced, each frame
// starts one frame interval of the real clock after the one before, so that game time keeps step
// with what the game waits for outside (the network, the time server) as it does on a device; a
// frame that ran late starts the next one at once, without a burst to catch up. Unpaced, frames
// run as fast as the machine allows.
class HeadlessFrontEnd final : public IFrontEnd {
public:
    HeadlessFrontEnd() = default;
    explicit HeadlessFrontEnd(std::optional<double> pacedFrameTime)
        : pacedFrameTime(pacedFrameTime) {}

    bool Open(const FrontEndSettings&) override { return true; }
    bool HasWindow() const override { return false; }
    void PumpEvents() override {}
    void Present() override;
    bool ShouldQuit() const override { return quit.Raised(); }
    bool Screenshot(const std::filesystem::path& file) override;

private:
    QuitSignal quit;
    std::optional<double> pacedFrameTime;
    std::optional<std::chrono::steady_clock::time_point> nextFrame;
};

// The game loop over a front end, the same with a window or without.
class FrontEndLoop {
public:
    struct Options {
        // Frames to run before the loop ends; none runs until the application quits.
        std::optional<int> frames;
        // Written after the last of `frames`.
        std::filesystem::path screenshot;
        // Every frame this long (headless runs); none follows the real clock.
        std::optional<double> frameTime;
        // Game time (unscaled seconds since the loop's frame count started) after which the run
        // ends as it does after `frames`.
        std::optional<double> seconds;
        // Called every step after the window's events and before the frame (a script's events
        // due by now).
        std::function<void()> beforeFrame;
    };

    FrontEndLoop(IFrontEnd& frontEnd, Options options);
    // One frame: events in, the engine's frame, the picture out. False once the run is over:
    // the application quit, a termination signal (see TerminationSignals; it raises the quit),
    // or the frame count or game time was reached (the screenshot is then written and the
    // application quit raised, so that what quitting saves is saved).
    bool Step();
    // Steps until the run is over. 0, or 1 when the screenshot could not be written.
    int Run();
    int Frames() const { return frames; }

private:
    IFrontEnd& frontEnd;
    Options options;
    QuitSignal quit;
    int frames = 0;
    bool over = false;
    bool screenshotFailed = false;
};

}  // namespace Platform
