/*
 * Keeps the identity, session count, session state and current center of a game in components on
 * one entity, and keeps the session-wide controllers in a map by alias. SetEntity caches pointers
 * to those components, and the getters read through them, falling back to zero, None or an empty
 * value while a pointer is null. The prime initialisation then creates the controllers on the same
 * entity and connects two pairs of them. A new game gets a fresh identity and a count of one,
 * while a loaded game raises its count. State changes are published on the entity, where
 * OnSessionState filters them; the SetSessionState step drives them from a state machine.
 */
#include "lifecycle/game/GameInstanceController.h"

#include "framework/serialization/TypeAlias.h"

#include <fmt/format.h>

#include "framework/entities/Entity.h"
#include "framework/entities/components/LockComponent.h"
#include "framework/reactive/EcsReactiveExtensions.h"
#include "lifecycle/contracts/ISessionControllers.h"
#include "lifecycle/game/Game.h"
#include "platform/engine/Random.h"
#include "platform/log/Log.h"

namespace Project {

void GameInstanceController::SetEntity(Core::Entity* entity) {
    MainController::SetEntity(entity);
    if (entity == nullptr) return;
    // An existing component is taken as it is, so values already on the entity survive; one is
    // added only when it is absent.
    gameInstanceComponent =
        &entity->GetOrAddComponent<GameInstanceComponent>(Core::TypeAlias::GameInstanceComponent);
    centerTypeComponent =
        &entity->GetOrAddComponent<CenterTypeComponent>(Core::TypeAlias::CenterTypeComponent);
    lockComponent = &entity->GetOrAddLockComponent();
    // The wallet and the bestiary belong to subsystems above: made by their registered classes.
    globalCurrency = entity->GetOrAddComponent(Core::TypeAlias::GlobalCurrencyStatusComponent);
    // The settings are looked up but not added, so these pointers may stay null and their readers
    // must allow for that.
    monsterVisibilitySettings = entity->GetComponent(Core::TypeAlias::MonsterVisibilitySettings);
    monsterDatabase =
        entity->GetComponent<MonsterDatabaseComponent>(Core::TypeAlias::MonsterDatabaseComponent);
    offlineSettings =
        entity->GetComponent<Project::OfflineSettings>(Core::TypeAlias::OfflineSettings);
    videoSettings = entity->GetComponent<Project::VideoSettings>(Core::TypeAlias::VideoSettings);
    monstersStatus = entity->GetOrAddComponent(Core::TypeAlias::MonstersStatus);
}

Project::SessionState GameInstanceController::SessionState() const {
    return gameInstanceComponent != nullptr ? gameInstanceComponent->sessionState
                                            : Project::SessionState::None;
}

void GameInstanceController::SetSessionState(Project::SessionState state) {
    // Setting the current state again publishes nothing and makes no second payment due;
    // WelcomeBack counts again only after another state has come between.
    if (gameInstanceComponent == nullptr || gameInstanceComponent->sessionState == state) return;
    gameInstanceComponent->sessionState = state;
    // Raised before the change is published, so a subscriber reacting to WelcomeBack already finds
    // the payment due.
    if (state == Project::SessionState::WelcomeBack) offlineIncomeDue = true;
    Core::EcsReactiveExtensions::PublishChanged(*gameInstanceComponent, *e);
}

Platform::Rx::Observable<Core::Changed<GameInstanceComponent>>
GameInstanceController::OnSessionState(Project::SessionState state, bool notifyCurrent) const {
    if (e == nullptr) return {};
    // The state is captured by value because the filter outlives this call.
    return Core::EcsReactiveExtensions::OnChanged<GameInstanceComponent>(
               *e, Core::TypeAlias::GameInstanceComponent, notifyCurrent)
        .Where([state](const Core::Changed<GameInstanceComponent>& changed) {
            return changed.component != nullptr && changed.component->sessionState == state;
        });
}

std::int32_t GameInstanceController::SessionsCount() const {
    return gameInstanceComponent != nullptr ? gameInstanceComponent->sessionsCount : 0;
}

Core::TimeSpan GameInstanceController::TotalTimePlayed() const {
    return gameInstanceComponent != nullptr ? gameInstanceComponent->TotalTimePlayed()
                                            : Core::TimeSpan::Zero;
}

const std::string& GameInstanceController::GameInstanceId() const {
    // The getter returns a reference, so the empty fallback must be static to outlive the call.
    static const std::string none;
    return gameInstanceComponent != nullptr ? gameInstanceComponent->gameInstanceId : none;
}

CenterType GameInstanceController::CurrentCenterType() const {
    return centerTypeComponent != nullptr ? centerTypeComponent->centerType : CenterType::None;
}

void GameInstanceController::SetCurrentCenterType(CenterType type) {
    if (centerTypeComponent != nullptr) centerTypeComponent->centerType = type;
}

std::int32_t GameInstanceController::OfflineHoursLimit() const {
    return offlineSettings != nullptr ? offlineSettings->offlineHoursLimit : 0;
}

std::int32_t GameInstanceController::MaxNotVisibleMonsters() const {
    // The settings are reached through an interface; the cast yields null both for an absent
    // component and for one that does not implement it, and either gives 0.
    const auto* settings =
        dynamic_cast<const IMonsterVisibilitySettings*>(monsterVisibilitySettings);
    return settings != nullptr ? settings->MaxNotVisible() : 0;
}

std::int32_t GameInstanceController::MonsterConfigs() const {
    return monsterDatabase != nullptr ? monsterDatabase->database : 0;
}

Core::IEntityController* GameInstanceController::GetController(Core::TypeAlias alias) const {
    const auto found = controllers.find(alias);
    return found != controllers.end() ? found->second : nullptr;
}

void GameInstanceController::SetController(Core::TypeAlias alias,
                                           Core::IEntityController* controller) {
    // Null removes the entry instead of storing it, so the map holds no null controllers and a
    // null from GetController means there is no entry.
    if (controller == nullptr)
        controllers.erase(alias);
    else
        controllers[alias] = controller;
}

bool GameInstanceController::TakeOfflineIncomeDue() {
    // The flag is read before it is cleared, so a second call returns false until WelcomeBack is
    // entered again.
    const bool due = offlineIncomeDue;
    offlineIncomeDue = false;
    return due;
}

std::string GameInstanceController::NewGameInstanceId() {
    // From the game's seeded generator, so a seed replays the same session.
    Platform::Engine::RandomGenerator& random = Platform::Engine::Random::Shared();
    // Four words of eight digits make 32. Zero padding keeps the length fixed: a word of 0x1a2b
    // becomes 00001a2b.
    std::string id;
    id.reserve(32);
    for (int word = 0; word < 4; ++word)
        id += fmt::format("{:08x}", random.NextUInt());
    return id;
}

void GameInstanceController::PrimeInitialization() {
    // The array order matters: the card collection and the chest mechanic precede
    // InAppsController, and the mystic offers precede the offer timers, so each lookup below finds
    // a controller already stored. A failed cast is logged and the loop goes on.
    for (Core::TypeAlias alias : SessionControllers) {
        Core::IEntityController* made =
            Core::EntityBindingsUtility::GetOrCreateController(*e, alias);
        SetController(alias, made);
        if (alias == Core::TypeAlias::InAppsController) {
            if (auto* chests = dynamic_cast<IChestMechanicController*>(ChestMechanic()))
                chests->SetCards(CardCollection());
            else
                Platform::Log::Error("GameInstanceController: the chest mechanic takes no cards");
        } else if (alias == Core::TypeAlias::OffersUpdateTimerController) {
            if (auto* offers =
                    dynamic_cast<IMysticStoreOffersController*>(MysticStoreOffersController()))
                offers->SetOffers(made);
            else
                Platform::Log::Error(
                    "GameInstanceController: the store's mystic offers take no offer timers");
        }
    }
}

void GameInstanceController::OnAfterCreated() {
    // Needs the component cached by SetEntity; there is no null check here.
    gameInstanceComponent->gameInstanceId = NewGameInstanceId();
    gameInstanceComponent->sessionsCount = 1;
    // The game is played from now on, not from the start of the process.
    gameInstanceComponent->periodStartTime = GameInstanceComponent::Now();
}

void GameInstanceController::OnAfterLoaded() {
    // Only the count changes and the loaded identity stays: a game saved with a count of 3
    // continues with 4.
    ++gameInstanceComponent->sessionsCount;
}

void GameInstanceController::FinishInitialization() {
    PublishInitialized<GameInstanceController>(this);
}

void SetSessionState::Enter(Core::IStackStateMachine& stateMachine) {
    if (GameInstanceController* session = Game::GameInstanceController())
        session->SetSessionState(sessionState);
    else
        Platform::Log::Error("SetSessionState: no session controller");
    // Completes even when there is no session controller, so the sequence goes on after the logged
    // error.
    stateMachine.StateCompleted(this);
}

}  // namespace Project

// The keys of the saved and registered classes declared in GameInstanceController.h.
Core::TypeAlias Project::GameInstanceController::GetTypeAlias() const {
    return Core::TypeAlias::GameInstance;
}
