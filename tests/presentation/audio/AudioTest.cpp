/*
 * Follows audio from content and stored settings down to the calls recorded by the audio backend;
 * checks read that record instead of listening to sound. Time is stepped by hand: a scene update
 * starts behaviours, Addressables::Update finishes loads, and FlushDestroyed completes a
 * destruction. Volumes are reactive values that reach both the sources and PlayerPrefs, so one
 * change can be checked at either end.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "framework/assets/AddressablesHelper.h"
#include "platform/assets/Addressables.h"
#include "platform/assets/ContentLoader.h"
#include "platform/audio/AudioBackend.h"
#include "platform/engine/Random.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Graphics.h"
#include "presentation/PresentationContent.h"
#include "presentation/audio/AudioBehaviours.h"
#include "presentation/audio/AudioClipConfig.h"
#include "presentation/audio/AudioController.h"
#include "presentation/world/input/InputContracts.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

using namespace Core::Audio;
using Platform::Audio::AudioClip;
using Platform::Audio::AudioSource;
using Platform::Audio::AudioSystem;
using Platform::Engine::SceneManager;
using Platform::Engine::SceneObject;
using Kind = Platform::Audio::RecordingAudioBackend::Kind;
using AudioType = AudioController::AudioType;

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a backend of its own the audio system uses the recorder that Played() reads.
        AudioSystem::SetBackend(nullptr);
        Project::RegisterPresentationContent();
        // References such as `door-open` are loaded from this folder until TearDown clears the
        // override.
        Platform::Engine::ContentFolder::Override(std::string(PARAVAULT_FIXTURES_DIR) +
                                                  "/presentation");
        Platform::Engine::Addressables::Reset();
        Core::AddressablesHelper::Reset();
        // Recorded entries carry clip names, not pointers, so these names are what the playback
        // checks compare.
        theme.name = "Theme";
        click.name = "Click";
        reward.name = "Reward";
    }
    void TearDown() override {
        // The scene goes first, while the clips and the recorder still exist, because destroying a
        // playing source issues a Stop.
        SceneManager::Reset();
        Core::AddressablesHelper::Reset();
        Platform::Engine::Addressables::Reset();
        Platform::Engine::ContentFolder::Override({});
        AudioSystem::SetBackend(nullptr);
    }

    // The controller with its music and effects sources, started by one frame.
    AudioController& MakeController() {
        auto& object = scene.CreateObject("Audio");
        music = &object.AddChild("Music").AddBehaviour<AudioSource>();
        sfx = &object.AddChild("SFX").AddBehaviour<AudioSource>();
        // Filled before Attach, so the sources and clips are in place when the update below starts
        // the controller and its initial music.
        auto controller = std::make_unique<AudioController>();
        controller->musicSource = music;
        controller->sfxSource = sfx;
        // ButtonClickCommon is listed twice with different clips, so a lookup that took the last
        // match would return `reward` and be noticed.
        controller->clips = {{AudioType::SFX, AudioClipType::ButtonClickCommon, &click},
                             {AudioType::SFX, AudioClipType::ButtonClickCommon, &reward},
                             {AudioType::SFX, AudioClipType::ButtonClickReward, &reward},
                             {AudioType::Music, AudioClipType::MainTheme, &theme}};
        // Taken before the move below, which leaves the unique_ptr empty.
        auto& made = *controller;
        object.Attach(std::move(controller));
        SceneManager::Update(0.016f);
        return made;
    }
    // Refers to the live record: it grows as sounds play and empties on Clear, so entries must not
    // be held across either.
    static const std::vector<Platform::Audio::RecordingAudioBackend::Entry>& Played() {
        return AudioSystem::Recorder()->Entries();
    }

    Testing::TempDataFolder folder;
    Platform::Engine::Scene& scene = SceneManager::CreateScene("Audio");
    AudioClip theme, click, reward;
    AudioSource* music = nullptr;
    AudioSource* sfx = nullptr;
};

TEST_F(AudioTest, VolumesStartAtOneAndAreStoredBack) {
    AudioController& audio = MakeController();
    EXPECT_EQ(audio.MusicVolume.Value(), 1);
    EXPECT_EQ(audio.SFXVolume.Value(), 1);
    EXPECT_TRUE(Platform::PlayerPrefs::HasKey("Volume_Music"));
    // The fallback -1 lies outside the volume range of 0 to 1, so a missing key cannot pass for a
    // stored value.
    EXPECT_EQ(Platform::PlayerPrefs::GetFloat("Volume_SFX", -1), 1);
}

TEST_F(AudioTest, VolumesPersistAcrossARestartAndReachEverySourceThatFollows) {
    {
        AudioController& audio = MakeController();
        audio.MusicVolume.SetValue(0.25f);
        audio.SFXVolume.SetValue(0.5f);
        EXPECT_EQ(music->Volume(), 0.25f);
        EXPECT_EQ(sfx->Volume(), 0.5f);
    }
    // Ends the first controller before the reload, so the values found below can come only from
    // storage.
    SceneManager::Reset();
    Platform::PlayerPrefs::Reload();  // what a new run reads from the file

    auto& restarted = SceneManager::CreateScene("Again");
    auto& object = restarted.CreateObject("Audio");
    // Has no sources or clips assigned: it must still start, restore the volumes and pass them on.
    auto& controller = object.AddBehaviour<AudioController>();
    auto& effects = restarted.CreateObject("Door");
    auto& doorSource = effects.AddBehaviour<AudioSource>();
    // The door's source is unknown to the controller. This behaviour ties it to the SFX volume,
    // first at the restored 0.5 and then at 0.75.
    effects.AddBehaviour<AudioSourceBehaviour>().type = AudioType::SFX;
    SceneManager::Update(0.016f);
    EXPECT_EQ(controller.MusicVolume.Value(), 0.25f);
    EXPECT_EQ(doorSource.Volume(), 0.5f);
    controller.SFXVolume.SetValue(0.75f);
    EXPECT_EQ(doorSource.Volume(), 0.75f);

    // A follower that is gone no longer follows; the store still does.
    SceneManager::Destroy(effects);
    // Completes the destruction before the volume changes again; a subscription that outlived the
    // door would now write to a source that is gone.
    SceneManager::FlushDestroyed();
    controller.SFXVolume.SetValue(0.1f);
    EXPECT_EQ(Platform::PlayerPrefs::GetFloat("Volume_SFX", -1), 0.1f);
}

TEST_F(AudioTest, StoredVolumesOutsideTheRangeAreClamped) {
    // Stored before the controller exists, because it reads the volumes when it starts: 7.5
    // becomes 1 and -2 becomes 0.
    Platform::PlayerPrefs::SetFloat("Volume_Music", 7.5f);
    Platform::PlayerPrefs::SetFloat("Volume_SFX", -2);
    AudioController& audio = MakeController();
    EXPECT_EQ(audio.MusicVolume.Value(), 1);
    EXPECT_EQ(audio.SFXVolume.Value(), 0);
}

TEST_F(AudioTest, PlayTakesTheFirstEntryOfTheClipType) {
    AudioController& audio = MakeController();
    ASSERT_EQ(Played().size(), 1u);  // the initial music
    EXPECT_EQ(Played()[0].kind, Kind::Play);
    EXPECT_EQ(Played()[0].clip, "Theme");
    // Drops the initial music so that the count below covers the effects alone.
    AudioSystem::Recorder()->Clear();

    audio.Play(AudioClipType::ButtonClickCommon);
    audio.Play(AudioClipType::ButtonClickCommon);  // overlaps the first
    audio.Play(AudioClipType::DoorOpen);           // no entry: nothing
    ASSERT_EQ(Played().size(), 2u);
    for (const auto& entry : Played()) {
        EXPECT_EQ(entry.kind, Kind::OneShot);
        EXPECT_EQ(entry.clip, "Click");
        EXPECT_EQ(entry.source, "SFX");
    }
    EXPECT_EQ(audio.GetClip(AudioClipType::ButtonClickReward), &reward);
    EXPECT_EQ(audio.GetClip(AudioClipType::DoorClose), nullptr);

    audio.Pause();
    EXPECT_FALSE(music->IsPlaying());
    audio.Resume();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(music->clip, &theme);

    // The clip entry exists here, so the failure comes from the type. A clip type without an entry
    // is ignored, whereas an audio type the controller does not know makes Play throw and
    // GetVolume return null.
    audio.clips.push_back({static_cast<AudioType>(5), AudioClipType::DoorOpen, &click});
    EXPECT_THROW(audio.Play(AudioClipType::DoorOpen), std::out_of_range);
    EXPECT_EQ(audio.GetVolume(static_cast<AudioType>(5)), nullptr);
}

TEST(RandomAudioClipConfigTest, NeverRepeatsThePreviousChoice) {
    // A fixed seed makes the draws repeatable, so a failure can be reproduced.
    Platform::Engine::Random::InitState(7);
    // Two entries force strict alternation, while three leave a real choice between the two not
    // used last.
    for (int count : {2, 3}) {
        RandomAudioClipConfig config;
        config.audioClipInfos.resize(static_cast<std::size_t>(count));
        const AudioClipInfo* previous = nullptr;
        for (int i = 0; i < 50; ++i) {
            const AudioClipInfo* chosen = config.GetInfo();
            ASSERT_NE(chosen, nullptr);
            EXPECT_NE(chosen, previous) << count << " entries, draw " << i;
            previous = chosen;
        }
    }
    RandomAudioClipConfig single;
    single.audioClipInfos.resize(1);
    // With one entry there is nothing else to choose, so repeating it is allowed.
    EXPECT_EQ(single.GetInfo(), single.GetInfo());
}

TEST(RandomAudioClipConfigTest, AConfigWithoutEntriesIsRefusedAndAnswersNoClip) {
    Project::RegisterPresentationContent();
    using nlohmann::json;
    const Platform::Engine::ContentContext at{"configs/DoorSounds.json", ""};
    try {
        Platform::Engine::ContentTypes::MakeAsset(
            json{{"type", "RandomAudioClipConfig"}, {"audioClipInfos", json::array()}}, at);
        // Reached only if MakeAsset did not throw; without it an accepted empty config would pass
        // unnoticed.
        ADD_FAILURE() << "an empty random config was read";
    } catch (const Platform::Engine::ContentError& error) {
        EXPECT_EQ(error.Field(), "/audioClipInfos");
    }
    // Loading refuses an empty list, but code can still produce one, so GetInfo needs its own
    // answer for it.
    RandomAudioClipConfig emptied;  // emptied by code at run time
    EXPECT_EQ(emptied.GetInfo(), nullptr);
}

TEST_F(AudioTest, ConfiguredClipsPlayOnceLoadedUnlessTheirPlayerIsGone) {
    auto& figure = scene.CreateObject("Door");
    auto& source = figure.AddBehaviour<AudioSource>();
    auto& player = figure.AddBehaviour<AudioSourceBehaviourV2>();
    SingleAudioClipConfig once;
    // The values are the clip reference, the volume and the loop flag; the flag decides between a
    // one-shot and the source's own looping playback.
    once.audioClipInfoSource = {Platform::Engine::AssetReference("door-open"), 0.5f, false};
    SingleAudioClipConfig looped;
    looped.audioClipInfoSource = {Platform::Engine::AssetReference("hum"), 0.8f, true};

    player.Play(once);
    player.Play(looped);
    EXPECT_TRUE(Played().empty());  // still loading
    Platform::Engine::Addressables::Update();
    // The one-shot gives one entry; the looped clip gives three: loop flag, volume and Play.
    ASSERT_EQ(Played().size(), 4u);
    EXPECT_EQ(Played()[0].kind, Kind::OneShot);
    EXPECT_EQ(Played()[0].clip, "DoorOpen");
    EXPECT_EQ(Played()[0].volume, 0.5f);
    EXPECT_EQ(Played()[3].kind, Kind::Play);  // after the loop flag and the volume
    EXPECT_EQ(Played()[3].clip, "Hum");
    EXPECT_TRUE(source.Loop());
    EXPECT_EQ(source.Volume(), 0.8f);

    // The figure is destroyed while its clip loads: nothing plays, nothing dangles.
    AudioSystem::Recorder()->Clear();
    SingleAudioClipConfig closing;
    closing.audioClipInfoSource = {Platform::Engine::AssetReference("door-close"), 1, false};
    player.Play(closing);
    // Destroyed between the request and the end of the load, so the completion must notice that
    // its player is gone before using it.
    SceneManager::Destroy(figure);
    SceneManager::FlushDestroyed();
    Platform::Engine::Addressables::Update();
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_EQ(Played()[0].kind, Kind::Stop);  // the looping hum, stopped with its object

    Testing::LogCapture log;
    RandomAudioClipConfig nothing;
    nothing.name = "DoorSounds";
    auto& other = scene.CreateObject("Other").AddBehaviour<AudioSourceBehaviourV2>();
    // With no entry to choose, Play logs an error naming the config, which lets an author find the
    // asset.
    other.Play(nothing);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "DoorSounds"));
}

// A tappable object of the input system.
class TestClickable : public Platform::Engine::Behaviour, public Project::IClickable {
public:
    // Hands out the subject itself, so the test can raise a click with OnNext.
    Platform::Rx::Observable<Platform::Rx::Unit> OnClick() override { return clicks; }
    Platform::Rx::Subject<Platform::Rx::Unit> clicks;
};

TEST_F(AudioTest, ClickHandlersPlayTheirSoundForClickablesButtonsAndToggles) {
    MakeController();
    AudioSystem::Recorder()->Clear();
    auto& clickableObject = scene.CreateObject("Bubble");
    auto& clickable = clickableObject.AddBehaviour<TestClickable>();
    clickableObject.AddBehaviour<AudioClickHandler>().sound = AudioClipType::ButtonClickReward;
    auto& buttonObject = scene.CreateObject("Button");
    auto& button = buttonObject.AddBehaviour<Platform::Ui::Button>();
    auto& toggleObject = scene.CreateObject("Toggle");
    auto& toggle = toggleObject.AddBehaviour<Platform::Ui::Toggle>();
    // A handler takes its target from its own object, as for the bubble and the toggle, or from
    // `clickableSource`, as here. With no sound set, it plays ButtonClickCommon.
    auto& handler = scene.CreateObject("Handler").AddBehaviour<AudioClickHandler>();
    handler.clickableSource = &buttonObject;
    toggleObject.AddBehaviour<AudioClickHandler>();
    // Handlers connect to their targets in this update, so it must come before the clicks.
    SceneManager::Update(0.016f);

    clickable.clicks.OnNext();
    button.Click();
    toggle.SetIsOn(true);
    toggle.SetIsOn(false);
    // A toggle sounds when switched on and when switched off: 1 for the bubble, 1 for the button
    // and 2 for the toggle.
    ASSERT_EQ(Played().size(), 4u);
    EXPECT_EQ(Played()[0].clip, "Reward");
    EXPECT_EQ(Played()[1].clip, "Click");

    // A destroyed handler plays nothing more.
    SceneManager::Destroy(handler);
    SceneManager::FlushDestroyed();
    button.Click();
    EXPECT_EQ(Played().size(), 4u);
}

}  // namespace
