/*
 * Each function answers a state that a flow of the lifecycle will run, made by the maker a
 * subsystem put in the one table behind Installed(). The table is read at the call, so a maker has
 * to be set before a flow builds its states. Where the maker is absent or answers null, a fallback
 * takes its place: it completes at once, hides through the UI manager view, or fails when it is
 * entered.
 */
#include "lifecycle/contracts/NeighbourStates.h"

#include <memory>

#include "lifecycle/contracts/UiManagerView.h"

namespace Project {
namespace {

// The failure comes only when the machine enters the fallback, so earlier states still run: a
// relocation lacking only loadCenterState has already unloaded the old center when it fails.
template <typename F, typename... Args>
Core::StackStatePtr MakeOr(const F& maker, const char* name, Args... args) {
    if (maker) {
        if (Core::StackStatePtr made = maker(args...)) return made;
    }
    return std::make_shared<MissingNeighbourState>(name);
}

template <typename F, typename... Args>
Core::StackStatePtr MakeOrEmpty(const F& maker, Args... args) {
    if (maker) {
        if (Core::StackStatePtr made = maker(args...)) return made;
    }
    return std::make_shared<Core::EmptyState>();
}

}  // namespace

NeighbourStates::Makers& NeighbourStates::Installed() {
    static Makers makers;
    return makers;
}

void NeighbourStates::Reset() {
    // The contents are replaced, not the object, so references from Installed() stay valid.
    Installed() = Makers{};
}

Core::StackStatePtr NeighbourStates::HideUiState(std::int32_t elementType) {
    if (const auto& maker = Installed().hideUiState) {
        if (Core::StackStatePtr made = maker(elementType)) return made;
    }
    return std::make_shared<HideUiViewState>(elementType);
}

Core::StackStatePtr NeighbourStates::TurnOffEffects() {
    return MakeOrEmpty(Installed().turnOffEffects);
}

Core::StackStatePtr NeighbourStates::PlayVideoState(VideoType video) {
    return MakeOrEmpty(Installed().playVideoState, video);
}

Core::StackStatePtr NeighbourStates::DisableInputState() {
    return MakeOrEmpty(Installed().disableInputState);
}

Core::StackStatePtr NeighbourStates::EnableInputState() {
    return MakeOrEmpty(Installed().enableInputState);
}

Core::StackStatePtr NeighbourStates::LoadCenterState(CenterType type) {
    return MakeOr(Installed().loadCenterState, "CenterController.LoadCenterState", type);
}

Core::StackStatePtr NeighbourStates::LoadLastCenterState() {
    return MakeOr(Installed().loadLastCenterState, "CenterController.LoadLastCenterState");
}

Core::StackStatePtr NeighbourStates::PrepareCurrentCenterState() {
    return MakeOr(Installed().prepareCurrentCenterState, "PrepareCurrentCenterState");
}

Core::StackStatePtr NeighbourStates::SwitchToCenterState() {
    return MakeOr(Installed().switchToCenterState, "SwitchToCenterState");
}

Core::StackStatePtr NeighbourStates::UnloadCurrentCenterState() {
    return MakeOr(Installed().unloadCurrentCenterState, "UnloadCurrentCenterState");
}

Core::StackStatePtr NeighbourStates::ResolveEventStatus(CenterType eventCenter) {
    return MakeOr(Installed().resolveEventStatus, "ResolveEventStatus", eventCenter);
}

// An absent maker completes here, while ResolveEventStatus fails without one.
Core::StackStatePtr NeighbourStates::ApplyEventState(CenterType eventCenter) {
    return MakeOrEmpty(Installed().applyEventState, eventCenter);
}

void MissingNeighbourState::Enter(Core::IStackStateMachine& stateMachine) {
    stateMachine.StateFailed(
        this, ProjectError(ProjectErrors::Logic, stateName + ": no subsystem provides this state"));
}

void HideUiViewState::Enter(Core::IStackStateMachine& stateMachine) {
    // The manager is looked up on entry, so one set after this state was built is still used.
    if (IUiManagerView* ui = UiManagerView::Current())
        ui->HideUiElement(elementType, UiScreens::OpenOrClose);
    stateMachine.StateCompleted(this);
}

}  // namespace Project
