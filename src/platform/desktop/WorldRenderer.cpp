/*
 * Draws a list of world items, figures and a fog layer with an SDL renderer. DrawFrame measures
 * the target, has the list collected for that size and passes it to Draw, which walks the items
 * through DrawItem and ends with the fog. Item positions count upwards from the bottom edge while
 * SDL counts downwards from the top, so targetHeight, set by Draw, must be current before DrawItem
 * or Fill runs.
 */
#include "platform/desktop/WorldRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/desktop/CanvasRenderer.h"

namespace Platform::Desktop {
namespace {

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

Engine::Color Times(const Engine::Color& a, const Engine::Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Engine::Color Lighter(const Engine::Color& c, float share) {
    return {c.r + (1 - c.r) * share, c.g + (1 - c.g) * share, c.b + (1 - c.b) * share, c.a};
}

constexpr float Pi = 3.14159265f;

}  // namespace

WorldRenderer::WorldRenderer(SDL_Renderer* renderer, CanvasRenderer& pictures)
    : renderer(renderer), pictures(pictures) {}

void WorldRenderer::DrawFrame() {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    WorldPicture::Collect(list, width, height);
    Draw(list);
}

void WorldRenderer::Draw(const WorldDrawList& drawn) {
    // Cleared before the camera check, so a frame without a camera reports 0 items.
    stats = {};
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    targetHeight = static_cast<float>(height);
    if (!drawn.hasCamera) return;
    // Items are painted in list order, so a later one covers an earlier one.
    for (const WorldDrawItem& item : drawn.items)
        DrawItem(item, drawn.tint);
    if (drawn.fog > 0) {
        Engine::Color fog = drawn.fogColor;
        // Even full fog keeps the scene visible: its alpha stops at 0.6 of the fog colour's own. A
        // fog of 0.5 with an opaque colour gives 0.3.
        fog.a *= std::clamp(drawn.fog, 0.0f, 1.0f) * 0.6f;
        Fill(0, 0, static_cast<float>(width), static_cast<float>(height), fog);
    }
}

void WorldRenderer::Fill(float x, float y, float width, float height, const Engine::Color& color) {
    // Rounds the edges, not the size, so neighbours that share an edge meet without a gap or
    // overlap: 10.4 wide at 10.4 covers 10 to 21, and the next one, from 20.8, starts at 21.
    const int left = static_cast<int>(std::lround(x));
    const int right = static_cast<int>(std::lround(x + width));
    // Flips the vertical axis: with a target 100 high, y 10 and height 20 give top 70 and bottom
    // 90.
    const int top = static_cast<int>(std::lround(targetHeight - (y + height)));
    const int bottom = static_cast<int>(std::lround(targetHeight - y));
    if (right <= left || bottom <= top || !(color.a > 0)) return;
    const Uint8 alpha = Channel(color.a);
    SDL_SetRenderDrawColor(renderer, Channel(color.r), Channel(color.g), Channel(color.b), alpha);
    // An opaque fill needs no blending: in software that is far cheaper.
    SDL_SetRenderDrawBlendMode(renderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_Rect at{left, top, right - left, bottom - top};
    SDL_RenderFillRect(renderer, &at);
}

void WorldRenderer::DrawItem(const WorldDrawItem& item, const Engine::Color& tint) {
    float x = item.x, y = item.y, width = item.width, height = item.height;
    Engine::Color color = Times(item.color, tint);
    const float t = std::clamp(item.poseTime, 0.0f, 1.0f);
    switch (item.pose) {
        case WorldPose::Walk:
            // A step: the figure bobs twice a cycle.
            y += std::abs(std::sin(t * 2 * Pi)) * height * 0.08f;
            break;
        case WorldPose::Carried:
            y += height * 0.35f;
            break;
        case WorldPose::Stunned:
            // Fallen over: lying along the ground.
            x = item.x + item.width * 0.5f - item.height * 0.5f;
            width = item.height;
            height = item.width;
            break;
        case WorldPose::Dissolve:
            color.a *= 1 - t;
            break;
        default:
            break;
    }
    // The negated comparisons also drop NaN. Items dropped here are not counted in the stats.
    if (!(color.a > 0) || !(width > 0) || !(height > 0)) return;
    ++stats.items;

    SDL_Texture* picture =
        item.picture && !item.picture->empty() ? pictures.Picture(*item.picture) : nullptr;
    if (picture) {
        const SDL_Rect at{static_cast<int>(std::lround(x)),
                          static_cast<int>(std::lround(targetHeight - (y + height))),
                          static_cast<int>(std::lround(width)),
                          static_cast<int>(std::lround(height))};
        // The modulation stays on the texture after the copy, so it is set for each item, or the
        // next user of the same picture would inherit this colour.
        SDL_SetTextureColorMod(picture, Channel(color.r), Channel(color.g), Channel(color.b));
        SDL_SetTextureAlphaMod(picture, Channel(color.a));
        if (at.w > 0 && at.h > 0) SDL_RenderCopy(renderer, picture, nullptr, &at);
    } else if (item.layer == WorldDrawLayer::Figure && item.pose != WorldPose::Stunned) {
        // A plain figure: a body with a lighter head on it.
        Fill(x, y, width, height * 0.7f, color);
        // The head is never wider than the body: 40 by 100 gives a head 30 wide, inset by 5.
        const float head = std::min(width, height * 0.3f);
        Fill(x + (width - head) * 0.5f, y + height * 0.7f, head, height * 0.3f,
             Lighter(color, 0.45f));
    } else {
        Fill(x, y, width, height, color);
    }
    if (item.pose == WorldPose::Attack) {
        // The blow: a flash on the side of the figure that swings.
        const float reach = width * 0.5f * std::sin(t * Pi);
        Fill(x + width, y + height * 0.35f, reach, height * 0.15f,
             Times({1, 0.25f, 0.2f, color.a}, tint));
    } else if (item.pose == WorldPose::Stunned) {
        // Width and height are already swapped here, so the mark is a quarter of the lying length,
        // at least 2 pixels.
        const float mark = std::max(2.0f, width * 0.25f);
        Fill(x + (width - mark) * 0.5f, y + height + mark * 0.5f, mark, mark,
             Times({1, 0.9f, 0.2f, color.a}, tint));
    }
}

}  // namespace Platform::Desktop
