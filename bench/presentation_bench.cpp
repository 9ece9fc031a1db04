// The UI looks' and widgets' hot paths, with the heap allocations per call (counted by a
// replaced global operator new): a gradient pass when its graphic rebuilds (goal: no allocation
// once the mesh exists), the highlight formatting of a quest text, a store price written for a
// label, and a price button following a wallet change (its amount texts are rewritten).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "AllocationCounter.h"
#include "economy/core/EconomyCoreContent.h"
#include "economy/core/wallet/CurrencyCost.h"
#include "economy/core/wallet/GlobalCurrencyStatusComponent.h"
#include "economy/core/wallet/LocalCurrencyStatusComponent.h"
#include "framework/entities/Entity.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "lifecycle/saves/GameState.h"
#include "lifecycle/time/ServerClock.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphics.h"
#include "presentation/ui/formatting/CurrencyHelper.h"
#include "presentation/ui/gradients/UIGradient.h"
#include "presentation/ui/looks/TextFormat.h"
#include "presentation/ui/widgets/PriceButtons.h"

namespace {

// Measures time and heap allocations for four pieces of UI work. Each benchmark does its setup
// first, reads the allocation counter just before the timed loop and passes that reading to
// ReportAllocations afterwards. The gradient, quest text and store price cases call their code
// directly, while the price button is driven through the wallet and so needs the game that
// BenchGame sets up. Scenes and the game are global, so the benchmarks that create them also take
// them down.
void ReportAllocations(benchmark::State& state, std::uint64_t before) {
    // An average over all iterations: 500 allocations in 1000 iterations show as 0.5. A single
    // allocation on the first pass therefore appears as a small fraction, not as zero.
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}

// A button background with a two-colour gradient, rebuilt as a state change rebuilds it.
void BM_GradientRebuild(benchmark::State& state) {
    auto& scene = Platform::Engine::SceneManager::CreateScene("Bench");
    auto& object = scene.CreateObject("Button");
    object.AddBehaviour<Platform::Ui::RectTransform>().sizeDelta = {320, 96};
    auto& image = object.AddBehaviour<Platform::Ui::Image>();
    auto& gradient = object.AddBehaviour<Core::UI::UIGradientSimple>();
    gradient.m_angle = 30;
    // Builds the mesh once before the counter is read, so that its first allocation stays out of
    // the result.
    image.GetMesh();
    bool flip = false;
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        // Red and blue alternate, so each update brings a colour different from the last and has
        // something to change.
        flip = !flip;
        gradient.UpdateColor(
            flip ? Platform::Engine::Color{1, 0, 0, 1} : Platform::Engine::Color{0, 0, 1, 1},
            {1, 1, 1, 1});
        // Asking for the mesh inside the loop makes the rebuild part of the measured time; the
        // data pointer is handed on so the compiler can't drop the work.
        benchmark::DoNotOptimize(image.GetMesh().Vertices().data());
    }
    ReportAllocations(state, before);
    // Drops the scene, as the price button benchmark creates one with the same name.
    Platform::Engine::SceneManager::Reset();
}
BENCHMARK(BM_GradientRebuild);

void BM_HighlightQuestText(benchmark::State& state) {
    // Four bracketed parts between Cyrillic words, so the formatter works through multi-byte UTF-8
    // and several highlights in one call.
    const std::string text =
        "Поймайте <3 монстров> в блоке <Склад> и получите <I4> <50 кристаллов>";
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(Core::UI::TextFormat::Highlight(text, {1, 0.8f, 0.25f, 1}));
    ReportAllocations(state, before);
}
BENCHMARK(BM_HighlightQuestText);

void BM_StorePriceText(benchmark::State& state) {
    Platform::Ui::Font font;
    // The ranges cover every character of "4,99 €": digits and comma lie in 32 to 126, and the
    // euro sign is 0x20AC.
    font.ranges = {{32, 126}, {0xA0, 0xFF}, {0x20AC, 0x20AC}};
    const Larkspire::Utilities::Features::Purchasing::ProductData product("gems_pack_2", {}, 4.99,
                                                                          "EUR", "4,99 €");
    // Done before the counter is read, so the run doesn't depend on what earlier calls left in the
    // helper.
    Core::UI::CurrencyHelper::Reset();
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(Core::UI::CurrencyHelper::GetLocalizedString(&font, product));
    ReportAllocations(state, before);
}
BENCHMARK(BM_StorePriceText);

// The current center: Center1 with its cash.
class BenchCenter final : public Project::ICenterController {
public:
    Project::CenterType CenterType() const override { return Project::CenterType::Center1; }
    Project::CenterStatus CurrentStatus() const override { return Project::CenterStatus::Active; }
    void SetCurrentStatus(Project::CenterStatus) override {}
    bool EverLoaded() const override { return true; }
    Project::IBlockController* GetBlock(int) override { return nullptr; }
    Project::IObeliskController* Obelisk() override { return nullptr; }
    Project::IntradayTimeController* CenterTimeController() override { return nullptr; }
    // Points into this object, so the component lives just as long as the center.
    Core::Component* LocalCurrency() override { return &local; }
    Project::LocalCurrencyStatusComponent local;
};

// A loaded game on the game root: a session whose global wallet has the three centers, and the
// current center's cash.
class StillClock final : public Project::IServerClock {
public:
    Core::DateTime ApproximateServerTime() const override { return {2024, 3, 5, 14, 30, 0}; }
};

class BenchGame final {
public:
    BenchGame() {
        Project::RegisterEconomyCoreContent();
        // A clock that is already set is left alone, and the destructor removes the clock only if
        // it is this one.
        if (!Project::ServerClock::Current()) Project::ServerClock::SetCurrent(&clock);
        auto wallet = std::make_unique<Project::GlobalCurrencyStatusComponent>();
        // Indices 0 to 2 give the wallet its three centers.
        for (int i = 0; i < 3; ++i)
            wallet->centers.emplace_back(Project::CenterExtensions::ToCenterType(i));
        // The wallet goes into the entity before the session receives that entity, so it is
        // already there when the session is attached. The local pointer is empty from here on.
        sessionEntity.AddOrReplace(std::move(wallet));
        session->SetEntity(&sessionEntity);
        Project::Game::Initialize();
        Project::Game::SetGameState(std::make_unique<Project::GameState>());
        Project::Game::SetGameInstanceController(session.get());
        Project::Game::SetCurrentCenter(&center);
    }
    // The game holds pointers to the session and the center, so it is disabled while both still
    // exist.
    ~BenchGame() {
        Project::Game::Disable();
        if (Project::ServerClock::Current() == &clock) Project::ServerClock::SetCurrent(nullptr);
    }

    StillClock clock;
    Core::Entity sessionEntity;
    // Declared after sessionEntity and so released before it; the session is given that entity by
    // address.
    std::shared_ptr<Project::GameInstanceController> session =
        std::make_shared<Project::GameInstanceController>();
    BenchCenter center;
};

void BM_PriceButtonWalletChange(benchmark::State& state) {
    // Local, not static: each call of the benchmark builds and takes down its own game. It must
    // come before the price is set, as the currencies are looked up through it.
    BenchGame game;
    auto& scene = Platform::Engine::SceneManager::CreateScene("Bench");
    auto& object = scene.CreateObject("Price");
    object.AddBehaviour<Platform::Ui::Button>();
    auto& button = object.AddBehaviour<Core::UI::PriceButton>();
    // One group per currency, in the order in which the price adds them below.
    for (const char* name : {"Cash", "Gems"}) {
        auto& child = object.AddChild(name);
        auto& group = child.AddBehaviour<Core::UI::CurrencyGroup>();
        group.amountText = &child.AddBehaviour<Platform::Ui::Text>();
        button.currencies.push_back(&group);
    }
    Project::CurrencyCost price;
    price.Add(Project::Currency::Cash, Core::BigNumber(1500.0f));
    price.Add(Project::Currency::Gems, Core::BigNumber(25.0f));
    // Writes the first texts before the counter is read, so only later changes are counted.
    button.SetPrice(price, false, true);
    Project::CurrencyData* gems = Project::CurrencyCost::GetCurrency(Project::Currency::Gems);
    float balance = 0;
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        // Runs 1, 2 and so on to 101, then back to 0, so each value differs from the one before.
        // With a price of 25 gems, every round passes from too few to enough and back again.
        balance = balance > 100 ? 0 : balance + 1;
        // The button is never called here; it has to notice the change through the amount it
        // follows.
        gems->amount.SetValue(Core::BigNumber(balance));
    }
    ReportAllocations(state, before);
    // Removes the button before game goes out of scope, so it doesn't outlive the wallet it
    // follows.
    Platform::Engine::SceneManager::Reset();
}
BENCHMARK(BM_PriceButtonWalletChange);

}  // namespace

BENCHMARK_MAIN();
