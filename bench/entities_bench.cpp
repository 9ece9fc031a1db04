// Entity model throughput: blueprint instantiation, dimension save and load at 1k to 1M
// entities, component lookup. Side by side in the same run: a plain struct-per-component
// baseline for creation, and Debian's cereal binary archive loading the same entities for the
// load (cereal is used by this benchmark only, never by the game).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "AllocationCounter.h"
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
#include "framework/serialization/TypeAlias.h"

#if PARAVAULT_HAVE_CEREAL
#include <cereal/archives/binary.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>
#include <sstream>
#endif

namespace {

// Entities made per iteration by both creation benchmarks. They share it so that their per-item
// figures rest on the same amount of work.
constexpr int EntityCount = 100000;
// The key under which the blueprint is filed and by which entities are created; the plain and
// cereal versions store it as an ordinary field.
constexpr std::int32_t BlueprintId = 4242;

// One blueprint with five entries: type, initialisation, interruption, lock and date (plus the
// read-only picture), installed as the blueprint source for the whole run.
struct World {
    // The blueprint source keeps the address of this member, so a World has to outlive the
    // entities' use of it. The static in TheWorld sees to that.
    Core::BlueprintLibrary library;
    World() {
        // The types are registered before the first component is built and before an entity is
        // created or loaded.
        Core::RegisterEntityTypes();
        auto& blueprint = library.Create("BenchAgent", BlueprintId);
        blueprint.Add(std::make_unique<Core::TypeComponent>(Core::TypeAlias::EngineerController));
        auto init = std::make_unique<Core::InitializedComponent>();
        init->initializedControllers = {Core::TypeAlias::RxController,
                                        Core::TypeAlias::DisposableController};
        blueprint.Add(std::move(init));
        blueprint.Add(std::make_unique<Core::InterruptionComponent>("Cancel"));
        auto lock = std::make_unique<Core::LockComponent>();
        // The plain baseline and the cereal entities repeat this guid; keep the three in step so
        // that they carry the same data.
        lock->lockSource = {10001, Core::DimensionName::General};
        blueprint.Add(std::move(lock));
        blueprint.Add(std::make_unique<Core::DateTimeComponent>(Core::DateTime(2026, 12, 26)));
        blueprint.Add(std::make_unique<Core::PictureComponent>());
        Core::BlueprintSource::Set(&library);
    }
};
// Built on the first call and kept until the program ends. Whatever creates entities calls it
// first, and repeated calls cost only the check of the static.
World& TheWorld() {
    static World world;
    return world;
}

// Makes `count` entities from the one blueprint and hands the dimension to the caller. A count of
// 0 gives an empty dimension.
std::unique_ptr<Core::Dimension> Filled(std::int64_t count) {
    TheWorld();
    auto dimension = std::make_unique<Core::Dimension>(Core::DimensionName::General);
    for (std::int64_t i = 0; i < count; ++i)
        dimension->CreateEntity(BlueprintId);
    return dimension;
}

// Time per item, and allocations per item, as counters.
void PerItem(benchmark::State& state, std::int64_t items, const Bench::AllocationScope& scope) {
    // Call after the loop, when the iteration count is final. Ten iterations of 100000 entities
    // give a total of 1000000.
    const double total = static_cast<double>(state.iterations() * items);
    state.SetItemsProcessed(static_cast<std::int64_t>(total));
    // An inverted rate is time divided by items: 1000000 items in 0.5 s are 2000000 per second,
    // shown as 0.5 µs each. The same total divides the allocations below.
    state.counters["per_item"] =
        benchmark::Counter(total, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    scope.Report(state, total);
}

void BM_CreateFromBlueprint(benchmark::State& state) {
    TheWorld();
    std::int64_t made = 0;
    // Opened after TheWorld(), so the blueprint's own allocations are not counted even when this
    // benchmark is the first to need it.
    Bench::AllocationScope scope;
    for (auto _ : state) {
        // Constructed inside the timed part, so the fixed cost of an empty dimension is included,
        // spread over 100000 entities.
        Core::Dimension dimension(Core::DimensionName::General);
        for (int i = 0; i < EntityCount; ++i)
            dimension.CreateEntity(BlueprintId);
        made += dimension.EntitiesCount();
        // Tearing the dimension down is not creation.
        state.PauseTiming();
        // PauseTiming stops the clock but not the allocation counter, so the counter is saved and
        // put back around the purge. The destructor runs only after timing has resumed, which is
        // why the entities are purged here and not left to it.
        const auto before = Bench::AllocationCount();
        dimension.Purge();
        Bench::AllocationCount() = before;
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(made);
    PerItem(state, EntityCount, scope);
}
BENCHMARK(BM_CreateFromBlueprint)->Unit(benchmark::kMillisecond);

// The baseline: the same six components as plain structs, one dense array per component kind,
// copied from template structs; the entity is its index, found by guid through a hash map.
struct PlainInitialized {
    // The vector is the part that matters: copying the template allocates a new buffer for each
    // entity, while the other fields are copied in place.
    bool firstTimeInitialization = true;
    std::vector<std::uint16_t> initializedControllers;
    bool involveSceneObject = false;
    std::uint8_t mode = 0;
};
struct PlainLock {
    std::int32_t guid = 0;
    std::uint8_t dimension = 0;
};
// Parallel arrays: index i in each of the seven vectors is the same entity, so an entity has to be
// pushed to all of them or the later ones shift. The map turns a guid into that index.
struct PlainWorld {
    std::vector<std::int32_t> guids;
    std::vector<std::uint16_t> types;
    std::vector<std::int32_t> blueprints;
    std::vector<PlainInitialized> initialized;
    std::vector<std::string> interruptions;
    std::vector<PlainLock> locks;
    std::vector<std::int64_t> dates;
    std::unordered_map<std::int32_t, std::uint32_t> byGuid;
};

void BM_CreatePlainStructsBaseline(benchmark::State& state) {
    // Templates are made once, outside the count, and copied for each entity, much as a blueprint
    // is built once and used many times.
    const PlainInitialized initTemplate{true, {3000, 3001}, false, 0};
    // Six characters fit the inline buffer of the common standard libraries' strings, so copying
    // this one takes no heap memory there.
    const std::string interruptionTemplate = "Cancel";
    const PlainLock lockTemplate{10001, 30};
    const std::int64_t dateTemplate = Core::DateTime(2026, 12, 26).Ticks();
    std::int64_t made = 0;
    Bench::AllocationScope scope;
    for (auto _ : state) {
        // No vector and no map is reserved, so their growth is part of the measured cost; the
        // dimension in the benchmark above is not told the count either.
        PlainWorld world;
        for (int i = 0; i < EntityCount; ++i) {
            const std::int32_t guid = 10000 + i;
            // Must come before the guid is pushed: the size is then the index the entity is about
            // to get. The first one files guid 10000 under 0, the sixth 10005 under 5.
            world.byGuid.emplace(guid, static_cast<std::uint32_t>(world.guids.size()));
            world.guids.push_back(guid);
            world.types.push_back(10017);
            world.blueprints.push_back(BlueprintId);
            world.initialized.push_back(initTemplate);
            world.interruptions.push_back(interruptionTemplate);
            world.locks.push_back(lockTemplate);
            world.dates.push_back(dateTemplate);
        }
        made += static_cast<std::int64_t>(world.guids.size());
        state.PauseTiming();
        const auto before = Bench::AllocationCount();
        // Assigning an empty world frees the old arrays here, off the clock, and leaves almost
        // nothing for the destructor that runs after timing resumes.
        world = PlainWorld();
        Bench::AllocationCount() = before;
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(made);
    PerItem(state, EntityCount, scope);
}
BENCHMARK(BM_CreatePlainStructsBaseline)->Unit(benchmark::kMillisecond);

void BM_SaveDimension(benchmark::State& state) {
    const auto count = state.range(0);
    // Filled before the scope opens, so creation is not counted as saving. The same dimension is
    // saved again in each iteration.
    const auto dimension = Filled(count);
    std::size_t bytes = 0;
    Bench::AllocationScope scope;
    for (auto _ : state) {
        // The buffer is local to the iteration, so allocating and freeing it are both part of a
        // save's time.
        const auto saved = Core::BinarySerializerRuntime::GetBytes({dimension.get()});
        bytes = saved.size();
        benchmark::DoNotOptimize(saved.data());
    }
    // Gives throughput over the whole run, while the "bytes" counter below is the size of a single
    // save.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["bytes"] = static_cast<double>(bytes);
    PerItem(state, count, scope);
}
// Sizes a factor of ten apart: a flat per_item across them means that the cost grows in step with
// the entities, a rising one that something else, such as cache misses, sets in.
BENCHMARK(BM_SaveDimension)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

void BM_LoadDimension(benchmark::State& state) {
    const auto count = state.range(0);
    // The temporary dimension lives until the end of this statement, long enough for GetBytes to
    // read it; after that only the bytes remain.
    const auto saved = Core::BinarySerializerRuntime::GetBytes({Filled(count).get()});
    Bench::AllocationScope scope;
    for (auto _ : state) {
        auto loaded = Core::BinarySerializerRuntime::LoadFromBytes<Core::Dimension>(saved);
        benchmark::DoNotOptimize(loaded->EntitiesCount());
        // Freeing the loaded dimension is not loading.
        state.PauseTiming();
        // Freeing runs with the clock stopped, and the counter is restored, so only the load's
        // allocations remain in the scope.
        const auto before = Bench::AllocationCount();
        loaded.reset();
        Bench::AllocationCount() = before;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * saved.size()));
    state.counters["bytes"] = static_cast<double>(saved.size());
    PerItem(state, count, scope);
}
BENCHMARK(BM_LoadDimension)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

#if PARAVAULT_HAVE_CEREAL
// The same entities in cereal's binary archive: every entity a heap object holding its six
// components as plain structs, filed by guid and by type after loading, as the entity manager
// files them.
struct CerealInitialized {
    bool firstTimeInitialization = true;
    bool involveSceneObject = false;
    std::uint8_t mode = 0;
    std::vector<std::uint16_t> initializedControllers;
    template <class Archive>
    void serialize(Archive& archive) {
        // The binary archive stores values without names, and this one function both writes and
        // reads them, so the order here is the format.
        archive(firstTimeInitialization, involveSceneObject, mode, initializedControllers);
    }
};
struct CerealLock {
    std::int32_t guid = 0;
    std::uint8_t dimension = 0;
    template <class Archive>
    void serialize(Archive& archive) {
        archive(guid, dimension);
    }
};
// Owned through a unique_ptr, so its address stays the same while the dimension's vector grows;
// the two indexes rely on that.
struct CerealEntity {
    std::int32_t guid = 0;
    std::uint8_t dimension = 0;
    bool isUnique = false;
    std::uint16_t type = 0;
    std::int32_t blueprintHash = 0;
    CerealInitialized initialized;
    std::string interruptionContext;
    CerealLock lock;
    std::int64_t dateTime = 0;
    template <class Archive>
    void serialize(Archive& archive) {
        archive(guid, dimension, isUnique, type, blueprintHash, initialized, interruptionContext,
                lock, dateTime);
    }
};
// Writing and reading are separate functions because reading also has to rebuild the two indexes,
// which are not stored. They hold plain pointers into `entities` and must not outlive it.
struct CerealDimension {
    std::uint8_t name = 0;
    std::int32_t counter = 0;
    std::vector<std::unique_ptr<CerealEntity>> entities;
    std::unordered_map<std::int32_t, CerealEntity*> byGuid;
    std::unordered_map<std::uint16_t, std::vector<CerealEntity*>> byType;

    template <class Archive>
    void save(Archive& archive) const {
        // The count goes ahead of the entities, so the reader knows how many to expect and can
        // reserve for them.
        archive(name, counter, static_cast<std::int32_t>(entities.size()));
        for (const auto& entity : entities)
            archive(*entity);
    }
    // Expects an empty dimension: entities are appended and nothing is cleared first. The
    // reservation spares the vector and the guid map their regrowth; the number of types is not
    // known in advance, so byType grows as it goes.
    template <class Archive>
    void load(Archive& archive) {
        std::int32_t count = 0;
        archive(name, counter, count);
        entities.reserve(static_cast<std::size_t>(count));
        byGuid.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) {
            auto entity = std::make_unique<CerealEntity>();
            archive(*entity);
            // Both indexes take the pointer before the move below, which leaves `entity` null. If
            // a guid came twice, emplace would keep the first, and the second would still be in
            // `entities` and byType.
            byGuid.emplace(entity->guid, entity.get());
            byType[entity->type].push_back(entity.get());
            entities.push_back(std::move(entity));
        }
    }
};

void BM_LoadDimensionCerealSameWork(benchmark::State& state) {
    const auto count = state.range(0);
    std::string bytes;
    {
        CerealDimension dimension;
        dimension.name = 30;
        // One past the last guid: a count of 1000 uses guids 10000 to 10999 and a counter of
        // 11000.
        dimension.counter = 10000 + static_cast<std::int32_t>(count);
        for (std::int64_t i = 0; i < count; ++i) {
            auto entity = std::make_unique<CerealEntity>();
            entity->guid = 10000 + static_cast<std::int32_t>(i);
            entity->dimension = 30;
            entity->type = 10017;
            entity->blueprintHash = BlueprintId;
            entity->initialized.initializedControllers = {3000, 3001};
            entity->interruptionContext = "Cancel";
            entity->lock = {10001, 30};
            entity->dateTime = Core::DateTime(2026, 12, 26).Ticks();
            dimension.entities.push_back(std::move(entity));
        }
        std::ostringstream out;
        {
            // The archive gets a scope of its own so that it is finished before the stream's
            // contents are taken.
            cereal::BinaryOutputArchive archive(out);
            archive(dimension);
        }
        bytes = out.str();
    }
    Bench::AllocationScope scope;
    // Building the stream copies the bytes, and that copy falls within the measured time and the
    // allocation scope.
    for (auto _ : state) {
        // The archive reads from memory, as the game's loader does.
        std::istringstream in(bytes);
        CerealDimension loaded;
        {
            cereal::BinaryInputArchive archive(in);
            archive(loaded);
        }
        benchmark::DoNotOptimize(loaded.entities.size());
        state.PauseTiming();
        const auto before = Bench::AllocationCount();
        // Both the entities and the stream's copy of the bytes are released with the clock
        // stopped, so the destructors at the end of the iteration find next to nothing to free.
        loaded = CerealDimension();
        in = std::istringstream();
        Bench::AllocationCount() = before;
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    PerItem(state, count, scope);
}
BENCHMARK(BM_LoadDimensionCerealSameWork)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
#endif

void BM_GetComponentByAlias(benchmark::State& state) {
    TheWorld();
    Core::Dimension dimension(Core::DimensionName::General);
    // The dimension owns the entity, so the pointer holds for as long as this local does. A single
    // entity is asked again and again, so the data stays in the cache and the figure is that of
    // the lookup alone.
    Core::Entity* entity = dimension.CreateEntity(BlueprintId);
    // Benchmark arguments are integers, so the alias is passed as its number and cast back here.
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
