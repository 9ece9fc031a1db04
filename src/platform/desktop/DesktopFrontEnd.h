#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/desktop/CanvasRenderer.h"
#include "platform/desktop/EventSystemInput.h"
#include "platform/desktop/EventTranslator.h"
#include "platform/desktop/WorldRenderer.h"
#include "platform/frontend/FrontEnd.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace Platform::Desktop {

// Whether the session has a display to open a window on: $DISPLAY or $WAYLAND_DISPLAY, or a
// video driver named in $SDL_VIDEODRIVER.
bool DisplayAvailable();

// The game in a resizable SDL2 window: every frame the world's picture (WorldPicture) over the
// clear colour and the canvases over it,
// the window's input translated for the game, the screen's size and safe area kept to the
// window's, frames paced by vsync or the target frame rate; while it is open the audio sources
// play through SDL's sound (SdlAudioBackend).
class DesktopFrontEnd final : public IFrontEnd {
public:
    DesktopFrontEnd();
    ~DesktopFrontEnd() override;
    DesktopFrontEnd(const DesktopFrontEnd&) = delete;
    DesktopFrontEnd& operator=(const DesktopFrontEnd&) = delete;

    bool Open(const FrontEndSettings& settings) override;
    bool HasWindow() const override;
    void PumpEvents() override;
    void Present() override;
    bool ShouldQuit() const override { return quit.Raised(); }
    bool Screenshot(const std::filesystem::path& file) override;

    // Where pointer, wheel, touch and back-key input goes: the event system unless set
    // otherwise; null drops it.
    void SetInputSink(IInputSink* sink);

private:
    struct Window;
    std::unique_ptr<Window> window;
    EventSystemInput eventSystem;
    IInputSink* inputSink = &eventSystem;
    QuitSignal quit;
};

// A render target in memory, drawn by SDL's software renderer: the canvases without a window,
// for benchmarks and tests.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height, CanvasRenderer::Settings settings = {});
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool Valid() const { return canvas != nullptr; }
    CanvasRenderer& Canvas() { return *canvas; }
    WorldRenderer& World() { return *world; }
    SDL_Renderer* Renderer() { return renderer; }
    // Clears, draws the world's picture and every drawn canvas.
    void DrawFrame();
    // The red, green and blue of the pixel x from the left and y from the top.
    std::array<std::uint8_t, 3> Pixel(int x, int y) const;
    bool Save(const std::filesystem::path& file);

private:
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<CanvasRenderer> canvas;
    std::unique_ptr<WorldRenderer> world;
};

}  // namespace Platform::Desktop
