/*
 * Keeps the application's version text, opened links and lifecycle flags in function-local
 * statics, one set per process. The setters store a change and then publish it, so a subscriber
 * that asks IsFocused or IsPaused gets the new value.
 */
#include "platform/app/Application.h"

#include "platform/log/Log.h"
#include "platform/rx/Subject.h"

#ifndef PARAVAULT_VERSION
// Used when the build does not define the version itself.
#define PARAVAULT_VERSION "1.0.0"
#endif

namespace Platform {
namespace {

std::string& VersionText() {
    // Created on first use, so it is ready even for a call from another file's static initializer.
    static std::string version = PARAVAULT_VERSION;
    return version;
}

std::vector<std::string>& Opened() {
    static std::vector<std::string> opened;
    return opened;
}

struct Lifecycle {
    // The application counts as focused and running from the start, so a first SetFocus(true)
    // reports nothing.
    bool focused = true;
    bool paused = false;
    Rx::Subject<bool> focus;
    Rx::Subject<bool> pause;
    Rx::Subject<Rx::Unit> quit;
};

Lifecycle& State() {
    static Lifecycle state;
    return state;
}

}  // namespace

const std::string& Application::Version() {
    return VersionText();
}

void Application::SetVersion(std::string version) {
    VersionText() = std::move(version);
}

const std::string& Application::Identifier() {
    static const std::string identifier = "com.paravault.game";
    return identifier;
}

void Application::OpenURL(std::string_view url) {
    Opened().emplace_back(url);
    Log::Info("Открыть ссылку: " + std::string(url));
}

const std::vector<std::string>& Application::OpenedURLs() {
    return Opened();
}

bool Application::IsFocused() {
    return State().focused;
}
bool Application::IsPaused() {
    return State().paused;
}
Rx::Observable<bool> Application::FocusChanged() {
    return State().focus;
}
Rx::Observable<bool> Application::PauseChanged() {
    return State().pause;
}
Rx::Observable<Rx::Unit> Application::Quitting() {
    return State().quit;
}

void Application::SetFocus(bool focused) {
    if (State().focused == focused) return;
    State().focused = focused;
    State().focus.OnNext(focused);
}

void Application::SetPaused(bool paused) {
    if (State().paused == paused) return;
    State().paused = paused;
    State().pause.OnNext(paused);
}

// No flag is kept here, so unlike focus and pause a second call is published again.
void Application::Quit() {
    State().quit.OnNext(Rx::Unit{});
}

}  // namespace Platform
