/*
 * Runs the command line: options that only report something are carried out as soon as they are
 * met, and the others are gathered into one options object that starts the game after the last
 * argument. Wrong usage exits with 2, while a save that cannot be read or a failed server probe
 * gives 1. A game gets its front end first, then the content types, then the runner.
 */
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/assets/DataValidator.h"
#include "lifecycle/runner/GameRunner.h"
#include "lifecycle/saves/SaveFile.h"
#include "lifecycle/server_time/TimeServerProbe.h"
#include "platform/assets/ContentLoader.h"
#include "platform/frontend/FrontEndOptions.h"
#include "screens/ScreensContent.h"
#if PARAVAULT_HAVE_DESKTOP
#include "platform/desktop/DesktopFrontEnd.h"
#endif

namespace {

void PrintHelp() {
    // puts adds the final newline itself, which is why the last help line has none.
    std::puts(
        "paravault - the Paravault facility management game\n"
        "\n"
        "Usage: paravault [options]\n"
        "  --headless             run the game without a window (so does a session\n"
        "                         without a display), in frames of 1/60 s of game time at\n"
        "                         the real clock's pace, until it quits, SIGINT or SIGTERM,\n"
        "                         or the end below\n"
        "  --fast                 headless frames as fast as the machine runs them rather\n"
        "                         than in real time\n"
        "  --frames N             run N frames, then quit\n"
        "  --seconds S            run S seconds of game time, then quit\n"
        "  --seed N               seed the game's random generator (default: a random seed,\n"
        "                         printed at start)\n"
        "  --script FILE          play the timed input events of FILE (see the README)\n"
        "  --screenshot FILE      after the last frame, write the window to FILE (.png\n"
        "                         or .bmp)\n"
        "  --window-size WxH      the window's size at start (default 540x960)\n"
        "  --validate-data [DIR]  check the authored data in DIR (default: the content\n"
        "                         folder) and exit non-zero when it has errors\n"
        "  --clock-fields SAVE    list where the save file SAVE holds real-clock values\n"
        "                         (offset, size, record), and exit\n"
        "  --probe-time-servers   exit 0 when a time server answers (PARAVAULT_NTP_SERVERS,\n"
        "                         PARAVAULT_NTP_PORT), else 1\n"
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
        // A window that fails to open is not fatal: control falls through to the headless front
        // end, as it does when there is no display.
        if (desktop->Open(options.window)) return desktop;
        std::fputs("paravault: no window could be opened; running headless\n", stderr);
    }
#endif
    // No frame time means frames run without pacing (--fast); otherwise the fixed headless frame
    // time sets the pace.
    auto headless = std::make_unique<Platform::HeadlessFrontEnd>(
        options.fast ? std::nullopt
                     : std::optional<double>(Platform::FrontEndOptions::HeadlessFrameTime));
    headless->Open(options.window);
    return headless;
}

// Lists the real-clock values of a save file; 1 when it cannot be read.
int PrintClockFields(const std::filesystem::path& file) {
    // 64 << 20 is 67,108,864 bytes (64 MiB); a larger file is refused before any buffer is
    // allocated for it.
    constexpr std::uintmax_t MaxSaveSize = 64u << 20;
    std::error_code error;
    // This overload reports failure through the error code instead of throwing, so a missing file
    // takes the same path as one that cannot be opened.
    const auto size = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    if (error || !in || size > MaxSaveSize) {
        std::fprintf(stderr, "paravault: cannot read the save %s\n", file.string().c_str());
        return 1;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The size was taken before the read, so a file that shrank in between shows up here as a
    // short count.
    if (static_cast<std::size_t>(in.gcount()) != bytes.size()) {
        std::fprintf(stderr, "paravault: cannot read the save %s\n", file.string().c_str());
        return 1;
    }
    // Damaged contents are reported by exception; it is caught here so that the user gets a
    // message and exit code 1 rather than a terminated program.
    try {
        for (const Core::ClockField& field : Project::SaveFile::ClockFields(bytes))
            std::printf("%zu %zu %s\n", field.offset, field.size, field.record.c_str());
    } catch (const std::exception& problem) {
        std::fprintf(stderr, "paravault: the save %s is damaged: %s\n", file.string().c_str(),
                     problem.what());
        return 1;
    }
    return 0;
}

int RunGame(const Platform::FrontEndOptions& options) {
    // Declared before the runner is made, so the front end outlives the runner that refers to it.
    auto frontEnd = OpenFrontEnd(options);
    RegisterContentTypes();
    return Project::GameRunner(options, *frontEnd, std::cout, std::cerr).Run();
}

}  // namespace

int main(int argc, char** argv) {
    Platform::FrontEndOptions frontEndOptions;
    // Arguments are handled from left to right, so the first one that exits wins: with "--version
    // --bogus" the version is printed and the unknown option is never reached.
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
        if (arg == "--probe-time-servers") {
            using namespace std::chrono_literals;
            // Run answers true on success, which is turned into the shell's 0.
            return Project::TimeServerProbe::Run(Project::NtpSettings::FromEnvironment(), 700ms,
                                                 std::cout)
                       ? 0
                       : 1;
        }
        if (arg == "--clock-fields") {
            if (i + 1 >= argc) {
                std::fputs("paravault: --clock-fields needs a save file\n", stderr);
                return 2;
            }
            // The types are registered before the save is parsed, as they are before a game
            // starts.
            RegisterContentTypes();
            return PrintClockFields(argv[++i]);
        }
        if (arg == "--validate-data") {
            std::filesystem::path folder = Platform::Engine::ContentFolder::Path();
            // The folder is optional: a following argument that starts with a dash is not taken as
            // one, and the content folder stays in use.
            if (i + 1 < argc && argv[i + 1][0] != '-') folder = argv[++i];
            RegisterContentTypes();
            return Core::DataValidator::Report(folder, std::cout, std::cerr);
        }
        std::string error;
        // The index goes along so that an option with a value, such as "--frames N", can be
        // handled as a pair.
        switch (frontEndOptions.Parse(std::span<char* const>(argv, argc), i, error)) {
            case Platform::FrontEndOptions::Parsed::Taken:
                // Moves on to the next argument of the enclosing loop, whereas the break below
                // leaves just the switch and so reaches the unknown option message.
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
    // Runs after the loop because it judges the options as a whole; an empty string means that
    // there is no problem.
    if (const std::string problem = frontEndOptions.Check(); !problem.empty()) {
        std::fprintf(stderr, "paravault: %s\n", problem.c_str());
        return 2;
    }
    return RunGame(frontEndOptions);
}
