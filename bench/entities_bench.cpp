// Entity model throughput: blueprint instantiation, dimension save and load, component lookup.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "framework/entities/Dimension.h"
#include "framework/entities/RegisterEntityTypes.h"
#include "framework/entities/builders/BlueprintSource.h"
#include "framework/entities/components/InitializedComponent.h"
#include "framework/entities/components/InterruptionComponent.h"
#include "framework/entities/components/LockComponent.h"
#include "framework/entities/components/PictureComponent.h"
#include "framework/entities/components/TypeComponent.h"
#include "framework/entities/time/DateTimeComponent.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinarySerializerRuntime.h"
#include "framework/serialization/BinaryWriter.h"

namespace {

constexpr int EntityCount = 100000;
constexpr std::int32_t BlueprintId = 4242;

// One blueprint with five entries: type, initialisation, interruption, lock and date (plus the
// read-only picture), installed as the blueprint source for the whole run.
struct World {
    Core::BlueprintLibrary library;
    World() {
        Core::RegisterEntityTypes();
        auto& blueprint = library.Create("BenchAgent", BlueprintId);
        blueprint.Add(std::make_unique<Core::TypeComponent>(Core::TypeAlias::EngineerController));
        auto init = std::make_unique<Core::InitializedComponent>();
        init->initializedControllers = {Core::TypeAlias::RxController,
                                        Core::TypeAlias::DisposableController};
        blueprint.Add(std::move(init));
        blueprint.Add(std::make_unique<Core::InterruptionComponent>("Cancel"));
        auto lock = std::make_unique<Core::LockComponent>();
        lock->lockSource = {10001, Core::DimensionName::General};
        blueprint.Add(std::move(lock));
        blueprint.Add(std::make_unique<Core::DateTimeComponent>(Core::DateTime(2026, 12, 26)));
        blueprint.Add(std::make_unique<Core::PictureComponent>());
        Core::BlueprintSource::Set(&library);
    }
};
World& TheWorld() {
    static World world;
    return world;
}

std::unique_ptr<Core::Dimension> Filled() {
    TheWorld();
    auto dimension = std::make_unique<Core::Dimension>(Core::DimensionName::General);
    for (int i = 0; i < EntityCount; ++i)
        dimension->CreateEntity(BlueprintId);
    return dimension;
}

void BM_CreateFromBlueprint(benchmark::State& state) {
    TheWorld();
    for (auto _ : state) {
        Core::Dimension dimension(Core::DimensionName::General);
        for (int i = 0; i < EntityCount; ++i)
            dimension.CreateEntity(BlueprintId);
        benchmark::DoNotOptimize(dimension.EntitiesCount());
    }
    state.SetItemsProcessed(state.iterations() * EntityCount);
}
BENCHMARK(BM_CreateFromBlueprint)->Unit(benchmark::kMillisecond);

void BM_SaveDimension(benchmark::State& state) {
    const auto dimension = Filled();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto saved = Core::BinarySerializerRuntime::GetBytes({dimension.get()});
        bytes = saved.size();
        benchmark::DoNotOptimize(saved.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveDimension)->Unit(benchmark::kMillisecond);

void BM_LoadDimension(benchmark::State& state) {
    const auto saved = Core::BinarySerializerRuntime::GetBytes({Filled().get()});
    for (auto _ : state) {
        auto loaded = Core::BinarySerializerRuntime::LoadFromBytes<Core::Dimension>(saved);
        benchmark::DoNotOptimize(loaded->EntitiesCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * saved.size()));
}
BENCHMARK(BM_LoadDimension)->Unit(benchmark::kMillisecond);

void BM_GetComponentByAlias(benchmark::State& state) {
    TheWorld();
    Core::Dimension dimension(Core::DimensionName::General);
    Core::Entity* entity = dimension.CreateEntity(BlueprintId);
    const Core::TypeAlias alias = static_cast<Core::TypeAlias>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(entity->GetComponent(alias));
}
// An instance component (lock), a read-only one through the blueprint (picture), a miss.
BENCHMARK(BM_GetComponentByAlias)
    ->Arg(static_cast<int>(Core::TypeAlias::LockComponent))
    ->Arg(static_cast<int>(Core::TypeAlias::PictureComponent))
    ->Arg(static_cast<int>(Core::TypeAlias::NameComponent));

}  // namespace

BENCHMARK_MAIN();
