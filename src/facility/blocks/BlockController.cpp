/*
 * Runs one block of a center: its availability, its monsters, its fights and the breach that may
 * open in it. Setup binds the block to its center and follows the obelisk level. Monsters come
 * from IBlockMonsters and are kept as bare pointers in two lists, one for the block and one for
 * the breach. A send puts a fight into combatInstance; when its Active stream turns false,
 * OnCleanupEnd or OnBreachEnd tidies the lists and parks the fight in endedCombat. The status
 * keeps the breach's timer and monster kind, from which FinishInitialization reopens it.
 * Coroutines resuming after a spawn and the breach timer's callbacks check alive, which Disable
 * turns false.
 */
#include "facility/blocks/BlockController.h"

#include <algorithm>

#include "facility/blocks/BlockBehaviour.h"
#include "facility/blocks/BlockComponents.h"
#include "facility/blocks/BreachController.h"
#include "facility/centers/CenterBehaviour.h"
#include "facility/centers/CenterComponents.h"
#include "facility/centers/CenterController.h"
#include "facility/modules/IdleSpots.h"
#include "facility/rooms/ObeliskController.h"
#include "framework/messages/FacilityMessages.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/utilities/ArrayExtensions.h"
#include "lifecycle/contracts/UiManagerView.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/time/SimpleTimer.h"
#include "lifecycle/time/TimeSystem.h"
#include "platform/log/Log.h"
#include "platform/rx/FrameObservables.h"
#include "platform/rx/MessageBroker.h"
#include "platform/tasks/WhenAll.h"

namespace Project {

namespace {

constexpr std::int32_t BlockInfoScreen = 220;

// The obelisk room as blocks see it: its saved level (every change at once), the current
// tier's breach limit, breach monsters and monster level, and its monster sack. A room without
// its status answers a level of 0 read again at every frame, and opens no breaches.
class ObeliskLevelOnly final : public IBlockObelisk {
public:
    explicit ObeliskLevelOnly(ObeliskController* obelisk) : obelisk(obelisk) {}
    int Level() const override { return obelisk != nullptr ? obelisk->Level() : 0; }
    Platform::Rx::Observable<int> LevelStream() override {
        // With a level property the stream is that property converted to int; the frame polling
        // below serves only a room that has none.
        if (obelisk != nullptr)
            if (const auto* level = obelisk->LevelProperty())
                return level->Select([](std::int32_t value) { return static_cast<int>(value); });
        // The room pointer is copied out of this adapter because BlockObelisk::For may replace the
        // adapter while a subscription still runs.
        ObeliskController* room = obelisk;
        return Platform::Rx::Observable<int>::Create(
            [room](Platform::Rx::Ref<Platform::Rx::IObserver<int>> observer) {
                // The last level sits behind a shared pointer so that the frame callback can
                // change it from one call to the next. Levels read as 2, 2, 3 reach the observer
                // as 2, then 3.
                auto last = std::make_shared<int>(room != nullptr ? room->Level() : 0);
                observer->OnNext(*last);
                // Without a room the observer gets a single 0 and nothing after it.
                if (room == nullptr) return Platform::Rx::Subscription();
                return Platform::Rx::EveryUpdate().Subscribe([room, observer, last](std::int64_t) {
                    // A room that is going down is not read, so its teardown cannot show up as a
                    // change of level.
                    if (room->IsDisabling()) return;
                    const int level = room->Level();
                    if (level == *last) return;
                    *last = level;
                    observer->OnNext(level);
                });
            });
    }
    int BreachLimit() const override {
        return obelisk != nullptr && obelisk->LevelProperty() != nullptr
                   ? obelisk->CurrentTier().breaches
                   : 0;
    }
    AgentType RandomBreachMonster() override {
        ICenterController* center = Game::CurrentCenter();
        // The monster depends on the type of the center being played, so without a current center
        // there is none to pick.
        if (obelisk == nullptr || center == nullptr) return AgentType::None;
        return obelisk->CurrentTier().GetRandomMonster(center->CenterType());
    }
    int MonsterLevel() const override {
        // The level is held at 1 or more: a tier with monsterLevel 0 gives 1, a tier with 4 gives
        // 4.
        return obelisk != nullptr && obelisk->LevelProperty() != nullptr
                   ? std::max(1, obelisk->CurrentTier().monsterLevel)
                   : 1;
    }
    std::vector<BlockMonsterSettings> RandomLayout() override {
        std::vector<BlockMonsterSettings> layout;
        if (obelisk == nullptr) return layout;
        for (const MonsterSettings& entry : obelisk->GetRandomMonstersLayout())
            layout.push_back({entry.type, entry.level});
        return layout;
    }
    void IncreaseLevel() override {
        if (obelisk != nullptr) obelisk->IncreaseLevel();
    }

private:
    ObeliskController* obelisk;
};
// Takes the watch that StillThere reads after a wait. With no agents installed the watch is empty,
// which counts as expired, so the waiting code stops instead of touching the monster.
std::weak_ptr<const void> MonsterLifetime(IBlockMonster& monster) {
    IBlockMonsters* agents = IBlockMonsters::Current();
    return agents != nullptr ? agents->Lifetime(monster) : std::weak_ptr<const void>();
}

// A monster whose controller went during a wait is not touched (the agents ignore a disabled
// one).
bool StillThere(const std::weak_ptr<const void>& lifetime) {
    return !lifetime.expired();
}

// Returns a reference so that Override can write the same static pointer that For reads. The
// pointer does not own the obelisk: whoever sets it must keep it alive until it is set back to
// null.
IBlockObelisk*& ObeliskOverride() {
    static IBlockObelisk* value = nullptr;
    return value;
}

// Lets agents use the scene's idle spot through the IHangAroundBehaviour interface by passing both
// calls on. It does not own the spot, which must outlive it.
class HangAroundAdapter final : public IHangAroundBehaviour {
public:
    explicit HangAroundAdapter(Project::HangAroundBehaviour* spot) : spot(spot) {}
    Core::StackStatePtr FindSomethingToDo(IAgent* agent, MoveMode mode) override {
        return spot->FindSomethingToDo(agent, mode);
    }
    Platform::Vector3 NothingToDoPoint() override { return spot->NothingToDoPoint(); }
    Project::HangAroundBehaviour* spot;
};

}  // namespace

void BlockObelisk::Override(IBlockObelisk* obelisk) {
    ObeliskOverride() = obelisk;
}

// Looks in a fixed order: the override, then a room that implements IBlockObelisk itself, then a
// wrapper around the plain room. A center without a room still gets a wrapper, one that answers
// level 0; only a null center gives null.
IBlockObelisk* BlockObelisk::For(CenterController* center) {
    if (ObeliskOverride() != nullptr) return ObeliskOverride();
    if (center == nullptr) return nullptr;
    if (auto* own = dynamic_cast<IBlockObelisk*>(center->obelisk)) return own;
    static ObeliskController* cachedRoom = nullptr;
    static std::unique_ptr<ObeliskLevelOnly> cached;
    // One wrapper is shared by all callers and rebuilt when the room differs, so a returned
    // pointer holds only until a call for another room. The test for an empty cache covers a first
    // call with no room, when both room pointers are null and compare equal.
    if (!cached || cachedRoom != center->obelisk) {
        cachedRoom = center->obelisk;
        cached = std::make_unique<ObeliskLevelOnly>(center->obelisk);
    }
    return cached.get();
}

Core::TypeAlias BlockController::GetTypeAlias() const {
    return Core::TypeAlias::BlockController;
}

void BlockController::SetEntity(Core::Entity* entity) {
    MainController::SetEntity(entity);
    if (entity == nullptr) return;
    // Both pointers refer to components owned by the entity. The settings are only looked up and
    // may be missing, while the status is added when absent, so a new block starts with an empty
    // one.
    settings = entity->GetComponent<BlockSettings>(Core::TypeAlias::BlockSettings);
    status = &entity->GetOrAddComponent<BlockStatus>(Core::TypeAlias::BlockStatus);
}

bool BlockController::IsObelisk() const {
    return settings != nullptr && settings->endless;
}

bool BlockController::IsBreachable() const {
    return Behaviour != nullptr && !Behaviour->Breaches().empty();
}

// Before Setup has given the block its center, the current center stands in for it.
IBlockObelisk* BlockController::Obelisk() const {
    CenterController* owner = center;
    if (owner == nullptr) owner = dynamic_cast<CenterController*>(Game::CurrentCenter());
    return BlockObelisk::For(owner);
}

// Asks the current center first and the block's own second, the opposite order to Obelisk(). With
// no obelisk to ask, the level counts as not passed.
bool BlockController::ObeliskLevelPassed() const {
    auto* current = dynamic_cast<CenterController*>(Game::CurrentCenter());
    IBlockObelisk* obelisk = BlockObelisk::For(current != nullptr ? current : center);
    return obelisk != nullptr && obelisk->Level() >= requiredObeliskLevel;
}

void BlockController::Setup(CenterController& owner, int index) {
    center = &owner;
    Index = index;
    const CenterModulesSettings* modules = owner.ModulesSettings();
    // An index outside the table leaves the block without a reward and with its required level as
    // it was, 0 by default.
    if (modules != nullptr && index >= 0 && index < static_cast<int>(modules->blocks.size())) {
        const BlockInfo& row = modules->blocks[static_cast<std::size_t>(index)];
        RewardDescription = row.description;
        requiredObeliskLevel = row.requiredObeliskLevel;
    }
    // The old watch goes first, so a repeated Setup never leaves two of them setting the
    // availability.
    levelSub.Dispose();
    // The stream gives the present level on subscribing, so requiredObeliskLevel has to be filled
    // in before this point. With a required level of 3, level 2 makes the block unavailable and
    // level 3 makes it available. Without an obelisk the availability is left alone.
    if (IBlockObelisk* obelisk = Obelisk())
        levelSub = obelisk->LevelStream().Subscribe(
            [this](int level) { SetAvailable(level >= requiredObeliskLevel); });
    Platform::Engine::SceneObject* object = nullptr;
    if (owner.CenterBehaviour != nullptr &&
        index < static_cast<int>(owner.CenterBehaviour->blocks.size()))
        object = owner.CenterBehaviour->blocks[static_cast<std::size_t>(index)].Get(
            *owner.CenterBehaviour);
    if (object == nullptr) {
        Platform::Log::Error("Нет объекта сцены для блока " + std::to_string(index));
        return;
    }
    if (SceneObject() != object) InjectSceneObject(object);
}

void BlockController::PrimeInitialization() {
    Platform::Engine::SceneObject* object = SceneObject();
    Behaviour = object != nullptr ? object->GetBehaviour<BlockBehaviour>() : nullptr;
    // The namespace is spelled out because inside this class the bare name means the method
    // HangAroundBehaviour().
    HangAround = object != nullptr ? object->GetBehaviour<Project::HangAroundBehaviour>() : nullptr;
    if (Behaviour == nullptr) Platform::Log::Error("У блока " + ToString() + " нет BlockBehaviour");
    if (HangAround == nullptr)
        Platform::Log::Error("У блока " + ToString() + " нет HangAroundBehaviour");
}

void BlockController::FinishInitialization() {
    // A breach that was open when the game was saved shows again with a new monster of the
    // saved kind; one that ran out meanwhile ends at once as its timer restarts.
    if (status == nullptr || !status->breachTimer) return;
    // An expired timer is dropped before anything is shown, so no breach is activated and no
    // monster is made for it.
    if (status->breachTimer->IsExpired()) {
        status->breachTimer.reset();
        return;
    }
    // The breach is activated before the timer restarts, so that RemoveBreach, called from the
    // timer, has an active breach to close.
    ActivateBreachBehaviour();
    std::weak_ptr<bool> live = alive;
    // The timer belongs to the status and can outlast this controller, so the callback checks the
    // weak flag before it uses this.
    status->breachTimer->Restart([this, live](ITimer&) {
        if (!live.expired() && *live.lock()) RemoveBreach();
    });
}

// Monsters.

void BlockController::RegisterMonster(IBlockMonster& monster) {
    if (IBlockMonsters* agents = IBlockMonsters::Current()) agents->AddHangAround(monster, *this);
    // Registering a monster twice keeps one entry in the list, though its idle task source is
    // offered on each call.
    if (std::find(monsters.begin(), monsters.end(), &monster) == monsters.end())
        monsters.push_back(&monster);
    // Monsters registered during a breach fight do not make the block occupied; in every other
    // case one registration is enough.
    occupied.SetValue(!(combatInstance && combatKind == BlockCombatKind::Breach));
}

void BlockController::ForgetMonster(IBlockMonster& monster) {
    std::erase(monsters, &monster);
    std::erase(breachMonsters, &monster);
    // While a fight runs the flag stays as it is even when the last monster leaves, because the
    // end of the fight settles it.
    if (monsters.empty() && !combatInstance) occupied.SetValue(false);
}

IBlockMonster* BlockController::GenerateMonster(AgentType type, int level,
                                                Core::DimensionName dimension) {
    // Without the agents' monsters installed a block stays empty.
    IBlockMonsters* agents = IBlockMonsters::Current();
    if (agents == nullptr) return nullptr;
    return agents->GenerateMonster(type, level, dimension, *this);
}

Platform::Tasks::Task<> BlockController::SpawnMonster(IBlockMonster& monster) {
    IBlockMonsters* agents = IBlockMonsters::Current();
    if (agents == nullptr) co_return;
    // The spawn point is the idle spot's point, else the scene object's position, else the zero
    // vector.
    const Platform::Vector3 point =
        HangAround != nullptr
            ? HangAround->NothingToDoPoint()
            : (SceneObject() != nullptr ? SceneObject()->Position() : Platform::Vector3{});
    co_await agents->SpawnMonster(monster, point);
}

// Starts one job per layout entry and finishes when all of them have. With justSpawned each
// monster is also offered a spawn task; the initial monsters go without it. An entry for which no
// monster can be made is passed over.
Platform::Tasks::Task<> BlockController::SpawnMonsters(std::vector<BlockMonsterSettings> layout,
                                                       bool justSpawned) {
    std::vector<Platform::Tasks::Task<>> jobs;
    std::weak_ptr<bool> live = alive;
    // The job captures nothing and takes all it needs as parameters: those are copied into the
    // coroutine's frame, while captures would die with this lambda object if a job outlived it.
    const auto job = [](BlockController* block, std::weak_ptr<bool> live,
                        BlockMonsterSettings entry, bool justSpawned) -> Platform::Tasks::Task<> {
        const Core::DimensionName dimension = block->center != nullptr
                                                  ? block->center->BoundedDimension()
                                                  : Core::DimensionName::None;
        IBlockMonster* monster = block->GenerateMonster(entry.type, entry.level, dimension);
        if (monster == nullptr) co_return;
        // The watch must be taken before the wait, since afterwards the monster itself may no
        // longer be there to ask.
        const std::weak_ptr<const void> kept = MonsterLifetime(*monster);
        co_await block->SpawnMonster(*monster);
        // The block or the monster may have gone while the monster spawned.
        if (live.expired() || !*live.lock() || !StillThere(kept)) co_return;
        if (justSpawned)
            if (IBlockMonsters* agents = IBlockMonsters::Current())
                agents->OfferSpawnTask(*monster);
    };
    for (const BlockMonsterSettings& entry : layout)
        jobs.push_back(job(this, live, entry, justSpawned));
    co_await Platform::Tasks::WhenAll(std::move(jobs));
}

Platform::Tasks::Task<> BlockController::TryRespawnMonsters(bool delay) {
    // Only an endless block is refilled, and only once its last monster has left the list; a
    // single survivor is enough to hold the refill back.
    if (!monsters.empty() || !IsObelisk() || disabled)
        return Platform::Tasks::Task<>::CompletedTask();
    IBlockObelisk* obelisk = Obelisk();
    if (obelisk == nullptr) return Platform::Tasks::Task<>::CompletedTask();
    if (!delay) return SpawnMonsters(obelisk->RandomLayout(), true);
    // A second request replaces the waiting timer, so the delay starts over and one refill happens
    // instead of two. The layout is drawn when the delay ends, from the obelisk's state at that
    // time.
    respawnSub.Dispose();
    respawnPending = true;
    respawnSub = Platform::Rx::Timer(RespawnDelay, Platform::Rx::TimeKind::Scaled)
                     .Subscribe([this](std::int64_t) {
                         respawnPending = false;
                         if (IBlockObelisk* source = Obelisk())
                             SpawnMonsters(source->RandomLayout(), true).Forget();
                     });
    return Platform::Tasks::Task<>::CompletedTask();
}

// Fights.

bool BlockController::SendForCleanup(const std::vector<IAgent*>& toSend) {
    if (combatInstance || toSend.empty() || disabled) return false;
    // No participant event would ever end a fight without monsters: it would keep its save
    // lock until the block goes.
    if (monsters.empty()) {
        Platform::Log::Warning("В блоке нет монстров: зачистка не начата");
        return false;
    }
    std::unique_ptr<IBlockCombat> made = BlockCombats::Create(BlockCombatKind::Cleanup, *this);
    if (!made) return false;
    std::vector<IAgent*> toKill;
    for (IBlockMonster* monster : monsters)
        toKill.push_back(monster->Agent());
    // Lets go of the previous fight, which the end handlers kept alive beyond their own callback.
    endedCombat.reset();
    // The fight and its kind are in place before Start, so code reached from inside it,
    // RegisterMonster for one, already sees a fight running.
    combatInstance = std::move(made);
    combatKind = BlockCombatKind::Cleanup;
    if (!combatInstance->Start(toSend, toKill)) {
        combatInstance.reset();
        return false;
    }
    onCombatStarted.OnNext(Platform::Rx::Unit{});
    if (!combatInstance) return true;  // the fight ended inside its start
    // First limits the watch to one call of OnCleanupEnd per fight.
    sub = combatInstance->Active()
              .Where([](bool active) { return !active; })
              .First()
              .Subscribe([this](bool) { OnCleanupEnd(); });
    return true;
}

// Starts a fight against the breach's monsters, which have to be spawned first. True therefore
// means the send was accepted: the fight itself starts later, in the coroutine, and may still be
// dropped there. Holding combatInstance from the outset refuses other sends during the spawning.
bool BlockController::SendForBreach(const std::vector<IAgent*>& toSend) {
    if (combatInstance || toSend.empty() || disabled) return false;
    if (breachMonsters.empty() || ActiveBreach == nullptr) {
        Platform::Log::Warning("У прорыва нет монстров: бой не начат");
        return false;
    }
    std::unique_ptr<IBlockCombat> made = BlockCombats::Create(BlockCombatKind::Breach, *this);
    if (!made) return false;
    endedCombat.reset();
    combatInstance = std::move(made);
    combatKind = BlockCombatKind::Breach;
    // The fight closes the breach: its timer must not end it (and destroy the monsters) midway.
    if (status->breachTimer && !breachPaused) {
        status->pausedTimeLeft = status->breachTimer->TimeLeft();
        status->breachTimer->Cancel();
        breachPaused = true;
    }
    // This pointer serves after the wait to tell whether the block still holds the same fight; it
    // is compared before it is used.
    IBlockCombat* instance = combatInstance.get();
    const std::vector<IBlockMonster*> spawning = breachMonsters;
    std::weak_ptr<bool> live = alive;
    const auto run = [](BlockController* block, std::weak_ptr<bool> live, IBlockCombat* instance,
                        std::vector<IBlockMonster*> spawning,
                        std::vector<IAgent*> mystics) -> Platform::Tasks::Task<> {
        std::vector<Platform::Tasks::Task<>> spawns;
        for (IBlockMonster* monster : spawning)
            spawns.push_back(block->SpawnMonsterFromBreach(*monster));
        co_await Platform::Tasks::WhenAll(std::move(spawns));
        // The block, its breach or the fight may have gone while the monsters spawned.
        if (live.expired() || !*live.lock() || block->combatInstance.get() != instance) co_return;
        std::vector<IAgent*> toKill;
        // The list is read afresh after the wait, so a monster that left the breach meanwhile is
        // not handed to the fight.
        for (IBlockMonster* monster : block->breachMonsters)
            toKill.push_back(monster->Agent());
        if (!instance->Start(mystics, toKill)) {
            block->combatInstance.reset();
            co_return;
        }
        block->onCombatStarted.OnNext(Platform::Rx::Unit{});
        if (block->combatInstance.get() != instance) co_return;
        // The callback uses the bare block pointer; Disable disposes sub, which keeps it from
        // running after the block has gone.
        block->sub = instance->Active()
                         .Where([](bool active) { return !active; })
                         .First()
                         .Subscribe([block](bool) { block->OnBreachEnd(); });
    };
    run(this, live, instance, spawning, toSend).Forget();
    return true;
}

Platform::Tasks::Task<> BlockController::SpawnMonsterFromBreach(IBlockMonster& monster) {
    IBlockMonsters* agents = IBlockMonsters::Current();
    if (agents == nullptr) co_return;
    // The breach's position is read before the wait because the breach may be closed by the time
    // the spawn ends.
    const Platform::Vector3 at =
        ActiveBreach != nullptr ? ActiveBreach->GetSceneObject().Position() : Platform::Vector3{};
    std::weak_ptr<bool> live = alive;
    const std::weak_ptr<const void> kept = MonsterLifetime(monster);
    co_await agents->SpawnMonster(monster, at);
    if (live.expired() || !*live.lock() || !StillThere(kept)) co_return;
    if (IBlockMonsters* now = IBlockMonsters::Current()) now->OfferSpawnTask(monster);
}

std::vector<Platform::Vector3> BlockController::SpawnInfos() const {
    return Behaviour != nullptr ? Behaviour->SpawnInfos() : std::vector<Platform::Vector3>{};
}

void BlockController::OnCleanupEnd() {
    // Dead and stunned monsters both leave the block. Of three monsters with one dead, one stunned
    // and one standing, one stays, the block remains occupied and no refill follows.
    std::erase_if(monsters, [](IBlockMonster* monster) {
        return !monster->IsAlive() || monster->IsStunned();
    });
    occupied.SetValue(!monsters.empty());
    // The fight is moved aside, not destroyed, since this handler runs from the fight's own Active
    // stream. An empty combatInstance also lets the next send through.
    endedCombat = std::move(combatInstance);
    TryRespawnMonsters(true).Forget();
}

void BlockController::OnBreachEnd() {
    monsters.clear();
    IBlockMonsters* agents = IBlockMonsters::Current();
    const Core::DimensionName home =
        center != nullptr ? center->BoundedDimension() : Core::DimensionName::None;
    // Stunned monsters are the caught ones: they move from the breach's temporary dimension into
    // the center's.
    for (IBlockMonster* monster : breachMonsters)
        if (agents != nullptr && monster->IsStunned()) agents->MoveToDimension(*monster, home);
    // The list must be empty before RemoveBreach, which destroys every monster still in it, the
    // ones just moved included.
    breachMonsters.clear();
    occupied.SetValue(false);
    RemoveBreach();
    endedCombat = std::move(combatInstance);
}

// Screens.

void BlockController::ShowCleanupScreen() {
    const BlockBehaviour::State state =
        Behaviour != nullptr
            ? Behaviour->GetState()
            : (isAvailable.Value() ? BlockBehaviour::Clear : BlockBehaviour::Unavailable);
    if (state == BlockBehaviour::Unavailable) {
        if (IBlockNotices* notices = IBlockNotices::Current()) {
            // An unavailable block whose level is reached is held back by something else, hence
            // the tutorial notice. With a required level of 5, an obelisk at 4 gives the level
            // notice and one at 5 the tutorial notice.
            if (ObeliskLevelPassed())
                notices->ShowBlockLockedByTutorial();
            else
                notices->ShowBlockLockedByObeliskLevel(requiredObeliskLevel);
        }
        return;
    }
    IUiManagerView* ui = UiManagerView::Current();
    if (ui == nullptr) return;
    BlockInfoScreenContext context;
    context.block = this;
    context.monsters = monsters;
    context.onSend = [this](const std::vector<IAgent*>& mystics) {
        return SendForCleanup(mystics);
    };
    ui->ShowUiElement(BlockInfoScreen, context, UiScreens::OpenOrClose);
}

void BlockController::ShowBreachScreen() {
    if (ActiveBreach == nullptr || status == nullptr || !status->breachTimer) {
        Platform::Log::Error("Экран прорыва открыт без прорыва");
        return;
    }
    // The breach does not run out while the player looks at it.
    if (!breachPaused) {
        status->pausedTimeLeft = status->breachTimer->TimeLeft();
        status->breachTimer->Cancel();
        breachPaused = true;
    }
    IUiManagerView* ui = UiManagerView::Current();
    BlockInfoScreenContext context;
    context.block = this;
    context.monsters = breachMonsters;
    context.onSend = [this](const std::vector<IAgent*>& mystics) { return SendForBreach(mystics); };
    std::weak_ptr<bool> live = alive;
    context.onHide = [this, live] {
        if (live.expired() || !*live.lock()) return;
        // If the screen closes because a fight was sent, the timer stays stopped; otherwise the
        // breach goes on with the time it had. Opened with 120 seconds left and closed 40 seconds
        // later, it still has 120.
        if (!combatInstance) ResumeBreachTimer();
    };
    if (ui != nullptr) ui->ShowUiElement(BlockInfoScreen, context, UiScreens::OpenOrClose);
}

// Does nothing unless a pause with a saved time is in force, so a breach removed while the screen
// was open is not started again.
void BlockController::ResumeBreachTimer() {
    if (!breachPaused || status == nullptr || !status->pausedTimeLeft) return;
    const Core::TimeSpan left = *status->pausedTimeLeft;
    status->pausedTimeLeft.reset();
    breachPaused = false;
    StartBreachTimer(left);
}

void BlockController::StartBreachTimer(Core::TimeSpan timeLeft) {
    TimeSystem* time = Game::TimeSystem();
    if (time == nullptr || status == nullptr) return;
    std::weak_ptr<bool> live = alive;
    status->breachTimer = time->AddTimer(timeLeft, [this, live](ITimer&) {
        if (!live.expired() && *live.lock()) RemoveBreach();
    });
}

// Breaches.

void BlockController::AddBreach() {
    // A timer in the status counts as a breach too, even when none is active in the scene.
    if (!IsBreachable() || IsBreachActive() || status == nullptr || status->breachTimer) return;
    auto* breaches =
        center != nullptr ? dynamic_cast<BreachController*>(center->BreachController) : nullptr;
    // Without a breach controller the breach lasts a random 180 to 300 seconds.
    const float lifetime = breaches != nullptr ? breaches->RandomizeLifetime()
                                               : Platform::Engine::Random::Range(180.0f, 300.0f);
    StartBreachTimer(Core::TimeSpan::FromSeconds(lifetime));
    IBlockObelisk* obelisk = Obelisk();
    // The kind is stored first because ActivateBreachBehaviour reads it from the status, both here
    // and on a load.
    status->breachMonster = obelisk != nullptr ? obelisk->RandomBreachMonster() : AgentType::None;
    ActivateBreachBehaviour();
}

// Can be called in any state: with no timer and no active breach it changes nothing of note. It
// forgets the saved time for good, which is why Disable does not use it.
void BlockController::RemoveBreach() {
    if (status != nullptr) {
        if (status->breachTimer) status->breachTimer->Cancel();
        status->breachTimer.reset();
        status->pausedTimeLeft.reset();
    }
    breachPaused = false;
    DeactivateBreachBehaviour(true);
}

// Opens one of the block's breaches, picked at random, and makes its monster without spawning it;
// the spawn waits for SendForBreach. Only the kind comes from the status: place and level are
// chosen anew, so a breach reopened after a load may differ in both.
void BlockController::ActivateBreachBehaviour() {
    if (Behaviour == nullptr) return;
    const std::vector<BreachBehaviour*> breaches = Behaviour->Breaches();
    if (breaches.empty()) return;
    ActiveBreach = Core::Quillmoth::ArrayExtensions::RandomTypedElement(breaches);
    ActiveBreach->Activate(*this);
    IBlockObelisk* obelisk = Obelisk();
    IBlockMonster* monster =
        GenerateMonster(status->breachMonster, obelisk != nullptr ? obelisk->MonsterLevel() : 1,
                        Core::DimensionName::GameTemp);
    // The breach stays open without a monster, and SendForBreach then refuses the fight.
    if (monster == nullptr) return;
    monster->RestoreFully();
    breachMonsters.push_back(monster);
}

void BlockController::DeactivateBreachBehaviour(bool closed) {
    if (ActiveBreach == nullptr) return;
    BreachBehaviour* breach = ActiveBreach;
    // Cleared before Deactivate, so a nested call returns at once.
    ActiveBreach = nullptr;
    breach->Deactivate(closed);
    std::vector<IBlockMonster*> gone;
    // The monsters are moved to a local list first: a ForgetMonster reached while one is destroyed
    // then edits the member lists and not the one being walked.
    gone.swap(breachMonsters);
    IBlockMonsters* agents = IBlockMonsters::Current();
    for (IBlockMonster* monster : gone) {
        std::erase(monsters, monster);
        if (agents != nullptr) agents->DisableAndDestroy(*monster);
    }
}

// The agents' start.

void BlockController::Setup() {
    if (Behaviour != nullptr) Behaviour->Setup();
}

// Places the monsters listed for this block in the center's settings, without spawn tasks. An
// unset or out-of-range index counts as nothing to do.
Platform::Tasks::Task<> BlockController::SpawnInitialMonsters() {
    if (center == nullptr || center->ModulesSettings() == nullptr || Index < 0 ||
        Index >= static_cast<int>(center->ModulesSettings()->blocks.size()))
        return Platform::Tasks::Task<>::CompletedTask();
    return SpawnMonsters(
        center->ModulesSettings()->blocks[static_cast<std::size_t>(Index)].initialMonsters, false);
}

void BlockController::IncreaseObeliskLevel() {
    if (IBlockObelisk* obelisk = Obelisk()) obelisk->IncreaseLevel();
}

// On false the caller's areas are left unchanged.
bool BlockController::EntranceAreas(BlockEntranceAreas& areas) {
    RectAreas* from = nullptr;
    RectAreas* to = nullptr;
    if (Behaviour == nullptr || !Behaviour->TryGetEntranceAreas(from, to)) return false;
    areas.outer = from;
    areas.inner = to;
    return true;
}

IHangAroundBehaviour* BlockController::HangAroundBehaviour() {
    if (HangAround == nullptr) return nullptr;
    // The adapter is made at the first request and then reused, so callers get the same pointer
    // each time while the idle spot is there.
    if (!hangAroundAdapter) hangAroundAdapter = std::make_unique<HangAroundAdapter>(HangAround);
    return hangAroundAdapter.get();
}

void BlockController::Disable() {
    // A second call returns here, so the teardown runs once.
    if (disabled) return;
    disabled = true;
    MainController::Disable();
    *alive = false;
    // The watches go before the fight is stopped, so that its Active stream turning false does not
    // run an end handler on a block being torn down.
    sub.Dispose();
    levelSub.Dispose();
    respawnSub.Dispose();
    respawnPending = false;
    if (combatInstance) {
        // The fight is taken out of combatInstance before Stop, so code reached from the stop
        // finds no running fight; it is then parked like any ended one.
        std::unique_ptr<IBlockCombat> stopping = std::move(combatInstance);
        stopping->Stop();
        endedCombat = std::move(stopping);
    }
    // Closes the breach in the scene and destroys its monsters but leaves the status alone, so the
    // breach can be shown again after a load.
    DeactivateBreachBehaviour(false);
    // The breach's time stays saved; its callback must not reach this controller any more.
    if (status != nullptr && status->breachTimer) {
        // A paused breach has its time only in pausedTimeLeft, so a new timer is built from it,
        // without a callback. With 90 seconds left at 12:00:00 it ends at 12:01:30.
        if (status->pausedTimeLeft && Game::TimeSystem() != nullptr) {
            const Core::DateTime now = Game::TimeSystem()->DateTimeNow();
            status->breachTimer =
                std::make_shared<SimpleTimer>(now, now + *status->pausedTimeLeft, nullptr);
            status->pausedTimeLeft.reset();
        }
        status->breachTimer->Cancel();
    }
    breachPaused = false;
    // Only the list is emptied: the block's own monsters are not destroyed here, unlike those of
    // the breach.
    monsters.clear();
    Behaviour = nullptr;
    HangAround = nullptr;
}

}  // namespace Project
