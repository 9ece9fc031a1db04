#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "GameTestSupport.h"
#include "framework/assets/AddressablesHelper.h"
#include "framework/state_machines/SequenceSSM.h"
#include "lifecycle/application/App.h"
#include "lifecycle/consent/ConsentController.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/server_time/NTPTime.h"
#include "platform/assets/AddressableScenes.h"
#include "platform/assets/Resources.h"
#include "platform/camera/Camera.h"
#include "platform/engine/Screen.h"
#include "platform/frontend/ScreenTarget.h"
#include "platform/frontend/WorldDrawList.h"
#include "platform/input/Input.h"
#include "platform/network/Reachability.h"
#include "platform/runtime/EngineUpdates.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PlayerPrefs.h"
#include "presentation/ui/manager/UiManager.h"
#include "presentation/world/camera/CameraMovementController.h"
#include "presentation/world/camera/CameraZoomController.h"
#include "presentation/world/lighting/DayNightMaterialsController.h"
#include "presentation/world/rendering/WorldVisual.h"
#include "scenarios/engine/Tutorial.h"

using namespace Testing;
using Platform::WorldDrawItem;
using Platform::WorldDrawLayer;
using Platform::WorldDrawList;
using Platform::Engine::SceneObject;

namespace {

// One process of the shipped game booted as the executable boots it (the project scene with
// the UI root and the camera rig), with the player's consent given on an earlier run, played
// into its first center: the world as the window would draw it.
class WorldPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterWholeGame();
        Platform::PlayerPrefs::SetInt(Project::ConsentController::PreferenceKey, 1);
        Platform::PlayerPrefs::Save();
        loop.emplace(0.0);
        engine = Platform::Engine::AttachEngineUpdates();
        Platform::Reachability::Force(Platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        const std::int64_t base =
            Core::DateTime(2030, 6, 1, 12, 0, 0, Core::DateTimeKind::Utc).Ticks();
        timeServer.emplace([base](std::span<const std::uint8_t> request) {
            return std::vector<UdpResponder::Reply>{{UdpResponder::SoundReply(request, base)}};
        });
        savedNtp = Project::NTPTime::Settings();
        Project::NtpSettings local;
        local.servers = {"127.0.0.1"};
        local.port = timeServer->Port();
        local.receiveTimeout = std::chrono::milliseconds(500);
        Project::NTPTime::SetSettings(local);
        Project::App::Reset();
        CloudSaves::CloudSavesManager::SetImplementation(std::make_unique<TestCloud>(cloud));
        Firebase::FirebaseManager::SetImplementation(
            std::make_unique<RecordingCrashReporter>(crashReports));
        bootHandle = Project::App::Boot();
    }
    void TearDown() override {
        if (auto* cycle =
                dynamic_cast<Project::GameCycleController*>(Project::App::GameCycleController()))
            cycle->Disable();
        Testing::ReleaseGameServices();
        Core::AddressablesHelper::Reset();
        Platform::Engine::Resources::UnloadAll();
        engine = {};
        loop.reset();
        Project::NTPTime::SetSettings(savedNtp);
        timeServer.reset();
        Platform::Reachability::Force(std::nullopt);
        Core::SequenceSSM::ReleaseDroppedMachines();
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(300));
            loop->RunFrame();
            Core::SequenceSSM::ReleaseDroppedMachines();
        }
        return done();
    }
    void Play(double seconds) {
        const int frames = static_cast<int>(seconds * 60);
        for (int frame = 0; frame < frames; ++frame)
            loop->RunFrame();
    }
    void NewGame() {
        ASSERT_TRUE(RunUntil([] {
            const auto* cycle =
                dynamic_cast<Project::GameCycleController*>(Project::App::GameCycleController());
            return cycle && cycle->LoadingFlow() && cycle->LoadingFlow()->IsFinished() &&
                   cycle->GameCycleState() == Project::GameCycleState::SessionActive;
        }));
        Play(1);
    }
    WorldDrawList& Picture() {
        Platform::WorldPicture::Collect(list, Platform::Engine::Screen::Width(),
                                        Platform::Engine::Screen::Height());
        return list;
    }
    static SceneObject* Find(const std::string& path) {
        return Platform::ScreenTarget::FindObject(path);
    }
    // The drawn items of the looks on the object and below it.
    std::vector<WorldDrawItem> ItemsUnder(const std::string& path) {
        std::vector<WorldDrawItem> found;
        const SceneObject* root = Find(path);
        if (!root) return found;
        for (const WorldDrawItem& item : list.items) {
            const auto* visual = static_cast<const Project::WorldVisual*>(item.owner);
            for (const SceneObject* o = &visual->GetSceneObject(); o; o = o->Parent())
                if (o == root) {
                    found.push_back(item);
                    break;
                }
        }
        return found;
    }
    WorldDrawList list;
    TempDataFolder folder;
    std::optional<Platform::Engine::HeadlessLoop> loop;
    Platform::Engine::FrameRegistration engine;
    std::optional<UdpResponder> timeServer;
    Project::NtpSettings savedNtp;
    std::shared_ptr<TestCloud::State> cloud = std::make_shared<TestCloud::State>();
    std::shared_ptr<std::vector<std::string>> crashReports =
        std::make_shared<std::vector<std::string>>();
    Platform::Engine::SceneHandle bootHandle;
};

bool Contains(const WorldDrawItem& item, Platform::Vector2 point) {
    return point.x >= item.x && point.x <= item.x + item.width && point.y >= item.y &&
           point.y <= item.y + item.height;
}

TEST_F(WorldPictureTest, TheFirstCenterShowsItsRoomsByStateAndTheFacilitiesAtTheirTiers) {
    NewGame();
    const WorldDrawList& picture = Picture();
    ASSERT_TRUE(picture.hasCamera);
    // Every room's floor is drawn where a tap on it lands.
    for (const char* room : {"Laboratory1", "Laboratory2", "Obelisk", "ContainmentRoom"}) {
        SCOPED_TRACE(room);
        const std::string floor = std::string("Center/") + room + "/Floor";
        const Platform::ScreenTarget target = Platform::ScreenTarget::Of(floor);
        ASSERT_TRUE(target.found) << target.problem;
        const auto items = ItemsUnder(floor);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].layer, WorldDrawLayer::Floor);
        EXPECT_TRUE(Contains(items[0], target.position));
    }
    // The first laboratory is built: its walls and its facilities' looks show; the second
    // waits to be built and shows only its floor and its waiting look.
    EXPECT_FALSE(ItemsUnder("Center/Laboratory1/Built").empty());
    EXPECT_TRUE(ItemsUnder("Center/Laboratory1/Available").empty());
    for (const char* facility : {"MineralScanner", "BiomassScanner", "SampleStorage"}) {
        const auto looks = ItemsUnder(std::string("Center/Laboratory1/") + facility);
        ASSERT_EQ(looks.size(), 1u) << facility;
        EXPECT_EQ(looks[0].layer, WorldDrawLayer::Object);
    }
    EXPECT_TRUE(ItemsUnder("Center/Laboratory2/Built").empty());
    EXPECT_FALSE(ItemsUnder("Center/Laboratory2/Available").empty());
    // The center's lighting runs with its clock: a morning is warmer than the white of noon.
    const auto* lighting = Find("Center")->GetBehaviour<Project::DayNightMaterialsController>();
    ASSERT_NE(lighting, nullptr);
    EXPECT_TRUE(lighting->IsActive());
    EXPECT_LT(picture.tint.b, picture.tint.r) << "the morning preset is warm";
    // Layers in order, far to near within each.
    for (std::size_t i = 1; i < picture.items.size(); ++i) {
        const WorldDrawItem& a = picture.items[i - 1];
        const WorldDrawItem& b = picture.items[i];
        ASSERT_TRUE(a.layer < b.layer || (a.layer == b.layer && a.depth >= b.depth)) << i;
    }
}

TEST_F(WorldPictureTest, ZoomingOutShrinksTheRoomsAboutTheScreen) {
    NewGame();
    Platform::Engine::Camera* camera = Platform::Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    Picture();
    const auto before = ItemsUnder("Center/Laboratory1/Floor");
    ASSERT_EQ(before.size(), 1u);
    camera->orthographicSize *= 2;
    Picture();
    const auto after = ItemsUnder("Center/Laboratory1/Floor");
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NEAR(after[0].width, before[0].width / 2, 0.5f);
    EXPECT_NEAR(after[0].height, before[0].height / 2, 0.5f);
}

// A tap on a room's floor goes through the event system, the floor's collider and its click
// dispatcher to the room, which asks for its screen by its state (a built room its built screen,
// one waiting to be built its available screen). The shipped screens stand in for the room
// screens here.
TEST_F(WorldPictureTest, ATapOnARoomOpensTheScreenOfItsState) {
    NewGame();
    auto* manager = Core::UI::UiManager::Instance();
    ASSERT_NE(manager, nullptr);
    using Core::UI::UiElementType;
    auto standIn = [&](UiElementType type, UiElementType shown) {
        int index = -1;
        const auto* info = manager->GetInfo(shown, index);
        ASSERT_NE(info, nullptr);
        Core::UI::UiElementInfo entry = *info;
        entry.elementType = type;
        manager->elementInfos.push_back(entry);
    };
    struct Case {
        const char* floor;
        UiElementType asked;
    };
    const std::size_t shipped = manager->elementInfos.size();
    for (const Case& c :
         {Case{"Center/Laboratory1/Floor", UiElementType::ModuleScreen_Built},
          Case{"Center/Laboratory2/Floor", UiElementType::ModuleScreen_Available}}) {
        SCOPED_TRACE(c.floor);
        manager->HideAllElements();
        // Only the screen the room should ask for is there: any other request opens nothing.
        manager->elementInfos.resize(shipped);
        standIn(c.asked, UiElementType::Settings);
        Play(1);
        ASSERT_FALSE(manager->IsShowing(UiElementType::Settings));
        const Platform::ScreenTarget target = Platform::ScreenTarget::Of(c.floor);
        ASSERT_TRUE(target.found) << target.problem;
        Platform::Input::InputEvents::PostMouseMove(target.position);
        Platform::Input::InputEvents::PostMouseDown(0, target.position);
        Play(0.25);
        Platform::Input::InputEvents::PostMouseUp(0, target.position);
        EXPECT_TRUE(RunUntil([&] { return manager->IsShowing(UiElementType::Settings); }, 300));
    }
}

// The window's drag and wheel reach the camera as gestures (the desktop posts them so): a drag
// moves the ground with the pointer and stops at the center's bounds; the wheel zooms within
// the rig's zoom bounds.
TEST_F(WorldPictureTest, DragsPanTheCameraWithinTheCentersBoundsAndTheWheelZooms) {
    NewGame();
    // The introduction holds the camera until it is played through: a tap on its screen
    // whenever it waits for one.
    int frames = 0;
    ASSERT_TRUE(RunUntil([&frames] {
        auto* tutorial = dynamic_cast<Project::Tutorial*>(Project::Game::Tutorial());
        if (tutorial != nullptr &&
            tutorial->IsCompleted(Project::AuxiliaryTutorialType::Introduction))
            return true;
        if (++frames % 30 == 0)
            if (const auto target = Platform::ScreenTarget::Of("UI/Expanded/Safe/Tutorial/Skip");
                target.found)
                Platform::Input::InputEvents::PostClick(target.position);
        return false;
    }));
    Platform::Engine::Camera* camera = Platform::Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    auto* movement =
        camera->GetSceneObject().Parent()->GetBehaviour<Project::CameraMovementController>();
    auto* zoom = camera->GetSceneObject().Parent()->GetBehaviour<Project::CameraZoomController>();
    ASSERT_NE(movement, nullptr);
    ASSERT_NE(zoom, nullptr);
    using Platform::Input::InputEvents;
    const Platform::Vector2 centre{Platform::Engine::Screen::Width() / 2.0f,
                                   Platform::Engine::Screen::Height() / 2.0f};
    auto drag = [&](Platform::Vector2 by, int steps) {
        InputEvents::PostSwipeStart(centre);
        Play(0.05);
        for (int i = 1; i <= steps; ++i) {
            InputEvents::PostSwipe({centre.x + by.x * i / steps, centre.y + by.y * i / steps});
            Play(0.05);
        }
        InputEvents::PostSwipeEnd({centre.x + by.x, centre.y + by.y});
        Play(3);
    };
    const Platform::Vector3 start = movement->PointInPlane();
    drag({120, 0}, 6);
    const Platform::Vector3 moved = movement->PointInPlane();
    EXPECT_LT(moved.x, start.x - 1) << "dragged right, the view goes left";
    EXPECT_NEAR(moved.z, start.z, 0.5f);
    // However far it is dragged, the view stays over the center (bounds x -10..40).
    for (int i = 0; i < 6; ++i)
        drag({600, 0}, 6);
    const float leftmost = movement->PointInPlane().x;
    EXPECT_GE(leftmost, -10.0f);
    drag({-300, 0}, 6);
    EXPECT_GT(movement->PointInPlane().x, leftmost + 1) << "and comes back";

    // Three notches of the wheel toward the screen zoom in; many away zoom out to the bound.
    const float size = camera->orthographicSize;
    InputEvents::PostPinch(centre, 120);
    Play(0.5);
    InputEvents::PostPinchEnd();
    Play(0.5);
    EXPECT_LT(camera->orthographicSize, size);
    EXPECT_GE(camera->orthographicSize, zoom->MaxZoom());
    for (int i = 0; i < 40; ++i) {
        InputEvents::PostPinch(centre, -400);
        Play(0.05);
    }
    InputEvents::PostPinchEnd();
    Play(0.5);
    EXPECT_FLOAT_EQ(camera->orthographicSize, zoom->MinZoom());
}

}  // namespace
