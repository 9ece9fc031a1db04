/*
 * Saves an SDL surface, or the pixels a renderer holds, as a picture file. SaveRenderTarget copies
 * the pixels into a surface of its own, hands it to SavePicture and frees it whether or not the
 * save worked. Failures are logged through Fail and returned as false.
 */
#include "platform/desktop/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

#include "platform/log/Log.h"

namespace Platform::Desktop {
namespace {

std::string Extension(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    // The parameter is an unsigned char because tolower is undefined for negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

void Fail(const std::filesystem::path& file, const std::string& reason) {
    Log::Error("Screenshot " + file.string() + " not written: " + reason);
}

}  // namespace

bool SavePicture(SDL_Surface* picture, const std::filesystem::path& file) {
    const std::string extension = Extension(file);
    if (extension != ".png" && extension != ".bmp") {
        Fail(file, "only .png and .bmp files are written");
        return false;
    }
    if (!picture) {
        Fail(file, "nothing to write");
        return false;
    }
    std::filesystem::path temporary = file;
    // The process id keeps two processes saving the same file out of each other's temporary.
    // Staying in the same folder lets the rename replace the file in one step.
    temporary += ".tmp-" + std::to_string(::getpid());
    const int written = extension == ".png" ? IMG_SavePNG(picture, temporary.c_str())
                                            : SDL_SaveBMP(picture, temporary.c_str());
    std::error_code error;
    if (written != 0) {
        Fail(file, SDL_GetError());
        std::filesystem::remove(temporary, error);
        return false;
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        // Logged before the removal, which overwrites `error`.
        Fail(file, error.message());
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

bool SaveRenderTarget(SDL_Renderer* renderer, const std::filesystem::path& file) {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
        Fail(file, SDL_GetError());
        return false;
    }
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    if (!picture) {
        Fail(file, SDL_GetError());
        return false;
    }
    bool saved = false;
    // The surface has the same format as the read, and its own pitch is passed because rows may be
    // padded.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, picture->pixels,
                             picture->pitch) != 0)
        Fail(file, SDL_GetError());
    else
        saved = SavePicture(picture, file);
    SDL_FreeSurface(picture);
    return saved;
}

}  // namespace Platform::Desktop
