#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

void PrintHelp() {
    std::puts(
        "paravault - the Paravault facility management game\n"
        "\n"
        "Usage: paravault [options]\n"
        "  --headless   run the game loop without a window\n"
        "  --version    print the version and exit\n"
        "  --help       print this help and exit");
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
        if (arg != "--headless") {
            std::fprintf(stderr, "paravault: unknown option %s (see --help)\n", argv[i]);
            return 2;
        }
    }
    // The game boots here once the application start-up exists.
    std::puts("paravault: nothing to run yet");
    return 0;
}
