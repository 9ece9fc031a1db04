/*
 * Gives controller tests a complete small world: recording controllers, behaviours, components and
 * sources, plus a fixture that wires them together. Each recording class appends a line to one
 * shared Journal, so a test can compare the exact order of calls across classes. ControllerFixture
 * registers the classes, installs a blueprint library and two dimensions, and restores the global
 * state it replaced when the test ends. Blueprint describes entities, Template supplies objects
 * for their sources, and RoundTrip saves and reloads a dimension.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/assets/AssetSources.h"
#include "framework/bindings/EntityBindingsUtility.h"
#include "framework/controllers/EntityBehaviour.h"
#include "framework/controllers/EntityController.h"
#include "framework/controllers/MainController.h"
#include "framework/controllers/RegisterControllerTypes.h"
#include "framework/entities/Dimension.h"
#include "framework/entities/DimensionsUtility.h"
#include "framework/entities/Entity.h"
#include "framework/entities/builders/BlueprintSource.h"
#include "framework/entities/builders/EntityBuilder.h"
#include "framework/entities/components/InitializedComponent.h"
#include "framework/entities/components/SceneObjectSourceComponent.h"
#include "framework/entities/components/TypeComponent.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinarySerializerRuntime.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/SerializationContext.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/Scene.h"
#include "platform/tasks/Scheduler.h"

namespace Testing {

// What the test controllers, behaviours and components did, in order.
inline std::vector<std::string>& Journal() {
    // One list serves every test file in the program, since the function is inline; SetUp empties
    // it so that lines do not leak between tests.
    static std::vector<std::string> lines;
    return lines;
}

// A plain controller that records its calls; its Initialize may wait a frame.
template <Core::TypeAlias Alias, int Priority = 50>
class RecordedController : public Core::EntityController {
public:
    Core::TypeAlias GetTypeAlias() const override { return Alias; }
    std::int32_t DisablePriority() const override { return Priority; }
    Platform::Tasks::Task<bool> Initialize() override {
        // Written before the possible wait, so the journal shows when the start happened, not the
        // end.
        Journal().push_back(Name() + " init");
        if (waitAFrame) co_await Platform::Tasks::NextFrame();
        // Thrown after the optional wait, so with both flags set the failure arrives a frame later
        // than the call.
        if (failInit) throw std::runtime_error(Name() + " broken");
        co_return true;
    }
    void OnAfterCreated() override { Journal().push_back(Name() + " created"); }
    void OnAfterLoaded() override { Journal().push_back(Name() + " loaded"); }
    void Disable() override { Journal().push_back(Name() + " disable"); }
    std::string Name() const { return Core::AliasText(Alias); }

    // Each alias and priority pair is its own class with its own flags, so slowing StaffController
    // leaves the others alone. The flags outlive a test, and SetUp resets just those of
    // StaffController; a test that sets others must put them back.
    static inline bool waitAFrame = false;
    static inline bool failInit = false;
};

using StaffController = RecordedController<Core::TypeAlias::StaffController, 50>;
using QueueController = RecordedController<Core::TypeAlias::QueueController, 100>;
using CanteenController = RecordedController<Core::TypeAlias::CanteenController, 0>;

// A behaviour on the entity's scene object; copies itself when the object is instantiated.
class RecordedBehaviour : public Core::EntityBehaviour {
public:
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::BrainController; }
    Platform::Tasks::Task<bool> Initialize() override {
        Journal().push_back("Behaviour init");
        return Platform::Tasks::Task<bool>::FromResult(true);
    }
    void OnAfterCreated() override { Journal().push_back("Behaviour created"); }
    void OnAfterLoaded() override { Journal().push_back("Behaviour loaded"); }
    void Disable() override {
        Journal().push_back("Behaviour disable");
        // The base class still has to do its own part of disabling; the override only adds the
        // journal line before it.
        EntityBehaviour::Disable();
    }

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override {
        // A fresh instance is enough, because this class holds no data of its own to copy.
        return std::make_unique<RecordedBehaviour>();
    }
};

// Records each hook that MainController calls, so a test can see where the hooks fall relative to
// the other controllers and components.
class RecordedMain : public Core::MainController {
public:
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::TestMainController; }
    void OnAfterCreated() override { Journal().push_back("main created"); }
    void OnAfterLoaded() override { Journal().push_back("main loaded"); }

protected:
    Core::InstantiationInfo InstantiationInfo() override {
        // A fixed, recognisable position with default rotation and no parent, so a test can check
        // that it reached the scene object.
        return {Platform::Vector3{1, 2, 3}, Platform::Quaternion{}, nullptr};
    }
    void PrimeInitialization() override { Journal().push_back("prime"); }
    void FinishInitialization() override { Journal().push_back("finish"); }
    void OnBeforeCreated() override { Journal().push_back("before created"); }
    void OnBeforeLoaded() override { Journal().push_back("before loaded"); }
};

// A saved component that hears the entity's first and later initialisations.
class HookComponent final : public Core::BinaryComponent,
                            public Core::IOnAfterCreatedCallbackReceiver,
                            public Core::IOnAfterLoadedCallbackReceiver {
public:
    HookComponent() = default;
    explicit HookComponent(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::SpeedComponent; }
    // Writes nothing, and LoadBinary reads nothing, so the two stay in step; a field added to one
    // must be added to the other in the same order.
    void SaveBinary(Core::BinaryWriter&, const Core::SerializationContext*) const override {}
    void LoadBinary(Core::BinaryReader&, const Core::SerializationContext*) override {}
    void OnAfterCreated(Core::Entity&) override { Journal().push_back("component created"); }
    void OnAfterLoaded(Core::Entity&) override { Journal().push_back("component loaded"); }
};

// A source whose object arrives one frame after it was asked for.
class NextFrameSource final : public Core::SceneObjectSource {
public:
    Platform::Tasks::Task<ObjectRef> GetSceneObjectAsync(Platform::Vector3 position,
                                                         Platform::Quaternion rotation,
                                                         SceneObject* parent) override {
        Journal().push_back("fetch");
        // Position and rotation are taken by value and so survive the wait, but parent is a plain
        // pointer and must still be alive a frame later.
        co_await Platform::Tasks::NextFrame();
        co_return ObjectRef(GetSceneObjectSync(position, rotation, parent));
    }
};

// An authored source of the kind holding the object directly.
template <typename T = Core::SceneObjectSource>
std::shared_ptr<T> Source(Core::SourceType kind, Platform::Engine::SceneObject* object) {
    // T may be a derived source such as NextFrameSource, which gets the same fields but delivers
    // its object later.
    auto source = std::make_shared<T>();
    source->sourceType = kind;
    source->sceneObject = Platform::Engine::Ref<Platform::Engine::SceneObject>(object);
    return source;
}

// Controller types and test classes registered in a scoped registry; a game group of General
// and GameTemp on one broker; a stepped main loop; the scenes reset afterwards.
class ControllerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        // The earlier factory is kept so that TearDown can put it back; the fixture starts from an
        // empty one.
        previousFactory = Core::Dimension::SetBindingsFactory({});
        Core::RegisterControllerTypes();
        // These aliases must be registered before a dimension creates or loads entities that use
        // them; the scoped registry member holds them for one test.
        Core::TypeUtilities::Register<RecordedMain>(Core::TypeAlias::TestMainController);
        Core::TypeUtilities::Register<StaffController>(Core::TypeAlias::StaffController);
        Core::TypeUtilities::Register<QueueController>(Core::TypeAlias::QueueController);
        Core::TypeUtilities::Register<CanteenController>(Core::TypeAlias::CanteenController);
        Core::TypeUtilities::Register<HookComponent>(Core::TypeAlias::SpeedComponent);
        previousSource = Core::BlueprintSource::Set(&library);
        general = std::make_unique<Core::Dimension>(Core::DimensionName::General);
        gameTemp = std::make_unique<Core::Dimension>(Core::DimensionName::GameTemp);
        // The lambda reads the members at each call, so a test may replace general, for example
        // with a RoundTrip result, and lookups by name then find the new dimension. Names other
        // than the two give null.
        Core::DimensionsUtility::SetGameSource(
            [this](Core::DimensionName name) -> Core::Dimension* {
                if (name == Core::DimensionName::General) return general.get();
                if (name == Core::DimensionName::GameTemp) return gameTemp.get();
                return nullptr;
            },
            &broker);
        Core::Dimension::SetCurrent(general.get());
        StaffController::waitAFrame = false;
        StaffController::failInit = false;
    }
    void TearDown() override {
        // The dimensions go first, while the game source, broker, blueprints and registered types
        // they may use are still in place. The global pointers are cleared or restored after that,
        // and the scenes are reset last.
        general.reset();
        gameTemp.reset();
        Core::DimensionsUtility::ClearGameSource();
        Core::Dimension::SetCurrent(nullptr);
        Core::BlueprintSource::Set(previousSource);
        Core::Dimension::SetBindingsFactory(std::move(previousFactory));
        Platform::Engine::SceneManager::Reset();
    }

    // A blueprint of the recorded main controller whose entities list the given controllers
    // and take their scene object from the source.
    Core::EntityBuilder& Blueprint(std::int32_t id, std::vector<Core::TypeAlias> controllers,
                                   std::shared_ptr<Core::ISceneObjectSource> source) {
        // The id is what CreateEntity takes later, so each blueprint in a test needs its own.
        auto& blueprint = library.Create("Laboratory", id);
        blueprint.Add(std::make_unique<Core::TypeComponent>(Core::TypeAlias::TestMainController));
        auto initialized = std::make_unique<Core::InitializedComponent>();
        initialized->initializedControllers = std::move(controllers);
        // Read before source is moved from below; with a null source the entity takes no scene
        // object and gets no source component.
        initialized->involveSceneObject = source != nullptr;
        initialized->mode = Core::SceneObjectInitializationMode::SceneObjectSource;
        blueprint.Add(std::move(initialized));
        blueprint.Add(std::make_unique<HookComponent>());
        if (source)
            blueprint.Add(std::make_unique<Core::SceneObjectSourceComponent>(std::move(source)));
        return blueprint;
    }

    // A template outside every scene carrying one recorded behaviour.
    Platform::Engine::SceneObject& Template(const char* name = "LabView") {
        // The fixture owns the templates through pointers, so a returned reference stays valid
        // when later calls make the vector grow.
        templates.push_back(std::make_unique<Platform::Engine::SceneObject>(name));
        templates.back()->AddBehaviour<RecordedBehaviour>();
        return *templates.back();
    }

    // Writes and reads with the same context and returns a separate dimension; the one passed in
    // is unchanged, and pointers to its entities do not refer to the copy.
    static std::unique_ptr<Core::Dimension> RoundTrip(const Core::Dimension& dimension) {
        const auto context = Core::SerializationContext::Clone();
        Core::BinaryWriter writer;
        Core::BinarySerializerRuntime::Serialize(dimension, writer, &context);
        Core::BinaryReader reader(writer.Bytes());
        return Core::BinarySerializerRuntime::Deserialize<Core::Dimension>(reader, &context);
    }

    // Declared first and so destroyed last, after the library, templates and dimensions that
    // follow it.
    Core::ScopedTypeRegistry registry;
    Platform::Engine::HeadlessLoop loop;
    Platform::Rx::MessageBroker broker;
    Core::BlueprintLibrary library;
    std::vector<std::unique_ptr<Platform::Engine::SceneObject>> templates;
    // Created while the fixture is constructed, before SetUp runs; the reference must not be used
    // once TearDown has reset the scenes.
    Platform::Engine::Scene& scene = Platform::Engine::SceneManager::CreateScene("Center");
    std::unique_ptr<Core::Dimension> general;
    std::unique_ptr<Core::Dimension> gameTemp;
    Core::Dimension::BindingsFactory previousFactory;
    // Not owned: it only remembers which source to put back.
    Core::IBlueprintSource* previousSource = nullptr;
};

}  // namespace Testing
