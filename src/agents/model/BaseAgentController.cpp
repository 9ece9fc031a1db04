/*
 * Takes an agent from spawning, through damage and death, to the removal of its body, with staff
 * and guild-bound staff layered on top. Spawn stores the place and starts initialisation;
 * SetEntity caches components, PrimeInitialization finds behaviours and controllers, and
 * FinishInitialization makes effects and subscribes to the reactive flags. Damage to the Body stat
 * leads to OnHealthChanged, which calls Die for a fatal blow at zero health. Die passes the scene
 * object to a list shared by the agents, where a timer ends the body's stay. Staff overrides of
 * the initialisation steps call their base first, and that of Disable calls it last.
 */
#include "agents/model/BaseAgentController.h"

#include <stdexcept>

#include "agents/brain/BrainController.h"
#include "agents/complaints/ComplaintsController.h"
#include "agents/fighting/FightingController.h"
#include "agents/tasks/AgentTasks.h"
#include "facility/contracts/AgentWorkContracts.h"
#include "framework/bindings/EntityBindingsUtility.h"
#include "framework/controllers/EntityDisableUtility.h"
#include "framework/entities/Entity.h"
#include "framework/entities/components/InitializedComponent.h"
#include "framework/entities/components/SceneObjectSourceComponent.h"
#include "framework/messages/AgentMessages.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/game/Game.h"
#include "platform/log/Log.h"
#include "platform/math/Rotation.h"
#include "platform/rx/FrameObservables.h"
#include "platform/scene/Layers.h"
#include "presentation/world/EquipmentController.h"
#include "presentation/world/animation/AnimationCommandBuffer.h"
#include "presentation/world/effects/Effects.h"
#include "presentation/world/effects/EffectsManager.h"
#include "presentation/world/movement/MovementSystem.h"

namespace Project {

using Platform::Engine::Ref;
using SceneObjectT = Platform::Engine::SceneObject;

namespace {

// The dead bodies waiting for their removal. The controller is gone by then, so each entry
// holds what the removal needs.
struct DeadBody {
    Ref<SceneObjectT> body;
    std::function<void(SceneObjectT*)> release;
    bool deathEffect = false;
    Platform::Vector3 offset;
    Platform::Rx::Subscription timer;
    Platform::Rx::Subscription unload;
};

// Entries are held by unique_ptr so that their addresses stay the same when the vector grows: the
// timer and unload callbacks capture raw DeadBody pointers.
std::vector<std::unique_ptr<DeadBody>>& DeadBodies() {
    static std::vector<std::unique_ptr<DeadBody>> bodies;
    return bodies;
}

// Only addresses are compared, so a pointer that is no longer in the list removes nothing.
void DropDeadBody(DeadBody* entry) {
    auto& bodies = DeadBodies();
    std::erase_if(bodies, [entry](const auto& held) { return held.get() == entry; });
}

// The effect comes before the release because it reads the body's position. If the scene object is
// already gone, the entry is simply dropped.
void RemoveBody(DeadBody* entry) {
    if (entry->body) {
        if (entry->deathEffect)
            if (EffectsManager* effects = EffectsManager::Instance())
                effects->ShowAgentDeath(entry->body->Position() + entry->offset);
        if (entry->release) entry->release(entry->body.Get());
    }
    DropDeadBody(entry);
}

}  // namespace

// --- IAgent -------------------------------------------------------------------------------------

SceneObjectT* BaseAgentController::EffectsRoot() {
    // Effects attach to the dedicated root when the movement behaviour has one, otherwise to the
    // agent's own scene object.
    if (movementBehaviour && movementBehaviour->effectsRoot)
        return movementBehaviour->effectsRoot.Get();
    return SceneObject();
}

// Null until PrimeInitialization has found a movement behaviour, and also when the scene object
// has none.
Platform::Anim::Animator* BaseAgentController::AnimationController() {
    return movementBehaviour ? movementBehaviour->animator.Get() : nullptr;
}

Platform::Nav::NavMeshAgent* BaseAgentController::MeshAgent() {
    return movementBehaviour ? movementBehaviour->navMeshAgent.Get() : nullptr;
}

IBrainController* BaseAgentController::Brain() {
    return brain;
}

// Looked up on first use and then kept. A failed lookup is not remembered, so a later call
// searches again.
Project::EquipmentController* BaseAgentController::EquipmentController() {
    if (!equipmentController)
        if (SceneObjectT* object = SceneObject())
            equipmentController = Ref<Project::EquipmentController>(
                object->GetBehaviour<Project::EquipmentController>());
    return equipmentController.Get();
}

// An entity without a speed component gives a speed of 0.
float BaseAgentController::WalkSpeed() const {
    return speedComponent ? speedComponent->walkSpeed : 0;
}

float BaseAgentController::RunSpeed() const {
    return speedComponent ? speedComponent->runSpeed : 0;
}

void BaseAgentController::OnInteractionStarted(float time) {
    interactionEffect.Show(time);
}

void BaseAgentController::OnInteractionFinished() {
    interactionEffect.Hide();
}

// The area's agents become targets before currentArea changes, so whoever observes currentArea
// finds them already added.
void BaseAgentController::OnAreaEnter(IAgentArea* area) {
    if (auto* members = dynamic_cast<IAgentAreaMembers*>(area); members && fightingController)
        for (IAgent* other : members->Agents())
            fightingController->AddTarget(other);
    currentArea.SetValue(area);
}

void BaseAgentController::OnAreaExit(IAgentArea* area) {
    if (auto* members = dynamic_cast<IAgentAreaMembers*>(area); members && fightingController)
        for (IAgent* other : members->Agents())
            fightingController->RemoveTarget(other);
    // Areas may overlap: after entering A and then B, leaving A must not clear currentArea, which
    // already holds B.
    if (currentArea.Value() == area) currentArea.SetValue(nullptr);
}

void BaseAgentController::OnAgentEnter(IAgent* agent) {
    if (fightingController) fightingController->AddTarget(agent);
}

void BaseAgentController::OnAgentExit(IAgent* agent) {
    if (fightingController) fightingController->RemoveTarget(agent);
}

float BaseAgentController::CurrentHP() const {
    // Health() is not const, hence the cast; the stat is only read here.
    auto* self = const_cast<BaseAgentController*>(this);
    StatController* health = self->Health();
    return health ? health->Current() : 0;
}

float BaseAgentController::MaxHP() {
    StatController* health = Health();
    return health ? health->Max() : 0;
}

// The value goes through StatController::Set, so it is clamped and observers of the stat are told.
// Without a health stat nothing happens.
void BaseAgentController::SetCurrentHP(float value) {
    if (StatController* health = Health()) health->Set(value);
}

// --- Damage, stun, death ------------------------------------------------------------------------

Project::FightingController* BaseAgentController::FightingController() {
    // Null both when the agent has no fighting controller and when the one it has is another
    // implementation of IAgentFightingController.
    return dynamic_cast<Project::FightingController*>(fightingController);
}

// The target plays no part in the damage. An agent without fighting settings hits for 0.
StatDamage BaseAgentController::HitDamage(IAgent*) {
    return StatDamages::Create(Stat::Body, fightingSettings ? fightingSettings->damage : 0, true);
}

void BaseAgentController::ReceiveDamage(StatDamage damage, IAgent*) {
    // Once alive is false, further blows change nothing here, so a body cannot be hurt or killed
    // again.
    if (!alive.Value()) return;
    if (damage.stat == static_cast<std::int32_t>(Stat::Body)) {
        // With 30 health and a blow of 40, Set receives -10 and stores 0, and the check in
        // OnHealthChanged then sees an empty stat.
        SetCurrentHP(CurrentHP() - damage.value);
        OnHealthChanged(damage.fatal);
    }
    // The blow may have killed the agent and taken its fighting controller down with it.
    if (fightingController && !died) fightingController->OnDamageReceived(damage);
}

// Zero health ends the agent's time as a target even when the blow is not fatal; only a fatal one
// goes on to Die. A missing health stat reads as 0 and so passes the check too.
void BaseAgentController::OnHealthChanged(bool fatal) {
    if (!StatController::Approximately(CurrentHP(), 0)) return;
    validTarget.SetValue(false);
    if (fatal) Die();
}

bool BaseAgentController::Stun() {
    if (!brain) return false;
    // The brain decides first: if it refuses the task, neither flag is touched and the agent
    // remains a target.
    if (!brain->ReviewTask(std::make_shared<StunTask>(), nullptr)) return false;
    validTarget.SetValue(false);
    stunned.SetValue(true);
    return true;
}

void BaseAgentController::ToggleStunEffect(bool active) {
    // The old effect goes first in both directions, so switching on twice leaves one effect and
    // not two.
    if (stunEffect) stunEffect->Dispose();
    stunEffect.Reset();
    if (!active) return;
    if (EffectsManager* effects = EffectsManager::Instance())
        stunEffect = Ref<WorldEffect>(effects->ShowStun(SceneObject()));
}

Platform::Rx::MessageBroker* BaseAgentController::Broker() const {
    if (Platform::Rx::MessageBroker* game = Game::MessageBroker()) return game;
    return e ? &Core::DimensionsUtility::GetDimensionBroker(*e) : nullptr;
}

void BaseAgentController::Die() {
    // The flag is set before any observer is told, so a call to Die made from one of the
    // notifications below returns at once.
    if (died) return;
    died = true;
    // Fetched before the unlinking below, because the fallback in Broker() goes through the
    // entity, which that call removes.
    Platform::Rx::MessageBroker* broker = Broker();
    alive.SetValue(false);
    // The lifetime subscriptions are still active at this point, so a change here still publishes
    // AgentStatusChangedMessage. In Disable they have already ended.
    validTarget.SetValue(false);
    if (brain) brain->Disable();
    if (fightingController) {
        fightingController->PlayDeathSound();
        fightingController->Disable();
    }
    // The fall has to start while the controller still has its animator; the body then keeps
    // playing it without the agent.
    if (AnimationCommandBuffer* buffer = AnimationCommandBuffer::Require())
        buffer->PlayState(AnimationController(), Platform::Anim::StringToHash("Fall"), false, 0.2f);
    // DeadBodyLifetime is virtual: 5 seconds by default, 2 for staff.
    UnlinkSceneObjectAndDestroy(static_cast<float>(DeadBodyLifetime()));
    if (broker) {
        broker->Publish(Messages::AgentRemovedMessage(this));
        broker->Publish(Messages::AgentDiedMessage(this));
    }
}

void BaseAgentController::UnlinkSceneObjectAndDestroy(float duration) {
    // This reference is taken before the unlinking, after which SceneObject() can no longer be
    // relied on to give the body.
    Ref<SceneObjectT> deadBody(SceneObject());
    // Health is read before the controller is disabled. The method can also be called for a living
    // agent, and then the effect's offset is left at its default.
    const bool realDeath = StatController::Approximately(CurrentHP(), 0);
    auto entry = std::make_unique<DeadBody>();
    entry->body = deadBody;
    entry->deathEffect = ShowsDeathEffect();
    // The death effect appears 1.5 units behind the body: a forward direction of (0, 0, 1) gives
    // an offset of (0, 0, -1.5).
    if (deadBody && realDeath)
        entry->offset =
            Platform::Rotation::Forward(Platform::Rotation::WorldRotation(*deadBody)) * -1.5f;
    if (e) {
        const Core::InitializedComponent& init = e->GetOrAddInitializedComponent();
        Core::SceneObjectSourceComponent* sourceComponent = e->GetSceneObjectSourceComponent();
        // Only an object that came from a scene object source is given back to one. In other cases
        // release stays empty and RemoveBody skips it. The lambda captures its own copy of
        // sceneObjectSource, not the component, which belongs to the entity destroyed below.
        if (init.involveSceneObject &&
            init.mode == Core::SceneObjectInitializationMode::SceneObjectSource && sourceComponent)
            entry->release = [source = sourceComponent->sceneObjectSource](SceneObjectT* body) {
                if (source) source->Release(body);
            };
        if (deadBody) Core::EntityBindingsUtility::UnlinkSceneObject(*e);
        // The cached object would be given back by the disabling below: it stays as the body.
        g.Reset();
        Core::EntityDisableUtility::DisableAndDestroy(*this);
    } else {
        // With no entity there is nothing to unlink or destroy, so the controller only ends its
        // own effects and subscriptions.
        Disable();
    }
    // The dissolve gets the same duration as the removal timer, so the two run side by side.
    if (deadBody)
        if (auto* dissolve = deadBody->GetBehaviour<AgentDissolveBehaviour>())
            dissolve->Hide(duration);
    // Moving the unique_ptr into the list does not move the DeadBody, so this pointer still refers
    // to it afterwards.
    DeadBody* raw = entry.get();
    DeadBodies().push_back(std::move(entry));
    raw->unload = Game::OnFirstUnload().Subscribe([raw](Platform::Rx::Unit) { DropDeadBody(raw); });
    if (DeadBodies().empty() || DeadBodies().back().get() != raw) return;  // unloaded at once
    // When the time is up, the death effect is shown and the body released. The unload callback,
    // by contrast, only forgets the entry, with neither effect nor release.
    raw->timer = Platform::Rx::Timer(duration).Subscribe([raw](std::int64_t) { RemoveBody(raw); });
}

// Clears the entries without showing effects or calling release.
void BaseAgentController::ResetDeadBodies() {
    DeadBodies().clear();
}

std::size_t BaseAgentController::PendingDeadBodies() {
    return DeadBodies().size();
}

// --- Layers, spawn, lifecycle -------------------------------------------------------------------

void BaseAgentController::SetLayer(SceneObjectT& root, int layer) {
    // Layers are not inherited from the parent object, so every descendant is set as well.
    root.layer = layer;
    for (const auto& child : root.Children())
        SetLayer(*child, layer);
}

void BaseAgentController::SetCombatLayer(bool isCombat) {
    if (SceneObjectT* object = SceneObject())
        SetLayer(*object, Platform::Engine::LayerMask::NameToLayer(isCombat ? COMBAT_LAYER
                                                                            : NON_COMBAT_LAYER));
}

Platform::Tasks::Task<bool> BaseAgentController::Spawn(const IPointInfo& spawnInfo) {
    SceneObjectT* root = nullptr;
    // The cast gives null when there is no current center or it has no staff root; the agent is
    // then placed without a parent.
    if (auto* center = dynamic_cast<ICenterStaffRoot*>(Game::CurrentCenter()))
        root = center->StaffRoot();
    // Must be stored before Initialize, since InstantiationInfo() throws while it is empty.
    instantiationInfo = Core::InstantiationInfo(spawnInfo.Position(), Platform::Quaternion{}, root);
    co_return co_await Initialize();
}

Core::InstantiationInfo BaseAgentController::InstantiationInfo() {
    if (!instantiationInfo)
        throw std::logic_error("not implemented: an agent's scene object is made only by Spawn");
    return *instantiationInfo;
}

void BaseAgentController::SetEntity(Core::Entity* entity) {
    MainController::SetEntity(entity);
    if (!entity) return;
    // Cached here so that the speed and fighting getters need no lookup by alias on each call.
    speedComponent = entity->GetComponent<SpeedComponent>(Core::TypeAlias::SpeedComponent);
    fightingSettings = entity->GetComponent<FightingSettings>(Core::TypeAlias::FightingSettings);
}

void BaseAgentController::PrimeInitialization() {
    if (SceneObjectT* object = SceneObject())
        movementBehaviour =
            Ref<Project::MovementBehaviour>(object->GetBehaviour<Project::MovementBehaviour>());
    if (!e) return;
    // The brain is created when the entity has none, while the fighting controller is only looked
    // up. Agents without one are normal, hence the null checks around fightingController.
    brain = dynamic_cast<BrainController*>(
        Core::EntityBindingsUtility::GetOrCreateController(*e, Core::TypeAlias::BrainController));
    fightingController =
        dynamic_cast<IAgentFightingController*>(Core::EntityBindingsUtility::GetExistingController(
            *e, Core::TypeAlias::FightingController));
}

// Relies on PrimeInitialization having set the controllers. Subscriptions made here go into
// lifetime, which Disable ends, because their callbacks capture this.
void BaseAgentController::FinishInitialization() {
    SetCombatLayer(false);
    EffectsManager* effects = EffectsManager::Instance();
    if (effects) interactionEffect = effects->InteractionProgress(SceneObject());
    validTarget
        .Subscribe([this](bool) {
            if (Platform::Rx::MessageBroker* broker = Broker())
                broker->Publish(Messages::AgentStatusChangedMessage(this));
        })
        .AddTo(lifetime);
    // Setup comes before the health bar subscribes to IsFighting below.
    if (fightingController) fightingController->Setup(this);
    if (SceneObjectT* object = SceneObject())
        if (auto* dissolve = object->GetBehaviour<AgentDissolveBehaviour>()) dissolve->Show(1);
    if (effects) {
        hpBar = effects->HealthBar(SceneObject());
        if (fightingController)
            fightingController->IsFighting()
                .Subscribe(
                    [this](bool fighting) { hpBar.Toggle(fighting, static_cast<IAgent*>(this)); })
                .AddTo(lifetime);
    }
}

void BaseAgentController::Disable() {
    // Ended first: a disabling without death publishes nothing.
    lifetime.Dispose();
    interactionEffect.Dispose();
    hpBar.Dispose();
    alive.SetValue(false);
    validTarget.SetValue(false);
    ToggleStunEffect(false);
    stunned.SetValue(false);
    // The base class is called only while an entity is attached; the cleanup above runs either
    // way.
    if (e) MainController::Disable();
}

// --- Staff --------------------------------------------------------------------------------------

std::vector<StatController*> StaffAgentController::Stats() const {
    // Empty until PrimeInitialization has made the stat, and also when CreateStatController
    // returned null.
    if (!body) return {};
    return {body.get()};
}

StatController* StaffAgentController::Stat(Project::Stat type) const {
    for (StatController* stat : Stats())
        if (stat->StatType() == type) return stat;
    Platform::Log::Error(std::string("unexpected stat type ") + StatName(type) + "!");
    return nullptr;
}

void StaffAgentController::ReceiveDamage(StatDamage damage, IAgent* source) {
    const auto stat = static_cast<Project::Stat>(damage.stat);
    // Body damage is left to the base class. Handling it here too would subtract it twice: a blow
    // of 10 at 50 would leave 30 instead of 40.
    if (stat != Project::Stat::Body)
        if (StatController* hit = Stat(stat)) hit->Set(hit->Current() - damage.value);
    BaseAgentController::ReceiveDamage(damage, source);
}

void StaffAgentController::OnInteractionStarted(float time) {
    BaseAgentController::OnInteractionStarted(time);
    // Complaints are switched off for the length of the interaction and on again in
    // OnInteractionFinished.
    if (complaints) complaints->ToggleComplaints(false);
}

void StaffAgentController::OnInteractionFinished() {
    BaseAgentController::OnInteractionFinished();
    if (complaints) complaints->ToggleComplaints(true);
}

void StaffAgentController::TogglePanicEffect(bool value) {
    panicModeEffect.Toggle(value, static_cast<IAgent*>(this));
}

void StaffAgentController::SetEntity(Core::Entity* entity) {
    // The entity goes (a purge) while the controller may live on in a wait: the stat lets go
    // of the entity's status first, keeping its last value.
    if (!entity && body) body->Dispose();
    BaseAgentController::SetEntity(entity);
    settings =
        entity ? entity->GetComponent<StaffSettings>(Core::TypeAlias::StaffSettings) : nullptr;
}

void StaffAgentController::PrimeInitialization() {
    BaseAgentController::PrimeInitialization();
    // SetEntity has to come first: the regular staff version of CreateStatController needs the
    // status that is set there.
    body = CreateStatController(Project::Stat::Body);
    if (e)
        complaints =
            dynamic_cast<ComplaintsController*>(Core::EntityBindingsUtility::GetOrCreateController(
                *e, Core::TypeAlias::ComplaintsController));
}

void StaffAgentController::FinishInitialization() {
    BaseAgentController::FinishInitialization();
    if (EffectsManager* effects = EffectsManager::Instance()) {
        panicModeEffect = effects->AgentMode_Panic(SceneObject());
        agentStatusEffect = effects->Agent_Status(SceneObject());
        // The status icon is created hidden, ready to be shown later.
        agentStatusEffect.Hide();
    }
    if (complaints) complaints->Activate(this);
    WatchMysticDeaths();
}

void StaffAgentController::Disable() {
    panicSub.Dispose();
    panicModeEffect.Dispose();
    agentStatusEffect.Dispose();
    // The stat is detached before the base class drops the entity. A regular staff stat keeps its
    // last value, so CurrentHP still answers afterwards.
    if (body) body->Dispose();
    BaseAgentController::Disable();
}

// --- Regular staff ------------------------------------------------------------------------------

namespace {

// Stands in for a missing guild (logged): level 1, no stats.
class NoGuild final : public IRegularStaffGuild {
public:
    Platform::Rx::ReactiveProperty<int>& Level() override { return level; }
    const RegularStaffSettings* StaffSettings() const override { return nullptr; }
    // Overridden so that the base version, which logs an error when settings are missing, is not
    // used for each lookup.
    StatSettings GetStaffStatsByLevel(int) const override { return {}; }

private:
    Platform::Rx::ReactiveProperty<int> level{1};
};

NoGuild& Unguilded() {
    // A static object, because the stat controller keeps a pointer to its guild for as long as its
    // level subscription lives.
    static NoGuild guild;
    return guild;
}

}  // namespace

int RegularStaffAgentController::Level() const {
    IRegularStaffGuild* guild = Guild();
    return guild ? guild->Level().Value() : 1;
}

void RegularStaffAgentController::SetEntity(Core::Entity* entity) {
    // The base call goes first so that, when the entity is cleared, the stat lets go of the status
    // before this pointer does.
    StaffAgentController::SetEntity(entity);
    status =
        entity ? &entity->GetOrAddComponent<RegularStaffStatus>(Core::TypeAlias::RegularStaffStatus)
               : nullptr;
}

std::unique_ptr<StatController> RegularStaffAgentController::CreateStatController(
    Project::Stat stat) {
    if (!status) {
        // Null leaves the agent with no stats: Stats() is then empty and Health() gives null.
        Platform::Log::Error("RegularStaffAgentController: no staff status");
        return nullptr;
    }
    IRegularStaffGuild* guild = Guild();
    if (!guild) Platform::Log::Error("RegularStaffAgentController: the agent has no guild");
    return std::make_unique<RegularStaffStatController>(*status, stat,
                                                        guild ? *guild : Unguilded());
}

void RegularStaffAgentController::PrimeInitialization() {
    StaffAgentController::PrimeInitialization();
    if (SceneObjectT* object = SceneObject())
        upgradesController =
            Ref<AgentUpgradesController>(object->GetBehaviour<AgentUpgradesController>());
}

// Fills each stat to its maximum. The stats must exist by now; with an empty list nothing happens.
void RegularStaffAgentController::OnBeforeCreated() {
    for (StatController* stat : Stats())
        stat->Set(stat->Max());
}

void RegularStaffAgentController::FinishInitialization() {
    StaffAgentController::FinishInitialization();
    IRegularStaffGuild* guild = Guild();
    if (!upgradesController || !guild) return;
    const RegularStaffSettings* staffSettings = guild->StaffSettings();
    // Read once, so the number of upgrades stays fixed for this subscription while the guild's
    // level changes.
    const int upgradesNumber = staffSettings ? staffSettings->upgradesNumber : 0;
    // A reactive property passes its current value to a new subscriber, so the look matches the
    // guild's level from the start and then follows it.
    guild->Level()
        .Subscribe([this, upgradesNumber](int level) {
            if (upgradesController)
                upgradesController->SetUpgradeLevel(
                    UpgradeLevelForGuildLevel(level, upgradesNumber));
        })
        .AddTo(lifetime);
}

}  // namespace Project
