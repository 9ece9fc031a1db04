#pragma once

#include <filesystem>

struct SDL_Renderer;
struct SDL_Surface;

namespace Platform::Desktop {

// Writes the picture as PNG or BMP, by the file's extension. The bytes go to a temporary file
// beside it that is then renamed over it, so the file is whole or untouched. False, with the
// reason logged, when it cannot be written.
bool SavePicture(SDL_Surface* picture, const std::filesystem::path& file);

// What the renderer's target holds now (before it is presented), written as SavePicture does.
bool SaveRenderTarget(SDL_Renderer* renderer, const std::filesystem::path& file);

}  // namespace Platform::Desktop
