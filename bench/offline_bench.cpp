// Offline progress of a whole center on return: the time away measured, the records prepared,
// the earnings computed (the cells' drain simulated) and paid. The small test center of
// tests/fixtures/facility (two laboratories, the obelisk, three built and occupied cells, two
// scientists)
// after 12 hours and after 30 days away. Goal: at most 200 ms each, and a cost that does not
// grow with the time away (the drain steps end when the cells are empty, not per hour).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "facility/FacilityContent.h"
#include "facility/centers/CenterController.h"
#include "facility/centers/OfflineController.h"
#include "facility/contracts/CellContracts.h"
#include "facility/facilities/FacilitiesStatus.h"
#include "facility/facilities/FacilityBehaviour.h"
#include "facility/modules/IModule.h"
#include "facility/rooms/ContainmentRoomController.h"
#include "framework/FrameworkContent.h"
#include "framework/assets/AddressablesHelper.h"
#include "framework/bindings/EntityBindingsUtility.h"
#include "framework/controllers/MainController.h"
#include "framework/controllers/RegisterControllerTypes.h"
#include "framework/entities/Dimension.h"
#include "framework/entities/Entity.h"
#include "framework/entities/builders/BlueprintSource.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "lifecycle/saves/GameState.h"
#include "lifecycle/time/ServerClock.h"
#include "platform/assets/Addressables.h"
#include "platform/assets/Asset.h"
#include "platform/assets/ContentLoader.h"
#include "platform/assets/Resources.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/runtime/EngineUpdates.h"
#include "platform/scene/Scene.h"

namespace {

using Core::TimeSpan;

// Times one return to a loaded center, for each length of time away given at the bottom.
// BenchCenter points the global services at small fixed replacements, loads the fixture scene and
// gives each cell a BenchMonster. Each call of Return then refills the cells, sets the last-seen
// time back and takes the offline controller from measuring to paying. The constructor sets
// process-wide state (content folder, blueprint source, clock, staffing, game) and the destructor
// clears or restores it, so the lifetimes of two BenchCenter objects must not overlap.
class BenchBlock final : public Core::MainController, public Project::IBlockController {
public:
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::BlockController; }
    int RequiredObeliskLevel() const override { return 0; }
    void SetAvailable(bool) override {}
};

// A monster in a cell: only what the drain reads and writes.
class BenchMonster final : public Project::IPrisoner {
public:
    Project::IAgent* Agent() override { return nullptr; }
    Project::MonsterController* Monster() override { return nullptr; }
    std::int32_t Paraenergy() const override { return paraenergy; }
    // Return starts cell i at 20000 + 15000 * i, which stays under this maximum for up to six
    // cells: the sixth gets 95000, a seventh would get 110000.
    std::int32_t MaxParaenergy() const override { return 100000; }
    void SetParaenergy(std::int32_t value) override { paraenergy = value; }
    float MaxHealth() const override { return 5000; }
    float Health() const override { return 5000; }
    std::string Name() const override { return "Ghoul"; }
    void SetHealth(float) override {}
    // The same currency for every monster, so Drained has to ask for one total only.
    Project::Currency ParaenergyType() const override { return Project::Currency::Paraenergy_C1; }
    void ForbidRecievingTropheys() override {}
    void ShowParaenergyBar(bool) override {}
    void EnterCell(Project::CellController&) override {}
    // Public because Return writes the starting amount here directly.
    std::int32_t paraenergy = 0;
};

class TwoScientists final : public Project::ICellStaffing {
public:
    // Gives no scientist object, so the staff exists only as the number from ScientistCount.
    std::unique_ptr<Project::ICellScientist> Hire(Project::CellController&,
                                                  const Platform::Vector3*) override {
        return nullptr;
    }
    int ScientistCount(const Project::CenterController&) const override { return 2; }
};

class StillClock final : public Project::IServerClock {
public:
    // The time stands still, so the interval Return sets up is exactly the one asked for, however
    // long the benchmark itself runs.
    Core::DateTime ApproximateServerTime() const override { return {2024, 3, 5, 14, 30, 0}; }
};

// The test center loaded in a game of its own, its cells holding monsters.
class BenchCenter {
public:
    BenchCenter() {
        // Comes first because the content names read further down, such as
        // "scenes/FixtureCenter.json", are relative to this folder.
        Platform::Engine::ContentFolder::Override(std::string(PARAVAULT_FIXTURES_DIR) +
                                                  "/facility");
        Core::RegisterFrameworkContent();
        engine = Platform::Engine::AttachEngineUpdates();
        Core::RegisterControllerTypes();
        Project::RegisterFacilityContent();
        // The alias must stay the one BenchBlock returns from GetTypeAlias.
        Core::TypeUtilities::Register<BenchBlock>(Core::TypeAlias::BlockController);
        // The source is set while the library is still empty; the loop below fills it before the
        // first entity is created. The earlier source is kept for the destructor.
        previousSource = Core::BlueprintSource::Set(&library);
        const auto folder =
            std::filesystem::path(PARAVAULT_FIXTURES_DIR) / "facility" / "blueprints";
        // Each entry of the folder is read as a blueprint, so nothing else may lie in it. The
        // iterator promises no order, which is why Validate waits until the last file has been
        // added.
        for (const auto& file : std::filesystem::directory_iterator(folder))
            library.Add(Core::BlueprintLibrary::ReadBlueprint(Platform::Engine::ReadContentJson(
                "blueprints/" + file.path().filename().string())));
        library.Validate();
        // The clock and the staffing are installed by address and belong to this object; the
        // destructor has to take them out again before the members go.
        Project::ServerClock::SetCurrent(&clock);
        Project::ICellStaffing::Install(&staffing);
        Project::Game::Initialize();
        // The state must be in place before the next lines, which create their entities through
        // it.
        Project::Game::SetGameState(std::make_unique<Project::GameState>());
        session.SetEntity(Project::Game::GameState()->General().CreateEntity(9020));
        Project::Game::SetGameInstanceController(&session);
        Core::Entity* entity = Project::Game::GameState()->General().CreateEntity(9001);
        // Not owned here. The entity's main controller has to be a CenterController, as the
        // pointer is used straight away.
        center = Core::EntityBindingsUtility::MainController<Project::CenterController>(*entity);
        (void)center->Initialize();
        Load();
        // Every cell built: a full room.
        for (Project::CellController* cell : center->AllCells())
            if (cell->Facility()->CurrentTier() < 1) cell->Facility()->SetCurrentTier(1);
        // The cells are handed the addresses of the elements, so the vector gets its final size
        // first. Growing it later could move the monsters away from under the cells.
        monsters.resize(center->AllCells().size());
        for (std::size_t i = 0; i < monsters.size(); ++i)
            center->AllCells()[i]->AttachPrisoner(&monsters[i]);
    }
    // The members are destroyed after this body, so every global that points at one of them is let
    // go here. The current center is cleared before the game state that created its entity is
    // dropped.
    ~BenchCenter() {
        Project::Game::SetCurrentCenter(nullptr);
        Project::Game::SetGameInstanceController(&session);
        Project::Game::Disable();
        Project::Game::SetGameState(nullptr);
        Project::ICellStaffing::Install(nullptr);
        Project::ServerClock::SetCurrent(nullptr);
        Core::BlueprintSource::Set(previousSource);
        Platform::Engine::SceneManager::Reset();
        Core::AddressablesHelper::Reset();
        Platform::Engine::Addressables::Reset();
        Platform::Engine::Resources::UnloadAll();
        Platform::Engine::ContentFolder::Override({});
    }

    // One return after the time away, from measuring to paying.
    void Return(TimeSpan away) {
        for (std::size_t i = 0; i < monsters.size(); ++i) {
            // The drain lowers these amounts, so without the refill later iterations would find
            // emptied cells. Three cells start with 20000, 35000 and 50000, together 105000. The
            // refill runs inside the timed loop and is part of the measured time.
            monsters[i].paraenergy = 20000 + 15000 * static_cast<std::int32_t>(i);
            // A cell that has lost its prisoner gets the same monster back, so each return starts
            // with all cells occupied.
            if (center->AllCells()[i]->Prisoner().Value() == nullptr)
                center->AllCells()[i]->AttachPrisoner(&monsters[i]);
        }
        Project::OfflineController& offline = *center->Offline();
        // Adding negative ticks moves back from the fixed clock: 12 hours give 02:30 on the same
        // day, 720 hours give 14:30 on 4 February. This has to precede CalculateAwayInterval,
        // which measures from it.
        offline.SetLastSeen(clock.ApproximateServerTime().Add(TimeSpan(-away.Ticks())));
        offline.CalculateAwayInterval();
        offline.CalculateOfflineProgress();
        offline.UpdateOfflineValues();
        offline.AddIncome();
    }

    // The paraenergy the last return drained from the cells.
    std::int32_t Drained() const {
        return center->Offline()->ParaenergyReceived(Project::Currency::Paraenergy_C1);
    }

private:
    void Load() {
        const nlohmann::json json = Platform::Engine::ReadContentJson("scenes/FixtureCenter.json");
        auto asset = Platform::Engine::ContentTypes::MakeAsset(
            json, Platform::Engine::ContentContext{"scenes/FixtureCenter.json", ""});
        // The file must describe a scene, since the loop below reads the authored objects from the
        // result.
        auto* authored = dynamic_cast<Platform::Engine::SceneAsset*>(asset.get());
        Platform::Engine::Scene& scene =
            Platform::Engine::SceneManager::CreateScene("FixtureCenter");
        for (const auto& object : authored->objects)
            Platform::Engine::SceneManager::Instantiate(*object, scene);
        // The realm is made current before the scene is linked to it, and the scene is linked only
        // once its objects exist.
        Core::Dimension& realm = Project::Game::GameState()->GetRealm(Core::DimensionName::Realm1);
        Core::Dimension::SetCurrent(&realm);
        center->LinkScene(scene, realm, false);
        center->SetCurrentStatus(Project::CenterStatus::Active);
        Project::Game::SetCurrentCenter(center);
        // Runs after the center is linked, active and current. IModule is a separate interface, so
        // the cast looks for the controller behind it and passes over modules that have none.
        for (Project::IModule* module : center->InnerModules())
            if (auto* room = dynamic_cast<Core::MainController*>(module)) (void)room->Initialize();
        // The same cast succeeds for a BenchBlock because it derives from both MainController and
        // IBlockController.
        for (Project::IBlockController* block : center->Blocks)
            if (auto* room = dynamic_cast<Core::MainController*>(block)) (void)room->Initialize();
    }

    // Members are destroyed in reverse order, so the clock and the staffing outlast the session
    // and the library declared after them.
    StillClock clock;
    TwoScientists staffing;
    Platform::Engine::HeadlessLoop loop;
    // Kept as a member so that the registration lasts as long as the center; declared after the
    // loop, it goes before it.
    Platform::Engine::FrameRegistration engine;
    Core::BlueprintLibrary library;
    Core::IBlueprintSource* previousSource = nullptr;
    Project::GameInstanceController session;
    Project::CenterController* center = nullptr;
    std::vector<BenchMonster> monsters;
};

void OfflineReturn(benchmark::State& state) {
    // One game for the whole run: the benchmark calls this function several times.
    static BenchCenter center;
    // The argument is in hours: 12 or 720.
    const TimeSpan away = TimeSpan::FromHours(static_cast<double>(state.range(0)));
    for (auto _ : state)
        center.Return(away);
    state.counters["hours_away"] = static_cast<double>(state.range(0));
    // Read once after the loop, so it shows the last iteration and not a sum over all of them.
    state.counters["pe_drained"] = static_cast<double>(center.Drained());
}
// Results are in microseconds, so the goal of 200 ms reads as 200000.
BENCHMARK(OfflineReturn)->Arg(12)->Arg(24 * 30)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
