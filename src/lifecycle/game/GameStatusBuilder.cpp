/*
 * Gathers the requirements for calling the player idle and tests them, either at once or as a
 * stream. The chained calls change nothing but the builder's own fields; no controller is looked
 * up until BuildAsResult runs, and it looks them up afresh on every call. BuildAsObservable
 * repeats that same test at each late update until it first passes.
 */
#include "lifecycle/game/GameStatusBuilder.h"

#include "lifecycle/application/App.h"
#include "lifecycle/contracts/IGameCycleController.h"
#include "lifecycle/contracts/ITutorialObjects.h"
#include "lifecycle/contracts/UiManagerView.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "platform/rx/FrameObservables.h"

namespace Project {

GameStatusBuilder GameStatusBuilder::Custom(Project::SessionState sessionState,
                                            bool noActiveTutorial, bool uiManagerReady) {
    GameStatusBuilder builder;
    builder.sessionState = sessionState;
    builder.noActiveTutorial = noActiveTutorial;
    builder.uiManagerReady = uiManagerReady;
    return builder;
}

GameStatusBuilder GameStatusBuilder::Default() {
    return Custom(Project::SessionState::InGame, true, true);
}

GameStatusBuilder& GameStatusBuilder::AddCondition(std::function<bool()> condition) {
    conditions.push_back(std::move(condition));
    return *this;
}

GameStatusBuilder& GameStatusBuilder::IgnoreTutorial() {
    noActiveTutorial = false;
    return *this;
}

GameStatusBuilder& GameStatusBuilder::IgnoreUiManager() {
    uiManagerReady = false;
    return *this;
}

bool GameStatusBuilder::BuildAsResult() const {
    IGameCycleController* cycle = App::GameCycleController();
    if (cycle == nullptr || cycle->GameCycleState() != GameCycleState::SessionActive) return false;
    GameInstanceController* session = Game::GameInstanceController();
    if (session == nullptr) return false;
    // A mask of 6 (WelcomeBack or InGame) against InGame, 4, gives 4 and passes; against
    // Relocation, 16, it gives 0 and fails.
    if (!HasAnyFlag(sessionState, session->SessionState())) return false;
    if (noActiveTutorial) {
        ITutorial* tutorial = Game::Tutorial();
        if (tutorial == nullptr || tutorial->IsAnyScenarioActive()) return false;
    }
    if (uiManagerReady) {
        const IUiManagerView* ui = UiManagerView::Current();
        // A missing UI manager passes this check, while a missing tutorial runner fails the one
        // above.
        if (ui != nullptr && ui->IsPreparingElement()) return false;
    }
    for (const auto& condition : conditions)
        if (!condition || !condition()) return false;
    return true;
}

Platform::Rx::Observable<Platform::Rx::Unit> GameStatusBuilder::BuildAsObservable() const {
    // The stream may outlive this builder, often a temporary of a call chain, so it keeps a copy.
    // Conditions added later do not reach it.
    const GameStatusBuilder check = *this;
    return Platform::Rx::EveryLateUpdate()
        .Where([check](std::int64_t) { return check.BuildAsResult(); })
        .First()
        .AsUnit();
}

}  // namespace Project
