/*
 * Holds a scenario until something happens: frames pass, a chest opens, a screen opens or closes,
 * a click arrives. For the steps built on WaitingStep, Enter records the machine and calls the
 * derived Wait, which completes at once or leaves a subscription in `sub`; its callback later
 * calls Complete, which reports to the recorded machine. Interrupt is the other way out and
 * reports to the machine passed to it. The screen steps poll the UI manager by frame, while the
 * chest step listens on the game's broker. The registration at the end builds the steps from JSON
 * and refuses bad values while reading.
 */
#include "scenarios/steps/WaitingSteps.h"

#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "facility/modules/IModule.h"
#include "framework/messages/EconomyMessages.h"
#include "framework/state_machines/IStackStateMachine.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/time/WaitStates.h"
#include "platform/assets/FieldTable.h"
#include "platform/input/Input.h"
#include "platform/rx/FrameObservables.h"
#include "platform/rx/MessageBroker.h"
#include "presentation/ui/elements/UIElement.h"
#include "presentation/ui/manager/UiManager.h"
#include "scenarios/engine/ScenarioData.h"
#include "scenarios/steps/ScreenContracts.h"

namespace Project {

void WaitingStep::Enter(Core::IStackStateMachine& stateMachine) {
    // Recorded before Wait runs, because Wait may call Complete within Enter, and Complete reports
    // nothing without a recorded machine.
    machine.value = &stateMachine;
    if (stateMachine.InterruptionMode() != Core::InterruptionMode::NotInterrupted) {
        // A virtual call: WaitForFramesStep completes here, while a step that keeps the base
        // version fails.
        Interrupt(stateMachine, stateMachine.InterruptionMode());
        return;
    }
    Wait(stateMachine);
}

void WaitingStep::Interrupt(Core::IStackStateMachine& stateMachine, Core::InterruptionMode mode) {
    // The mode is checked before anything changes, so after the throw the subscription and the
    // recorded machine are still in place. Complete and Cancel both end in StateFailed.
    if (mode != Core::InterruptionMode::Complete && mode != Core::InterruptionMode::Cancel)
        throw std::out_of_range("mode");
    sub.value.Dispose();
    machine.value = nullptr;
    stateMachine.StateFailed(this);
}

// The machine is moved to a local and cleared before the report. A second call, or one after an
// interruption, finds null and reports nothing, and the step's members are not touched once the
// machine has been told.
void WaitingStep::Complete() {
    sub.value.Dispose();
    Core::IStackStateMachine* entered = machine.value;
    machine.value = nullptr;
    if (entered != nullptr) entered->StateCompleted(this);
}

// Replaces the base version without its mode check, so no mode throws here and the scenario goes
// on as if the frames had passed.
void WaitForFramesStep::Interrupt(Core::IStackStateMachine& stateMachine, Core::InterruptionMode) {
    sub.value.Dispose();
    machine.value = nullptr;
    stateMachine.StateCompleted(this);
}

void WaitForFramesStep::Wait(Core::IStackStateMachine&) {
    // Zero or a negative count completes within Enter, without waiting for a frame.
    if (frames <= 0) {
        Complete();
        return;
    }
    // Starts again at 0 for a step that is entered more than once. With frames = 3 the updates
    // count 1, 2, 3 and the third one completes.
    counted.value = 0;
    sub.value = Platform::Rx::EveryUpdate().Subscribe([this](std::int64_t) {
        if (++counted.value >= frames) Complete();
    });
}

void WaitInRealTimeScenarioStep::Enter(Core::IStackStateMachine& stateMachine) {
    // This step is no WaitingStep and keeps no subscription: the WaitState takes its place on the
    // machine and carries the wait from here.
    stateMachine.ReplaceState(std::make_shared<WaitState>(realSeconds, false));
}

void WaitForChestOpened::Wait(Core::IStackStateMachine&) {
    Platform::Rx::MessageBroker* broker = Game::MessageBroker();
    // With no broker there is nothing to subscribe to, and the step stays entered until it is
    // interrupted.
    if (broker == nullptr) return;
    // Copied at entry, so the filter does not reach into the step and a later change of `type`
    // does not affect a running wait.
    const ChestType wanted = type;
    sub.value = broker->Receive<Messages::ChestOpenedMessage>()
                    .Where([wanted](const Messages::ChestOpenedMessage& message) {
                        return message.chestReallyOpened == wanted;
                    })
                    .Subscribe([this](const Messages::ChestOpenedMessage&) { Complete(); });
}

bool WaitForNoScreensOpened::NoScreensOpened() {
    const Core::UI::UiManager* ui = Core::UI::UiManager::Instance();
    // Without a UI manager the answer is yes, so the waiting step completes instead of holding the
    // scenario.
    if (ui == nullptr) return true;
    // A screen in preparation counts as open; otherwise the step could complete just before that
    // screen appears.
    if (ui->PreparingElements() > 0) return false;
    // An empty list or the game view alone passes; the game view together with the relocation
    // screen does not.
    for (const Core::UI::UIElement* element : ui->ActiveElements())
        if (element != nullptr && element->UiElementType() != Core::UI::UiElementType::GameView)
            return false;
    return true;
}

void WaitForNoScreensOpened::Wait(Core::IStackStateMachine&) {
    // Tested before subscribing, so a condition that already holds costs no frame.
    if (NoScreensOpened()) {
        Complete();
        return;
    }
    sub.value = Platform::Rx::EveryUpdate().Subscribe([this](std::int64_t) {
        if (NoScreensOpened()) Complete();
    });
}

bool WaitForScreen::IsOpen() const {
    const Core::UI::UiManager* ui = Core::UI::UiManager::Instance();
    // Without a UI manager no screen is open: a step with `open` false then completes at once, one
    // with `open` true keeps waiting.
    if (ui == nullptr) return false;
    using Core::UI::UiElementType;
    // A screen of the right type for another room or center does not end the search. The breaks
    // below leave the switch, not the loop, so a later element can still match.
    for (Core::UI::UIElement* element : ui->ActiveElements()) {
        if (element == nullptr || element->UiElementType() != type) continue;
        switch (type) {
            case UiElementType::ModuleScreen_Available:
            case UiElementType::ModuleScreen_Built:
            case UiElementType::ModuleScreen_Built_SingleFacility: {
                // An element that does not implement the contract, or that shows no room at
                // present, is no match.
                const auto* screen = dynamic_cast<const IModuleScreen*>(element);
                const IModule* room = screen ? screen->Module() : nullptr;
                if (room != nullptr && room->ModuleType() == module) return true;
                break;
            }
            case UiElementType::Relocation: {
                const auto* screen = dynamic_cast<const ICenterScreen*>(element);
                if (screen != nullptr && screen->Center() == center) return true;
                break;
            }
            default:
                return true;
        }
    }
    return false;
}

void WaitForScreen::Wait(Core::IStackStateMachine&) {
    // One comparison serves both directions. If the screen shows another room than `module`,
    // IsOpen is false: with `open` true the step waits on, with `open` false it completes at once.
    if (IsOpen() == open) {
        Complete();
        return;
    }
    sub.value = Platform::Rx::EveryUpdate().Subscribe([this](std::int64_t) {
        if (IsOpen() == open) Complete();
    });
}

void WaitForAnyClickState::PerformState(Core::IStackStateMachine& machine) {
    Core::IStackStateMachine* entered = &machine;
    sub = Platform::Rx::EveryUpdate().Subscribe([this, entered](std::int64_t) {
        // The pointer counts on release, the key on press.
        if (!Platform::Input::Input::GetMouseButtonUp(0) &&
            !Platform::Input::Input::GetKeyDown(Platform::Input::KeyCode::Escape))
            return;
        // Ended before the report, so that a following frame cannot complete the state a second
        // time.
        sub.Dispose();
        entered->StateCompleted(this);
    });
}

void WaitForAnyClickState::InterruptAndComplete(Core::IStackStateMachine& machine) {
    sub.Dispose();
    machine.StateCompleted(this);
}

void WaitForAnyClickState::Cancel(Core::IStackStateMachine& machine) {
    sub.Dispose();
    machine.StateFailed(this);
}

// Needs no Dispose: it serves the entry in a machine already interrupted with Complete, where no
// subscription was made.
void WaitForAnyClickState::CompleteOnStart(Core::IStackStateMachine& machine) {
    machine.StateCompleted(this);
}

void WaitForClickBehaviour::Update(float) {
    // Raised on press, unlike WaitForAnyClickState, which waits for the release.
    if (Platform::Input::Input::GetMouseButtonDown(0)) onClick.OnNext(Platform::Rx::Unit{});
}

const Platform::Engine::FieldTable<WaitForClickBehaviour>& WaitForClickBehaviour::Fields() {
    static const auto table = Platform::Engine::FieldTable<WaitForClickBehaviour>();
    return table;
}

std::unique_ptr<Platform::Engine::Behaviour> WaitForClickBehaviour::Clone() const {
    return Fields().Clone(*this);
}

namespace {

// A missing key reads as 0 and passes through the same check as a written number. The switch has
// no default, so a new chest type must be listed here before data can name it.
ChestType ReadChestType(const nlohmann::json& value, const ScenarioData::Context& at) {
    const std::int32_t type = at.Int32(value, "type", 0);
    switch (static_cast<ChestType>(type)) {
        case ChestType::Rare:
        case ChestType::Epic:
        case ChestType::Rare_Gems:
        case ChestType::Epic_Gems:
        case ChestType::Free:
        case ChestType::Free_Epic:
        case ChestType::Ads_Reward_Epic:
        case ChestType::Tutorial_Doruv:
        case ChestType::Tutorial_Thessa:
        case ChestType::Event_Drifter:
            return static_cast<ChestType>(type);
    }
    // There is no value to return after this call, so it relies on Fail not returning.
    at.At("type").Fail("names no chest type");
}

}  // namespace

void RegisterWaitingStepTypes() {
    using Context = ScenarioData::Context;
    Platform::Engine::RegisterBehaviourFields<WaitForClickBehaviour>("WaitForClickBehaviour");
    ScenarioData::RegisterStep("WaitForFramesStep", {"frames"},
                               [](const nlohmann::json& value, const Context& at) {
                                   auto step = std::make_shared<WaitForFramesStep>();
                                   // The sign is not checked: zero and negative counts are
                                   // accepted and complete on entry.
                                   step->frames = at.Int32(value, "frames", 1);
                                   return step;
                               });
    ScenarioData::RegisterStep("WaitInRealTimeScenarioStep", {"realSeconds"},
                               [](const nlohmann::json& value, const Context& at) {
                                   auto step = std::make_shared<WaitInRealTimeScenarioStep>();
                                   step->realSeconds = at.Float(value, "realSeconds", 5.0f);
                                   if (step->realSeconds < 0.0f)
                                       at.At("realSeconds").Fail("must not be negative");
                                   return step;
                               });
    ScenarioData::RegisterStep("WaitForChestOpened", {"type"},
                               [](const nlohmann::json& value, const Context& at) {
                                   auto step = std::make_shared<WaitForChestOpened>();
                                   step->type = ReadChestType(value, at);
                                   return step;
                               });
    ScenarioData::RegisterStep(
        "WaitForScreen", {"type", "module", "center", "open"},
        [](const nlohmann::json& value, const Context& at) {
            auto step = std::make_shared<WaitForScreen>();
            // A screen by its name ("GameView") or number.
            const nlohmann::json& type = at.Require(value, "type");
            // Stays empty for an unknown name or number, so both forms share the one failure
            // below.
            std::optional<Core::UI::UiElementType> parsed;
            if (type.is_string()) {
                parsed = Core::UI::ParseUiElementType(type.get<std::string>());
            } else {
                parsed = static_cast<Core::UI::UiElementType>(at.Int32(value, "type"));
                if (!Core::UI::IsKnown(*parsed)) parsed.reset();
            }
            if (!parsed) at.At("type").Fail("names no screen type");
            step->type = *parsed;
            // Taken without a check; it matters just for the module screens, since IsOpen ignores
            // it for other types.
            step->module = static_cast<ModuleType>(at.Int32(value, "module", 0));
            const std::int32_t center = at.Int32(value, "center", 0);
            // Checked as an integer before the cast: 0 and 255 pass, -1 and 256 are refused. This
            // tests the range, not whether such a center exists.
            if (center < 0 || center > 255) at.At("center").Fail("names no center");
            step->center = static_cast<CenterType>(center);
            step->open = at.Bool(value, "open", true);
            return step;
        });
    ScenarioData::RegisterStep("WaitForNoScreensOpened", {},
                               [](const nlohmann::json&, const Context&) {
                                   return std::make_shared<WaitForNoScreensOpened>();
                               });
}

}  // namespace Project
