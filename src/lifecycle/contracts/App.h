#pragma once

namespace Project {

class IAllSavesController;
class IAppConfig;
class IGameCycleController;

// The application root as the economy sees it; it lives for the whole run. Every member may be
// null until the start-up sequence made it.
class IApp {
public:
    virtual ~IApp() = default;
    virtual IGameCycleController* GameCycleController() = 0;
    virtual IAllSavesController* AllSavesController() = 0;
    virtual const IAppConfig* AppConfig() = 0;
};

// The running application, set by the start-up sequence (and by tests).
class App {
public:
    static IApp* Current() { return current; }
    static void SetCurrent(IApp* app) { current = app; }

private:
    static inline IApp* current = nullptr;
};

}  // namespace Project
