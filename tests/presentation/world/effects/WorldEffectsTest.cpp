#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/camera/Camera.h"
#include "platform/engine/Screen.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/input/PointerEvents.h"
#include "platform/input/StandaloneInputModule.h"
#include "platform/physics/Physics.h"
#include "platform/rx/Subject.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/ui/Graphics.h"
#include "presentation/world/effects/EffectsFixture.h"
#include "presentation/world/effects/SceneEffects.h"
#include "presentation/world/input/InputContracts.h"

namespace {

using namespace EffectsTesting;
using Project::PositionMode;
using Project::WorldEffect;

using WorldEffectsTest = EffectsTest;

TEST_F(WorldEffectsTest, EachPositionModePlacesTheEffectAsItSays) {
    SceneObject& agent = Target("Agent", {4, 0, 2});
    // Snapped: under the manager at the target plus the offset, following it every frame, and
    // gone after its 1.5 s.
    WorldEffect* stun = manager->ShowStun(&agent);
    ASSERT_NE(stun, nullptr);
    EXPECT_EQ(stun->GetSceneObject().Parent(), &manager->GetSceneObject());
    EXPECT_EQ(stun->GetSceneObject().Position(), (Vector3{4, 1, 2}));
    agent.localPosition = {6, 0, 2};
    loop.RunFrame();
    EXPECT_EQ(stun->GetSceneObject().Position(), (Vector3{6, 1, 2}));
    // The target destroyed: it stays at the last point until its time is up.
    SceneManager::Destroy(agent);
    loop.RunFrame();
    EXPECT_EQ(stun->GetSceneObject().Position(), (Vector3{6, 1, 2}));
    loop.RunFor(1.5);
    EXPECT_FALSE(stun->isActive);
    EXPECT_EQ(Pooled(Flash), 1u);

    // Parented: under the target, moved by the offset from where the pool put it.
    SceneObject& doran = Target("Doran", {1, 0, 1});
    WorldEffect* appearance = manager->ShowDoranEffect(&doran);
    ASSERT_NE(appearance, nullptr);
    EXPECT_EQ(appearance->GetSceneObject().Parent(), &doran);
    EXPECT_EQ(appearance->GetSceneObject().localPosition, (Vector3{0, 1, 0}));

    // Left be: at the target's place when shown, not following it.
    SceneObject& vesna = Target("Vesna", {-3, 0, 0});
    WorldEffect* left = manager->ShowVesnaEffect(&vesna);
    ASSERT_NE(left, nullptr);
    vesna.localPosition = {0, 0, 0};
    loop.RunFrame();
    EXPECT_EQ(left->GetSceneObject().Position(), (Vector3{-3, 1, 0}));
}

TEST_F(WorldEffectsTest, TheCustomModeFailsBeforeAnythingIsTaken) {
    SceneObject& agent = Target("Agent", {});
    manager->stunEffect->positionMode = PositionMode::Custom;
    EXPECT_THROW(manager->ShowStun(&agent), std::out_of_range);
    EXPECT_EQ(manager->GetSceneObject().Children().size(), 1u);  // the canvas only
    EXPECT_TRUE(Log().empty());
}

TEST_F(WorldEffectsTest, AFacilityUpgradeFlashesEveryMeshButTheShadows) {
    SceneObject& tier = Target("Tier", {2, 0, 3});
    for (const char* name : {"Body", "Lamp", "Body_Shadow"})
        tier.AddChild(name).AddBehaviour<Platform::Engine::MeshRenderer>();
    tier.AddChild("Off").AddBehaviour<Platform::Engine::MeshRenderer>();
    tier.Find("Off")->SetActive(false);
    manager->ShowFacilityUpgrade(&tier);
    std::vector<WorldEffect*> flashes;
    Project::ComponentsInChildren(manager->GetSceneObject(), false, flashes);
    ASSERT_EQ(flashes.size(), 2u);
    for (WorldEffect* flash : flashes) {
        EXPECT_TRUE(flash->isActive);
        EXPECT_EQ(flash->GetSceneObject().Position(), (Vector3{2, 1, 3}));
    }
    EXPECT_EQ(manager->ShowFacilityBroken(&tier, true).size(), 0u);  // not authored: nothing
}

TEST_F(WorldEffectsTest, ClickingTwiceWithinTheRepeatIntervalPlaysTheOverlayOnce) {
    SceneObject& button = Target("Button", {});
    auto& click = button.AddBehaviour<Platform::Ui::Button>();
    auto& handler = button.AddBehaviour<Project::EffectClickHandler>();
    handler.clickableSource = &button;
    handler.effectInfo = std::make_shared<Project::OverlayEffectInfo>();
    handler.effectInfo->source = std::make_shared<Core::SceneObjectSource>();
    handler.effectInfo->source->sourceType = Core::SourceType::AssetDatabase;
    handler.effectInfo->source->asset = Popup;
    handler.effectInfo->releaseAfter = 1;
    loop.RunFrame();  // starts: subscribes to the button
    click.Click();
    loop.RunFor(0.2);
    click.Click();
    EXPECT_EQ(Log(), (std::vector<std::string>{"popup.play()"}));
    loop.RunFor(0.3);
    click.Click();
    EXPECT_EQ(Log().size(), 2u);
    handler.IsBlocked = true;
    loop.RunFor(0.5);
    click.Click();
    EXPECT_EQ(Log().size(), 2u);
    // The overlays end by themselves after their second.
    loop.RunFor(1.1);
    EXPECT_EQ(Pooled(Popup), 2u);

    // The handler destroyed: the button's click reaches nothing.
    const auto info = handler.effectInfo;
    handler.IsBlocked = false;
    SceneManager::Destroy(handler);
    click.Click();
    EXPECT_EQ(Log().size(), 2u);

    // An overlay destroyed while its time runs just goes; the next one is a live object.
    Project::OverlayEffect* shown = info->Show();
    ASSERT_NE(shown, nullptr);
    SceneManager::Destroy(shown->GetSceneObject());
    loop.RunFor(1.1);
    Project::OverlayEffect* next = info->Show();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->IsDestroyed());
    EXPECT_TRUE(next->isActive);
}

// A world object the player taps, as the room's currency bubble is: its pointer clicks are its
// click stream.
class TappedInWorld : public Platform::Engine::Behaviour,
                      public Project::IClickable,
                      public Platform::Input::IPointerClickHandler {
public:
    Platform::Rx::Subject<Platform::Rx::Unit> clicks;
    Platform::Rx::Observable<Platform::Rx::Unit> OnClick() override { return clicks; }
    void OnPointerClick(const Platform::Input::PointerEventData&) override {
        clicks.OnNext(Platform::Rx::Unit{});
    }
};

TEST_F(WorldEffectsTest, ATapThroughTheCameraOnAClickablesColliderPlaysTheOverlay) {
    // The phone's screen, an event system and a camera straight down from 20 units with size
    // 10: the ground point (x, z) is at the pixel (540 + 96 x, 960 + 96 z).
    Platform::Engine::Screen::SetResolution(1080, 1920);
    SceneObject& input = Target("EventSystem", {});
    input.AddBehaviour<Platform::Input::EventSystem>();
    input.AddBehaviour<Platform::Input::StandaloneInputModule>();
    SceneObject& eye = Target("Main Camera", {0, 20, 0});
    eye.localRotation = Platform::Rotation::Euler({90, 0, 0});
    auto& lens = eye.AddBehaviour<Platform::Engine::Camera>();
    lens.orthographicSize = 10;
    lens.farClipPlane = 100;
    lens.mainCamera = true;
    eye.AddBehaviour<Platform::Input::PhysicsRaycaster>();
    auto tap = [&](float x, float z) {
        Platform::Input::InputEvents::PostTap({540 + 96 * x, 960 + 96 * z});
        for (int i = 0; i < 20 && Platform::Input::InputEvents::Pending() > 0; ++i)
            loop.RunFrame();
        loop.RunFrame();
    };

    SceneObject& bubble = Target("Bubble", {2, 0, 1});
    bubble.AddBehaviour<Platform::Engine::BoxCollider>();
    bubble.AddBehaviour<TappedInWorld>();
    auto& handler = Target("Room", {}).AddBehaviour<Project::EffectClickHandler>();
    handler.clickableSource = &bubble;
    handler.effectInfo = std::make_shared<Project::OverlayEffectInfo>();
    handler.effectInfo->source = std::make_shared<Core::SceneObjectSource>();
    handler.effectInfo->source->sourceType = Core::SourceType::AssetDatabase;
    handler.effectInfo->source->asset = Popup;
    handler.effectInfo->releaseAfter = 1;
    loop.RunFrame();  // starts: subscribes to the bubble's clicks

    tap(2, 1);
    EXPECT_EQ(Log(), (std::vector<std::string>{"popup.play()"}));
    loop.RunFor(0.5);
    tap(-3, -3);  // the ground beside it
    EXPECT_EQ(Log().size(), 1u);
    tap(2.4f, 1.4f);  // the box's corner
    EXPECT_EQ(Log().size(), 2u);

    // The handler gone, taps on the bubble reach nothing; the bubble gone, nothing is hit.
    loop.RunFor(0.5);
    SceneManager::Destroy(handler);
    tap(2, 1);
    SceneManager::Destroy(bubble);
    tap(2, 1);
    EXPECT_EQ(Log().size(), 2u);
    Platform::Input::InputEvents::Clear();
    Platform::Engine::Screen::Reset();
}

TEST_F(WorldEffectsTest, AWaypointLoopCarriesItsObjectRoundAndGivesItBackWhenStopped) {
    SceneObject& track = Target("Track", {});
    auto& mover = track.AddBehaviour<Project::MoveByWaypointsEffect>();
    for (Vector3 at : {Vector3{0, 0, 0}, Vector3{4, 0, 0}, Vector3{4, 0, 3}}) {
        SceneObject& point = track.AddChild("Point");
        point.localPosition = at;
        mover.waypoints.emplace_back(&point);
    }
    mover.speed = 2;
    mover.effect = Spark;
    mover.Play();
    SceneObject* spark = mover.visualEffect.Get();
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->Parent(), &track);
    loop.RunFor(1.0);  // half way along the first leg (4 units at 2 per second)
    EXPECT_NEAR(spark->Position().x, 2, 0.1);
    loop.RunFor(1.0 + 1.5 + 2.5);  // the loop is 12 units long: back at the start
    EXPECT_NEAR(spark->Position().x, 0, 0.1);
    EXPECT_NEAR(spark->Position().z, 0, 0.1);
    mover.Stop();
    EXPECT_FALSE(spark->ActiveSelf());
    EXPECT_EQ(Pooled(Spark), 1u);

    // Its object destroyed mid-loop: the loop dies with it; then the mover itself while it
    // plays.
    mover.Play();
    loop.RunFor(0.5);
    SceneManager::Destroy(*mover.visualEffect);
    loop.RunFor(0.5);
    EXPECT_EQ(Platform::Tweening::Tweens::TotalActive(), 0);
    mover.isPlaying = false;
    mover.Play();
    loop.RunFor(0.5);
    SceneManager::Destroy(track);
    loop.RunFor(0.5);
    EXPECT_EQ(Platform::Tweening::Tweens::TotalActive(), 0);
}

TEST_F(WorldEffectsTest, ThingsThatLookAtTheCameraTakeItsTurnOrFaceAwayFromIt) {
    SceneObject& sign = Target("Sign", {0, 0, 5});
    sign.AddBehaviour<Project::LookAtCamera>();
    loop.RunFrame();
    EXPECT_EQ(sign.localRotation, camera.rotation);
    camera.orthographic = false;
    camera.position = {0, 0, 0};
    loop.RunFrame();
    const Vector3 forward = Platform::Rotation::Forward(sign.localRotation);
    EXPECT_NEAR(forward.z, 1, 1e-5);  // away from the camera behind it
}

}  // namespace

namespace {

// The shipped effects manager, read by the asset system from data/, hands out its effects.
class ShippedEffectsTest : public EffectsTesting::EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        SceneManager::Reset();
        Platform::Engine::ContentFolder::Override(std::string(PARAVAULT_SOURCE_DIR) + "/data");
        Core::AddressablesHelper::Reset();
        scene = &SceneManager::CreateScene("Project");
        scene->CreateObject("AssetSystem").AddBehaviour<Core::AssetSystem>();
        pool = &scene->CreateObject("AssetPool").AddBehaviour<Core::AssetPool>();
        Core::AssetSystem::Instance()->Initialize();
        SceneObject* authored =
            Core::AssetSystem::SceneObjectReference(Core::AssetSystem::Hash("Effects"));
        ASSERT_NE(authored, nullptr);
        manager = SceneManager::Instantiate(*authored).GetBehaviour<Project::EffectsManager>();
        ASSERT_NE(manager, nullptr);
        manager->Initialize();
    }
};

TEST_F(ShippedEffectsTest, TheShippedManagerHandsOutItsMarkersAndEffects) {
    SceneObject& agent = Target("Agent", {});
    Project::CanvasEffectInstance bar = manager->HealthBar(&agent);
    bar.Show();
    ASSERT_NE(bar.Instance(), nullptr);
    EXPECT_EQ(bar.Instance()->GetSceneObject().Name(), "HealthBarMarker");
    EXPECT_NE(manager->ShowStun(&agent), nullptr);
    manager->ShowCurrencyReceived({1, 0, 1}, Project::CurrencyCost());
    loop.RunFor(2);
    EXPECT_EQ(Pooled(Core::AssetSystem::Hash("CurrencyReceivedMarker")), 1u);
    bar.Dispose();
    EXPECT_EQ(Pooled(Core::AssetSystem::Hash("HealthBarMarker")), 1u);
}

}  // namespace
