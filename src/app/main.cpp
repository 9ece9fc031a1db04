#include <cstdio>
#include <cstring>
#include <iostream>
#include <string_view>

#include "framework/assets/DataValidator.h"
#include "platform/assets/ContentLoader.h"
#include "screens/ScreensContent.h"

namespace {

void PrintHelp() {
    std::puts(
        "paravault - the Paravault facility management game\n"
        "\n"
        "Usage: paravault [options]\n"
        "  --headless             run the game loop without a window\n"
        "  --validate-data [DIR]  check the authored data in DIR (default: the content\n"
        "                         folder) and exit non-zero when it has errors\n"
        "  --version              print the version and exit\n"
        "  --help                 print this help and exit");
}

// The registration entry of the highest subsystem built; it registers those below it first.
void RegisterContentTypes() {
    Project::RegisterScreensContent();
}

}  // namespace

int main(int argc, char** argv) {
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
        if (arg != "--headless") {
            std::fprintf(stderr, "paravault: unknown option %s (see --help)\n", argv[i]);
            return 2;
        }
    }
    // The game boots here once the application start-up exists.
    std::puts("paravault: nothing to run yet");
    return 0;
}
