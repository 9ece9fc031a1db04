// The wallet's hot paths: an add to one entry (with and without a HUD counter listening), and a
// nine-currency price tested and paid through the wallet lookup, with the heap allocations per
// call (counted by a replaced global operator new). Goal: no allocation on any of them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <new>

#include "AllocationCounter.h"
#include "economy/core/EconomyCoreContent.h"
#include "economy/core/wallet/CurrencyCost.h"
#include "economy/core/wallet/GlobalCurrencyStatusComponent.h"
#include "economy/core/wallet/LocalCurrencyStatusComponent.h"
#include "framework/entities/Entity.h"
#include "framework/messages/EconomyMessages.h"
#include "lifecycle/LifecycleContent.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "lifecycle/saves/GameState.h"
#include "platform/rx/MessageBroker.h"

namespace {

using Core::BigNumber;
using Project::Currency;
using Project::CurrencyCost;

void ReportAllocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}

// The current center as the game root sees it: only its wallet.
class BenchCenter final : public Project::ICenterController {
public:
    Project::CenterType CenterType() const override { return Project::CenterType::Center1; }
    Project::CenterStatus CurrentStatus() const override { return Project::CenterStatus::Active; }
    void SetCurrentStatus(Project::CenterStatus) override {}
    bool EverLoaded() const override { return true; }
    Project::IBlockController* GetBlock(int) override { return nullptr; }
    Project::IObeliskController* Obelisk() override { return nullptr; }
    Project::IntradayTimeController* CenterTimeController() override { return nullptr; }
    Core::Component* LocalCurrency() override { return &local; }
    Project::LocalCurrencyStatusComponent local;
};

// A loaded game on the game root: a session whose global wallet has the three centers, and the
// current center's Cash.
class BenchGame final {
public:
    BenchGame() {
        Project::RegisterLifecycleContent();
        Project::RegisterEconomyCoreContent();
        auto wallet = std::make_unique<Project::GlobalCurrencyStatusComponent>();
        for (int i = 0; i < 3; ++i)
            wallet->centers.emplace_back(Project::CenterExtensions::ToCenterType(i));
        global = wallet.get();
        sessionEntity.AddOrReplace(std::move(wallet));
        session->SetEntity(&sessionEntity);
        Project::Game::Initialize();
        Project::Game::SetGameState(std::make_unique<Project::GameState>());
        Project::Game::SetGameInstanceController(session.get());
        Project::Game::SetCurrentCenter(&center);
        broker = Project::Game::MessageBroker();
    }
    ~BenchGame() { Project::Game::Disable(); }

    // Every balance set to one million.
    void Fill() {
        for (Currency type : Project::AllCurrencies)
            CurrencyCost::GetCurrency(type)->amount.SetValue(BigNumber(1.0f, 2));
    }

    Core::Entity sessionEntity;
    std::shared_ptr<Project::GameInstanceController> session =
        std::make_shared<Project::GameInstanceController>();
    BenchCenter center;
    Project::GlobalCurrencyStatusComponent* global = nullptr;
    Platform::Rx::MessageBroker* broker = nullptr;
};

// One Add to a wallet entry; range(0) is the number of listeners on its balance and change
// streams (a HUD counter listens to both).
void BM_WalletAdd(benchmark::State& state) {
    BenchGame game;
    Project::CurrencyData& gems = *game.global->gems;
    std::int64_t heard = 0;
    Platform::Rx::Subscription amountSub, changeSub;
    if (state.range(0) > 0) {
        amountSub = gems.amount.Subscribe([&](const BigNumber&) { ++heard; });
        changeSub = gems.onValueChanged.Subscribe([&](const BigNumber&) { ++heard; });
    }
    const BigNumber income(12.5f);
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        gems.Add(income);
        benchmark::DoNotOptimize(gems);
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(heard);
}
BENCHMARK(BM_WalletAdd)->Arg(0)->Arg(1);

// A price in all nine currencies.
CurrencyCost NineCurrencyPrice() {
    CurrencyCost cost;
    for (Currency type : Project::AllCurrencies)
        cost.Add(type, BigNumber(1.0f));
    return cost;
}

// CurrencyCost.TrySpend of a nine-currency price that the wallet can pay: nine lookups and
// tests, nine spends and the cash-spent message (range(0) listeners on it). The wallet is
// refilled every 500000 calls, before a million balance could run out.
void BM_CurrencyCostTrySpend(benchmark::State& state) {
    BenchGame game;
    game.Fill();
    std::int64_t heard = 0;
    Platform::Rx::Subscription sub;
    if (state.range(0) > 0)
        sub = game.broker->Receive<Project::Messages::CashSpentMessage>().Subscribe(
            [&](const Project::Messages::CashSpentMessage&) { ++heard; });
    const CurrencyCost price = NineCurrencyPrice();
    std::int64_t calls = 0;
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        if (++calls % 500000 == 0) game.Fill();
        const bool paid = price.TrySpend();
        benchmark::DoNotOptimize(paid);
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(heard);
}
BENCHMARK(BM_CurrencyCostTrySpend)->Arg(0)->Arg(1);

// CurrencyCost.CanSpend of the same price: what a price button does at every balance change.
void BM_CurrencyCostCanSpend(benchmark::State& state) {
    BenchGame game;
    game.Fill();
    const CurrencyCost price = NineCurrencyPrice();
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        const bool affordable = price.CanSpend();
        benchmark::DoNotOptimize(affordable);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_CurrencyCostCanSpend);

}  // namespace
BENCHMARK_MAIN();
