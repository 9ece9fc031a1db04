/*
 * Sets up a small world in which visual effects can be tested: an asset system with a pool, an
 * effects manager made from an authored template, and a camera with simple arithmetic. The camera
 * is installed as the global projection, so changing its public fields in a test changes what the
 * effects see in the next frame. Authored recorder handlers write their calls into one shared log,
 * which tests compare as text. SetUp has a fixed order, since content types must be registered and
 * the asset system initialized before the manager's template can be looked up and instantiated.
 */
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "framework/assets/AssetSystem.h"
#include "platform/assets/ContentLoader.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/math/Rotation.h"
#include "platform/runtime/EngineUpdates.h"
#include "platform/scene/Scene.h"
#include "presentation/PresentationContent.h"
#include "presentation/world/effects/EffectsManager.h"
#include "presentation/world/effects/IWorldProjection.h"
#include "support/ContentFixture.h"

namespace EffectsTesting {

using Platform::Vector3;
using Platform::Engine::Ref;
using Platform::Engine::SceneManager;
using Platform::Engine::SceneObject;

// A top-down camera over the ground: a view of 2 × size by 2 × size × aspect world units
// centred on its position, x to the right and z up the screen.
class TopDownCamera : public Project::IWorldProjection {
public:
    Vector3 position;
    // A pitch of 90 degrees turns the view straight down, in keeping with the x and z mapping of
    // WorldToViewportPoint.
    Platform::Quaternion rotation = Platform::Rotation::Euler({90, 0, 0});
    float size = 10;
    float aspect = 1;
    bool enabled = true;
    bool orthographic = true;

    bool IsCameraEnabled() const override { return enabled; }
    bool IsOrthographic() const override { return orthographic; }
    float OrthographicSize() const override { return size; }
    Vector3 WorldToViewportPoint(Vector3 world) const override {
        // The visible range maps to 0..1 with the camera's position at 0.5. With size 10 and
        // aspect 1, x = 5 gives 5 / 20 + 0.5 = 0.75, and x = 11 gives 1.05, outside the view.
        // World height is ignored and the depth is a constant in front of the camera.
        return {(world.x - position.x) / (2 * size * aspect) + 0.5f,
                (world.z - position.z) / (2 * size) + 0.5f, 10};
    }
    Vector3 CameraPosition() const override { return position; }
    Platform::Quaternion CameraRotation() const override { return rotation; }
};

// Every handler call of the authored TestRecorder handlers: "<name>.play(<context>)" and
// "<name>.dispose".
inline std::vector<std::string>& Log() {
    // A static inside an inline function is a single object for the whole program, so handlers and
    // tests in different source files share it. It also survives from test to test, hence the
    // clearing in SetUp and TearDown.
    static std::vector<std::string> log;
    return log;
}

class TestRecorder : public Project::VisualEffectHandler {
public:
    std::string name;
    void OnPlay(const std::any& context) override {
        // The pointer form of any_cast gives null for an empty context or one of another type
        // instead of throwing; such a play is logged as "<name>.play()".
        const auto* text = std::any_cast<std::string>(&context);
        Log().push_back(name + ".play(" + (text ? *text : "") + ")");
    }
    void OnDispose() override { Log().push_back(name + ".dispose"); }

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override {
        auto copy = std::make_unique<TestRecorder>();
        // The name has to travel with the copy, or the copy's log entries would lose the prefix
        // the tests compare.
        copy->name = name;
        return copy;
    }
};

// Asset ids, which must match the ones in the fixture's content. Tests use them to ask the pool
// about an asset, and SetUp to find the manager's template.
inline constexpr std::int32_t Bar = 101, Flash = 102, CoinsMagnet = 103, Popup = 104, Spark = 105,
                              EffectsTemplate = 106;

// The project scene of tests/fixtures/effects: the asset system with its pool, the authored
// effects manager with its world-space canvas, and a top-down camera installed for the effects.
class EffectsTest : public Testing::ContentFixture {
protected:
    EffectsTest() : ContentFixture("effects") {}

    void SetUp() override {
        ContentFixture::SetUp();
        Project::RegisterPresentationContent();
        // Lets the authored JSON name this test-only handler; its one field is read into the
        // recorder's name.
        Platform::Engine::ContentTypes::RegisterBehaviour(
            "TestRecorder", {"name"},
            [](const nlohmann::json& v, const Platform::Engine::ContentContext& at) {
                auto recorder = std::make_unique<TestRecorder>();
                recorder->name = at.String(v, "name");
                return recorder;
            });
        Log().clear();
        // Set hands back the projection that was installed before, which TearDown needs.
        previousCamera = Project::WorldProjection::Set(&camera);
        scene = &SceneManager::CreateScene("Project");
        // Both behaviours must exist before Initialize is called, and Instance() relies on the
        // system having been added.
        scene->CreateObject("AssetSystem").AddBehaviour<Core::AssetSystem>();
        pool = &scene->CreateObject("AssetPool").AddBehaviour<Core::AssetPool>();
        Core::AssetSystem::Instance()->Initialize();
        SceneObject* authored = Core::AssetSystem::SceneObjectReference(EffectsTemplate);
        // A fatal failure here leaves SetUp and the test body is skipped, so tests may use manager
        // without checking it. TearDown still runs.
        ASSERT_NE(authored, nullptr);
        SceneObject& effects = SceneManager::Instantiate(*authored);
        manager = effects.GetBehaviour<Project::EffectsManager>();
        ASSERT_NE(manager, nullptr);
        manager->Initialize();
        canvas = effects.Find("WorldSpaceEffects");
    }
    void TearDown() override {
        // The camera is a member of the fixture, so the global pointer to it must be replaced
        // before the fixture is destroyed.
        Project::WorldProjection::Set(previousCamera);
        ContentFixture::TearDown();
        // Cleared last, so that whatever handlers record while the scene is taken down does not
        // reach the next test.
        Log().clear();
    }

    SceneObject& Target(const std::string& name, Vector3 at) {
        SceneObject& object = scene->CreateObject(name);
        object.localPosition = at;
        return object;
    }
    // Objects given back and waiting in the pool for that asset.
    std::size_t Pooled(std::int32_t asset) const { return pool->QueuedCount(asset); }

    Platform::Engine::HeadlessLoop loop{0.0, 7u};
    Platform::Engine::FrameRegistration engine = Platform::Engine::AttachEngineUpdates();
    TopDownCamera camera;
    Project::IWorldProjection* previousCamera = nullptr;
    // The pointers from here on are filled by SetUp and do not own anything; the objects belong to
    // the scene.
    Platform::Engine::Scene* scene = nullptr;
    Core::AssetPool* pool = nullptr;
    Project::EffectsManager* manager = nullptr;
    SceneObject* canvas = nullptr;
};

}  // namespace EffectsTesting
