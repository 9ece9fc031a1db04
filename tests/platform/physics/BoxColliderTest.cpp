#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/assets/ContentLoader.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/input/InputContent.h"
#include "platform/math/Rotation.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TriggerContacts.h"
#include "platform/scene/Scene.h"

using namespace Platform;
using Platform::Engine::BoxCollider;
using Platform::Engine::SceneManager;
using Platform::Engine::SceneObject;

namespace {

// What the trigger boxes on its object were told, as "enter Name" / "exit Name".
class ContactLog : public Engine::Behaviour, public Engine::ITriggerListener {
public:
    std::vector<std::string> seen;
    void OnTriggerEnter(BoxCollider& other) override {
        seen.push_back("enter " + other.GetSceneObject().Name());
    }
    void OnTriggerExit(BoxCollider& other) override {
        seen.push_back("exit " + other.GetSceneObject().Name());
    }
};

class BoxColliderTest : public ::testing::Test {
protected:
    ~BoxColliderTest() override { SceneManager::Reset(); }

    BoxCollider& Box(const std::string& name, Vector3 at, Vector3 size, float yaw = 0) {
        SceneObject& object = scene.CreateObject(name);
        object.localPosition = at;
        object.localRotation = Rotation::Euler({0, yaw, 0});
        auto& box = object.AddBehaviour<BoxCollider>();
        box.size = size;
        return box;
    }

    Engine::HeadlessLoop loop;
    Engine::Scene& scene = SceneManager::CreateScene("Boxes");
};

TEST_F(BoxColliderTest, TurnedBoxesOverlapAsTheyAreTurnedNotAsTheirBounds) {
    struct Case {
        const char* what;
        Vector3 otherAt;
        float yaw, otherYaw;
        bool overlap;
    };
    // A bar 4 long on its x, 1 thick, and a unit cube.
    const Case cases[] = {
        {"straight bar reaches along x", {2.3f, 0, 0}, 0, 0, true},
        {"straight bar is thin along z", {0, 0, 1.8f}, 0, 0, false},
        {"bar turned 90° reaches along z", {0, 0, 2.3f}, 90, 0, true},
        {"bar turned 90° is thin along x", {1.8f, 0, 0}, 90, 0, false},
        // The turned cube's corner points at the bar's end: 2 + √2/2 ≈ 2.71.
        {"cube turned 45° reaches with its corner", {2.65f, 0, 0}, 0, 45, true},
        {"past the turned corner", {2.75f, 0, 0}, 0, 45, false},
        // Both bounds overlap here, the turned boxes do not (a gap across the diagonal).
        {"bounds overlap, boxes do not", {2.2f, 0, 1.35f}, 45, 45, false},
        {"touching faces count", {2.5f, 0, 0}, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxCollider& bar = Box("Bar", {}, {4, 1, 1}, c.yaw);
        BoxCollider& cube = Box("Cube", c.otherAt, {1, 1, 1}, c.otherYaw);
        EXPECT_EQ(bar.Overlaps(cube), c.overlap);
        EXPECT_EQ(cube.Overlaps(bar), c.overlap);
        SceneManager::Destroy(bar.GetSceneObject());
        SceneManager::Destroy(cube.GetSceneObject());
    }
}

TEST_F(BoxColliderTest, WorldBoundsEncloseTheTurnedScaledBox) {
    BoxCollider& box = Box("Box", {1, 0, 0}, {2, 1, 1}, 90);
    box.center = {1, 0, 0};  // turned with the object: it moves to -z
    box.GetSceneObject().localScale = {2, 2, 2};
    Vector3 min, max;
    box.WorldBounds(min, max);
    // Size 4 × 2 × 2 in the world, its long side along z, centred at (1, 0, -2).
    EXPECT_NEAR(min.x, 0, 1e-4f);
    EXPECT_NEAR(max.x, 2, 1e-4f);
    EXPECT_NEAR(min.y, -1, 1e-4f);
    EXPECT_NEAR(max.y, 1, 1e-4f);
    EXPECT_NEAR(min.z, -4, 1e-4f);
    EXPECT_NEAR(max.z, 0, 1e-4f);
}

// One collider, authored once, is what rays hit and what a turned trigger volume counts.
TEST_F(BoxColliderTest, AnAuthoredTriggerVolumeIsHitByRaysAndSeesFiguresComeAndGo) {
    Input::RegisterInputContentTypes();
    const auto authored = Engine::ContentTypes::MakeTemplate(
        nlohmann::json::parse(R"({"name": "Doorway", "rotation": [0, 90, 0], "behaviours": [
            {"type": "BoxCollider", "size": [4, 2, 1], "isTrigger": true}]})"),
        Engine::ContentContext{"doorway.json", ""});
    SceneObject& door = SceneManager::Instantiate(*authored);
    door.SetActive(true);
    auto* volume = door.GetBehaviour<BoxCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger);
    auto& log = door.AddBehaviour<ContactLog>();

    const auto hit = Engine::Physics::Raycast(Ray({0, 10, 1.5f}, {0, -1, 0}), 100);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, volume);
    EXPECT_NEAR(hit->distance, 9, 1e-4f);

    // The volume is turned: 4 long across z, 1 thin across x.
    BoxCollider& inside = Box("Inside", {0, 0, 1.5f}, {0.5f, 2, 0.5f});
    BoxCollider& beside = Box("Beside", {1.5f, 0, 0}, {0.5f, 2, 0.5f});
    loop.RunFrame();
    EXPECT_EQ(log.seen, (std::vector<std::string>{"enter Inside"}));
    beside.GetSceneObject().localPosition = {0, 0, -1};
    inside.GetSceneObject().localPosition = {0, 0, 3};
    loop.RunFrame();
    EXPECT_EQ(log.seen, (std::vector<std::string>{"enter Inside", "exit Inside", "enter Beside"}));
    EXPECT_EQ(Engine::TriggerContacts::ContactCount(), 1u);
    // Switched off, the pair ends without an exit (whoever counts must notice).
    beside.SetEnabled(false);
    loop.RunFrame();
    EXPECT_EQ(Engine::TriggerContacts::ContactCount(), 0u);
    EXPECT_EQ(log.seen.size(), 3u);
    EXPECT_EQ(Engine::Physics::RaycastAll(Ray({0, 10, -1}, {0, -1, 0}), 100).size(), 1u);
}

}  // namespace
