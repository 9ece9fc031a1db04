// Saving and loading a whole game: a game state of 100,000 entities over three realms, written
// with its save entity into the slot file's bytes and read back, against a plain memcpy of the
// same bytes in the same run. Goal: save plus load within 50 ms and within 10x memcpy.
// Allocations per operation are counted by a replaced global operator new.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "framework/entities/Dimension.h"
#include "framework/entities/Entity.h"
#include "framework/entities/components/InitializedComponent.h"
#include "framework/entities/components/TypeComponent.h"
#include "framework/entities/time/DateTimeComponent.h"
#include "framework/entities/time/TimeSpanComponent.h"
#include "framework/entities/time/VersionComponent.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/LifecycleContent.h"
#include "lifecycle/saves/GameState.h"
#include "lifecycle/saves/SaveFile.h"
#include "platform/storage/DataFolder.h"

namespace {

using Core::DimensionName;
using Core::TypeAlias;

constexpr int EntityCount = 100000;

std::unique_ptr<Core::Entity> GameEntity(TypeAlias type, int seed) {
    auto entity = std::make_unique<Core::Entity>();
    entity->AddOrReplace(std::make_unique<Core::TypeComponent>(type));
    entity->AddOrReplace(std::make_unique<Core::VersionComponent>(seed % 7, seed % 11, seed % 13));
    entity->AddOrReplace(std::make_unique<Core::DateTimeComponent>(
        Core::DateTime(2024, 1, 1) + Core::TimeSpan::FromSeconds(seed)));
    entity->AddOrReplace(
        std::make_unique<Core::TimeSpanComponent>(Core::TimeSpan::FromMinutes(seed)));
    return entity;
}

struct Game {
    Core::Entity saveEntity;
    Project::GameState state;
    std::vector<std::uint8_t> bytes;
};

const Game& TheGame() {
    static const Game* game = [] {
        Project::RegisterLifecycleContent();
        auto* made = new Game();
        made->saveEntity.AddOrReplace(
            std::make_unique<Core::TypeComponent>(TypeAlias::SaveController));
        made->saveEntity.AddOrReplace(std::make_unique<Core::InitializedComponent>());
        made->saveEntity.AddOrReplace(std::make_unique<Core::VersionComponent>(1, 0, 0));
        made->saveEntity.AddOrReplace(
            std::make_unique<Core::DateTimeComponent>(Core::DateTime(2024, 3, 5)));
        made->saveEntity.AddOrReplace(
            std::make_unique<Core::TimeSpanComponent>(Core::TimeSpan(5, 0, 0)));
        const DimensionName realms[] = {DimensionName::Realm1, DimensionName::Realm2,
                                        DimensionName::Event1};
        for (int i = 0; i < EntityCount; ++i)
            made->state.GetRealm(realms[i % 3])
                .AddEntity(GameEntity(TypeAlias::StaffController, i));
        made->bytes = Project::SaveFile::Bytes(made->saveEntity, made->state);
        return made;
    }();
    return *game;
}

void Report(benchmark::State& state, std::uint64_t allocated) {
    const auto& game = TheGame();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * game.bytes.size()));
    state.counters["MB"] = static_cast<double>(game.bytes.size()) / (1024.0 * 1024.0);
    state.counters["allocs_per_entity"] =
        static_cast<double>(allocated) / static_cast<double>(state.iterations()) / EntityCount;
}

// The yardstick: copying the save's bytes into a fresh buffer.
void BM_MemcpySaveBytes(benchmark::State& state) {
    const auto& bytes = TheGame().bytes;
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        std::vector<std::uint8_t> copy(bytes.size());
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
    }
    Report(state, Bench::AllocationCount() - before);
}

void BM_SaveGame(benchmark::State& state) {
    const auto& game = TheGame();
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        auto bytes = Project::SaveFile::Bytes(game.saveEntity, game.state);
        benchmark::DoNotOptimize(bytes.data());
    }
    Report(state, Bench::AllocationCount() - before);
}

void BM_LoadGame(benchmark::State& state) {
    const auto& game = TheGame();
    std::uint64_t allocated = 0;
    Project::SaveFile::Whole whole;
    for (auto _ : state) {
        // Dropping the previous result is not part of a load.
        state.PauseTiming();
        whole = {};
        state.ResumeTiming();
        const auto before = Bench::AllocationCount();
        whole = Project::SaveFile::ReadWhole(game.bytes);
        allocated += Bench::AllocationCount() - before;
        benchmark::DoNotOptimize(whole.gameState.get());
    }
    Report(state, allocated);
}

// The goal's measure: the save's bytes made and read back.
void BM_SaveAndLoadGame(benchmark::State& state) {
    const auto& game = TheGame();
    std::uint64_t allocated = 0;
    Project::SaveFile::Whole whole;
    for (auto _ : state) {
        state.PauseTiming();
        whole = {};
        state.ResumeTiming();
        const auto before = Bench::AllocationCount();
        auto bytes = Project::SaveFile::Bytes(game.saveEntity, game.state);
        whole = Project::SaveFile::ReadWhole(bytes);
        allocated += Bench::AllocationCount() - before;
        benchmark::DoNotOptimize(whole.gameState.get());
    }
    Report(state, allocated);
}

// The slot file written atomically (temporary file, flush to disk, rename, folder flush); it
// depends on the disk more than on the code.
void BM_WriteSlotFile(benchmark::State& state) {
    const auto& bytes = TheGame().bytes;
    const auto path =
        std::filesystem::temp_directory_path() / "paravault-saves-bench" / "autosave.sav";
    for (auto _ : state)
        Platform::DataFolder::Write(path, bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    std::error_code ec;
    std::filesystem::remove_all(path.parent_path(), ec);
}

BENCHMARK(BM_MemcpySaveBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAndLoadGame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteSlotFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
