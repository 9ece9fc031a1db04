/*
 * Brings up a game with a wallet for presentation tests and takes it down again. The constructor
 * starts the game, then hands it the session and the current center; the balance methods go
 * through the game's own currency lookup, so they need that setup finished.
 */
#include "presentation/PresentationFakes.h"

#include <stdexcept>

#include "lifecycle/LifecycleContent.h"
#include "lifecycle/saves/GameState.h"

namespace Testing {

namespace {

// The clock is installed before the game root starts its time system.
Platform::Rx::MessageBroker& StartGame(Project::IServerClock& clock,
                                       Project::IServerClock*& previous) {
    // Called while `broker` is being initialised, so it may use only members declared before it,
    // as `clock` and `previousClock` are.
    Project::RegisterEconomyCoreContent();
    previous = Project::ServerClock::Current();
    // A clock that is already installed stays, and the destructor then leaves it alone too.
    if (previous == nullptr) Project::ServerClock::SetCurrent(&clock);
    Project::Game::Initialize();
    Project::Game::SetGameState(std::make_unique<Project::GameState>());
    return *Project::Game::MessageBroker();
}

}  // namespace

WalletGame::WalletGame()
    : session(std::make_shared<Project::GameInstanceController>()),
      broker(StartGame(clock, previousClock)) {
    auto wallet = std::make_unique<Project::GlobalCurrencyStatusComponent>();
    for (int i = 0; i < 3; ++i)
        wallet->centers.emplace_back(Project::CenterExtensions::ToCenterType(i));
    entity.AddOrReplace(std::move(wallet));
    session->SetEntity(&entity);
    Project::Game::SetGameInstanceController(session.get());
    center.wallet = &local;
    Project::Game::SetCurrentCenter(&center);
}

WalletGame::~WalletGame() {
    // Disabled first, while the clock, session and center the game was given still exist.
    Project::Game::Disable();
    if (Project::ServerClock::Current() == &clock) Project::ServerClock::SetCurrent(previousClock);
}

void WalletGame::SetBalance(Project::Currency type, float amount) {
    Project::CurrencyData* entry = Project::CurrencyCost::GetCurrency(type);
    if (entry == nullptr) throw std::logic_error("no wallet entry for the currency");
    entry->amount.SetValue(Core::BigNumber(amount));
}

Core::BigNumber WalletGame::Balance(Project::Currency type) {
    Project::CurrencyData* entry = Project::CurrencyCost::GetCurrency(type);
    if (entry == nullptr) throw std::logic_error("no wallet entry for the currency");
    return entry->Value();
}

}  // namespace Testing
