#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/desktop/ImageMesh.h"
#include "platform/desktop/TextRenderer.h"
#include "platform/ui/UiDrawList.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace Platform::Desktop {

// Draws the UI canvases into an SDL render target, first drawn first: images as their sprite's
// picture when its file exists (else the sprite's colour), in the shape the image asks for;
// texts through SDL2_ttf; each in its graphic's colour with the canvas groups' alpha.
class CanvasRenderer {
public:
    struct Settings {
        Engine::Color clearColor{0.09f, 0.10f, 0.13f, 1};
        // Debian's DejaVu Sans, then ParaType's PT Sans (made for the languages of Russia).
        std::vector<std::string> defaultFaces{"DejaVuSans.ttf", "PTS55F.ttf"};
    };
    struct Stats {
        int images = 0, texts = 0;
    };

    CanvasRenderer(SDL_Renderer* renderer, Settings settings);
    ~CanvasRenderer();
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    // Clears the target to the clear colour and draws every drawn canvas.
    void DrawFrame();
    // The two halves of DrawFrame: the world's picture goes between them.
    void Clear();
    void DrawCanvases();
    // Draws the items over what the target holds.
    void Draw(const std::vector<Ui::DrawItem>& items);
    // What the last DrawFrame or Draw drew.
    const Stats& LastFrame() const { return stats; }
    TextRenderer& Texts() { return texts; }
    FontFaces& Faces() { return faces; }
    // The picture of a file under the content folder; null when it has none (logged once).
    SDL_Texture* Picture(const std::string& file);

private:
    void DrawImage(const Ui::Image& image, const Ui::DrawItem& item);
    void DrawText(const Ui::Text& text, const Ui::DrawItem& item);

    SDL_Renderer* renderer;
    Settings settings;
    FontFaces faces;
    TextRenderer texts;
    std::map<std::string, SDL_Texture*, std::less<>> pictures;
    std::vector<Ui::DrawItem> items;
    ImageMesh mesh;
    std::vector<SDL_Vertex> vertices;
    float targetHeight = 0;
    Stats stats;
};

}  // namespace Platform::Desktop
