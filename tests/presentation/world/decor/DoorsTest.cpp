/*
 * Runs doors, an outdoors volume and a decor figure in a scene driven by a headless frame loop,
 * and checks what they leave behind: leaf and panel poses, the count of figures in the doorway,
 * recorded sounds. A test builds a trigger box, places figures by writing their positions, then
 * lets frames pass so that contacts are found and tweens advance. A moved figure therefore means
 * nothing to a door until the loop has run. The audio backend and the scene manager are static
 * state that outlives a test, so the fixture resets both.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/assets/ContentLoader.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/physics/TriggerContacts.h"
#include "platform/runtime/EngineUpdates.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "presentation/PresentationContent.h"
#include "presentation/audio/AudioController.h"
#include "presentation/world/decor/Decor.h"
#include "presentation/world/decor/Doors.h"

namespace {

using Core::Audio::AudioClipType;
using Platform::Vector3;
using Platform::Audio::AudioClip;
using Platform::Audio::AudioSource;
using Platform::Audio::AudioSystem;
using Platform::Engine::BoxCollider;
using Platform::Engine::SceneManager;
using Platform::Engine::SceneObject;
using Kind = Platform::Audio::RecordingAudioBackend::Kind;

class DoorsTest : public ::testing::Test {
protected:
    // Sounds() reads AudioSystem::Recorder(), so a backend left by an earlier test, with its
    // entries, has to go before this one starts.
    void SetUp() override { AudioSystem::SetBackend(nullptr); }
    void TearDown() override {
        // The scenes go down here, while the fixture's members still exist: the audio controller's
        // clip list points at the open and close members.
        SceneManager::Reset();
        AudioSystem::SetBackend(nullptr);
    }

    // The game's audio controller with the door clips, started by one frame.
    void MakeAudio() {
        SceneObject& object = scene.CreateObject("Audio");
        auto controller = std::make_unique<Core::Audio::AudioController>();
        // The controller's own source sits on an object called "SFX". A recorded "Door:DoorOpen"
        // thus proves that the clip went through the door's source and not through this one.
        controller->sfxSource = &object.AddChild("SFX").AddBehaviour<AudioSource>();
        using Type = Core::Audio::AudioController::AudioType;
        open.name = "DoorOpen";
        close.name = "DoorClose";
        controller->clips = {{Type::SFX, AudioClipType::DoorOpen, &open},
                             {Type::SFX, AudioClipType::DoorClose, &close}};
        object.Attach(std::move(controller));
        SceneManager::Update(0.016f);
    }
    // The one-shots played, as "source:clip".
    static std::vector<std::string> Sounds() {
        std::vector<std::string> played;
        for (const auto& entry : AudioSystem::Recorder()->Entries())
            if (entry.kind == Kind::OneShot) played.push_back(entry.source + ":" + entry.clip);
        return played;
    }

    // A doorway 2 units wide round the origin.
    template <typename T>
    T& Doorway() {
        SceneObject& door = scene.CreateObject("Door");
        auto& volume = door.AddBehaviour<BoxCollider>();
        // The box reaches 1 unit to each side. An agent at x = 0.5 with its body 0.5 wide covers
        // 0.25 to 0.75 and is inside; one at x = 10 is well clear.
        volume.size = {2, 2, 2};
        volume.isTrigger = true;
        return door.AddBehaviour<T>();
    }
    Project::HingedDoor& Hinged() {
        auto& door = Doorway<Project::HingedDoor>();
        door.doorObject = &door.GetSceneObject().AddChild("Leaf");
        return door;
    }
    // A figure whose box is a child object, as the agents carry theirs.
    SceneObject& Agent(const std::string& name, Vector3 at) {
        SceneObject& figure = scene.CreateObject(name);
        figure.localPosition = at;
        figure.AddChild("Body").AddBehaviour<BoxCollider>().size = {0.5f, 2, 0.5f};
        return figure;
    }
    // Turn about the vertical axis in degrees, valid only while the leaf turns about y alone. At
    // 122 degrees y is sin 61 and w is cos 61, so atan2 gives 61 degrees in radians, which is
    // doubled and converted.
    static float Yaw(const SceneObject& leaf) {
        return 2 * std::atan2(leaf.localRotation.y, leaf.localRotation.w) * 57.29578f;
    }

    Platform::Engine::HeadlessLoop loop;
    AudioClip open, close;
    Platform::Engine::FrameRegistration engine = Platform::Engine::AttachEngineUpdates();
    Platform::Engine::Scene& scene = SceneManager::CreateScene("Center1");
    const Vector3 away{10, 0, 0};
};

TEST_F(DoorsTest, TwoFiguresOneAfterTheOtherOpenTheDoorOnceAndItClosesAfterTheSecondLeaves) {
    auto& door = Doorway<Project::SlidingDoor>();
    SceneObject& panel = door.GetSceneObject().AddChild("Panel");
    // The panel starts at x = 0, has 1.5 as its open position and takes 0.5 s to get there,
    // linearly. The waits below are chosen around that half second.
    door.objects.push_back({&panel, 1.5f, 0.5f, Project::SlidingDoor::TransitionType::X,
                            Platform::Tweening::Ease::Linear});
    MakeAudio();
    door.GetSceneObject().AddBehaviour<AudioSource>();
    door.audioSource = &door.GetSceneObject();

    SceneObject& first = Agent("First", {0, 0, 0});
    loop.RunFor(0.6);
    EXPECT_EQ(door.agentsInDoorway, 1);
    EXPECT_FLOAT_EQ(panel.localPosition.x, 1.5f);
    SceneObject& second = Agent("Second", {0.5f, 0, 0});
    // Both figures must be in the doorway for at least one frame before the first leaves. The
    // count then goes 1, 2, 1 and does not touch zero, which would start a close and add a second
    // sound.
    loop.RunFrame();
    first.localPosition = away;
    loop.RunFor(1.0);
    // A whole second has passed since the first figure left, long enough for a wrongly started
    // close to show in the position or in the sounds.
    EXPECT_EQ(door.agentsInDoorway, 1);
    EXPECT_FLOAT_EQ(panel.localPosition.x, 1.5f);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"Door:DoorOpen"}));

    second.localPosition = away;
    loop.RunFor(0.45);  // the trailing half second, played backwards: a pause
    EXPECT_EQ(door.agentsInDoorway, 0);
    EXPECT_FLOAT_EQ(panel.localPosition.x, 1.5f);
    // Now 0.75 s after the exit: the half-second pause is over and the panel is on its way back.
    loop.RunFor(0.3);
    EXPECT_LT(panel.localPosition.x, 1.5f);
    // 1.25 s in total, past the full second that the pause and the slide take together.
    loop.RunFor(0.5);
    EXPECT_FLOAT_EQ(panel.localPosition.x, 0.0f);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"Door:DoorOpen", "Door:DoorClose"}));
}

TEST_F(DoorsTest, AFigureLeavingWhileTheDoorOpensTurnsItBackFromWhereItIs) {
    auto& door = Hinged();
    SceneObject& leaf = *door.doorObject.Get(door);
    SceneObject& figure = Agent("Figure", {0, 0, 0});
    loop.RunFor(0.25);
    const float opening = Yaw(leaf);
    // The bounds only establish that the leaf is somewhere in mid-swing, so the test does not
    // depend on the exact easing curve.
    EXPECT_GT(opening, 10);
    EXPECT_LT(opening, 122);
    figure.localPosition = away;
    loop.RunFrame();  // the exit is found after this frame's tween step
    const float turning = Yaw(leaf);
    EXPECT_LT(turning, opening + 5);
    loop.RunFrame();
    EXPECT_LT(Yaw(leaf), turning);  // back from where it was, not on to the open pose first
    // The lower bound catches the opposite mistake: a leaf that snaps shut instead of swinging
    // back over several frames.
    EXPECT_GT(Yaw(leaf), turning - 10);
    loop.RunFor(0.5);
    EXPECT_NEAR(Yaw(leaf), 0, 0.01);
    // Again, all the way: 122 degrees open.
    figure.localPosition = {};
    loop.RunFor(0.6);
    EXPECT_NEAR(Yaw(leaf), 122, 0.01);
}

TEST_F(DoorsTest, SlidingPanelsMoveTogetherOnTheirAxesWithOneSound) {
    auto& door = Doorway<Project::SlidingDoor>();
    SceneObject& left = door.GetSceneObject().AddChild("Left");
    SceneObject& right = door.GetSceneObject().AddChild("Right");
    left.localPosition = {-0.5f, 0, 0};
    right.localPosition = {0.5f, 0, 0};
    using Type = Project::SlidingDoor::TransitionType;
    door.objects.push_back({&left, -1.5f, 0.5f, Type::X, Platform::Tweening::Ease::Linear});
    door.objects.push_back({&right, 1.5f, 0.5f, Type::X, Platform::Tweening::Ease::Linear});
    MakeAudio();
    door.GetSceneObject().AddBehaviour<AudioSource>();
    door.audioSource = &door.GetSceneObject();
    SceneObject& figure = Agent("Figure", {});
    // Half of the 0.5 s move. The second field is a position to reach, not a distance: the left
    // panel goes from -0.5 to -1.5 and is at -1.0 here, where a distance would have put it at
    // -1.25. The tolerance of 0.05 covers a frame's error at 2 units per second.
    loop.RunFor(0.25);
    EXPECT_NEAR(left.localPosition.x, -1.0f, 0.05);
    EXPECT_NEAR(right.localPosition.x, 1.0f, 0.05);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"Door:DoorOpen"}));
    figure.localPosition = {10, 0, 0};
    // The closing sound belongs to the moment the door turns round. 0.1 s is too short for the
    // panels to be back, yet the clip must be recorded already.
    loop.RunFor(0.1);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"Door:DoorOpen", "Door:DoorClose"}));
}

// The shipped door, loaded as the game loads it, plays on its own source.
TEST_F(DoorsTest, TheShippedSlidingDoorPlaysThroughTheAudioController) {
    // The behaviour types named in the JSON must be registered before the template is made from
    // it.
    Project::RegisterPresentationContent();
    MakeAudio();
    // The override is static state, so it is put back as soon as the template has been made and
    // later tests do not read from this folder.
    Platform::Engine::ContentFolder::Override(PARAVAULT_SOURCE_DIR "/data");
    const std::string file = "templates/decor/SlidingDoor.json";
    auto made = Platform::Engine::ContentTypes::MakeTemplate(
        Platform::Engine::ReadContentJson(file), Platform::Engine::ContentContext{file, ""});
    Platform::Engine::ContentFolder::Override({});
    // The template itself stays out of the scene; the instance made from it is switched on so that
    // its behaviours run.
    SceneManager::Instantiate(*made, scene).SetActive(true);
    Agent("Figure", {});
    loop.RunFor(0.25);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"SlidingDoor:DoorOpen"}));
}

// A figure that goes away inside the doorway never sends its exit: the door must not stay open
// for it, and an exit it never counted must not take the count below zero.
TEST_F(DoorsTest, AFigureDestroyedOrPooledInTheDoorwayIsDroppedAndTheDoorCloses) {
    auto& door = Hinged();
    SceneObject& leaf = *door.doorObject.Get(door);
    SceneObject& destroyed = Agent("Destroyed", {});
    SceneObject& pooled = Agent("Pooled", {0.5f, 0, 0});
    loop.RunFor(0.6);
    ASSERT_EQ(door.agentsInDoorway, 2);
    SceneManager::Destroy(destroyed);
    loop.RunFrame();
    EXPECT_EQ(door.agentsInDoorway, 1);
    // The figure is switched off without being moved, so its position still lies in the doorway.
    // Only the lost activity can take it off the count.
    pooled.SetActive(false);
    loop.RunFrame();
    EXPECT_EQ(door.agentsInDoorway, 0);
    // Long enough for the pause and the closing swing that follow a fully opened door.
    loop.RunFor(1.1);
    EXPECT_NEAR(Yaw(leaf), 0, 0.01);

    // Back from the pool, elsewhere: nothing counted twice, and an exit never entered is ignored.
    pooled.localPosition = away;
    pooled.SetActive(true);
    // The collider is on the child, as in the real contacts. The exit is sent by hand because the
    // loop would not report one for a figure that is not inside.
    BoxCollider& stray = *pooled.Find("Body")->GetBehaviour<BoxCollider>();
    door.OnTriggerExit(stray);
    EXPECT_EQ(door.agentsInDoorway, 0);
    pooled.localPosition = {};
    loop.RunFrame();
    EXPECT_EQ(door.agentsInDoorway, 1);
}

TEST_F(DoorsTest, ADoorDestroyedWhileItMovesTakesItsTweenWithIt) {
    auto& door = Hinged();
    Agent("Figure", {});
    // Stops the door in mid-swing; the assertion after it makes sure there is a running tween to
    // lose.
    loop.RunFor(0.2);
    ASSERT_GT(Platform::Tweening::Tweens::TotalActive(), 0);
    SceneManager::Destroy(door.GetSceneObject());
    loop.RunFor(1.0);
    EXPECT_EQ(Platform::Tweening::Tweens::TotalActive(), 0);
    // The figure is still standing there, so the contact has to be dropped on account of the
    // destroyed door.
    EXPECT_EQ(Platform::Engine::TriggerContacts::ContactCount(), 0u);
}

// --- outdoors volumes and decor figures ------------------------------------------------------

class Skin : public Platform::Engine::Behaviour, public Project::IOutdoorsSkin {
public:
    std::vector<bool> told;
    void SetOutdoors(bool outdoors) override { told.push_back(outdoors); }
};
// Records like Skin but through the other interface, so a figure carrying both shows which of them
// the trigger addressed.
class Handler : public Platform::Engine::Behaviour, public Project::IOutdoorsHandler {
public:
    std::vector<bool> told;
    void SetOutdoors(bool outdoors) override { told.push_back(outdoors); }
};

TEST_F(DoorsTest, AnOutdoorsVolumeTellsTheFigureComingInItsSkinFirst) {
    SceneObject& yard = scene.CreateObject("Yard");
    auto& volume = yard.AddBehaviour<BoxCollider>();
    volume.size = {4, 4, 4};
    volume.isTrigger = true;
    yard.AddBehaviour<Project::OutdoorsTrigger>().outdoors = true;
    SceneObject& dressed = Agent("Dressed", away);
    auto& skin = dressed.AddBehaviour<Skin>();
    auto& unused = dressed.AddBehaviour<Handler>();
    SceneObject& plain = Agent("Plain", away);
    auto& handler = plain.AddBehaviour<Handler>();
    // One frame with both figures outside, so that the move that follows is a real entry.
    loop.RunFrame();
    dressed.localPosition = {};
    plain.localPosition = {1, 0, 0};
    loop.RunFrame();
    dressed.localPosition = away;  // leaving changes nothing
    loop.RunFrame();
    // Exactly one entry: a second one would mean that staying inside or leaving had been reported
    // too.
    EXPECT_EQ(skin.told, (std::vector<bool>{true}));
    EXPECT_TRUE(unused.told.empty());
    EXPECT_EQ(handler.told, (std::vector<bool>{true}));
}

TEST_F(DoorsTest, ADecorFigureChangesItsMoveEveryDelayUntilItsAnimatorGoes) {
    SceneObject& figure = scene.CreateObject("Horse");
    auto& animator = figure.AddBehaviour<Platform::Anim::Animator>();
    auto controller = std::make_shared<Platform::Anim::AnimatorController>();
    controller->states.push_back({"Idle", 1, true, 1, {}, {}});
    controller->parameters = {{"moveindex", Platform::Anim::AnimatorParameterType::Int},
                              {"move", Platform::Anim::AnimatorParameterType::Trigger}};
    animator.controller = controller;
    auto& roaming = figure.AddBehaviour<Project::AnimatorRoamingBehaviour>();
    roaming.animator = &animator;
    loop.RunFrame();
    EXPECT_GE(animator.speed, 1.0f);
    EXPECT_LE(animator.speed, 2.0f);
    // -1 lies outside the range the behaviour draws from (0 to 1), so any later draw is visible as
    // a change.
    animator.SetInteger("moveindex", -1);
    loop.RunFor(2.9);
    EXPECT_FALSE(animator.GetBool("move"));
    EXPECT_EQ(animator.GetInteger("moveindex"), -1);
    // The clock is now a little past 3.1 s. Nothing had happened at 2.9 s, so the delay ends in
    // between, at 3 s.
    loop.RunFor(0.2);
    EXPECT_TRUE(animator.GetBool("move"));
    EXPECT_GE(animator.GetInteger("moveindex"), 0);
    EXPECT_LE(animator.GetInteger("moveindex"), 1);
    // The trigger is cleared by hand; left set, it would make the check for the second move pass
    // without a new one.
    animator.ResetTrigger("move");
    loop.RunFor(3.0);
    EXPECT_TRUE(animator.GetBool("move"));
    loop.RunFor(1.0);
    // Only the animator component is destroyed; the figure and its roaming behaviour live on. The
    // 4 s that follow run past the end of the wait, when the behaviour would next reach for the
    // animator.
    SceneManager::Destroy(animator);  // during the next wait
    loop.RunFor(4.0);
    EXPECT_TRUE(figure.GetBehaviour<Project::AnimatorRoamingBehaviour>() != nullptr);
}

}  // namespace
