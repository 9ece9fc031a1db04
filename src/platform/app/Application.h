#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/rx/Observable.h"

namespace Platform {

// What the platform tells about the running application.
class Application {
public:
    // The version text "major.minor.build".
    static const std::string& Version();
    static void SetVersion(std::string version);
    static const std::string& Identifier();

    // Opening a link only logs it: a link never starts a program here.
    static void OpenURL(std::string_view url);
    static const std::vector<std::string>& OpenedURLs();

    // Focus, pause and quit, as the device reports them. The desktop front end and headless
    // scripts drive them with the Set/Quit calls; a repeated state is not reported again.
    static bool IsFocused();
    static bool IsPaused();
    static Rx::Observable<bool> FocusChanged();
    static Rx::Observable<bool> PauseChanged();
    static Rx::Observable<Rx::Unit> Quitting();
    static void SetFocus(bool focused);
    static void SetPaused(bool paused);
    static void Quit();
};

}  // namespace Platform
