/*
 * Plays one whole run: reads the optional script, takes the data folder lock, seeds the generator,
 * boots the game, drives the frame loop and turns the outcome into an exit code. A ProgressReport
 * polls GameBoot before a frame and once more after the loop, prints what changed since its
 * previous look and remembers two facts the exit code needs later. The order of the steps carries
 * the design: refusals come before anything is started, and the game's final state is read before
 * Shutdown.
 */
#include "lifecycle/runner/GameRunner.h"

#include <fmt/format.h>

#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "lifecycle/contracts/UiManagerView.h"
#include "lifecycle/runner/GameBoot.h"
#include "platform/app/Application.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/frontend/InputScript.h"
#include "platform/frontend/ScriptPlayer.h"
#include "platform/frontend/TerminationSignals.h"
#include "platform/log/TerminalText.h"
#include "platform/runtime/EngineUpdates.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DataFolderLock.h"

namespace Project {
namespace {

// Writes what changed in the start-up and the session since the last look.
class ProgressReport {
public:
    ProgressReport(GameBoot& boot, std::ostream& out, bool scripted, bool hasWindow)
        : boot(boot), out(out), scripted(scripted), hasWindow(hasWindow) {}

    void Update() {
        for (const std::string& state : boot.TakeStatesReached())
            out << "paravault: start-up: " << state << "\n";
        const GameBoot::Status status = boot.GetStatus();
        // `reported` starts empty, so the first look differs from any status; Running is then
        // recorded without a line of its own.
        if (status != reported) {
            reported = status;
            if (status == GameBoot::Status::Finished)
                out << fmt::format("paravault: start-up finished at {:.3f} s\n", Now());
            if (status == GameBoot::Status::Failed) {
                const ProjectError error = boot.Error().value_or(ProjectError{});
                out << fmt::format("paravault: start-up failed: error {} ({}): {}\n",
                                   static_cast<int>(error.code), ProjectErrorsName(error.code),
                                   Platform::EscapeForTerminal(error.message));
                // Kept as a flag because the exit code is chosen after Shutdown, when the boot is
                // no longer asked.
                failed = true;
                // A window shows the technical message until the player closes it; without a
                // UI to show it (the project scene did not start) the window would stay empty.
                if (!hasWindow || UiManagerView::Current() == nullptr)
                    Platform::Application::Quit();
            }
        }
        // Latched for the whole run: a dialog that closes and shows again gets no second line.
        if (!consentReported && boot.ConsentWaiting()) {
            consentReported = true;
            out << "paravault: the consent dialog waits for the player";
            if (!scripted && !hasWindow) out << "; a headless run without --script accepts nothing";
            out << "\n";
        }
        // The count is compared, not the text, so the same error shown twice is still noticed.
        // Several messages between two looks give one line: when the count goes from 1 to 3, the
        // third message is printed and the second is not.
        if (const int shown = boot.TechMessagesShown(); shown != techMessages) {
            techMessages = shown;
            out << "paravault: technical message: " << boot.LastTechMessage() << "\n";
        }
        if (const std::string session = boot.SessionState(); session != sessionState) {
            sessionState = session;
            // Stays true after the session closes, so a run that played and then left its session
            // does not count as one that never became active.
            if (session == "SessionActive") sessionWasActive = true;
            if (!session.empty()) {
                // The game id comes from the save: one line, whatever it holds.
                const std::string game = Platform::EscapeForTerminal(boot.GameSummary());
                out << fmt::format("paravault: session: {} at {:.3f} s{}{}\n", session, Now(),
                                   game.empty() ? "" : ", ", game);
            }
        }
        // Flushing first pushes the buffered text out, so that a write error is already in the
        // stream state tested below.
        out.flush();
        // A closed pipe or terminal (`paravault | head`): nobody reads the run any more, so it
        // quits as on SIGPIPE, saving what quitting saves.
        if (!out) Platform::TerminationSignals::NoteBrokenOutput();
    }

    bool Failed() const { return failed; }
    bool SessionWasActive() const { return sessionWasActive; }

private:
    static double Now() { return Platform::Engine::Time::UnscaledTime(); }

    GameBoot& boot;
    std::ostream& out;
    bool scripted, hasWindow;
    std::optional<GameBoot::Status> reported;
    bool failed = false;
    bool consentReported = false;
    bool sessionWasActive = false;
    int techMessages = 0;
    std::string sessionState;
};

// Installed for one run; a run that ends any way puts the default handlers back.
struct SignalsInstalled {
    SignalsInstalled() { Platform::TerminationSignals::Install(); }
    ~SignalsInstalled() { Platform::TerminationSignals::Uninstall(); }
    SignalsInstalled(const SignalsInstalled&) = delete;
    SignalsInstalled& operator=(const SignalsInstalled&) = delete;
};

}  // namespace

// Keeps references, so the options, the front end and both streams must outlive the runner.
GameRunner::GameRunner(const Platform::FrontEndOptions& options, Platform::IFrontEnd& frontEnd,
                       std::ostream& out, std::ostream& err)
    : options(options), frontEnd(frontEnd), out(out), err(err) {}

int GameRunner::Run() {
    // Everything the run prints may quote outside text (script lines, object names, save
    // fields): it reaches the terminal escaped.
    Platform::TerminalStream terminalOut(out), terminalErr(err);
    return Run(terminalOut.Stream(), terminalErr.Stream());
}

// The parameters hide the members of the same names: everything written here goes through the
// escaping streams, while the members are the raw ones.
int GameRunner::Run(std::ostream& out, std::ostream& err) {
    std::optional<Platform::ScriptPlayer> player;
    if (!options.script.empty()) {
        std::vector<std::string> errors;
        Platform::InputScript script = Platform::InputScript::Load(options.script, errors);
        // Every error is listed before the run is refused. Nothing has been locked, seeded or
        // started yet, so there is nothing to undo.
        if (!errors.empty()) {
            for (const std::string& error : errors)
                err << "paravault: " << error << "\n";
            err << "paravault: the script has errors; nothing was run\n";
            return BadScript;
        }
        out << "paravault: playing " << script.events.size() << " events of " << script.name
            << "\n";
        if (const std::string warning = options.ScriptBeyondRun(script); !warning.empty())
            err << "paravault: warning: " << warning << "\n";
        // The script is moved away here, so its name, its event count and the range check had to
        // be used above.
        player.emplace(std::move(script), frontEnd, out);
    }

    // A second game on the same data folder would overwrite this one's saves.
    std::string lockProblem;
    // Declared ahead of the boot, so it is destroyed after it and the folder stays locked while
    // the game shuts down, also when an exception leaves this method.
    const auto lock = Platform::DataFolderLock::Acquire(Platform::DataFolder::Path(), lockProblem);
    if (!lock) {
        err << "paravault: " << lockProblem << "\n";
        return DataFolderInUse;
    }

    // Presence is tested, not the value: a given seed of 0 is used as it is. The seed is printed
    // even when drawn, so another run can be given the same one.
    const std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    Platform::Engine::Random::InitState(seed);
    out << "paravault: random seed " << seed << "\n";

    // Locals go in reverse order: the boot first, then the engine updates, then the signal
    // handlers. Moving one of these declarations changes what is still in place while the game is
    // taken down.
    SignalsInstalled signals;
    auto updates = Platform::Engine::AttachEngineUpdates();
    GameBoot boot;
    out << "paravault: starting the game\n";
    boot.Start();
    ProgressReport progress(boot, out, player.has_value(), frontEnd.HasWindow());

    auto loopOptions =
        options.LoopOptions(frontEnd.HasWindow(), Platform::FrontEndOptions::HeadlessFrameTime);
    // Captures locals by reference, which holds because the loop runs inside this scope. Progress
    // is written before the script plays, so the output shows the state that the frame's events
    // met.
    loopOptions.beforeFrame = [&] {
        progress.Update();
        if (player) player->PlayDue();
    };
    Platform::FrontEndLoop loop(frontEnd, loopOptions);
    int code = loop.Run();
    // The last frame may have changed something after its own look, and Shutdown would take that
    // away.
    progress.Update();
    const GameBoot::Status ended = boot.GetStatus();
    const std::optional<std::string> saveError = boot.LastSaveError();
    boot.Shutdown();

    if (ended == GameBoot::Status::Running)
        out << "paravault: start-up had not finished when the run ended\n";
    // After a closed pipe `out` is in a failed state and would swallow the line, so it goes to
    // `err` instead.
    if (const int signal = Platform::TerminationSignals::Received(); signal != 0)
        (out ? out : err) << "paravault: " << Platform::TerminationSignals::Name(signal)
                          << ": quit as the application quits\n";
    out << fmt::format("paravault: ran {} frames, {:.3f} s of game time\n", loop.Frames(),
                       Platform::Engine::Time::UnscaledTime());
    if (player && player->Left() > 0)
        out << "paravault: " << player->Left() << " script events were not reached\n";
    out.flush();
    // The first cause that matches gives the code, so the order is a ranking: a failed start-up
    // with a failed save returns 3, not 7. A run that ended while the start-up was still Running
    // is not a failure by itself; it skips the session check and can still return 7, 4 or 0.
    if (progress.Failed()) return StartupFailed;
    if (code != 0) return code;
    if (ended == GameBoot::Status::Finished && !progress.SessionWasActive()) {
        err << "paravault: the game session never became active\n";
        return SessionFailed;
    }
    if (saveError) {
        err << "paravault: the last save failed: " << *saveError << "\n";
        return SaveFailed;
    }
    if (player && player->Failures() > 0) {
        err << "paravault: " << player->Failures() << " script events could not be played\n";
        return ScriptFailed;
    }
    return 0;
}

}  // namespace Project
