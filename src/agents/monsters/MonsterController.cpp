/*
 * Runs one monster from spawn to death. Its kind, level, health and paraenergy live in a status
 * component of its entity, which the controller reads and writes directly. Damage comes in through
 * ReceiveDamage and is settled in OnHealthChanged, which pays the trophies and then either catches
 * the monster, stunned and bound to a free cell, or lets the base class finish it. Arrival in the
 * cell ends the stun, and Disable cuts the ties to cell, block and transport. A separate scene
 * behaviour fades the aura and repeats the growl on a timer.
 */
#include "agents/monsters/MonsterController.h"

#include <algorithm>

#include "agents/brain/BrainController.h"
#include "agents/guilds/StaffController.h"
#include "agents/monsters/MonstersGuild.h"
#include "agents/mystics/MysticsGuild.h"
#include "agents/sources/TaskSources.h"
#include "economy/core/wallet/CurrencyCost.h"
#include "economy/core/wallet/CurrencyData.h"
#include "facility/blocks/BlockBehaviour.h"
#include "facility/blocks/BlockController.h"
#include "facility/centers/CenterController.h"
#include "facility/rooms/ContainmentRoomController.h"
#include "framework/assets/AssetSystem.h"
#include "framework/entities/Entity.h"
#include "framework/messages/AgentMessages.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/game/Game.h"
#include "platform/assets/FieldTable.h"
#include "platform/engine/Random.h"
#include "platform/log/Log.h"
#include "platform/rx/FrameObservables.h"
#include "presentation/audio/AudioBehaviours.h"
#include "presentation/audio/AudioClipConfig.h"
#include "presentation/ui/looks/LooksJson.h"
#include "presentation/world/effects/EffectsManager.h"

namespace Project {

namespace {

// Null when there is no current center and also when it is of another class, so the result is
// tested before use.
CenterController* CurrentCenter() {
    return dynamic_cast<CenterController*>(Game::CurrentCenter());
}

}  // namespace

// --- looks --------------------------------------------------------------------------------------

const Platform::Engine::FieldTable<MonsterBehaviour>& MonsterBehaviour::Fields() {
    namespace F = Platform::Engine::Readers;
    using T = MonsterBehaviour;
    const Platform::Engine::ValueReader<Platform::Engine::Gradient> gradient =
        [](const nlohmann::json& value, const Platform::Engine::ContentContext& at) {
            return Core::UI::Json::ReadGradient(value, at);
        };
    static const auto table =
        Platform::Engine::FieldTable<T>()
            .Field("effect", &T::effect, F::LinkTo<Platform::Engine::ParticleSystem>())
            .Field("visibleEffectGradient", &T::visibleEffectGradient, gradient)
            .Field("notVisibleEffectGradient", &T::notVisibleEffectGradient, gradient)
            .Field("transitionTime", &T::transitionTime, F::Seconds())
            .Field("idleSound", &T::idleSound, F::String())
            .Field("idleSoundSource", &T::idleSoundSource,
                   F::LinkTo<Core::Audio::AudioSourceBehaviourV2>())
            .Field("idleSoundIntervalMin", &T::idleSoundIntervalMin, F::Seconds())
            .Field("idleSoundIntervalMax", &T::idleSoundIntervalMax, F::Seconds())
            .Check([](T& t, const nlohmann::json&, const Platform::Engine::ContentContext& at) {
                // Equal bounds pass. A minimum of 5 with a maximum of 3 is refused, because
                // ScheduleGrowl hands the two to Random::Range as low and high.
                if (t.idleSoundIntervalMax < t.idleSoundIntervalMin)
                    at.At("idleSoundIntervalMax").Fail("shorter than idleSoundIntervalMin");
            });
    return table;
}

std::unique_ptr<Platform::Engine::Behaviour> MonsterBehaviour::Clone() const {
    return Fields().Clone(*this);
}

// The same t picks the point on both gradients and weighs the blend, so the colour comes out flat.
// With a constant red of 0.2 in a and 0.6 in b, t = 0.25 gives 0.2 + 0.4 × 0.25 = 0.3 in each
// colour key.
Platform::Engine::Gradient MonsterBehaviour::Lerp(const Platform::Engine::Gradient& a,
                                                  const Platform::Engine::Gradient& b, float t) {
    const float at = std::clamp(t, 0.0f, 1.0f);
    const Platform::Engine::Color from = a.Evaluate(at);
    const Platform::Engine::Color to = b.Evaluate(at);
    const Platform::Engine::Color blend{
        from.r + (to.r - from.r) * at, from.g + (to.g - from.g) * at, from.b + (to.b - from.b) * at,
        from.a + (to.a - from.a) * at};
    Platform::Engine::Gradient result;
    result.mode = a.mode;
    std::vector<Platform::Engine::Gradient::ColorKey> keys(a.colorKeys.size(), {blend, 0});
    result.SetKeys(std::move(keys), a.alphaKeys);
    return result;
}

void MonsterBehaviour::UpdateVisibleEffect(bool discovered) {
    // The fade starts from the full gradient of the opposite state, not from what the aura shows
    // at this moment. Both ends are copies, since the routine runs on after this call returns.
    const Platform::Engine::Gradient from =
        discovered ? notVisibleEffectGradient : visibleEffectGradient;
    const Platform::Engine::Gradient to =
        discovered ? visibleEffectGradient : notVisibleEffectGradient;
    // A newer change ends the running one.
    const int id = ++changeId;
    // The routine's lambda is not mutable, so the elapsed time sits behind a pointer that it can
    // still write through from frame to frame.
    auto time = std::make_shared<float>(0.0f);
    StartRoutine([this, id, time, from, to](float deltaTime) {
        if (id != changeId) return false;
        Platform::Engine::ParticleSystem* aura = effect.Get(*this);
        *time += deltaTime;
        // Tested before the division below, so a transitionTime of 0 ends on the first tick
        // instead of dividing by zero. With 1 second and frames of 0.4 the aura is blended at 0.4
        // and 0.8, and at 1.2 it gets the target gradient itself with all its own keys.
        if (*time >= transitionTime) {
            if (aura) aura->colorOverLifetime = to;
            return false;
        }
        if (aura) aura->colorOverLifetime = Lerp(from, to, *time / transitionTime);
        return true;
    });
}

// Dropping the old timer first keeps at most one growl pending, however often the behaviour is
// enabled. A monster without a sound name never starts a timer.
void MonsterBehaviour::ScheduleGrowl() {
    idleSub.Dispose();
    if (idleSound.empty()) return;
    const float wait = Platform::Engine::Random::Range(idleSoundIntervalMin, idleSoundIntervalMax);
    idleSub = Platform::Rx::Timer(wait).Subscribe([this](std::int64_t) { Growl(); });
}

// A missing clip or audio source skips only the sound: the growl is still counted and the next one
// scheduled. Each round draws a new random wait, so the chain runs until the subscription is
// disposed.
void MonsterBehaviour::Growl() {
    ++growls;
    auto* config = Core::AssetSystem::GetObject<Core::Audio::AudioClipConfig>(
        Core::AssetSystem::Hash(idleSound));
    if (Core::Audio::AudioSourceBehaviourV2* source = idleSoundSource.Get(*this); source && config)
        source->Play(*config);
    ScheduleGrowl();
}

// --- monster ------------------------------------------------------------------------------------

Core::TypeAlias MonsterController::GetTypeAlias() const {
    return Core::TypeAlias::MonsterController;
}

// Called with an entity to bind the monster and with null to release it. The health works on the
// status component inside the entity, so it has to be detached before the base class drops that
// entity.
void MonsterController::SetEntity(Core::Entity* entity) {
    // The entity goes while the controller may live on in a wait: the health lets go first.
    if (!entity && health) health->Detach();
    BaseAgentController::SetEntity(entity);
    if (!entity) {
        // AgentType() and Level() read the status while it is set, so the copies are taken before
        // the pointer is cleared; from then on both getters answer from them.
        if (status) {
            lastType = AgentType();
            lastLevel = Level();
        }
        status = nullptr;
        return;
    }
    settings = entity->GetComponent<MonsterSettings>(Core::TypeAlias::MonsterSettings);
    // A status already on the entity is kept with its values; only an entity without one gets a
    // new one. The settings, in contrast, may be missing, and their readers check for null.
    status = &entity->GetOrAddComponent<MonsterStatus>(Core::TypeAlias::MonsterStatus);
    health = std::make_unique<MonsterHealthController>(*status, settings);
}

void MonsterController::PrimeInitialization() {
    BaseAgentController::PrimeInitialization();
    if (Platform::Engine::SceneObject* object = SceneObject())
        monsterBehaviour =
            Platform::Engine::Ref<MonsterBehaviour>(object->GetBehaviour<MonsterBehaviour>());
}

// Starts the monster full. MaxParaenergy depends on kind, level and multiplier, so their setters
// must have run by now. The fields are written directly, without the bar replay of SetParaenergy.
void MonsterController::OnBeforeCreated() {
    if (!status) return;
    status->health = MaxHP();
    status->paraenergy = MaxParaenergy();
}

void MonsterController::FinishInitialization() {
    BaseAgentController::FinishInitialization();
    if (EffectsManager* effects = EffectsManager::Instance()) {
        paraenergyBar = effects->ParaenergyBar(SceneObject());
        paraenergyBar.Hide();
    }
    // A monster with no cell index is discovered from the start. The value is settled before the
    // subscription below, so this change does not start a fade of its own.
    if (CellIndex() < 0) {
        discovered.SetValue(true);
    } else if (CenterController* center = CurrentCenter()) {
        // A saved prisoner is back in its cell at once; a missing, unbuilt or foreign cell
        // leaves it without one.
        AttachToCell(center->GetCell(AgentType(), CellIndex()));
        // AttachToCell refuses a cell silently, so the arrival depends on whether the binding was
        // really made.
        if (cell) OnArrivedToCell();
    }
    discovered
        .Subscribe([this](bool value) {
            if (monsterBehaviour) monsterBehaviour->ShowDiscoveredEffect(value);
        })
        .AddTo(lifetime);
    // The flag is a field of the controller, not of the status, so it is worked out again from the
    // cell: a restored prisoner pays no trophies, while a monster without a cell still can.
    forbidRecievingTropheys = cell != nullptr;
}

Platform::Tasks::Task<bool> MonsterController::Spawn(const IPointInfo& spawnInfo) {
    if (const MonsterConfigs* configs = MonsterConfigs::Current())
        protectionSettings = configs->ProtectionSettings(AgentType());
    // The coroutine does not keep its controller alive during the wait. Afterwards this weak
    // pointer must be checked before a member such as e is touched. The local name hides the
    // member alive that AgentCombatState reads.
    std::weak_ptr<Core::IEntityController> alive = weak_from_this();
    const bool spawned = co_await BaseAgentController::Spawn(spawnInfo);
    // The monster may have gone while its figure loaded.
    if (!spawned || alive.expired() || !e) co_return false;
    // Joining the guild comes after the checks, so a failed spawn leaves no entry behind.
    if (MonstersGuild* guild = MonstersGuild::Current()) guild->AddAgent(this);
    if (CenterController* center = CurrentCenter())
        block = dynamic_cast<BlockController*>(center->GetBlock(BlockIndex()));
    // The cell wins over the block: a prisoner keeps its block pointer but is not registered there
    // as a fighter.
    if (block && !cell) block->RegisterMonster(*this);
    co_return true;
}

// Like the three setters below, this drops the value when there is no status, so an entity must be
// attached first.
void MonsterController::SetType(Project::AgentType type) {
    if (status) status->agentType = static_cast<std::int32_t>(type);
}

void MonsterController::SetLevel(int level) {
    if (status) status->level = level;
}

void MonsterController::SetParaenergyMultiplier(int m) {
    if (status) status->paraenergyMultiplier = m;
}

void MonsterController::SetTropheyMultiplier(int m) {
    if (status) status->tropheyMultiplier = m;
}

// The pointer serves the running game and the index the status; -1 stands for no block. Spawn
// finds the pointer again from the index.
void MonsterController::SetBlock(BlockController* value) {
    block = value;
    if (status) status->blockIndex = value ? value->Index : -1;
}

// --- paraenergy ---------------------------------------------------------------------------------

std::int32_t MonsterController::MaxParaenergy() const {
    // For a stat of 40 at this level and a multiplier of 3 the result is 120. Without status or
    // configs it is 0, which Fill shows as an empty bar.
    const MonsterConfigs* configs = MonsterConfigs::Current();
    if (!status || !configs) return 0;
    return status->paraenergyMultiplier *
           configs->GetStat(AgentType(), Stat::Paraenergy, true).GetValue(status->level);
}

namespace {

// The cast comes before the division, so 30 of 120 gives 0.25 and not an integer 0. The result is
// not clamped: 150 of 120 gives 1.25.
float Fill(std::int32_t value, std::int32_t max) {
    return max > 0 ? static_cast<float>(value) / static_cast<float>(max) : 0.0f;
}

}  // namespace

// The value is stored as given, with no limit to 0..MaxParaenergy(), so the caller keeps it in
// range.
void MonsterController::SetParaenergy(std::int32_t value) {
    if (!status) return;
    status->paraenergy = value;
    if (paraenergyBar.Instance()) paraenergyBar.Replay(Fill(value, MaxParaenergy()));
}

void MonsterController::ShowParaenergyBar(bool shown) {
    if (shown)
        ShowParaenergyBar();
    else
        HideParaenergyBar();
}

void MonsterController::RestoreFully() {
    SetCurrentHP(MaxHP());
    SetParaenergy(MaxParaenergy());
}

// The list is emptied only in Disable, so a source lasts until the monster is disabled, even if it
// leaves the place the source belongs to.
void MonsterController::KeepTaskSource(std::shared_ptr<ITaskSource> source) {
    if (source) keptSources.push_back(std::move(source));
}

void MonsterController::ShowParaenergyBar() {
    paraenergyBar.Show(Fill(Paraenergy(), MaxParaenergy()));
}

void MonsterController::HideParaenergyBar() {
    paraenergyBar.Hide();
}

Platform::Rx::Observable<AgentState> MonsterController::AgentCombatState() {
    // Both properties report their current value on subscribing. Skipping the first one of stunned
    // gives a new subscriber one starting state instead of two. The bool itself is ignored, as the
    // state is read afresh from both.
    const Platform::Rx::Observable<bool> changes =
        alive.AsObservable().Merge(stunned.AsObservable().Skip(1));
    return changes.Select([this](bool) {
        if (stunned.Value()) return AgentState::Stunned;
        return alive.Value() ? AgentState::Valid : AgentState::Dead;
    });
}

// --- cells --------------------------------------------------------------------------------------

void MonsterController::AttachToCell(CellController* value) {
    // A refusal is silent and leaves the earlier binding in place, so callers look at cell
    // afterwards.
    if (!value || !value->IsBuilt() || value->CellType() != AgentType()) return;
    if (status) status->cellIndex = value->Index();
    cell = value;
    cell->AttachPrisoner(this);
}

void MonsterController::SetToCell(CellController* value) {
    AttachToCell(value);
    OnArrivedToCell();
}

IContainmentCellWork* MonsterController::Cell() {
    return cell;
}

// The stun ends only after the cell has taken the monster in; from then on AgentCombatState
// reports Valid for a living monster.
void MonsterController::OnArrivedToCell() {
    // The cell shows the bar, announces the arrival and lets the monster in (EnterCell).
    if (cell) cell->OnPrisonerArrived();
    ToggleStunEffect(false);
    stunned.SetValue(false);
}

void MonsterController::EnterCell(CellController& value) {
    // Set before the checks below, so a monster without brain or movement still belongs to the
    // cell.
    cell = &value;
    // Without a walking figure it stays where it is.
    if (!brain || !movementBehaviour) return;
    ContainmentRoomController* room = value.Module();
    Platform::Engine::SceneObject* object = room ? room->SceneObject() : nullptr;
    // The room's idle place, for as long as the monster is there.
    if (object)
        if (auto* place = object->GetBehaviourInChildren<IHangAroundBehaviour>()) {
            auto source = std::make_shared<HangAroundTaskSource>(place, 0, 10);
            // The brain does not own the source. Without this it would be destroyed as soon as the
            // method returns.
            KeepTaskSource(source);
            brain->AddTaskSource(source);
        }
}

// --- fighting and the catch rule ----------------------------------------------------------------

StatDamage MonsterController::HitDamage(IAgent*) {
    const float value = settings ? static_cast<float>(settings->damage.GetValue(Level())) : 0.0f;
    return StatDamages::Create(Stat::Body, value, false);
}

bool MonsterController::IsAggressiveTo(IAgent* target) {
    return target && AgentTypeExtensions::IsStaff(target->AgentType());
}

// The damage is a copy, so scaling it leaves the attacker's value alone. A hit of 20 by a mystic
// whose faction has the multiplier 0.5 reaches the base class as 10; hits from other agents pass
// unscaled.
void MonsterController::ReceiveDamage(StatDamage damage, IAgent* source) {
    if (source && source->AgentType() == Project::AgentType::Mystic)
        if (auto* mystic = dynamic_cast<IFactionAgent*>(source))
            damage.value *= protectionSettings.GetMultiplier(mystic->Faction());
    BaseAgentController::ReceiveDamage(damage, source);
}

// At zero health there are three ways out. A monster already stunned is held at 1, one that gets a
// cell is stunned at 1, and the rest fall through to the base class. The first two return early,
// so the base class never handles that zero.
void MonsterController::OnHealthChanged(bool fatal) {
    if (CurrentHP() <= 0) {
        // Paid before the choice between catch and death, so both bring the trophies, and the flag
        // stops later hits from paying again.
        if (!forbidRecievingTropheys) {
            ReceiveTropheys();
            forbidRecievingTropheys = true;
        }
        // Must come before TryStun, which returns false once a cell is held: without this check a
        // further hit on a caught monster would go on to the base class as a death.
        if (stunned.Value()) {
            SetCurrentHP(1);
            return;
        }
        if (TryStun()) {
            SetCurrentHP(1);
            Stun();
            if (fightingController) fightingController->PlayDeathSound();
            return;
        }
    }
    BaseAgentController::OnHealthChanged(fatal);
}

// Despite its name it does not stun; it binds a free cell of the monster's kind, and the caller
// stuns on success. The binding is made now and not on arrival, so the monster is the cell's
// prisoner while it still lies where it fell.
bool MonsterController::TryStun() {
    if (ForbidCatching || cell) return false;
    CenterController* center = CurrentCenter();
    CellController* free = center ? center->GetFreeCell(AgentType()) : nullptr;
    if (!free) return false;
    AttachToCell(free);
    return cell != nullptr;
}

bool MonsterController::Stun() {
    if (!BaseAgentController::Stun()) return false;
    discovered.SetValue(false);
    return true;
}

void MonsterController::ReceiveTropheys() {
    const MonsterConfigs* configs = MonsterConfigs::Current();
    if (!configs || !status) return;
    Currency currency = Currency::Cash;
    std::int32_t amount = 0;
    configs->GetTrophiesFor(AgentType(), Level(), currency, amount);
    // An amount of 25 with a multiplier of 3 pays 75. If the wallet has no such currency, that is
    // logged, while the effect and the message below still go out.
    const std::int32_t number = amount * status->tropheyMultiplier;
    if (CurrencyData* entry = CurrencyCost::GetCurrency(currency))
        entry->Add(Core::BigNumber(number));
    else
        Platform::Log::Error("MonsterController: no wallet entry for the trophies");
    if (EffectsManager* effects = EffectsManager::Instance())
        if (Platform::Engine::SceneObject* object = SceneObject())
            effects->ShowCurrencyReceived(object->Position(),
                                          CurrencyCost::Create(currency, Core::BigNumber(number)));
    if (Platform::Rx::MessageBroker* broker = Broker())
        broker->Publish(Messages::ReceiveCurrenciesMessage(currency, number));
}

// --- end ----------------------------------------------------------------------------------------

void MonsterController::Die() {
    // A second call does nothing, so the death is recorded once.
    if (died) return;
    // The guild, the broker and what the statistics record are found before the death takes
    // the entity away.
    MonstersGuild* guild = MonstersGuild::Current();
    Platform::Rx::MessageBroker* broker = Broker();
    const Messages::MonsterSnapshot record = Snapshot();
    BaseAgentController::Die();
    if (broker) broker->Publish(Messages::MonsterDeathRecordMessage(record));
    // The guild lets go last, after the record is published, and no member is used after this.
    if (guild) guild->RemoveAgent(this);
}

Messages::MonsterSnapshot MonsterController::Snapshot() const {
    return {AgentType(), Rarity(), static_cast<std::int32_t>(Level())};
}

void MonsterController::Disable() {
    discovered.SetValue(false);
    // A transport still under way is called off, so that no mystic goes on working for a monster
    // that is leaving.
    if (StaffController* staff = StaffController::Current())
        if (auto* mystics = dynamic_cast<MysticsGuild*>(staff->MysticsGuild))
            if (TransportMonsterTaskSource* transport = mystics->TransportSource())
                transport->CancelTransport(this);
    paraenergyBar.Dispose();
    // The cell holds its prisoner only while the monster lives.
    if (cell && cell->Prisoner().Value() == static_cast<IPrisoner*>(this))
        cell->AttachPrisoner(nullptr);
    if (block) block->ForgetMonster(*this);
    keptSources.clear();
    if (health) health->Detach();
    // What the death's messages and their listeners read of a monster whose entity goes.
    lastType = AgentType();
    lastLevel = Level();
    // Only the pointer is dropped. The cell and block indexes are not reset here, and
    // FinishInitialization and Spawn look the two up from them.
    status = nullptr;
    cell = nullptr;
    block = nullptr;
    BaseAgentController::Disable();
}

}  // namespace Project
