// Entity controllers: change notification with and without listeners, and the full cycle of a
// main controller (made, initialised with its listed controllers, disabled).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "framework/bindings/EntityBindingsUtility.h"
#include "framework/controllers/MainController.h"
#include "framework/controllers/RegisterControllerTypes.h"
#include "framework/entities/Dimension.h"
#include "framework/entities/DimensionsUtility.h"
#include "framework/entities/builders/BlueprintSource.h"
#include "framework/entities/components/InitializedComponent.h"
#include "framework/entities/components/TypeComponent.h"
#include "framework/entities/time/DateTimeComponent.h"
#include "framework/reactive/EcsReactiveExtensions.h"
#include "framework/serialization/TypeAlias.h"
#include "platform/engine/FrameLoop.h"
#include "platform/rx/MessageBroker.h"

namespace {

// World files its blueprint under this id and Entities() creates from the same id, so the two uses
// must stay in step.
constexpr std::int32_t BlueprintId = 4343;

// The alias returned here is also the one World registers this type under and puts in the
// blueprint's TypeComponent; change all three together.
class BenchMain final : public Core::MainController {
public:
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::EngineerController; }
};

// A general dimension answered by the resolver, and a blueprint whose entities list the message
// hub and the disposables controller.
struct World {
    // The global sources set in the constructor point at these members, so a World must live as
    // long as the benchmark uses its entities.
    Core::BlueprintLibrary library;
    Platform::Rx::MessageBroker broker;
    std::unique_ptr<Core::Dimension> general;

    // The blueprint is complete and its source set before the dimension exists, and the entities
    // come last, through Entities().
    World() {
        Core::RegisterControllerTypes();
        Core::TypeUtilities::Register<BenchMain>(Core::TypeAlias::EngineerController);
        auto& blueprint = library.Create("BenchAgent", BlueprintId);
        blueprint.Add(std::make_unique<Core::TypeComponent>(Core::TypeAlias::EngineerController));
        auto init = std::make_unique<Core::InitializedComponent>();
        init->initializedControllers = {Core::TypeAlias::RxController,
                                        Core::TypeAlias::DisposableController};
        blueprint.Add(std::move(init));
        Core::BlueprintSource::Set(&library);
        general = std::make_unique<Core::Dimension>(Core::DimensionName::General);
        // The resolver ignores the name it is given and answers with the general dimension. It
        // captures this, which stays valid because a World can be neither copied nor moved: it has
        // a unique_ptr member and its own destructor.
        Core::DimensionsUtility::SetGameSource(
            [this](Core::DimensionName) { return general.get(); }, &broker);
    }
    // The dimension goes first, while the blueprint source and the resolver are still set; then
    // both globals are cleared, so none is left pointing into a dead World. reset() empties the
    // pointer before it deletes, so a lookup during the teardown gets null.
    ~World() {
        general.reset();
        Core::DimensionsUtility::ClearGameSource();
        Core::BlueprintSource::Set(nullptr);
    }
    // The pointers are not the caller's to free, and they must not be used once the World is gone.
    std::vector<Core::Entity*> Entities(int count) {
        std::vector<Core::Entity*> made;
        for (int i = 0; i < count; ++i)
            made.push_back(general->CreateEntity(BlueprintId));
        return made;
    }
};

void BM_PublishChangedWithoutListener(benchmark::State& state) {
    World world;
    auto entities = world.Entities(1000);
    // One component stands in for the change on each entity; it is never added to them.
    Core::DateTimeComponent component;
    for (auto _ : state) {
        for (Core::Entity* entity : entities)
            Core::EcsReactiveExtensions::PublishChanged(component, *entity);
    }
    // An iteration publishes once for each of the 1000 entities, so the item rate is per publish,
    // not per pass.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(entities.size()));
}
BENCHMARK(BM_PublishChangedWithoutListener);

void BM_PublishChangedToListener(benchmark::State& state) {
    World world;
    auto entities = world.Entities(1000);
    // Declared after world, so the subscriptions are destroyed before the broker.
    std::vector<Platform::Rx::Subscription> subscriptions;
    std::int64_t received = 0;
    for (Core::Entity* entity : entities)
        subscriptions.push_back(Core::EcsReactiveExtensions::OnChanged<Core::DateTimeComponent>(
                                    *entity, Core::TypeAlias::DateTimeComponent)
                                    .Subscribe([&](const auto&) { ++received; }));
    Core::DateTimeComponent component;
    for (auto _ : state) {
        for (Core::Entity* entity : entities)
            Core::EcsReactiveExtensions::PublishChanged(component, *entity);
    }
    benchmark::DoNotOptimize(received);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(entities.size()));
}
BENCHMARK(BM_PublishChangedToListener);

void BM_MainControllerCycle(benchmark::State& state) {
    World world;
    auto entities = world.Entities(1000);
    for (auto _ : state) {
        for (Core::Entity* entity : entities) {
            // Looked up again in each iteration: the controller disabled below does not outlive
            // the frame, so this pointer must not be kept past RunFrame.
            Core::IMainController* main = Core::EntityBindingsUtility::MainController(*entity);
            auto task = main->Initialize();
            benchmark::DoNotOptimize(task.Result());
            main->Disable();
        }
        // Disabled controllers are freed at the end of the frame.
        Platform::Engine::FrameLoop::RunFrame(0.016f);
    }
    // RunFrame is inside the timed loop, so each item carries a thousandth of a frame besides its
    // own cycle.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(entities.size()));
}
BENCHMARK(BM_MainControllerCycle);

}  // namespace
BENCHMARK_MAIN();
