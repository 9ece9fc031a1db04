#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/assets/ContentLoader.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/desktop/AudioMixer.h"
#include "platform/desktop/SdlAudio.h"
#include "platform/scene/Scene.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

using Platform::Desktop::AudioMixer;
using Platform::Desktop::SdlAudioBackend;

// `frames` stereo frames of one value on both channels.
AudioMixer::Sound Level(std::size_t frames, std::int16_t value) {
    return std::make_shared<std::vector<std::int16_t>>(2 * frames, value);
}

std::vector<float> Mix(AudioMixer& mixer, std::size_t frames) {
    std::vector<float> out(2 * frames, -9.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

// The left channel of the mixed frames.
std::vector<float> Left(const std::vector<float>& mixed) {
    std::vector<float> left;
    for (std::size_t i = 0; i < mixed.size(); i += 2)
        left.push_back(mixed[i]);
    return left;
}

// A mono 16-bit PCM WAV file of one value.
void WriteWav(const std::filesystem::path& file, int rate, int frames, std::int16_t value) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = static_cast<std::uint32_t>(frames) * 2;
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (int i = 0; i < frames; ++i)
        u16(static_cast<std::uint16_t>(value));
}

// Sets an environment variable for the test's length.
class Environment {
public:
    Environment(const char* name, const std::string& value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~Environment() {
        if (previous)
            ::setenv(name, previous->c_str(), 1);
        else
            ::unsetenv(name);
    }

private:
    const char* name;
    std::optional<std::string> previous;
};

TEST(AudioMixerTest, EachSourceSoundsAtItsVolumeAndItsOneShotsBesideIt) {
    AudioMixer mixer(1000);
    int music = 0, door = 0;
    // Half level, four frames, at half volume: a quarter, then nothing.
    mixer.Play(&music, Level(4, 16384), 0, 0.5f, false);
    EXPECT_EQ(Left(Mix(mixer, 6)), (std::vector<float>{0.25f, 0.25f, 0.25f, 0.25f, 0, 0}));
    EXPECT_FALSE(mixer.IsPlaying(&music));

    // A loop wraps round; a one-shot of another source adds to it at volume × scale; a volume
    // change reaches what already plays; the sum is clipped.
    mixer.Play(&music, Level(3, 16384), 0, 0.5f, true);
    mixer.PlayOneShot(&door, Level(2, 16384), 0, 1, 0.5f);
    EXPECT_EQ(Left(Mix(mixer, 4)), (std::vector<float>{0.5f, 0.5f, 0.25f, 0.25f}));
    mixer.PlayOneShot(&door, Level(2, 32767), 0, 1, 1);
    mixer.SetSource(&door, 0.5f, false);
    const std::vector<float> clipped = Left(Mix(mixer, 3));
    EXPECT_FLOAT_EQ(clipped[0], 0.25f + 0.5f * 32767 / 32768);
    mixer.SetSource(&music, 1, true);
    mixer.PlayOneShot(&door, Level(1, 32767), 0, 1, 1);
    EXPECT_FLOAT_EQ(Left(Mix(mixer, 1))[0], 1.0f);
    EXPECT_TRUE(mixer.IsPlaying(&music));

    // The loop let go ends at the end of its round; Play again starts it from the beginning.
    mixer.SetSource(&music, 1, false);
    mixer.Mix(std::vector<float>(6).data(), 3);
    EXPECT_FALSE(mixer.IsPlaying(&music));
    EXPECT_EQ(mixer.Voices(), 0u);

    // Stop ends a source's own sound and its one-shots, and no other source's.
    mixer.Play(&music, Level(10, 100), 0, 1, true);
    mixer.PlayOneShot(&music, Level(10, 100), 0, 1, 1);
    mixer.PlayOneShot(&door, Level(10, 100), 0, 1, 1);
    mixer.Stop(&music);
    EXPECT_FALSE(mixer.IsPlaying(&music));
    EXPECT_EQ(mixer.Voices(), 1u);
    // One-shots are kept to a number: a flood ends the oldest.
    for (int i = 0; i < 40; ++i)
        mixer.PlayOneShot(&door, Level(10, 1), 0, 1, 1);
    EXPECT_EQ(mixer.Voices(), AudioMixer::MaxOneShots);
}

TEST(AudioMixerTest, ASilentClipLastsItsLength) {
    AudioMixer mixer(1000);
    int source = 0;
    mixer.Play(&source, nullptr, 0.01, 1, false);  // ten frames
    EXPECT_EQ(Left(Mix(mixer, 6)), std::vector<float>(6, 0.0f));
    EXPECT_TRUE(mixer.IsPlaying(&source));
    Mix(mixer, 4);
    EXPECT_FALSE(mixer.IsPlaying(&source));
    // No length: nothing plays, unless it loops (until stopped); nonsense lengths are none.
    for (double seconds : {0.0, -1.0, std::nan("")}) {
        mixer.Play(&source, nullptr, seconds, 1, false);
        EXPECT_FALSE(mixer.IsPlaying(&source)) << seconds;
    }
    mixer.Play(&source, nullptr, 0, 1, true);
    Mix(mixer, 5000);
    EXPECT_TRUE(mixer.IsPlaying(&source));
}

TEST(AudioMixerTest, WavFilesAreReadAtTheMixersRateInStereo) {
    Testing::TempDataFolder folder;
    WriteWav(folder.Path() / "tone.wav", 8000, 800, 8192);  // a tenth of a second
    std::string error;
    const AudioMixer::Sound sound =
        Platform::Desktop::LoadWavSound(folder.Path() / "tone.wav", 16000, error);
    ASSERT_NE(sound, nullptr) << error;
    EXPECT_NEAR(static_cast<double>(sound->size()) / 2, 1600, 40);
    EXPECT_EQ(sound->size() % 2, 0u);
    const std::size_t middle = sound->size() / 2 & ~std::size_t{1};
    EXPECT_NEAR((*sound)[middle], 8192, 50);
    EXPECT_NEAR((*sound)[middle + 1], 8192, 50);

    std::ofstream(folder.Path() / "noise.wav") << "RIFF, but not really";
    for (const char* name : {"missing.wav", "noise.wav"}) {
        error.clear();
        EXPECT_EQ(Platform::Desktop::LoadWavSound(folder.Path() / name, 16000, error), nullptr);
        EXPECT_FALSE(error.empty()) << name;
    }
}

class SdlAudioTest : public ::testing::Test {
protected:
    SdlAudioTest() { previousContent = Platform::Engine::ContentFolder::Override(folder.Path()); }
    ~SdlAudioTest() override {
        Platform::Audio::AudioSystem::SetBackend(nullptr);
        Platform::Engine::SceneManager::Reset();
        Platform::Engine::ContentFolder::Override(previousContent);
    }
    Platform::Audio::AudioSource& Source(const std::string& name) {
        return scene.CreateObject(name).AddBehaviour<Platform::Audio::AudioSource>();
    }
    static std::unique_ptr<Platform::Audio::AudioClip> Clip(std::string file, double length) {
        auto clip = std::make_unique<Platform::Audio::AudioClip>();
        clip->file = std::move(file);
        clip->length = length;
        return clip;
    }

    Testing::TempDataFolder folder;
    std::filesystem::path previousContent;
    Platform::Engine::Scene& scene = Platform::Engine::SceneManager::CreateScene("Sound");
};

// SDL's disk driver writes what the device plays to a file: the sources' sound reaches it.
TEST_F(SdlAudioTest, ASourcesClipReachesTheDeviceAtItsVolume) {
    const auto output = folder.Path() / "device.raw";
    Environment driver("SDL_AUDIODRIVER", "disk");
    Environment file("SDL_DISKAUDIOFILE", output.string());
    WriteWav(folder.Path() / "tone.wav", 48000, 4800, 16384);
    const auto tone = Clip("tone.wav", 0.1);

    Platform::Desktop::InstallDesktopAudio();
    auto* backend = dynamic_cast<SdlAudioBackend*>(&Platform::Audio::AudioSystem::Backend());
    ASSERT_NE(backend, nullptr);
    if (!backend->HasDevice()) GTEST_SKIP() << "this SDL has no disk audio driver";
    auto& source = Source("Speaker");
    source.clip = tone.get();
    source.SetVolume(0.5f);
    source.SetLoop(true);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // Real time passes for the device: feed it as the frame loop would until it has written.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::error_code failed;
    while (std::chrono::steady_clock::now() < until &&
           std::filesystem::file_size(output, failed) < 48000 * 8 / 4) {
        backend->Pump(0.01);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Platform::Desktop::UninstallDesktopAudio();
    EXPECT_NE(Platform::Audio::AudioSystem::Recorder(), nullptr);

    std::ifstream in(output, std::ios::binary);
    std::vector<float> written;
    for (float sample; in.read(reinterpret_cast<char*>(&sample), sizeof sample);)
        written.push_back(sample);
    ASSERT_GT(written.size(), 4800u);
    // Half level at half volume; the device may start with silence before the first queue.
    const auto loud = std::count_if(written.begin(), written.end(),
                                    [](float s) { return std::abs(s - 0.25f) < 0.01f; });
    EXPECT_GT(loud, 4800);
    EXPECT_TRUE(std::all_of(written.begin(), written.end(),
                            [](float s) { return s == 0 || std::abs(s - 0.25f) < 0.01f; }));
}

TEST_F(SdlAudioTest, WithoutADeviceOrAFileClipsAreSilenceForTheirLengthAndSaySoOnce) {
    Environment driver("SDL_AUDIODRIVER", "no-such-driver");
    Testing::LogCapture log;
    Platform::Desktop::InstallDesktopAudio();
    auto* backend = dynamic_cast<SdlAudioBackend*>(&Platform::Audio::AudioSystem::Backend());
    ASSERT_NE(backend, nullptr);
    EXPECT_FALSE(backend->HasDevice());
    EXPECT_EQ(log.Entries().size(), 1u);

    const auto missing = Clip("sounds/door.wav", 0.5);
    auto& door = Source("Door");
    door.clip = missing.get();
    door.Play();
    door.PlayOneShot(*missing);
    door.Play();
    EXPECT_EQ(log.Entries().size(), 2u);  // the missing file, once
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "sounds/door.wav"));
    backend->Pump(0.3);
    EXPECT_TRUE(door.IsPlaying());
    backend->Pump(0.3);
    EXPECT_FALSE(door.IsPlaying());

    // A source destroyed while it plays leaves nothing behind.
    door.SetLoop(true);
    door.Play();
    Platform::Engine::SceneManager::Destroy(door.GetSceneObject());
    Platform::Engine::SceneManager::FlushDestroyed();
    EXPECT_EQ(backend->Mixer().Voices(), 0u);
}

}  // namespace
