/*
 * Checks what audio sources send to the backend and which clip descriptions the content loader
 * accepts. With no backend set, a recorder logs each call in order, so the tests read its entries
 * instead of listening to a device.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/assets/ContentLoader.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Scene.h"

namespace {

using namespace Platform;
using Platform::Audio::AudioClip;
using Platform::Audio::AudioSource;
using Platform::Audio::AudioSystem;
using Kind = Platform::Audio::RecordingAudioBackend::Kind;

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioSystem::SetBackend(nullptr);
        Platform::Audio::RegisterAudioContentTypes();
        click.name = "Click";
        theme.name = "Theme";
    }
    void TearDown() override {
        // Sources are destroyed before the backend is replaced, and the clips they point to are
        // fixture members that live until after this.
        Engine::SceneManager::Reset();
        AudioSystem::SetBackend(nullptr);
    }
    // Member initialisers run before SetUp, so the scene already exists when the backend is reset
    // there.
    Engine::Scene& scene = Engine::SceneManager::CreateScene("Audio");
    AudioClip click, theme;
};

TEST_F(AudioSourceTest, TheRecorderHearsClipsOneShotsAndStops) {
    auto& object = scene.CreateObject("Music");
    auto& source = object.AddBehaviour<AudioSource>();
    source.clip = &theme;
    source.SetLoop(true);
    source.SetVolume(2);  // clamped to the 1 it has: nothing changes
    source.Play();
    source.PlayOneShot(click, 0.5f);
    EXPECT_TRUE(source.IsPlaying());
    object.SetActive(false);  // switching off stops it
    EXPECT_FALSE(source.IsPlaying());
    source.Play();  // nothing while off

    const auto& entries = AudioSystem::Recorder()->Entries();
    // The clamped volume change and the Play on the inactive object leave no entry, which makes
    // the count four.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].kind, Kind::Volume);  // the loop flag
    EXPECT_EQ(entries[1].kind, Kind::Play);
    EXPECT_EQ(entries[1].clip, "Theme");
    EXPECT_TRUE(entries[1].loop);
    EXPECT_EQ(entries[1].volume, 1);
    EXPECT_EQ(entries[2].kind, Kind::OneShot);
    // The source's volume of 1 times the scale of 0.5.
    EXPECT_EQ(entries[2].volume, 0.5f);
    EXPECT_EQ(entries[3].kind, Kind::Stop);
    // Entries name a source by its scene object.
    EXPECT_EQ(entries[3].source, "Music");
}

TEST_F(AudioSourceTest, ClipFilesStayInsideTheContentFolder) {
    using nlohmann::json;
    const Engine::ContentContext at{"audio/click.json", ""};
    auto clip = Engine::ContentTypes::MakeAsset(
        json{{"type", "AudioClip"}, {"file", "audio/click.wav"}, {"length", 0.25}}, at);
    EXPECT_EQ(dynamic_cast<AudioClip&>(*clip).file, "audio/click.wav");
    // An absolute path, a direct climb, and a path that goes down one folder and up two, which
    // ends one level above the content folder.
    for (const char* file : {"/etc/passwd", "../secret.wav", "audio/../../x.wav"})
        EXPECT_THROW(Engine::ContentTypes::MakeAsset(
                         json{{"type", "AudioClip"}, {"file", file}, {"length", 1}}, at),
                     Engine::ContentError)
            << file;
    // No file is given here, so the negative length is the fault.
    EXPECT_THROW(Engine::ContentTypes::MakeAsset(json{{"type", "AudioClip"}, {"length", -1}}, at),
                 Engine::ContentError);
}

}  // namespace
