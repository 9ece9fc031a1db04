/*
 * Lets an agent chase and hit hostile agents as a task of its brain. FightingController keeps the
 * candidates, weighs them and drives the chase, the attack and the blows. One shared
 * FightingTaskSource offers a FightingTask to agents that have somebody to fight. The task enters
 * fight mode and runs one FightingState, which picks the target and completes when that target
 * changes; the brain then searches again and may start a new fight. Leaving fight mode clears the
 * target, and clearing a target stops movement and attack.
 */
#include "agents/fighting/FightingController.h"

#include <cmath>
#include <typeinfo>

#include "agents/brain/BrainController.h"
#include "agents/tasks/AgentRoles.h"
#include "framework/messages/AgentMessages.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/state_machines/SequenceSSM.h"
#include "lifecycle/game/Game.h"
#include "platform/assets/FieldTable.h"
#include "platform/engine/Random.h"
#include "platform/math/Rotation.h"
#include "platform/rx/FrameObservables.h"
#include "presentation/world/animation/AnimationCommandBuffer.h"
#include "presentation/world/effects/EffectsManager.h"
#include "presentation/world/movement/MovementSystem.h"

namespace Project {

using AgentTaskUtility::PlayState;
using AgentTaskUtility::PositionOf;
using Platform::Engine::Ref;

namespace {

// One source serves all fighters. It lives in a function-local static, so it is empty until
// TaskSource first fills it and can be emptied and filled again.
std::shared_ptr<FightingTaskSource>& SharedSource() {
    static std::shared_ptr<FightingTaskSource> source;
    return source;
}

IFightingAgent* AsFighter(IAgent* agent) {
    return dynamic_cast<IFightingAgent*>(agent);
}

FightingController* ControllerOf(IAgent* agent) {
    IFightingAgent* fighter = AsFighter(agent);
    return fighter ? fighter->FightingController() : nullptr;
}

float DistanceBetween(IAgent* a, IAgent* b) {
    return Platform::Vector3::Distance(PositionOf(a), PositionOf(b));
}

// The game's broker comes first and the dimension's is the fallback. With neither the result is
// null, and Setup then listens to no messages.
Platform::Rx::MessageBroker* BrokerFor(const Core::Entity* entity) {
    if (Platform::Rx::MessageBroker* game = Game::MessageBroker()) return game;
    return entity ? &Core::DimensionsUtility::GetDimensionBroker(*entity) : nullptr;
}

}  // namespace

// --- The shared source
// ----------------------------------------------------------------------------

const std::shared_ptr<FightingTaskSource>& FightingController::TaskSource() {
    auto& source = SharedSource();
    if (!source) source = std::make_shared<FightingTaskSource>(TaskPriority);
    return source;
}

void FightingController::ResetTaskSource() {
    // Brains hold the source weakly, so once this last strong reference goes they stop asking it.
    // The next call of TaskSource makes a new one.
    SharedSource().reset();
}

void ResetFightingSession() {
    FightingController::ResetTaskSource();
}

// --- Set-up, targets
// ------------------------------------------------------------------------------

void FightingController::Setup(IAgent* value) {
    owner = value;
    fighter = AsFighter(value);
    ownerObject = Ref<Platform::Engine::SceneObject>(value ? value->SceneTransform() : nullptr);
    // Attaching the source makes the brain review it at once, which reads the owner, the fighter
    // and the object, so those three are set above.
    if (BrainController* brain = BrainController::Of(owner)) brain->AddTaskSource(TaskSource());
    // Disposed first, so a repeated Setup replaces the subscriptions even when no broker is found
    // this time.
    stateSub.Dispose();
    removedSub.Dispose();
    if (Platform::Rx::MessageBroker* broker = BrokerFor(Entity())) {
        stateSub = broker->Receive<Messages::AgentStatusChangedMessage>().Subscribe(
            [this](const Messages::AgentStatusChangedMessage& message) {
                IAgent* who = message.obj;
                // Only the owner and listed candidates can change what NextTarget answers, so a
                // status change of anyone else is ignored.
                if (who == owner || Listed(who)) ReviewFighting();
            });
        // A removed agent (a death, a purge) is forgotten before its controller goes.
        removedSub = broker->Receive<Messages::AgentRemovedMessage>().Subscribe(
            [this](const Messages::AgentRemovedMessage& message) {
                IAgent* who = message.obj;
                if (who != owner) Forget(who);
            });
    }
    ExitFightMode();
    statsEffect.Dispose();
    if (EffectsManager* effects = EffectsManager::Instance())
        statsEffect = effects->AppliedStats(&GetSceneObject());
}

bool FightingController::Listed(const IAgent* agent) const {
    return std::find(availableTargets.begin(), availableTargets.end(), agent) !=
           availableTargets.end();
}

// Clears an agent from the three places that hold it as a raw pointer: the target, the attackers
// and the candidates. The target goes first, because SetTarget still calls into the old target's
// controller and needs it alive.
void FightingController::Forget(IAgent* agent) {
    if (!agent) return;
    if (Target() == agent) SetTarget(nullptr);
    if (auto* asFighter = AsFighter(agent)) attackers.erase(asFighter);
    std::erase(availableTargets, agent);
}

void FightingController::ReviewFighting() {
    if (!owner || !ownerObject) return;
    // An ongoing fight is not restarted by this: the running task has the same rank as the new
    // offer, and the brain takes only a strictly higher one.
    if (BrainController* brain = BrainController::Of(owner)) brain->ReviewTaskSource(*TaskSource());
}

// Candidates are listed whether or not they are hostile or valid just now; NextTarget judges that
// each time it is asked. A repeated add is ignored, so each agent is listed once.
void FightingController::AddTarget(IAgent* candidate) {
    if (!candidate || candidate == owner || Listed(candidate)) return;
    availableTargets.push_back(candidate);
    ReviewFighting();
}

void FightingController::RemoveTarget(IAgent* candidate) {
    if (!Listed(candidate)) return;
    // The current target is not touched here. The next Repick of a running state no longer finds
    // the agent in the list and moves on.
    std::erase(availableTargets, candidate);
    ReviewFighting();
}

// Rates a candidate by closeness, by being a fighter and by attacking the owner. With an attack
// range of 2, a non-fighter at distance 5 gets 10 / 5 = 2, a fighter there 52, and one already
// attacking the owner 67. The lower bound of 1 on the distance keeps the closeness part at 10 or
// less.
float FightingController::Weight(IAgent* candidate) {
    const float distance = DistanceBetween(owner, candidate);
    float weight = distance <= fighter->AttackRange() ? 10.0f : 10.0f / std::max(distance, 1.0f);
    if (IFightingAgent* other = AsFighter(candidate)) {
        weight += 50;
        const FightingController* theirs = other->FightingController();
        const int count = theirs ? static_cast<int>(theirs->attackers.size()) : 0;
        // Crowded opponents lose appeal from the third attacker on: two attackers cost nothing,
        // three cost 6 and four cost 8. This spreads fighters over several targets.
        if (count >= 3) weight -= 2.0f * static_cast<float>(count);
        if (attackers.contains(other)) weight += 15;
    }
    return weight;
}

// Picks the heaviest valid candidate without changing any state, so the task source can use it as
// a plain test for a possible fight. It gives null when the owner is dead or gone, or when no
// candidate qualifies.
IAgent* FightingController::NextTarget() {
    if (!owner || !ownerObject || !fighter || !owner->Alive().Value()) return nullptr;
    float best = NoWeight;
    int bestIndex = -1;
    for (std::size_t i = 0; i < availableTargets.size(); ++i) {
        IAgent* candidate = availableTargets[i];
        if (!fighter->IsAggressiveTo(candidate) || !candidate->ValidTarget().Value()) continue;
        const float weight = Weight(candidate);
        // Strictly greater, so among equal weights the candidate listed first wins.
        if (weight > best) {
            best = weight;
            bestIndex = static_cast<int>(i);
        }
    }
    return bestIndex < 0 ? nullptr : availableTargets[static_cast<std::size_t>(bestIndex)];
}

// Moves the owner from one target to another and keeps the attackers of both sides in step: the
// old target's controller forgets this fighter before the new one's learns of it.
void FightingController::SetTarget(IAgent* value) {
    IAgent* current = target.Value();
    // Choosing the same target again changes nothing, which lets Repick run often without
    // restarting the chase or the attack animation.
    if (value == current) return;
    if (current) {
        StopMovement();
        StopAttack();
        if (FightingController* theirs = ControllerOf(current)) theirs->ResetAttacker(fighter);
    }
    // Writing the value tells the subscribers at once. A running FightingState reacts to the
    // change by clearing the target again, and then the lines after the check below do not run.
    target.SetValue(value);
    // Those told of the change may have picked again already: their choice stands.
    if (!value || target.Value() != value) return;
    if (FightingController* theirs = ControllerOf(value)) theirs->SetAttacker(fighter);
    MoveTo(value);
}

// --- Fight mode
// -----------------------------------------------------------------------------------

void FightingController::EnterFightMode() {
    isFighting.SetValue(true);
    for (const auto& callback : onFightingMode)
        if (callback) callback();
}

void FightingController::ExitFightMode() {
    // Cleared before the flag drops, so that observers of isFighting and the callbacks find the
    // chase and the attack already stopped.
    SetTarget(nullptr);
    isFighting.SetValue(false);
    for (const auto& callback : onRegularMode)
        if (callback) callback();
}

// --- Chase and attack
// -----------------------------------------------------------------------------

void FightingController::StopMovement() {
    // Ends the repeated orders before the interrupt; otherwise the next one would set the figure
    // moving again.
    moveSub.Dispose();
    if (owner && ownerObject) {
        if (MovementBehaviour* movement = owner->MovementBehaviour()) movement->InterruptMovement();
        PlayState(owner, "Idle", true, 0.2f);
    }
}

void FightingController::MoveTo(IAgent* chased) {
    // StopMovement plays Idle, so it has to come before the Run state below.
    StopMovement();
    (void)chased;
    // The target moves, so the order is renewed every 6 frames, about ten times a second at 60
    // frames. OrderMove reads the current target each time and so follows it.
    moveSub = Platform::Rx::IntervalFrame(6).Subscribe([this](std::int64_t) { OrderMove(); });
    PlayState(owner, "Run", true, 0.2f);
}

void FightingController::OrderMove() {
    IAgent* chased = Target();
    if (!chased || !owner || !ownerObject) return;
    MovementBehaviour* movement = owner->MovementBehaviour();
    if (!movement) return;
    // The arrival callback may come after this controller is destroyed; the reference tells that,
    // where a captured this could not.
    Ref<FightingController> self(this);
    movement->MoveTo(
        PositionOf(chased), owner->RunSpeed(),
        [self] {
            if (self) self->OnArrived();
        },
        true, fighter->AttackRange());
}

void FightingController::OnArrived() {
    IAgent* chased = Target();
    if (!chased) return;
    // The target may have moved since the last order. With a LostTargetRange of 3, a target at
    // distance 4 is chased again, and one at exactly 3 is attacked.
    if (DistanceBetween(owner, chased) > fighter->LostTargetRange())
        MoveTo(chased);
    else
        Attack(chased);
}

void FightingController::Attack(IAgent* attacked) {
    // Ends the move orders, which would otherwise keep sending the figure after the target during
    // the attack.
    StopMovement();
    stopSignal.Clear();
    // Either side stops being a valid target (now or later): the attack's timers end.
    auto stop = [this](bool valid) {
        // Only the timers end here. Choosing another target is left to the running FightingState,
        // which watches the target's validity itself.
        if (valid) return;
        distanceSub.Dispose();
        lookAtSub.Dispose();
    };
    // Every 25 frames, a little under half a second at 60 frames, the attack turns back into a
    // chase if the target has got out of reach.
    distanceSub = Platform::Rx::IntervalFrame(25).Subscribe([this](std::int64_t) {
        IAgent* chased = Target();
        if (!chased) return;
        if (DistanceBetween(owner, chased) > fighter->LostTargetRange()) {
            StopAttack();
            MoveTo(chased);
        }
    });
    // This starts just the animation. The damage comes later, when an event of the animation
    // reaches AnimationEvent.
    if (owner->AnimationController())
        if (AnimationCommandBuffer* buffer = AnimationCommandBuffer::Require())
            buffer->PlayState(owner->AnimationController(), attackState, false, 0.2f);
    lookAtSub = Platform::Rx::EveryUpdate().Subscribe([this](std::int64_t) {
        IAgent* chased = Target();
        Platform::Engine::SceneObject* self = ownerObject.Get();
        if (!chased || !self) return;
        Platform::Vector3 direction = PositionOf(chased) - self->Position();
        // Dropping the height turns the figure about its vertical axis alone, so it does not tilt
        // toward a target on higher or lower ground.
        direction.y = 0;
        // Almost no horizontal distance gives no usable direction, so the figure keeps its
        // rotation.
        if (direction.Length() < 1e-4f) return;
        Platform::Rotation::SetWorldRotation(*self, Platform::Rotation::LookRotation(direction));
    });
    // Subscribed last because the present value is reported right away: if a side is already
    // invalid, the two timers exist by now and can be disposed.
    attacked->ValidTarget().Subscribe(stop).AddTo(stopSignal);
    owner->ValidTarget().Subscribe(stop).AddTo(stopSignal);
}

void FightingController::StopAttack() {
    stopSignal.Clear();
    // Read before the disposals, which would make it false. If no attack was running, the
    // animation is left alone.
    const bool attacking = distanceSub.IsActive() || lookAtSub.IsActive();
    distanceSub.Dispose();
    lookAtSub.Dispose();
    if (attacking && owner && ownerObject) PlayState(owner, "Idle", true, 0.2f);
}

// --- Blows
// ----------------------------------------------------------------------------------------

void FightingController::AnimationEvent(std::string_view context) {
    if (context == "Hit" || context == "OnHit") OnHit();
}

void FightingController::OnHit() {
    IAgent* hit = Target();
    // The event comes from an animation started earlier, so by now the target may be cleared,
    // fallen or no longer valid, and the blow then misses.
    if (!hit || !fighter || !hit->ValidTarget().Value() || !hit->Alive().Value()) return;
    const StatDamage damage = fighter->HitDamage(hit);
    // The blow may end this fight (the target falls and the owner picks again).
    Ref<FightingController> self(this);
    hit->ReceiveDamage(damage, owner);
    if (self && onHitSound)
        if (Core::Audio::AudioSourceBehaviourV2* source = soundSource.Get(*this))
            source->Play(*onHitSound);
}

void FightingController::OnDamageReceived(const StatDamage& damage) {
    if (!owner || !ownerObject || !owner->Alive().Value()) return;
    // One decimal, ties to even.
    const float shown =
        static_cast<float>(std::nearbyint(static_cast<double>(damage.value) * 10) / 10);
    // A loss is shown as a negative number: damage of 2.25 becomes 22.5, rounds to the even 22 and
    // appears as -2.2.
    statsEffect.Show(std::vector<NeedInfo>{{static_cast<Stat>(damage.stat), -shown}});
}

void FightingController::PlayDeathSound() {
    if (!deathSound) return;
    if (Core::Audio::AudioSourceBehaviourV2* source = soundSource.Get(*this))
        source->Play(*deathSound);
}

// Tells whether somebody is fighting the owner, judged by its attackers and not by the owner's own
// target.
bool FightingController::IsFightingRightNow() {
    if (!owner || !ownerObject || !fighter) return false;
    for (IFightingAgent* attacker : attackers) {
        auto* asAgent = dynamic_cast<IAgent*>(attacker);
        if (!asAgent) continue;
        const float distance = DistanceBetween(owner, asAgent);
        // Either side's range is enough: at distance 4, an owner with range 3 and an attacker with
        // range 5 count as fighting.
        if (distance <= fighter->LostTargetRange() || distance <= attacker->LostTargetRange())
            return true;
    }
    return false;
}

void FightingController::Disable() {
    // Both subscriptions go first, so no message can start a review while the fight is being taken
    // down.
    stateSub.Dispose();
    removedSub.Dispose();
    // Goes through SetTarget and not a plain reset, so that the target's controller drops this
    // fighter from its attackers.
    SetTarget(nullptr);
    StopMovement();
    availableTargets.clear();
    statsEffect.Dispose();
    Core::EntityBehaviour::Disable();
}

// --- The source
// -----------------------------------------------------------------------------------

FightingController* FightingTaskSource::ReadyFighter(IAgent* agent) {
    // Both the offer and the making of the task ask this, so they go by the same conditions: a
    // valid agent, a controller and at least one possible target.
    if (!agent || !agent->ValidTarget().Value()) return nullptr;
    FightingController* controller = ControllerOf(agent);
    if (!controller || !controller->NextTarget()) return nullptr;
    return controller;
}

TaskInfo FightingTaskSource::NextTaskInfo(IAgent* agent) {
    return ReadyFighter(agent) ? TaskInfo::ByPriority(priority) : TaskInfo::NoTask();
}

AgentTaskPtr FightingTaskSource::GetNextTask(IAgent* agent, TaskInfo info) {
    // Asked again because things may have changed since the offer; on null the brain starts no
    // fight.
    if (!ReadyFighter(agent)) return nullptr;
    auto task = std::make_shared<FightingTask>();
    // The inner priority falls back to its default of -1, the same as in the offer, so a running
    // fight and a new offer rank equal.
    task->SetPriority(TaskInfo::ByPriority(info.Priority));
    return task;
}

void FightingTaskSource::OnAddedToAgent(IAgent* agent) {
    // The agent may have targets listed before the source is attached, so the offer is reviewed
    // right away. The brain refuses it while tasks are forbidden.
    if (BrainController* brain = BrainController::Of(agent)) brain->ReviewTaskSource(*this);
}

void FightingTaskSource::OnRemovedFromAgent(IAgent* agent) {
    BrainController* brain = BrainController::Of(agent);
    if (!brain) return;
    // Only a fight is cancelled; a running task of another kind goes on. RemoveTaskSource has
    // already erased this source, so the search that follows the cancel cannot get another fight
    // from it.
    if (auto* running = dynamic_cast<FightingTask*>(brain->CurrentTask())) running->Cancel();
}

// --- The task
// -------------------------------------------------------------------------------------

IFightingAgent* FightingTask::Fighter() const {
    // Null means that the agent is gone. An agent that is present but no fighter is a wiring error
    // and throws.
    IAgent* figure = Agent();
    auto* fighter = AsFighter(figure);
    if (figure && !fighter) throw std::bad_cast();
    return fighter;
}

void FightingTask::OnStart() {
    IFightingAgent* fighter = Fighter();
    FightingController* fighting = fighter ? fighter->FightingController() : nullptr;
    if (!fighting) {
        // Ends the task before fight mode is entered. The controller reference is still empty, so
        // ExitFightMode has nothing to undo.
        Cancel();
        return;
    }
    controller = Ref<FightingController>(fighting);
    fighting->EnterFightMode();
    // The callbacks hold the task weakly: the task owns both the subscription and the machine, and
    // a strong pointer in either would keep it alive for good.
    std::weak_ptr<AgentTask> self = weak_from_this();
    sub = Agent()->ValidTarget().Subscribe([self](bool valid) {
        if (valid) return;
        if (auto task = self.lock()) task->Cancel();
    });
    // Subscribing reports the present value at once, so an agent that is already invalid has
    // cancelled the task by now, and no state may be started for it.
    if (IsEnded()) return;
    ssm = std::make_shared<Core::SequenceSSM>([self](Core::SequenceSSM& machine) {
        auto task = self.lock();
        if (task && machine.IsCompleted()) task->Finish();
    });
    // The local copy keeps the machine alive through Start: a state that completes at once
    // finishes the task, and the brain may then let go of it.
    auto machine = ssm;
    machine->PushState(std::make_shared<FightingState>(fighter, fighting));
    machine->Start();
}

void FightingTask::ExitFightMode() {
    // Dropped before the controller is told, so a validity change during the exit no longer
    // reaches this task.
    sub.Dispose();
    if (controller) controller->ExitFightMode();
}

void FightingTask::OnCancel() {
    if (ssm && !ssm->IsFinished()) ssm->Cancel();
    ExitFightMode();
}

void FightingTask::OnFinish() {
    // OnStart's callback calls Finish once the sequence has completed, so unlike OnCancel there is
    // no machine to stop here.
    ExitFightMode();
}

// --- The state
// ------------------------------------------------------------------------------------

FightingState::FightingState(IFightingAgent* agent, FightingController* controller)
    : agent(agent), controller(controller) {}

// Hands the best candidate to SetTarget. If it is still the same one nothing happens; another one,
// or none, counts as a change of target and ends the state.
void FightingState::Repick() {
    if (controller) controller->SetTarget(controller->NextTarget());
}

void FightingState::PerformState(Core::IStackStateMachine& machine) {
    if (!controller) {
        machine.StateFailed(this);
        return;
    }
    // The first pick comes before the subscription to target changes, so it does not end the state
    // it begins.
    Repick();
    IAgent* current = controller ? controller->Target() : nullptr;
    // Nobody to fight completes the state and with it the task, which frees the brain to look for
    // other work.
    if (!current) {
        machine.StateCompleted(this);
        return;
    }
    targetSub.Clear();
    Core::IStackStateMachine* running = &machine;
    // A negative PursueTime is raised to 0, since an interval cannot be negative.
    const double period = std::max(agent->PursueTime(), 0.0f);
    Platform::Rx::Interval(period).Subscribe([this](std::int64_t) { Repick(); }).AddTo(targetSub);
    IAgent* self = controller->Owner();
    auto lastHp = std::make_shared<float>(self ? self->CurrentHP() : 0);
    Platform::Rx::EveryUpdate()
        .Subscribe([this, self, lastHp](std::int64_t) {
            if (!controller || !self) return;
            const float hp = self->CurrentHP();
            // Any change of health, a loss or a gain, picks again in the same frame instead of
            // waiting for the next period.
            if (hp == *lastHp) return;
            *lastHp = hp;
            Repick();
        })
        .AddTo(targetSub);
    current->ValidTarget()
        .Subscribe([this](bool valid) {
            // NextTarget passes over invalid candidates, so this moves to another target or to
            // none.
            if (!valid) Repick();
        })
        .AddTo(targetSub);
    // Any later change of the target ends the state (the current value is skipped).
    auto first = std::make_shared<bool>(true);
    controller->TargetChanged()
        .Subscribe([this, running, first](IAgent*) {
            if (*first) {
                *first = false;
                return;
            }
            // Cleared first, because the SetTarget below is itself a change and would otherwise
            // enter this handler again. When the target goes from A to B, the state clears it and
            // completes, the task finishes, and the brain's next fight picks its target afresh.
            targetSub.Clear();
            if (controller) controller->SetTarget(nullptr);
            running->StateCompleted(this);
        })
        .AddTo(targetSub);
}

void FightingState::InterruptAndComplete(Core::IStackStateMachine&) {
    throw std::logic_error("not implemented: a fighting state is never completed from outside");
}

void FightingState::CompleteOnStart(Core::IStackStateMachine&) {
    throw std::logic_error("not implemented: a fighting state is never completed from outside");
}

void FightingState::Cancel(Core::IStackStateMachine& machine) {
    // The subscriptions go before the target is cleared, or the handler of target changes would
    // report the state as completed.
    targetSub.Clear();
    if (controller) controller->SetTarget(nullptr);
    // Reporting a failure leaves the sequence not completed, so the callback made in OnStart does
    // not call Finish.
    machine.StateFailed(this);
}

// --- The randomizer
// -------------------------------------------------------------------------------

void AttackRandomizer::OnStateEnter(Platform::Anim::Animator& animator,
                                    const Platform::Anim::AnimatorStateInfo&, int) {
    // The bound of 1 keeps the range from being empty when attacksAmount is 0 or negative.
    animator.SetInteger(Parameter, Platform::Engine::Random::Range(0, std::max(attacksAmount, 1)));
}

// --- Data
// -----------------------------------------------------------------------------------------

Core::TypeAlias FightingController::GetTypeAlias() const {
    return Core::TypeAlias::FightingController;
}

const Platform::Engine::FieldTable<FightingController>& FightingController::Fields() {
    namespace F = Platform::Engine::Readers;
    using T = FightingController;
    // Built on the first call and shared by all later ones.
    static const auto table =
        Platform::Engine::FieldTable<T>()
            .Field("attackState", &T::attackState,
                   Platform::Engine::ValueReader<int>(
                       [](const nlohmann::json& value, const Platform::Engine::ContentContext& at) {
                           // A state name, or its hash as a number.
                           if (value.is_string())
                               return Platform::Anim::StringToHash(value.get<std::string>());
                           // Text was turned into its hash above, so what remains has to be a
                           // whole number: 1.5 or true fails with the place in the content.
                           if (!value.is_number_integer()) at.Fail("expected a state name");
                           return value.get<int>();
                       }))
            .Field("soundSource", &T::soundSource, F::LinkTo<Core::Audio::AudioSourceBehaviourV2>())
            .Copied(&T::onHitSound)
            .Copied(&T::deathSound);
    return table;
}

std::unique_ptr<Platform::Engine::Behaviour> FightingController::Clone() const {
    // The copy is made through the field table, so a new data field has to be listed in Fields to
    // be carried over.
    return Fields().Clone(*this);
}

}  // namespace Project
