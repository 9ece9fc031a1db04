#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "framework/assets/DataValidator.h"
#include "platform/assets/Addressables.h"
#include "platform/assets/ContentLoader.h"
#include "platform/frontend/FrontEndOptions.h"
#include "platform/runtime/EngineUpdates.h"
#include "screens/ScreensContent.h"
#if PARAVAULT_HAVE_DESKTOP
#include "platform/desktop/DesktopFrontEnd.h"
#endif

namespace {

void PrintHelp() {
    std::puts(
        "paravault - the Paravault facility management game\n"
        "\n"
        "Usage: paravault [options]\n"
        "  --headless             run the game loop without a window (so does a session\n"
        "                         without a display)\n"
        "  --frames N             run N frames, then quit\n"
        "  --screenshot FILE      after the last frame, write the window to FILE (.png\n"
        "                         or .bmp)\n"
        "  --window-size WxH      the window's size at start (default 540x960)\n"
        "  --validate-data [DIR]  check the authored data in DIR (default: the content\n"
        "                         folder) and exit non-zero when it has errors\n"
        "  --version              print the version and exit\n"
        "  --help                 print this help and exit");
}

// The registration entry of the highest subsystem built; it registers those below it first.
void RegisterContentTypes() {
    Project::RegisterScreensContent();
}

// The window when there is a display and no --headless, else none.
std::unique_ptr<Platform::IFrontEnd> OpenFrontEnd(const Platform::FrontEndOptions& options) {
#if PARAVAULT_HAVE_DESKTOP
    if (!options.headless && Platform::Desktop::DisplayAvailable()) {
        auto desktop = std::make_unique<Platform::Desktop::DesktopFrontEnd>();
        if (desktop->Open(options.window)) return desktop;
        std::fputs("paravault: no window could be opened; running headless\n", stderr);
    }
#endif
    auto headless = std::make_unique<Platform::HeadlessFrontEnd>();
    headless->Open(options.window);
    return headless;
}

int RunGame(const Platform::FrontEndOptions& options) {
    auto frontEnd = OpenFrontEnd(options);
    if (!frontEnd->HasWindow() && !options.frames) {
        // Until the start-up exists a headless run has nothing to wait for.
        std::puts("paravault: nothing to run yet");
        return 0;
    }
    RegisterContentTypes();
    auto updates = Platform::Engine::AttachEngineUpdates();
    // The game boots here once the application start-up exists; until then the canvases of
    // the UI root are shown.
    auto root = Platform::Engine::Addressables::InstantiateAsync("ui-root", nullptr);
    Platform::FrontEndLoop loop(*frontEnd, options.LoopOptions(frontEnd->HasWindow(), 1.0 / 60));
    return loop.Run();
}

}  // namespace

int main(int argc, char** argv) {
    Platform::FrontEndOptions frontEndOptions;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--version") {
            std::printf("paravault %s\n", PARAVAULT_VERSION);
            return 0;
        }
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        }
        if (arg == "--validate-data") {
            std::filesystem::path folder = Platform::Engine::ContentFolder::Path();
            if (i + 1 < argc && argv[i + 1][0] != '-') folder = argv[++i];
            RegisterContentTypes();
            return Core::DataValidator::Report(folder, std::cout, std::cerr);
        }
        std::string error;
        switch (frontEndOptions.Parse(std::span<char* const>(argv, argc), i, error)) {
            case Platform::FrontEndOptions::Parsed::Taken:
                continue;
            case Platform::FrontEndOptions::Parsed::Error:
                std::fprintf(stderr, "paravault: %s\n", error.c_str());
                return 2;
            case Platform::FrontEndOptions::Parsed::NotAnOption:
                break;
        }
        std::fprintf(stderr, "paravault: unknown option %s (see --help)\n", argv[i]);
        return 2;
    }
    if (const std::string problem = frontEndOptions.Check(); !problem.empty()) {
        std::fprintf(stderr, "paravault: %s\n", problem.c_str());
        return 2;
    }
    return RunGame(frontEndOptions);
}
