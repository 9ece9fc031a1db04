/*
 * Draws texts into cached SDL textures with fonts found on disk. Render looks up the entry of a
 * Ui::Text and, when something that shapes the picture has changed, calls Draw, which strips tags,
 * has FontFaces::Assign pick a face per glyph, lays the lines out and blits the runs into one
 * surface. FontFaces keeps one open TTF_Font per file and boldness and resizes it on demand, so
 * its users share the font's current size. EndFrame, called once a frame after the Render calls,
 * moves the frame counter on and drops entries left unused.
 */
#include "platform/desktop/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "platform/assets/ContentLoader.h"
#include "platform/log/Log.h"

namespace Platform::Desktop {
namespace {

// Where fonts are installed, the user's first.
std::vector<std::filesystem::path> SystemFontFolders() {
    // The order matters: Locate stops at the first folder that has the file.
    std::vector<std::filesystem::path> folders;
    const char* home = std::getenv("HOME");
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        folders.emplace_back(std::filesystem::path(data) / "fonts");
    else if (home && *home)
        folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
    if (home && *home) folders.emplace_back(std::filesystem::path(home) / ".fonts");
    folders.emplace_back("/usr/local/share/fonts");
    folders.emplace_back("/usr/share/fonts");
    return folders;
}

// Searches the whole tree for an exact file name, extension included. The error_code overloads
// make a missing folder give an empty path instead of an exception.
std::filesystem::path FindIn(const std::filesystem::path& folder, const std::string& name) {
    std::error_code error;
    std::filesystem::recursive_directory_iterator it(
        folder, std::filesystem::directory_options::skip_permission_denied, error);
    for (const std::filesystem::recursive_directory_iterator end; !error && it != end;
         it.increment(error))
        if (it->path().filename() == name && it->is_regular_file(error)) return it->path();
    return {};
}

}  // namespace

// FontFaces

FontFaces::FontFaces(std::vector<std::string> defaultFaces)
    : defaultFaces(std::move(defaultFaces)) {
    TTF_Init();  // counted: every TTF_Init is matched by one TTF_Quit
}

// Fonts must be closed before TTF_Quit. Every pointer Open gave out is dead after this.
FontFaces::~FontFaces() {
    for (auto& [key, face] : opened)
        if (face.font) TTF_CloseFont(face.font);
    TTF_Quit();
}

// Misses are remembered as empty paths too, so the folder walk and the warning happen once per
// name; a font file added later is not noticed. The returned reference stays good because std::map
// does not move its elements.
const std::filesystem::path& FontFaces::Locate(const std::string& face) {
    if (auto it = located.find(face); it != located.end()) return it->second;
    std::filesystem::path found;
    const std::filesystem::path asked(face);
    std::error_code error;
    if (asked.is_absolute()) {
        if (std::filesystem::is_regular_file(asked, error)) found = asked;
    } else if (!face.empty()) {
        const auto inContent = Engine::ContentFolder::Path() / "fonts" / asked;
        // The content folder comes first, so a shipped font wins over an installed one. A name
        // with a folder part, such as sub/a.ttf, is looked for there only.
        if (std::filesystem::is_regular_file(inContent, error))
            found = inContent;
        else if (asked.filename() == asked)
            for (const auto& folder : SystemFontFolders())
                if (found = FindIn(folder, face); !found.empty()) break;
    }
    if (found.empty() && !face.empty())
        Log::Warning("Desktop: no font file " + face + "; its text takes the default faces");
    return located[face] = found;
}

// The font is shared: asking for another size resizes it for everyone who holds the pointer. Use
// it before the next Open of the same file and boldness at a different size.
TTF_Font* FontFaces::Open(const std::filesystem::path& file, bool bold, int pixelSize) {
    auto [it, added] = opened.try_emplace({file, bold});
    Opened& face = it->second;
    if (added) {
        face.font = TTF_OpenFont(file.c_str(), pixelSize);
        // The null stays in the map, so later calls return null without a new attempt or log line.
        if (!face.font) {
            Log::Error("Desktop: the font " + file.string() +
                       " cannot be opened: " + TTF_GetError());
            return nullptr;
        }
        face.size = pixelSize;
        if (bold) TTF_SetFontStyle(face.font, TTF_STYLE_BOLD);
    }
    if (face.font && face.size != pixelSize) {
        TTF_SetFontSize(face.font, pixelSize);
        face.size = pixelSize;
    }
    return face.font;
}

const std::vector<std::filesystem::path>& FontFaces::DefaultFiles() {
    if (!defaultsLocated) {
        // Set before the search, so that finding nothing is also remembered and logged once.
        defaultsLocated = true;
        for (const auto& name : defaultFaces)
            if (const auto& file = Locate(name); !file.empty()) defaultFiles.push_back(file);
        if (defaultFiles.empty()) Log::Error("Desktop: none of the default font faces was found");
    }
    return defaultFiles;
}

// For bold text, slot 7 of the font's weights is tried first; a file found there is bold already
// and gets no style. Otherwise the plain face is returned with `bold` passed on. The path is empty
// when the font names no face or its file is not found.
std::pair<std::filesystem::path, bool> FontFaces::FileOf(const Ui::Font& font, bool bold) {
    if (bold)
        if (const Ui::Font* heavy = font.weights[7].regular; heavy && !heavy->face.empty())
            if (const auto& file = Locate(heavy->face); !file.empty()) return {file, false};
    return {font.face.empty() ? std::filesystem::path() : Locate(font.face), bold};
}

// Finds or appends the face; -1 when it cannot be opened. Entries are only appended, so indices
// already stored in glyphs stay valid even when the vector reallocates.
int FontFaces::FaceIndex(const std::filesystem::path& file, bool synthetic, int pixelSize,
                         std::vector<Face>& faces) {
    for (std::size_t i = 0; i < faces.size(); ++i)
        if (faces[i].file == file && faces[i].syntheticBold == synthetic)
            return static_cast<int>(i);
    TTF_Font* font = Open(file, synthetic, pixelSize);
    if (!font) return -1;
    faces.push_back({font, file, synthetic});
    return static_cast<int>(faces.size() - 1);
}

void FontFaces::Assign(const Ui::Font* font, bool bold, int pixelSize,
                       std::vector<TextGlyph>& glyphs, std::vector<Face>& faces) {
    faces.clear();
    if (font) {
        const auto [file, synthetic] = FileOf(*font, bold);
        if (!file.empty()) FaceIndex(file, synthetic, pixelSize, faces);
    }
    const auto& defaults = DefaultFiles();
    // Reached with an empty list when there is no font or its file failed; the first default that
    // opens then becomes faces[0].
    if (faces.empty())
        for (const auto& file : defaults)
            if (FaceIndex(file, bold, pixelSize, faces) >= 0) break;
    if (faces.empty()) {
        glyphs.clear();  // no face at all: nothing can be drawn
        return;
    }
    for (TextGlyph& glyph : glyphs) {
        glyph.face = 0;
        // Line breaks are not drawn, so they keep face 0 and cause no fallback search.
        if (glyph.code == U'\n') continue;
        int chosen = -1;
        if (const Ui::Font* model = font ? font->FontFor(glyph.code) : nullptr) {
            const auto [file, synthetic] = FileOf(*model, bold);
            if (!file.empty()) {
                // The face joins the list before it is checked for the glyph, so `faces` may hold
                // some that no glyph uses.
                const int index = FaceIndex(file, synthetic, pixelSize, faces);
                if (index >= 0 && TTF_GlyphIsProvided32(faces[index].font, glyph.code))
                    chosen = index;
            }
        }
        for (std::size_t i = 0; chosen < 0 && i < defaults.size(); ++i) {
            const int index = FaceIndex(defaults[i], bold, pixelSize, faces);
            if (index >= 0 && TTF_GlyphIsProvided32(faces[index].font, glyph.code)) chosen = index;
        }
        // With no provider the glyph stays on face 0, which draws its own missing-glyph shape.
        if (chosen >= 0) glyph.face = chosen;
    }
}

// TextRenderer

TextRenderer::TextRenderer(SDL_Renderer* renderer, FontFaces& faces)
    : renderer(renderer), faces(faces) {}

// Must run while the SDL_Renderer still exists, since destroying a renderer frees its textures as
// well.
TextRenderer::~TextRenderer() {
    for (auto& [text, entry] : cache)
        if (entry.rendered.texture) SDL_DestroyTexture(entry.rendered.texture);
}

// Compares each input that changes the picture. A new one has to be added here and to the copies
// in Render, or stale textures would be shown. The font is compared by address.
bool TextRenderer::Matches(const Entry& entry, const Ui::Text& text, int pixelSize, int boxWidth,
                           int boxHeight) const {
    return entry.text == text.text && entry.font == text.font && entry.bold == text.bold &&
           entry.richText == text.richText && entry.wordWrap == text.wordWrap &&
           entry.alignment == text.alignment && entry.pixelSize == pixelSize &&
           entry.boxWidth == boxWidth && entry.boxHeight == boxHeight;
}

// The runs' byte offsets refer to the text without its tags, not to text.text.
TextLayout TextRenderer::Layout(const Ui::Text& text, int pixelSize, float boxWidth,
                                float boxHeight, std::vector<FontFaces::Face>& used) {
    return LayoutShown(text.richText ? StripRichText(text.text) : text.text, text, pixelSize,
                       boxWidth, boxHeight, used);
}

// `shown` must already be free of tags. An empty `used` on return means that no face could be
// opened, and the layout then has no lines.
TextLayout TextRenderer::LayoutShown(const std::string& shown, const Ui::Text& text, int pixelSize,
                                     float boxWidth, float boxHeight,
                                     std::vector<FontFaces::Face>& used) {
    std::vector<TextGlyph> glyphs = DecodeGlyphs(shown);
    faces.Assign(text.font, text.bold, pixelSize, glyphs, used);
    if (used.empty()) return {};
    std::string piece;
    const MeasureText measure = [&](int face, std::string_view utf8) {
        // SDL_ttf wants a null-terminated string, which a string_view into the middle of a text is
        // not; one buffer is reused for all measurements.
        piece.assign(utf8);
        int width = 0, height = 0;
        if (TTF_SizeUTF8(used[face].font, piece.c_str(), &width, &height) != 0) return 0.0f;
        return static_cast<float>(width);
    };
    // Line spacing comes from the text's own face, so fallback glyphs do not change the distance
    // between lines.
    return LayoutText(shown, glyphs, measure, boxWidth, boxHeight,
                      static_cast<float>(TTF_FontLineSkip(used[0].font)), text.alignment,
                      text.wordWrap);
}

// Uses the rounded sizes stored in the entry. Laying out again also brings the shared fonts back
// to this entry's pixel size before anything is drawn.
void TextRenderer::Draw(Entry& entry, const Ui::Text& text) {
    if (entry.rendered.texture) SDL_DestroyTexture(entry.rendered.texture);
    // Cleared first, so each early return below leaves an entry without a texture. Render then
    // returns null, and a text of spaces alone is not redone every frame.
    entry.rendered = {};
    ++renders;
    const std::string shown = text.richText ? StripRichText(text.text) : text.text;
    std::vector<FontFaces::Face> used;
    const TextLayout layout =
        LayoutShown(shown, text, entry.pixelSize, static_cast<float>(entry.boxWidth),
                    static_cast<float>(entry.boxHeight), used);
    if (layout.lines.empty() || used.empty()) return;

    // The texture is cropped to the runs sideways. Centred lines of 40 and 60 in a box of 100
    // start at 30 and 20, so left is 20, right 80 and the width 60. `any` keeps the initial zeros
    // from counting as edges.
    float left = 0, right = 0;
    bool any = false;
    for (const TextLine& line : layout.lines)
        for (const TextRun& run : line.runs) {
            left = any ? std::min(left, run.x) : run.x;
            right = any ? std::max(right, run.x + run.width) : run.x + run.width;
            any = true;
        }
    if (!any || right - left < 1) return;  // only spaces and empty lines
    const float lineHeight = static_cast<float>(TTF_FontLineSkip(used[0].font));
    const float top = layout.lines.front().top;
    const float bottom = layout.lines.back().top + lineHeight;
    const int width = std::min(static_cast<int>(std::ceil(right - left)), MaxTextureSide);
    const int height = std::min(static_cast<int>(std::ceil(bottom - top)), MaxTextureSide);
    if (width <= 0 || height <= 0) return;

    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    // White everywhere, transparent: blended glyphs keep white and add their coverage.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 0));
    // Runs of different faces share a baseline: with a main ascent of 20 and a fallback's of 16,
    // the fallback is drawn 4 pixels lower.
    const int ascent = TTF_FontAscent(used[0].font);
    std::string piece;
    for (const TextLine& line : layout.lines) {
        const int y = static_cast<int>(std::lround(line.top - top));
        // Lines come top to bottom and runs left to right, so the first one past the edge ends its
        // loop.
        if (y >= height) break;  // below the texture's limit
        for (const TextRun& run : line.runs) {
            const int x = static_cast<int>(std::lround(run.x - left));
            if (x >= width) break;
            TTF_Font* font = used[run.face].font;
            piece.assign(shown, run.begin, run.end - run.begin);
            // Only what fits the texture is drawn: a very long line must not make a surface
            // of gigabytes.
            if (x + run.width > static_cast<float>(width)) {
                int extent = 0, count = 0;
                TTF_MeasureUTF8(font, piece.c_str(), width - x, &extent, &count);
                std::size_t bytes = 0;
                for (const TextGlyph& glyph : DecodeGlyphs(piece)) {
                    // With count = 3 the test lets 3, 2, 1 and 0 through, four glyphs in all.
                    // Cutting at glyph.end never splits a multi-byte character.
                    if (count-- < 0) break;  // one glyph more, cut by the texture's edge
                    bytes = glyph.end;
                }
                piece.resize(bytes);
                if (piece.empty()) continue;
            }
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, piece.c_str(), {255, 255, 255, 255});
            if (!glyphs) continue;
            // Blending keeps the clear parts of one run's surface from erasing a neighbour that it
            // overlaps.
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
            SDL_Rect at{x, y + ascent - TTF_FontAscent(font), glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, surface, &at);
            SDL_FreeSurface(glyphs);
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (!texture) return;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // left and top become the texture's offset in the box; they are negative when the text sticks
    // out to the left or above.
    entry.rendered = {texture, width, height, left, top};
}

// The result belongs to the cache and is good until this text is drawn again or EndFrame drops it,
// so ask again each frame.
const RenderedText* TextRenderer::Render(const Ui::Text& text, float pixelSize, float boxWidth,
                                         float boxHeight) {
    // Written as a negation so that a NaN size is refused too.
    if (text.text.empty() || !(pixelSize >= 0.5f)) return nullptr;
    const int size =
        std::clamp(static_cast<int>(std::lround(std::min(pixelSize, 1e6f))), 1, MaxPixelSize);
    // Whole pixels make the cache key steady: a box that moves from 100.2 to 100.4 wide does not
    // cause a redraw.
    const int width = static_cast<int>(std::lround(std::clamp(boxWidth, 0.0f, 1e6f)));
    const int height = static_cast<int>(std::lround(std::clamp(boxHeight, 0.0f, 1e6f)));
    // The key is just an address. If another text later takes the same address, Matches sees its
    // different content and the entry is redrawn.
    auto [it, added] = cache.try_emplace(&text);
    Entry& entry = it->second;
    if (added || !Matches(entry, text, size, width, height)) {
        entry.text = text.text;
        entry.font = text.font;
        entry.bold = text.bold;
        entry.richText = text.richText;
        entry.wordWrap = text.wordWrap;
        entry.alignment = text.alignment;
        entry.pixelSize = size;
        entry.boxWidth = width;
        entry.boxHeight = height;
        Draw(entry, text);
    }
    // Marked even when nothing shows, so blank texts keep their entry as well.
    entry.lastFrame = frame;
    return entry.rendered.texture ? &entry.rendered : nullptr;
}

void TextRenderer::EndFrame() {
    for (auto it = cache.begin(); it != cache.end();) {
        // An entry last used in frame 100 survives the end of frame 160 (a difference of 60) and
        // goes at the end of 161. lastFrame never exceeds frame, so the unsigned subtraction
        // cannot wrap.
        if (frame - it->second.lastFrame > KeepFrames) {
            if (it->second.rendered.texture) SDL_DestroyTexture(it->second.rendered.texture);
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
    ++frame;
}

}  // namespace Platform::Desktop
