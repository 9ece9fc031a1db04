#pragma once

#include <vector>

#include "platform/frontend/WorldDrawList.h"

struct SDL_Renderer;

namespace Platform::Desktop {

class CanvasRenderer;

// Draws the world's picture into an SDL render target, under the canvases: each element in its
// picture (through the canvas renderer's pictures) or its colour, figures by their pose, all
// under the day and night tint, then the fog over them.
class WorldRenderer {
public:
    struct Stats {
        int items = 0;
    };

    WorldRenderer(SDL_Renderer* renderer, CanvasRenderer& pictures);

    // Collects the frame's picture from the world's source and draws it.
    void DrawFrame();
    // Draws the list as it stands (sorted for drawing).
    void Draw(const WorldDrawList& list);
    const WorldDrawList& LastList() const { return list; }
    const Stats& LastFrame() const { return stats; }

private:
    void DrawItem(const WorldDrawItem& item, const Engine::Color& tint);
    void Fill(float x, float y, float width, float height, const Engine::Color& color);

    SDL_Renderer* renderer;
    CanvasRenderer& pictures;
    WorldDrawList list;
    float targetHeight = 0;
    Stats stats;
};

}  // namespace Platform::Desktop
