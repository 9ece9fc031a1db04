#pragma once

namespace Project {

// What leaving the welcome-back screen does, whatever hides it (its own controls, a timer,
// hiding every screen for a relocation or a reload).
class WelcomeBack {
public:
    // The current center's offline income is paid once per return to a center visited before
    // (the first call after the session entered WelcomeBack); later calls pay nothing. The
    // session then goes in game, unless it has moved on meanwhile (travelling).
    static void Continue();
};

}  // namespace Project
