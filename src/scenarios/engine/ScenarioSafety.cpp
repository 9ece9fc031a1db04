/*
 * Undoes what a scenario left changed, working from a copy of the shared record.
 */
#include "scenarios/engine/ScenarioSafety.h"

#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/time/IntradayTimeController.h"
#include "lifecycle/time/TimeSystem.h"
#include "platform/engine/Time.h"
#include "presentation/world/input/InputController.h"

namespace Project {

void ScenarioSafety::Restore() {
    const State left = Get();
    // Cleared before the undo calls, so a Restore reached again from inside them finds nothing
    // left to undo.
    Get() = {};
    if (left.input) {
        if (InputController* input = InputController::Instance()) input->SwitchToRegular();
    }
    if (left.time) {
        // Either clock may be absent, so each is resumed on its own.
        if (TimeSystem* time = Game::TimeSystem()) time->RunTime();
        if (ICenterController* center = Game::CurrentCenter())
            if (IntradayTimeController* clock = center->CenterTimeController()) clock->RunTime();
    }
    if (left.scale) Platform::Engine::Time::SetTimeScale(1.0f);
}

}  // namespace Project
