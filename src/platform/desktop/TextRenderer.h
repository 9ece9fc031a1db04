#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/desktop/TextLayout.h"
#include "platform/ui/Graphics.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace Platform::Desktop {

// The font files of the text renderer. A face is opened once per file and weight and resized
// as texts ask.
class FontFaces {
public:
    // `defaultFaces` draw texts without a font, and characters that no font of a text has (the
    // first face that has the character).
    explicit FontFaces(std::vector<std::string> defaultFaces);
    ~FontFaces();
    FontFaces(const FontFaces&) = delete;
    FontFaces& operator=(const FontFaces&) = delete;

    // The file a face name stands for: an absolute path as it is; a name in the content folder's
    // fonts/, else in the system's font folders. Empty when there is none (logged once).
    const std::filesystem::path& Locate(const std::string& face);

    // A face ready to draw at the pixel size; null when the file cannot be opened (logged once).
    struct Face {
        TTF_Font* font = nullptr;
        std::filesystem::path file;
        bool syntheticBold = false;  // drawn bold by style: the font has no bold face
    };
    TTF_Font* Open(const std::filesystem::path& file, bool bold, int pixelSize);

    // Gives every glyph the face that draws it, as an index into `faces`: the face of the font
    // the font model picks (its bold weight when asked), when that file has the glyph; else the
    // first default face that has it; else the text's own face. faces[0] is the text's own face
    // (its font's, or the first default one).
    void Assign(const Ui::Font* font, bool bold, int pixelSize, std::vector<TextGlyph>& glyphs,
                std::vector<Face>& faces);

private:
    struct Opened {
        TTF_Font* font = nullptr;
        int size = 0;
    };
    // The file and whether it is drawn bold by style (no bold face of its own).
    std::pair<std::filesystem::path, bool> FileOf(const Ui::Font& font, bool bold);
    int FaceIndex(const std::filesystem::path& file, bool synthetic, int pixelSize,
                  std::vector<Face>& faces);
    const std::vector<std::filesystem::path>& DefaultFiles();

    std::vector<std::string> defaultFaces;
    std::map<std::string, std::filesystem::path> located;
    std::map<std::pair<std::filesystem::path, bool>, Opened> opened;
    std::vector<std::filesystem::path> defaultFiles;  // located on first use
    bool defaultsLocated = false;
};

// A text drawn into a texture: white, to be tinted by the graphic's colour; its top-left
// corner sits (x, y) pixels from the box's top-left corner.
struct RenderedText {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    float x = 0, y = 0;
};

// Lays texts out and draws them through SDL2_ttf, keeping each text's texture while its
// content, font, size and box stay the same.
class TextRenderer {
public:
    // Pixel sizes are kept to this range: an authored size far out of it would ask for a
    // texture of gigabytes.
    static constexpr int MaxPixelSize = 512;
    static constexpr int MaxTextureSide = 4096;
    // A texture not drawn for this many frames is given back.
    static constexpr std::uint64_t KeepFrames = 60;

    TextRenderer(SDL_Renderer* renderer, FontFaces& faces);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The text laid out in a box of that size (pixels) at a pixel size; null when nothing shows.
    const RenderedText* Render(const Ui::Text& text, float pixelSize, float boxWidth,
                               float boxHeight);
    // The layout Render draws, with the faces of its runs (tests).
    TextLayout Layout(const Ui::Text& text, int pixelSize, float boxWidth, float boxHeight,
                      std::vector<FontFaces::Face>& faces);
    // Ends a frame: textures not drawn lately are given back.
    void EndFrame();
    // How many textures were drawn since the start (each a cache miss).
    int Renders() const { return renders; }
    std::size_t Cached() const { return cache.size(); }

private:
    struct Entry {
        std::string text;
        const Ui::Font* font = nullptr;
        bool bold = false, richText = true, wordWrap = true;
        Ui::TextAnchor alignment = Ui::TextAnchor::UpperLeft;
        int pixelSize = 0, boxWidth = 0, boxHeight = 0;
        RenderedText rendered;
        std::uint64_t lastFrame = 0;
    };
    bool Matches(const Entry& entry, const Ui::Text& text, int pixelSize, int boxWidth,
                 int boxHeight) const;
    void Draw(Entry& entry, const Ui::Text& text);
    TextLayout LayoutShown(const std::string& shown, const Ui::Text& text, int pixelSize,
                           float boxWidth, float boxHeight, std::vector<FontFaces::Face>& used);

    SDL_Renderer* renderer;
    FontFaces& faces;
    std::unordered_map<const Ui::Text*, Entry> cache;
    std::uint64_t frame = 0;
    int renders = 0;
};

}  // namespace Platform::Desktop
