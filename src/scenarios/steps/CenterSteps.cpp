/*
 * Steps that act on the current center and its characters: they grant currency, stop, start and
 * set the clocks, and move, animate or toggle agents. Most do their work in Enter and complete at
 * once, even when the thing they act on is missing. Setting the time and teleporting go through
 * OneFrameStep instead: WaitFrame subscribes to one frame, then Finish does the remaining work and
 * the step reports. The second half holds the readers that turn JSON into typed values, the field
 * tables built from them, and the registration by name.
 */
#include "scenarios/steps/CenterSteps.h"

#include <algorithm>
#include <stdexcept>

#include "economy/core/wallet/CurrencyCost.h"
#include "economy/core/wallet/CurrencyData.h"
#include "facility/centers/CenterController.h"
#include "facility/facilities/FacilitiesStatus.h"
#include "facility/facilities/FacilityBehaviour.h"
#include "facility/rooms/LaboratoryController.h"
#include "framework/numbers/BigNumberJson.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/time/IntradayTimeController.h"
#include "lifecycle/time/TimeSystem.h"
#include "platform/assets/FieldTable.h"
#include "platform/log/Log.h"
#include "platform/math/Rotation.h"
#include "platform/rx/FrameObservables.h"
#include "scenarios/engine/ScenarioSafety.h"
#include "scenarios/steps/StepFields.h"
#include "scenarios/steps/TutorialWorld.h"
#include "scenarios/ui/TutorialHighlights.h"

namespace Project {

namespace F = Platform::Engine::Readers;
using Platform::Engine::FieldTable;

namespace {

ITutorialWorld* World() {
    return ITutorialWorld::Current();
}

// Turns a position tag into a scene object by taking the first highlight with that tag. Null means
// either no highlight manager or no such highlight, and callers must test for it.
Platform::Engine::SceneObject* Spot(const std::string& tag) {
    auto* highlights = Core::UI::Highlights::TutorialManager::Instance();
    auto* highlight = highlights ? highlights->First(tag) : nullptr;
    return highlight != nullptr ? &highlight->GetSceneObject() : nullptr;
}

}  // namespace

// A currency without a wallet entry is logged and the step still completes, so the scenario moves
// on without the grant.
void GrantCurrencyDirectlyStep::Enter(Core::IStackStateMachine& stateMachine) {
    if (CurrencyData* entry = CurrencyCost::GetCurrency(type))
        entry->Add(amount);
    else
        Platform::Log::Error(std::string("GrantCurrencyDirectlyStep: no wallet entry for ") +
                             CurrencyName(type));
    stateMachine.StateCompleted(this);
}

void GrantIncomeStep::Enter(Core::IStackStateMachine& stateMachine) {
    const auto* center = dynamic_cast<const CenterController*>(Game::CurrentCenter());
    // The empty test also protects the clamp below: with no laboratories the upper bound would be
    // -1, below the lower bound 0, which std::clamp does not allow.
    if (center != nullptr && !center->Laboratories.empty()) {
        const auto last = static_cast<std::int32_t>(center->Laboratories.size()) - 1;
        // An index past the end picks the last laboratory: with 3 of them, last is 2, so index 7
        // gives 2 and index 1 stays 1.
        LaboratoryController* laboratory =
            center->Laboratories[static_cast<std::size_t>(std::clamp(index, 0, last))];
        if (laboratory != nullptr) {
            // Adds up the instant income of each facility at its current tier, skipping empty
            // places: 10, an empty place and 25 give 35. The total goes to the laboratory's
            // currency bubble as cash, not to the wallet, and is dropped if there is no bubble.
            Core::BigNumber sum = Core::BigNumber::Zero;
            for (const FacilityBehaviour* facility : laboratory->Facilities())
                if (facility != nullptr)
                    sum = sum + facility->CurrentTierInfo().GetCurrent(Stat::InstantIncome);
            if (FacilityCurrencyInfo* bubble = laboratory->CurrencyInfo())
                bubble->AddCurrency(Currency::Cash, sum);
        }
    }
    stateMachine.StateCompleted(this);
}

// Two clocks are stopped, the game's time system and the center's intraday clock, and either may
// be missing. ScenarioSafety is told first, whether or not a clock exists. RunTimeStep undoes all
// three, so a change to one step needs the same change in the other.
void PauseTimeStep::Enter(Core::IStackStateMachine& stateMachine) {
    ScenarioSafety::TimePaused(true);
    if (TimeSystem* time = Game::TimeSystem()) time->PauseTime();
    if (ICenterController* center = Game::CurrentCenter())
        if (IntradayTimeController* clock = center->CenterTimeController()) clock->PauseTime();
    stateMachine.StateCompleted(this);
}

void RunTimeStep::Enter(Core::IStackStateMachine& stateMachine) {
    ScenarioSafety::TimePaused(false);
    if (TimeSystem* time = Game::TimeSystem()) time->RunTime();
    if (ICenterController* center = Game::CurrentCenter())
        if (IntradayTimeController* clock = center->CenterTimeController()) clock->RunTime();
    stateMachine.StateCompleted(this);
}

// Shared waiting part of the one-frame steps; whatever Finish needs must be stored before this
// call, because Finish can run inside it.
void OneFrameStep::WaitFrame(Core::IStackStateMachine& stateMachine, bool late) {
    machine.value = &stateMachine;
    // A machine that is already being interrupted gets no subscription. The step is settled at
    // once by the same rules as a later interruption: Complete runs Finish, other modes fail.
    if (stateMachine.InterruptionMode() != Core::InterruptionMode::NotInterrupted) {
        Interrupt(stateMachine, stateMachine.InterruptionMode());
        return;
    }
    auto frame = Platform::Rx::NextFrame(late ? Platform::Rx::FramePhase::LateUpdate
                                              : Platform::Rx::FramePhase::Update);
    sub.value = frame.Subscribe([this](Platform::Rx::Unit) {
        // The machine is copied out and both fields are cleared before Finish and the report.
        // Reporting comes last because it hands control back to the machine, which should find
        // this step with its work done and no wait left.
        Core::IStackStateMachine* entered = machine.value;
        machine.value = nullptr;
        sub.value.Dispose();
        Finish();
        if (entered != nullptr) entered->StateCompleted(this);
    });
}

// Complete means the effect must still happen, so Finish runs now instead of on the awaited frame.
// In other modes Finish is skipped and the step fails: the time is not set, while a teleported
// agent keeps its new place but its task is not cancelled.
void OneFrameStep::Interrupt(Core::IStackStateMachine& stateMachine, Core::InterruptionMode mode) {
    sub.value.Dispose();
    machine.value = nullptr;
    if (mode == Core::InterruptionMode::Complete) {
        Finish();
        stateMachine.StateCompleted(this);
        return;
    }
    stateMachine.StateFailed(this);
}

// Waits for the late update, whereas teleporting waits for the ordinary one.
void SetTimeStep::Enter(Core::IStackStateMachine& stateMachine) {
    WaitFrame(stateMachine, true);
}

// The center is looked up here, not in Enter, so the time goes to the center that is current when
// the frame arrives. Seconds are set to zero: 9 hours and 30 minutes give 9:30:00.
void SetTimeStep::Finish() {
    if (ICenterController* center = Game::CurrentCenter())
        if (IntradayTimeController* clock = center->CenterTimeController())
            clock->SetTime(Core::TimeSpan(time.hours, time.minutes, 0));
}

// The derived step supplies the agent through GetAgent. A missing agent or node completes
// silently, while a missing highlight is logged first.
void TeleportAgentStep::Enter(Core::IStackStateMachine& stateMachine) {
    std::shared_ptr<ITutorialAgent> agent = GetAgent();
    if (!agent || agent->Node() == nullptr) {
        stateMachine.StateCompleted(this);
        return;
    }
    Platform::Engine::SceneObject* spot = Spot(agentPositionTag);
    if (spot == nullptr) {
        Platform::Log::Error("TeleportAgentStep: no highlight " + agentPositionTag);
        stateMachine.StateCompleted(this);
        return;
    }
    agent->Teleport(spot->Position(), Platform::Rotation::WorldRotation(*spot));
    // Must be stored before WaitFrame, which may call Finish immediately on an interrupted
    // machine; otherwise Finish would find no agent and skip CancelTask.
    moved.value = agent;
    WaitFrame(stateMachine, false);
}

void TeleportAgentStep::Finish() {
    // Moving the pointer out empties the field, so the step does not hold on to the agent
    // afterwards. The node is tested again because the agent may have lost it during the wait.
    std::shared_ptr<ITutorialAgent> agent = std::move(moved.value);
    if (agent && agent->Node() != nullptr) CancelTask(*agent);
}

std::shared_ptr<ITutorialAgent> TeleportStaffStep::GetAgent() {
    ITutorialWorld* world = World();
    // A negative index finds nobody instead of being passed on to the world.
    return world != nullptr && index >= 0 ? world->Staff(type, index) : nullptr;
}

void TeleportStaffStep::CancelTask(ITutorialAgent& agent) {
    agent.CancelTask();
}

std::shared_ptr<ITutorialAgent> TutorialAgent_TeleportStep::GetAgent() {
    ITutorialWorld* world = World();
    return world != nullptr ? world->Narrator(type) : nullptr;
}

void TutorialAgent_TeleportStep::CancelTask(ITutorialAgent&) {
    // Doruv is left out because the restart below uses NarratorActivity, while the toggle step
    // drives him through DoruvIdle.
    if (type == MessageCharacter::Type::Doruv) return;
    // The narrator's behaviour starts over from the new spot.
    if (ITutorialWorld* world = World()) {
        // Off has to come before on: the reverse order would leave the narrator inactive.
        world->NarratorActivity(type, false);
        world->NarratorActivity(type, true);
    }
}

// Only starts the walk: the step completes at once and does not wait for arrival. A missing
// narrator is passed over silently, but a missing highlight is logged.
void TutorialAgent_MoveStep::Enter(Core::IStackStateMachine& stateMachine) {
    ITutorialWorld* world = World();
    std::shared_ptr<ITutorialAgent> agent = world ? world->Narrator(type) : nullptr;
    if (agent && agent->Node() != nullptr) {
        if (Platform::Engine::SceneObject* spot = Spot(agentPositionTag))
            agent->WalkTo(spot->Position());
        else
            Platform::Log::Error("TutorialAgent_MoveStep: no highlight " + agentPositionTag);
    }
    stateMachine.StateCompleted(this);
}

// Completes right after starting the animation, not when it ends.
void TutorialAgent_AnimationStep::Enter(Core::IStackStateMachine& stateMachine) {
    ITutorialWorld* world = World();
    std::shared_ptr<ITutorialAgent> agent = world ? world->Narrator(type) : nullptr;
    if (agent && agent->Node() != nullptr) agent->PlayAnimation(animation);
    stateMachine.StateCompleted(this);
}

// The flag is inverted for Doruv, since he is switched by idleness, not activity: toggling on
// means DoruvIdle(false), where Vesna gets NarratorActivity(type, true).
void TutorialAgent_ToggleActivityStep::ToggleOn() {
    ITutorialWorld* world = World();
    if (world == nullptr) return;
    if (type == MessageCharacter::Type::Doruv)
        world->DoruvIdle(false);
    else
        world->NarratorActivity(type, true);
}

// Mirror of ToggleOn, with Doruv again inverted: off makes him idle. Without a world neither
// method does anything.
void TutorialAgent_ToggleActivityStep::ToggleOff() {
    ITutorialWorld* world = World();
    if (world == nullptr) return;
    if (type == MessageCharacter::Type::Doruv)
        world->DoruvIdle(true);
    else
        world->NarratorActivity(type, false);
}

// The authored forms.

namespace {

Platform::Engine::ValueReader<MessageCharacter::Type> Narrator() {
    using Type = MessageCharacter::Type;
    return F::Enum<Type>({{"Vesna", Type::Vesna}, {"Doran", Type::Doran}, {"Doruv", Type::Doruv}});
}

// Doruv is no narrator of an activator: the walking and animation steps cannot name him.
Platform::Engine::ValueReader<MessageCharacter::Type> WalkingNarrator() {
    // Runs the general narrator reader first, so unknown names are refused there and only Doruv
    // needs a test here. He is thus refused when the data is read, before a step could run with
    // him.
    return [](const nlohmann::json& v, const ScenarioData::Context& at) {
        const MessageCharacter::Type type = Narrator()(v, at);
        if (type == MessageCharacter::Type::Doruv) at.Fail("Doruv has no activator");
        return type;
    };
}

Platform::Engine::ValueReader<AgentType> Agent() {
    return [](const nlohmann::json& v, const ScenarioData::Context& at) {
        return static_cast<AgentType>(F::Number<std::int32_t>(0, 100000)(v, at));
    };
}

// Accepts a currency by name or by integer value. A string is compared with the name of each known
// currency, so a number in quotes is taken as a name; an integer must belong to a defined
// currency. Anything else, such as 2.5, falls through to the failure.
Platform::Engine::ValueReader<Currency> CurrencyValue() {
    return [](const nlohmann::json& v, const ScenarioData::Context& at) {
        if (v.is_string()) {
            for (Currency currency : AllCurrencies)
                if (v.get<std::string>() == CurrencyName(currency)) return currency;
        } else if (v.is_number_integer()) {
            const auto currency = static_cast<Currency>(v.get<std::int32_t>());
            if (IsDefinedCurrency(currency)) return currency;
        }
        // Nothing is returned after this call, so the reader relies on Fail not returning.
        at.Fail("names no currency");
    };
}

// A number or {"base", "grade"}; never through a float of the whole amount.
Platform::Engine::ValueReader<Core::BigNumber> Amount() {
    return [](const nlohmann::json& v, const ScenarioData::Context& at) {
        try {
            return v.get<Core::BigNumber>();
        } catch (const std::exception& error) {
            // Passes the parser's message on through the context, so an amount that cannot be read
            // fails in the same way as other fields.
            at.Fail(error.what());
        }
    };
}

// Either part may be left out and then counts as 0: {"hours": 9} gives 9:00 and an empty object
// gives midnight. Hours stop at 23 and minutes at 59, so 24:00 has to be written as 0:00.
Platform::Engine::ValueReader<IntradayTime> TimeOfDay() {
    return [](const nlohmann::json& v, const ScenarioData::Context& at) {
        if (!v.is_object()) at.Fail("expected {\"hours\", \"minutes\"}");
        at.Fields(v, {"hours", "minutes"});
        const std::int32_t hours = F::Number<std::int32_t>(0, 23)(
            v.contains("hours") ? v.at("hours") : nlohmann::json(0), at.At("hours"));
        const std::int32_t minutes = F::Number<std::int32_t>(0, 59)(
            v.contains("minutes") ? v.at("minutes") : nlohmann::json(0), at.At("minutes"));
        return IntradayTime(hours, minutes);
    };
}

// Each step type gets its own static table, so steps without fields can share this function and
// still return a lasting reference.
template <typename T>
const FieldTable<T>& Empty() {
    static const auto table = FieldTable<T>();
    return table;
}

}  // namespace

const FieldTable<GrantCurrencyDirectlyStep>& GrantCurrencyDirectlyStep::Fields() {
    using T = GrantCurrencyDirectlyStep;
    static const auto table = FieldTable<T>()
                                  .Required("type", &T::type, CurrencyValue())
                                  .Required("amount", &T::amount, Amount());
    return table;
}

const FieldTable<GrantIncomeStep>& GrantIncomeStep::Fields() {
    using T = GrantIncomeStep;
    // The range is checked on reading, but how many laboratories exist is known only at Enter,
    // which clamps the index again.
    static const auto table =
        FieldTable<T>().Field("index", &T::index, F::Number<std::int32_t>(0, 1000));
    return table;
}

const FieldTable<PauseTimeStep>& PauseTimeStep::Fields() {
    return Empty<PauseTimeStep>();
}

const FieldTable<RunTimeStep>& RunTimeStep::Fields() {
    return Empty<RunTimeStep>();
}

const FieldTable<SetTimeStep>& SetTimeStep::Fields() {
    using T = SetTimeStep;
    static const auto table = FieldTable<T>().Required("time", &T::time, TimeOfDay());
    return table;
}

const FieldTable<TeleportStaffStep>& TeleportStaffStep::Fields() {
    using T = TeleportStaffStep;
    // The tag must match a highlight present when the step runs; that is not tested here. The
    // index may be omitted, which keeps the member's default.
    static const auto table = FieldTable<T>()
                                  .Required("agentPositionTag", &T::agentPositionTag, F::String())
                                  .Required("type", &T::type, Agent())
                                  .Field("index", &T::index, F::Number<std::int32_t>(0, 100000));
    return table;
}

const FieldTable<TutorialAgent_TeleportStep>& TutorialAgent_TeleportStep::Fields() {
    using T = TutorialAgent_TeleportStep;
    // Uses the reader that allows Doruv, because teleporting has its own case for him; the walking
    // and animation steps use the stricter one.
    static const auto table = FieldTable<T>()
                                  .Required("agentPositionTag", &T::agentPositionTag, F::String())
                                  .Required("type", &T::type, Narrator());
    return table;
}

const FieldTable<TutorialAgent_MoveStep>& TutorialAgent_MoveStep::Fields() {
    using T = TutorialAgent_MoveStep;
    static const auto table = FieldTable<T>()
                                  .Required("agentPositionTag", &T::agentPositionTag, F::String())
                                  .Required("type", &T::type, WalkingNarrator());
    return table;
}

const FieldTable<TutorialAgent_AnimationStep>& TutorialAgent_AnimationStep::Fields() {
    using T = TutorialAgent_AnimationStep;
    // The bounds are the whole 32-bit range, so any number that fits is accepted and passed to the
    // agent unchanged.
    static const auto table =
        FieldTable<T>()
            .Required("type", &T::type, WalkingNarrator())
            .Required("animation", &T::animation, F::Number<std::int32_t>(INT32_MIN, INT32_MAX));
    return table;
}

const FieldTable<TutorialAgent_ToggleActivityStep>& TutorialAgent_ToggleActivityStep::Fields() {
    using T = TutorialAgent_ToggleActivityStep;
    // Doruv is allowed here, as both toggle methods have a branch for him.
    static const auto table = FieldTable<T>()
                                  .Field("toggle", &T::toggle, F::Bool())
                                  .Required("type", &T::type, Narrator());
    return table;
}

// Lists only the steps that data can name; OneFrameStep and TeleportAgentStep are bases for others
// and have no entry. The strings must stay as the scenario data spells them, even if a class is
// renamed.
void RegisterCenterStepTypes() {
    StepFields::Register<GrantCurrencyDirectlyStep>("GrantCurrencyDirectlyStep");
    StepFields::Register<GrantIncomeStep>("GrantIncomeStep");
    StepFields::Register<PauseTimeStep>("PauseTimeStep");
    StepFields::Register<RunTimeStep>("RunTimeStep");
    StepFields::Register<SetTimeStep>("SetTimeStep");
    StepFields::Register<TeleportStaffStep>("TeleportStaffStep");
    StepFields::Register<TutorialAgent_TeleportStep>("TutorialAgent_TeleportStep");
    StepFields::Register<TutorialAgent_MoveStep>("TutorialAgent_MoveStep");
    StepFields::Register<TutorialAgent_AnimationStep>("TutorialAgent_AnimationStep");
    StepFields::Register<TutorialAgent_ToggleActivityStep>("TutorialAgent_ToggleActivityStep");
}

}  // namespace Project
