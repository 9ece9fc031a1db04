/*
 * Opens an SDL window, feeds its events to the translator and shows the drawn frames, with a
 * memory-only target that draws the same way. SDL state lives in one Window object whose
 * destructor undoes whatever part of the opening succeeded. The caller's loop pumps events, which
 * may resize the screen, and then presents, which draws, follows the vsync setting and waits. Both
 * targets draw in the same order: clear, world, canvases. Without an open window the calls do
 * nothing or report failure.
 */
#include "platform/desktop/DesktopFrontEnd.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/desktop/FramePacer.h"
#include "platform/desktop/Screenshot.h"
#include "platform/desktop/SdlAudio.h"
#include "platform/engine/EngineSettings.h"
#include "platform/engine/Screen.h"
#include "platform/log/Log.h"

namespace Platform::Desktop {
namespace {

// Seconds on a clock that does not jump when the system time is set; the starting point has no
// meaning, only differences do.
double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    // A variable that exists but is empty counts as not set.
    return value && *value;
}

}  // namespace

bool DisplayAvailable() {
    return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("SDL_VIDEODRIVER");
}

struct DesktopFrontEnd::Window {
    FrontEndSettings settings;
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<CanvasRenderer> canvas;
    std::unique_ptr<WorldRenderer> world;
    EventTranslator events;
    FramePacer pacer;
    bool vsyncGranted = false;
    bool vsyncOn = false;
    bool audioInstalled = false;

    // Also runs for a window that Open gave up on halfway, so each step checks that its part was
    // made. The order is the reverse of the making: the world renderer was given the canvas
    // renderer and goes first, and both go before the SDL renderer they draw with.
    ~Window() {
        // The sound goes before SDL does.
        if (audioInstalled) UninstallDesktopAudio();
        world.reset();
        canvas.reset();  // its textures belong to the renderer
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) {
            IMG_Quit();
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            SDL_Quit();
        }
    }

    // The screen follows the window: its pixels, its density, the safe area less the insets.
    void Resized() {
        // The window's size is in window units and the renderer's in pixels; on a dense display
        // they differ, for example 800 against 1600.
        int windowWidth = 0, windowHeight = 0, width = 0, height = 0;
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        SDL_GetRendererOutputSize(renderer, &width, &height);
        if (width < 1 || height < 1) return;  // minimised to nothing
        events.SetWindowSize(windowWidth, windowHeight, width, height);
        Engine::Screen::SetResolution(width, height);
        const auto& insets = settings.safeInsets;
        // The origin is the bottom-left corner, hence the left and bottom insets as the position.
        // A width of 1000 with insets of 40 and 60 leaves 900; insets larger than the window leave
        // 0 rather than a negative size.
        Engine::Screen::SetSafeArea(
            {static_cast<float>(insets.left), static_cast<float>(insets.bottom),
             static_cast<float>(std::max(0, width - insets.left - insets.right)),
             static_cast<float>(std::max(0, height - insets.top - insets.bottom))});
        float dpi = 0;
        // SDL's density is per window unit here, so it is scaled to pixels: 96 with 1600 pixels
        // across 800 units becomes 192. When the display gives none, the previous value stays.
        if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &dpi, nullptr, nullptr) == 0 &&
            dpi > 0 && windowWidth > 0)
            Engine::Screen::SetDpi(dpi * static_cast<float>(width) /
                                   static_cast<float>(windowWidth));
    }

    void DrawFrame() {
        canvas->Clear();
        world->DrawFrame();
        canvas->DrawCanvases();
    }

    void ConfigurePacing() {
        SDL_DisplayMode mode{};
        // Stays 0 when the display mode cannot be read, which passes an unknown rate to the pacer.
        int refresh = 0;
        if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0)
            refresh = mode.refresh_rate;
        pacer.Configure(vsyncOn, refresh);
    }

    // Follows the engine's vsync setting, which start-up may change.
    void ApplyVsyncSetting() {
        const bool wanted = Engine::EngineSettings::vSyncCount > 0;
        if (wanted == vsyncOn || (wanted && !vsyncGranted)) return;
        // The flags change only after SDL has accepted the switch, so a refusal leaves the pacing
        // as it was.
        if (SDL_RenderSetVSync(renderer, wanted ? 1 : 0) != 0) {
            if (wanted) vsyncGranted = false;
            return;
        }
        vsyncOn = wanted;
        vsyncGranted = vsyncGranted || wanted;
        // The pacer was set up for the old vsync state and has to learn of the new one.
        ConfigurePacing();
    }
};

DesktopFrontEnd::DesktopFrontEnd() = default;
DesktopFrontEnd::~DesktopFrontEnd() = default;

// Builds everything in a local Window and hands it to the member only at the end. Any early return
// destroys the local one, which releases what had been made, and HasWindow stays false.
bool DesktopFrontEnd::Open(const FrontEndSettings& settings) {
    // The old window goes first because its destructor shuts SDL down; done later, that would take
    // the new window's SDL with it.
    window.reset();
    // Touches arrive as touches; SDL's copies of them as mouse events would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    auto opened = std::make_unique<Window>();
    opened->settings = settings;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        Log::Warning(std::string("Desktop: no window: ") + SDL_GetError());
        // The destructor skips SDL while videoStarted is false, so a failed start is cleaned up
        // here.
        SDL_Quit();
        return false;
    }
    opened->videoStarted = true;
    opened->window = SDL_CreateWindow(
        settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
        settings.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (!opened->window) {
        Log::Warning(std::string("Desktop: the window cannot be made: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(opened->window, 64, 64);
    const bool vsync = Engine::EngineSettings::vSyncCount > 0;
    opened->renderer =
        SDL_CreateRenderer(opened->window, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    // The software renderer is the fallback when no other can be made.
    if (!opened->renderer)
        opened->renderer = SDL_CreateRenderer(opened->window, -1, SDL_RENDERER_SOFTWARE);
    if (!opened->renderer) {
        Log::Warning(std::string("Desktop: no renderer for the window: ") + SDL_GetError());
        return false;
    }
    // Making the renderer may hide and show the window again (X11 does): that is no pause.
    SDL_PumpEvents();
    // Size changes dropped with the rest lose nothing, since Resized below asks for the sizes
    // directly.
    SDL_FlushEvent(SDL_WINDOWEVENT);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(opened->renderer, &info);
    // Taken from what the renderer reports, not from what was asked: the fallback was requested
    // without vsync.
    opened->vsyncGranted = opened->vsyncOn = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    opened->ConfigurePacing();
    CanvasRenderer::Settings canvas;
    canvas.clearColor = settings.clearColor;
    opened->canvas = std::make_unique<CanvasRenderer>(opened->renderer, canvas);
    opened->world = std::make_unique<WorldRenderer>(opened->renderer, *opened->canvas);
    // Needs the renderer, and comes before the first event so that the translator can already
    // convert positions.
    opened->Resized();
    opened->events.SetSink(inputSink);
    InstallDesktopAudio();
    opened->audioInstalled = true;
    Log::Info(std::string("Desktop: a ") + std::to_string(Engine::Screen::Width()) + "×" +
              std::to_string(Engine::Screen::Height()) + " window, renderer " +
              (info.name ? info.name : "?") + (opened->vsyncOn ? ", vsync" : ", no vsync"));
    window = std::move(opened);
    return true;
}

bool DesktopFrontEnd::HasWindow() const {
    return window != nullptr;
}

void DesktopFrontEnd::SetInputSink(IInputSink* sink) {
    // Kept here as well as in the window, so a sink set before Open, or before opening again, is
    // still used.
    inputSink = sink;
    if (window) window->events.SetSink(sink);
}

void DesktopFrontEnd::PumpEvents() {
    if (!window) return;
    SDL_Event event;
    // Empties the whole queue, so input does not lag a frame behind for each waiting event.
    while (SDL_PollEvent(&event)) {
        const auto change = window->events.Handle(event, Now());
        if (change.resized) window->Resized();
    }
    // Comes after the queue, so a wheel step still waiting there renews its pinch before the rest
    // time is checked.
    window->events.Update(Now());
}

void DesktopFrontEnd::Present() {
    if (!window) return;
    // A hidden window is not drawn, but the pacing below still runs and keeps the loop from
    // spinning.
    const bool hidden = window->events.Hidden();
    if (!hidden) {
        window->DrawFrame();
        SDL_RenderPresent(window->renderer);
    }
    window->ApplyVsyncSetting();
    const double wait =
        window->pacer.WaitAfterPresent(Now(), hidden, Engine::EngineSettings::targetFrameRate,
                                       Engine::EngineSettings::vSyncCount > 0);
    // Rounded to whole milliseconds: 0.0163 s waits 16, and anything under half a millisecond does
    // not wait.
    const int milliseconds = static_cast<int>(std::lround(wait * 1000));
    // Given no event to fill, SDL's wait leaves the one that woke it in the queue for PumpEvents.
    if (milliseconds <= 0) return;
    // A hidden window wakes for the event that shows it again.
    if (hidden)
        SDL_WaitEventTimeout(nullptr, milliseconds);
    else
        SDL_Delay(static_cast<Uint32>(milliseconds));
}

bool DesktopFrontEnd::Screenshot(const std::filesystem::path& file) {
    if (!window) {
        Log::Error("Screenshot " + file.string() + " not written: no window is open");
        return false;
    }
    // What the last frame showed: the world and the canvases have not changed since.
    window->DrawFrame();
    // Reads the target before any present, because SDL does not promise what the back buffer holds
    // after one.
    return SaveRenderTarget(window->renderer, file);
}

// OffscreenTarget

OffscreenTarget::OffscreenTarget(int width, int height, CanvasRenderer::Settings settings) {
    // At least one pixel each way, in a 32-bit format that Pixel relies on for its four-byte
    // steps.
    surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                             SDL_PIXELFORMAT_ARGB8888);
    // Each step needs the one before, so a canvas that exists proves the surface and renderer do
    // too. Canvas and World may be used only when Valid says so.
    if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer) canvas = std::make_unique<CanvasRenderer>(renderer, std::move(settings));
    if (canvas) world = std::make_unique<WorldRenderer>(renderer, *canvas);
    if (!canvas) Log::Error(std::string("Desktop: no offscreen target: ") + SDL_GetError());
}

OffscreenTarget::~OffscreenTarget() {
    world.reset();
    canvas.reset();
    // The software renderer draws into the surface, so it goes before the surface does.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
}

void OffscreenTarget::DrawFrame() {
    if (!canvas) return;
    canvas->Clear();
    world->DrawFrame();
    canvas->DrawCanvases();
    // Nothing is shown, but this carries out the queued drawing, so that Pixel and Save find the
    // finished frame.
    SDL_RenderPresent(renderer);
}

std::array<std::uint8_t, 3> OffscreenTarget::Pixel(int x, int y) const {
    // Outside the target the answer is black, the same as for a black pixel.
    if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return {};
    // Rows are pitch bytes apart, which may be more than four times the width.
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + x * 4, sizeof value);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(value, surface->format, &r, &g, &b);
    return {r, g, b};
}

bool OffscreenTarget::Save(const std::filesystem::path& file) {
    return surface && SavePicture(surface, file);
}

}  // namespace Platform::Desktop
