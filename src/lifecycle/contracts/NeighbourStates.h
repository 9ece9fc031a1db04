#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/state_machines/InstantState.h"
#include "lifecycle/contracts/CenterType.h"

namespace Project {

// The camera's videos: the intro of a new game.
enum class VideoType : std::int32_t { Intro = 0 };

// The states of the subsystems above the lifecycle that the lifecycle's flows run: hiding
// screens, switching effects off and playing the intro (presentation), restricted and regular
// input (scenario engine), loading, preparing, switching to and unloading a center (facility)
// and bringing the weekly event up to date (economy). Each subsystem installs its makers when
// its content is registered.
//
// Without an installed maker: hiding screens goes to the UI manager view, input, effects and
// the video complete at once, and a center or event state fails with a Logic error that names
// the missing maker, so a flow never runs on as if a center had been loaded.
class NeighbourStates {
public:
    using Maker = std::function<Core::StackStatePtr()>;
    using ScreenMaker = std::function<Core::StackStatePtr(std::int32_t elementType)>;
    using VideoMaker = std::function<Core::StackStatePtr(VideoType video)>;
    using CenterMaker = std::function<Core::StackStatePtr(CenterType type)>;

    struct Makers {
        ScreenMaker hideUiState;
        Maker turnOffEffects;
        VideoMaker playVideoState;
        Maker disableInputState;
        Maker enableInputState;
        CenterMaker loadCenterState;
        Maker loadLastCenterState;
        Maker prepareCurrentCenterState;
        Maker switchToCenterState;
        Maker unloadCurrentCenterState;
        CenterMaker resolveEventStatus;
        CenterMaker applyEventState;
    };

    // The installed makers; a subsystem sets the entries it provides.
    static Makers& Installed();
    // Forgets every maker (tests).
    static void Reset();

    // HideUiState(elementType): hides that screen (UiScreens::All: every screen).
    static Core::StackStatePtr HideUiState(std::int32_t elementType);
    static Core::StackStatePtr TurnOffEffects();
    // CameraController.PlayVideoState.
    static Core::StackStatePtr PlayVideoState(VideoType video);
    static Core::StackStatePtr DisableInputState();
    static Core::StackStatePtr EnableInputState();
    // CenterController.LoadCenterState and LoadLastCenterState.
    static Core::StackStatePtr LoadCenterState(CenterType type);
    static Core::StackStatePtr LoadLastCenterState();
    static Core::StackStatePtr PrepareCurrentCenterState();
    static Core::StackStatePtr SwitchToCenterState();
    static Core::StackStatePtr UnloadCurrentCenterState();
    static Core::StackStatePtr ResolveEventStatus(CenterType eventCenter);
    // The weekly event's stored status entered again (the center preparation); an empty state
    // where no subsystem provides it (a game without events).
    static Core::StackStatePtr ApplyEventState(CenterType eventCenter);
};

// Fails with a Logic error naming the state that no subsystem provided.
class MissingNeighbourState final : public Core::InstantState {
public:
    explicit MissingNeighbourState(std::string stateName) : stateName(std::move(stateName)) {}
    void Enter(Core::IStackStateMachine& stateMachine) override;

private:
    std::string stateName;
};

// Hides the screens of an id through the UI manager view (nothing without one); completes.
class HideUiViewState final : public Core::InstantState {
public:
    explicit HideUiViewState(std::int32_t elementType) : elementType(elementType) {}
    void Enter(Core::IStackStateMachine& stateMachine) override;

private:
    std::int32_t elementType;
};

}  // namespace Project
