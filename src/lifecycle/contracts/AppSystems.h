#pragma once

#include <functional>
#include <memory>

namespace Project {

// What start-up asks of the subsystems above the lifecycle: the UI manager, input, the
// effects, the camera and the store. Each subsystem installs its hooks when its content is
// registered; start-up runs a hook that nobody installed as nothing.
class AppSystems {
public:
    struct Hooks {
        // The UI manager's single instance starts (one slot per screen entry).
        std::function<void()> initializeUiManager;
        // The UI manager's main safe-area margins go on.
        std::function<void()> activateMainSafePadding;
        // The input controller of the project scene is found and kept.
        std::function<void()> findInputController;
        std::function<void()> initializeInput;
        // The effects manager finds its world-space effects.
        std::function<void()> initializeEffects;
        // The store's sources, handlers and payment processor.
        std::function<void()> initInApps;
        // A new camera controller, initialised and activated; App owns it for the process.
        std::function<std::shared_ptr<void>()> createCamera;
        // Every pointer reacts (regular) or only the allowed objects (restricted).
        std::function<void()> switchInputToRegular;
        std::function<void()> switchInputToRestricted;
    };

    static Hooks& Installed() {
        static Hooks hooks;
        return hooks;
    }
    // Forgets every hook (tests).
    static void Reset() { Installed() = Hooks{}; }
    static void Run(const std::function<void()>& hook) {
        if (hook) hook();
    }
};

}  // namespace Project
