#pragma once

#include <iosfwd>

#include "platform/frontend/FrontEnd.h"
#include "platform/frontend/FrontEndOptions.h"

namespace Project {

// One run of the game over a front end, as the executable makes it: the script read (a bad
// one refuses the run before it starts), the random generator seeded, SIGINT, SIGTERM and SIGHUP
// (and a closed output) turned into the application quit, the game started and the frame loop
// run until it is told to stop. It writes the start-up's progress, the states reached and how the
// run ended to `out`, and errors to `err`, both escaped for a terminal. It holds the data folder's
// lock while it runs, so a second game on the same folder is refused. The content types must be
// registered first.
class GameRunner {
public:
    // Exit codes besides 0.
    static constexpr int ScreenshotFailed = 1;
    static constexpr int BadScript = 2;
    static constexpr int StartupFailed = 3;
    static constexpr int ScriptFailed = 4;
    // Another game runs on the same data folder.
    static constexpr int DataFolderInUse = 5;
    static constexpr int SessionFailed = 6;
    static constexpr int SaveFailed = 7;

    GameRunner(const Platform::FrontEndOptions& options, Platform::IFrontEnd& frontEnd,
               std::ostream& out, std::ostream& err);
    int Run();

private:
    int Run(std::ostream& out, std::ostream& err);

    const Platform::FrontEndOptions& options;
    Platform::IFrontEnd& frontEnd;
    std::ostream& out;
    std::ostream& err;
};

}  // namespace Project
