/*
 * Turns the UI draw list into SDL draw calls, in list order, so later items cover earlier ones.
 * Each visible item is either an image, drawn from a mesh as rectangles or triangles, or a text,
 * drawn from a texture the text renderer supplies. Pictures are loaded at first use and kept until
 * the renderer object goes. Canvas coordinates grow upwards and SDL's grow downwards, so both
 * paths flip y with the target height read at the start of each draw.
 */
#include "platform/desktop/CanvasRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/assets/ContentLoader.h"
#include "platform/log/Log.h"
#include "platform/ui/Graphics.h"

namespace Platform::Desktop {
namespace {

// Clamps before scaling, so colours outside 0..1 cannot wrap around in eight bits: 0.5 gives 128,
// 1.7 gives 255.
Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(const Engine::Color& c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// Screen pixels per canvas unit at the graphic: the root canvas's scale with the local scales
// of the objects between the graphic and its canvas.
float PixelScale(const Ui::DrawItem& item) {
    float scale = const_cast<Ui::Canvas*>(item.canvas)->RootCanvas()->scaleFactor;
    const Engine::SceneObject* canvasObject = &item.canvas->GetSceneObject();
    // Climbs from the graphic up to, but not including, the canvas's object. With a root scale of
    // 2 and one parent scaled 0.5 the result is 1. Only the y scale counts, and its absolute value
    // keeps mirrored objects at a positive size.
    for (const Engine::SceneObject* object = &item.graphic->GetSceneObject();
         object && object != canvasObject; object = object->Parent())
        scale *= std::abs(object->localScale.y);
    return scale;
}

// A picture path stays inside the content folder: authored data names its own files only.
bool InsideContent(const std::string& file) {
    const std::filesystem::path path(file);
    // An absolute path joined to the content folder would replace the folder altogether.
    if (path.empty() || path.is_absolute()) return false;
    // Compares whole path parts, so "a..b.png" passes while "ui/../x.png" does not.
    return std::none_of(path.begin(), path.end(), [](const auto& part) { return part == ".."; });
}

}  // namespace

// The faces read this->settings because the parameter has already been moved from. The member
// order matters here: settings, then faces, then texts, each built from the one before.
CanvasRenderer::CanvasRenderer(SDL_Renderer* renderer, Settings settings)
    : renderer(renderer),
      settings(std::move(settings)),
      faces(this->settings.defaultFaces),
      texts(renderer, faces) {}

// The cache also holds nulls for pictures that did not load. The SDL renderer is not owned here
// and must outlive this object, since destroying it frees its textures.
CanvasRenderer::~CanvasRenderer() {
    for (auto& [file, texture] : pictures)
        if (texture) SDL_DestroyTexture(texture);
}

void CanvasRenderer::DrawFrame() {
    Clear();
    DrawCanvases();
}

void CanvasRenderer::Clear() {
    const SDL_Color clear = ToSdl(settings.clearColor);
    // The clear is opaque whatever alpha the setting has.
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer);
}

void CanvasRenderer::DrawCanvases() {
    Ui::CollectDrawList(items);
    Draw(items);
}

void CanvasRenderer::Draw(const std::vector<Ui::DrawItem>& list) {
    stats = {};
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    // Read for each draw, because a resized window changes it and every y below is measured from
    // it.
    targetHeight = static_cast<float>(height);
    for (const Ui::DrawItem& item : list) {
        // Written as a negated comparison so that an alpha that is not a number is skipped too.
        if (!(item.color.a > 0) || !item.graphic || !item.canvas) continue;
        if (const auto* image = dynamic_cast<const Ui::Image*>(item.graphic))
            DrawImage(*image, item);
        else if (const auto* text = dynamic_cast<const Ui::Text*>(item.graphic))
            DrawText(*text, item);
        // Other graphics have nothing of their own to draw yet.
    }
    texts.EndFrame();
}

SDL_Texture* CanvasRenderer::Picture(const std::string& file) {
    // A cached null counts as found, so a file that failed is neither looked up nor logged again.
    if (auto it = pictures.find(file); it != pictures.end()) return it->second;
    SDL_Texture* texture = nullptr;
    if (!InsideContent(file)) {
        Log::Error("Desktop: the picture " + file +
                   " is not a file of the content folder; its sprite's colour is drawn");
    } else {
        const auto path = Engine::ContentFolder::Path() / file;
        // The error code form reports a failed lookup as "no file" instead of throwing; a missing
        // file gives null without a log line.
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) {
            texture = IMG_LoadTexture(renderer, path.c_str());
            if (!texture)
                Log::Error("Desktop: the picture " + file + " cannot be read: " + IMG_GetError());
        }
    }
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    pictures.emplace(file, texture);
    return texture;
}

void CanvasRenderer::DrawImage(const Ui::Image& image, const Ui::DrawItem& item) {
    const Engine::Sprite* sprite = image.sprite;
    SDL_Texture* picture = sprite && !sprite->image.empty() ? Picture(sprite->image) : nullptr;
    Engine::Color color = item.color;
    // The sprite's own colour counts only when there is no picture: an item alpha of 0.5 and a
    // sprite alpha of 0.5 fill at 0.25.
    if (sprite && !picture) {
        color.r *= sprite->color.r;
        color.g *= sprite->color.g;
        color.b *= sprite->color.b;
        color.a *= sprite->color.a;
    }
    // Tested again because the sprite's colour may have brought the alpha down to zero.
    if (!(color.a > 0)) return;
    SpriteMetrics metrics;
    if (sprite) {
        metrics.width = sprite->width;
        metrics.height = sprite->height;
        metrics.border = sprite->border;
        // A sprite with no authored size takes the size of its picture file.
        if (picture && (metrics.width <= 0 || metrics.height <= 0)) {
            int w = 0, h = 0;
            SDL_QueryTexture(picture, nullptr, nullptr, &w, &h);
            metrics.width = static_cast<float>(w);
            metrics.height = static_cast<float>(h);
        }
    }
    metrics.pixelsPerSpritePixel = PixelScale(item);
    const auto* rect = image.GetSceneObject().GetBehaviour<Ui::RectTransform>();
    const Vector2 pivot = rect ? rect->pivot : Vector2{0.5f, 0.5f};
    BuildImageMesh(item.screenRect, pivot, ShapeOf(image), metrics, mesh);
    if (mesh.indices.empty()) return;

    const SDL_Color tint = ToSdl(color);
    ++stats.images;
    if (mesh.boxes) {
        // Boxes take the renderers' rectangle paths: far cheaper than triangles in software.
        int width = 0, height = 0;
        if (picture) {
            SDL_QueryTexture(picture, nullptr, nullptr, &width, &height);
            // These settings stay on the texture, which images of the same file share, so they are
            // set anew before each use.
            SDL_SetTextureColorMod(picture, tint.r, tint.g, tint.b);
            SDL_SetTextureAlphaMod(picture, tint.a);
        } else {
            SDL_SetRenderDrawColor(renderer, tint.r, tint.g, tint.b, tint.a);
            // An opaque fill needs no blending: in software that is five times cheaper.
            SDL_SetRenderDrawBlendMode(renderer,
                                       tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        }
        // Each box has four vertices; the two opposite corners are enough to describe it.
        for (std::size_t i = 0; i + 3 < mesh.vertices.size(); i += 4) {
            const MeshVertex& low = mesh.vertices[i];       // bottom-left
            const MeshVertex& high = mesh.vertices[i + 2];  // top-right
            // Edges snapped to whole pixels: boxes side by side neither gap nor overlap.
            const int left = static_cast<int>(std::lround(low.x));
            const int right = static_cast<int>(std::lround(high.x));
            // The flip swaps the edges: in a target 600 high, a box whose upper edge is at y 590
            // starts at row 10.
            const int top = static_cast<int>(std::lround(targetHeight - high.y));
            const int bottom = static_cast<int>(std::lround(targetHeight - low.y));
            // A box thinner than a pixel can round to nothing, such as one from 10.1 to 10.4.
            if (right <= left || bottom <= top) continue;
            const SDL_Rect at{left, top, right - left, bottom - top};
            if (!picture) {
                SDL_RenderFillRect(renderer, &at);
                continue;
            }
            // Mesh v runs up from the bottom, picture rows run down from the top. For a picture 64
            // high, v from 0.5 to 1 selects the 32 rows starting at row 0.
            const SDL_Rect from{
                static_cast<int>(std::lround(low.u * static_cast<float>(width))),
                static_cast<int>(std::lround((1 - high.v) * static_cast<float>(height))),
                static_cast<int>(std::lround((high.u - low.u) * static_cast<float>(width))),
                static_cast<int>(std::lround((high.v - low.v) * static_cast<float>(height)))};
            if (from.w > 0 && from.h > 0) SDL_RenderCopy(renderer, picture, &from, &at);
        }
        return;
    }
    // Without a picture, geometry uses the renderer's blend mode, which an earlier opaque box may
    // have left off.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    vertices.clear();
    for (const MeshVertex& v : mesh.vertices)
        vertices.push_back({{v.x, targetHeight - v.y}, tint, {v.u, 1 - v.v}});
    SDL_RenderGeometry(renderer, picture, vertices.data(), static_cast<int>(vertices.size()),
                       mesh.indices.data(), static_cast<int>(mesh.indices.size()));
}

void CanvasRenderer::DrawText(const Ui::Text& text, const Ui::DrawItem& item) {
    const Ui::Rect& box = item.screenRect;
    // The font size is passed in screen pixels: size 20 at a scale of 1.5 asks for 30, so the text
    // is not stretched when copied.
    const RenderedText* rendered =
        texts.Render(text, text.fontSize * PixelScale(item), box.width, box.height);
    if (!rendered) return;
    const SDL_Color tint = ToSdl(item.color);
    SDL_SetTextureColorMod(rendered->texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(rendered->texture, tint.a);
    // Whole pixels keep the glyphs sharp.
    const SDL_Rect at{static_cast<int>(std::lround(box.x + rendered->x)),
                      static_cast<int>(std::lround(targetHeight - box.yMax() + rendered->y)),
                      rendered->width, rendered->height};
    SDL_RenderCopy(renderer, rendered->texture, nullptr, &at);
    ++stats.texts;
}

}  // namespace Platform::Desktop
