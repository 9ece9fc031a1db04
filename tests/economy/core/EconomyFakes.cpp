/*
 * Builds the game root that economy tests run on and takes it down again. Game, App and
 * ServerClock are reached through static calls, so what a constructor here installs would outlast
 * the test unless the matching destructor cleared it.
 */
#include "economy/core/EconomyFakes.h"

#include <stdexcept>

#include "economy/core/wallet/CurrencyCost.h"
#include "lifecycle/LifecycleContent.h"
#include "lifecycle/saves/GameState.h"

namespace Testing {

namespace {

Project::GlobalCurrencyStatusComponent* MakeWallet(Core::Entity& entity) {
    Project::RegisterLifecycleContent();
    Project::RegisterEconomyCoreContent();
    auto wallet = std::make_unique<Project::GlobalCurrencyStatusComponent>();
    for (int i = 0; i < 3; ++i)
        wallet->centers.emplace_back(Project::CenterExtensions::ToCenterType(i));
    // Taken before the move, which leaves wallet null. The entity owns the component from then on.
    auto* made = wallet.get();
    entity.AddOrReplace(std::move(wallet));
    return made;
}

}  // namespace

EconomySession::EconomySession()
    : wallet(MakeWallet(entity)), controller(std::make_shared<Project::GameInstanceController>()) {
    controller->SetEntity(&entity);
}

// The clock is installed before the game root starts its time system.
static Platform::Rx::MessageBroker& StartGame(Project::IServerClock& clock,
                                              Project::IServerClock*& previous) {
    // A clock that is already installed stays in use; the fixture's own steps in only when there
    // is none.
    previous = Project::ServerClock::Current();
    if (previous == nullptr) Project::ServerClock::SetCurrent(&clock);
    Project::Game::Initialize();
    Project::Game::SetGameState(std::make_unique<Project::GameState>());
    return *Project::Game::MessageBroker();
}

// Members are initialised in the order of their declaration, so clock, previousClock and instance
// are ready when the broker's initialiser calls StartGame. Were previousClock declared after
// broker, its own initialiser would wipe what StartGame stored there.
FakeEconomyGame::FakeEconomyGame()
    : broker(StartGame(clock, previousClock)), global(instance.Wallet()) {
    center.wallet = &center1;
    UseSession(instance.Controller());
    Project::Game::SetCurrentCenter(&center);
}

// The clock is put back only if the fixture's own is the current one; a clock that a test
// installed is left alone.
FakeEconomyGame::~FakeEconomyGame() {
    Project::Game::UseTimeSystem(nullptr);
    Project::Game::Disable();
    if (Project::ServerClock::Current() == &clock) Project::ServerClock::SetCurrent(previousClock);
}

// Null gives the held session back and leaves the game root without one.
void FakeEconomyGame::UseSession(Project::GameInstanceController* other) {
    // Giving the held controller back clears the game root's slot.
    if (held != nullptr) Project::Game::SetGameInstanceController(held);
    held = other;
    if (other != nullptr) Project::Game::SetGameInstanceController(other);
}

void FakeEconomyGame::ClearControllers() {
    for (Core::TypeAlias alias : Project::GameInstanceController::SessionControllers)
        instance.Controller()->SetController(alias, nullptr);
}

void FakeEconomyGame::SetBalance(Project::Currency type, Core::BigNumber amount) {
    Project::CurrencyData* entry = Project::CurrencyCost::GetCurrency(type);
    // Throws so that a test with a missing center or entry stops here and not at a null pointer.
    if (entry == nullptr) throw std::logic_error("no wallet entry for the currency");
    entry->amount.SetValue(amount);
}

Core::BigNumber FakeEconomyGame::Balance(Project::Currency type) const {
    Project::CurrencyData* entry = Project::CurrencyCost::GetCurrency(type);
    if (entry == nullptr) throw std::logic_error("no wallet entry for the currency");
    return entry->Value();
}

FakeApp::FakeApp() {
    saves->SetCloudSave(autosave);
    Project::App::SetGameCycleController(&cycle);
    Project::App::SetAllSavesController(saves.get());
}

FakeApp::~FakeApp() {
    Project::App::SetGameCycleController(nullptr);
    Project::App::SetAllSavesController(nullptr);
}

}  // namespace Testing
