/*
 * Runs tweened widgets and a sound handler in a headless UI world, where time passes only when a
 * test asks for it. Each test builds its objects in code, advances the world by seconds or frames
 * and compares the animated value with one worked out by hand. Hiding, showing and destroying are
 * done in the middle of an animation, since a tween that outlives its pause or its object is what
 * would go wrong there. Sound is checked through the audio system's recorder.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioBackend.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiEffects.h"
#include "presentation/audio/AudioBehaviours.h"
#include "presentation/ui/UiTestWorld.h"
#include "presentation/ui/widgets/ProgressBars.h"
#include "presentation/ui/widgets/TweenElements.h"

namespace {

using namespace Core::UI;
using Platform::Engine::SceneManager;

// The scale runs from 1 to 2 in one second and back in the next. After 0.5 s it is 1.5 going up;
// after 1.5 s it is 1.5 again coming down, where a loop that restarted at 1 would give the same
// number.
TEST(TweenElementsTest, LoopWhileShownPauseWhileHiddenAndDieWithTheirObject) {
    Testing::UiTestWorld world;
    auto& object = world.GetScene().CreateObject("Glow");
    auto& scale = object.AddBehaviour<ScaleTween>();
    scale.targetScale = {2, 2, 2};
    scale.duration = 1;
    world.Seconds(0.5);  // started on its start: half way up
    EXPECT_NEAR(object.localScale.x, 1.5f, 0.05f);
    world.Seconds(1);  // yoyo: back at the half way point
    EXPECT_NEAR(object.localScale.x, 1.5f, 0.05f);
    scale.Hide(TransitionMode::OpenOrClose);
    // Kept at the moment of hiding; exact equality below shows that not one step was applied while
    // hidden.
    const float paused = object.localScale.x;
    world.Seconds(0.3);
    EXPECT_EQ(object.localScale.x, paused);
    scale.Show(TransitionMode::OpenOrClose);
    world.Seconds(0.3);
    EXPECT_NE(object.localScale.x, paused);

    auto& spinner = world.GetScene().CreateObject("Spinner");
    auto& rotation = spinner.AddBehaviour<RotationTween>();
    rotation.targetRotation = {0, 0, 720};  // two turns a loop
    rotation.duration = 2;
    world.Seconds(0.25);  // a quarter turn
    // 720 degrees in 2 s is 90 degrees in 0.25 s, and a quaternion holds the sine of half the
    // angle: sin 45 = 0.707. The sign is dropped because a quaternion and its negative are the
    // same turn.
    EXPECT_NEAR(std::fabs(spinner.localRotation.z), std::sin(3.14159265f / 4), 0.02f);

    SceneManager::Destroy(object);
    SceneManager::Destroy(spinner);
    SceneManager::FlushDestroyed();
    world.Frames(2);
    // The count covers the tweens of both objects, so one left running by either of them fails
    // here.
    EXPECT_EQ(Platform::Tweening::Tweens::TotalActive(), 0);
}

TEST(TweenElementsTest, AGradientTweenCyclesBothColours) {
    Testing::UiTestWorld world;
    auto& object = world.GetScene().CreateObject("Badge");
    auto& gradient = object.AddBehaviour<Platform::Ui::UIGradient>();
    gradient.color1 = {0, 0, 0, 1};
    gradient.color2 = {0, 0, 0, 1};
    auto& tween = object.AddBehaviour<GradientTween>();
    tween.gradient = &gradient;
    tween.color1 = {1, 0, 0, 1};
    tween.color2 = {0, 0, 1, 1};
    // Only the first duration is set, yet both colours are expected half way from black after 0.5
    // s: red 0.5 in the one, blue 0.5 in the other.
    tween.duration1 = 1;
    world.Seconds(0.5);
    EXPECT_NEAR(gradient.color1.r, 0.5f, 0.05f);
    EXPECT_NEAR(gradient.color2.b, 0.5f, 0.05f);
}

TEST(StretchProgressBarTest, NeverNarrowerThanItsSpriteUnlessEmpty) {
    Testing::UiTestWorld world;
    auto& bar = world.GetScene().CreateObject("Bar");
    bar.AddBehaviour<Platform::Ui::Canvas>().size = {1000, 100};
    auto& barRect = bar.AddChild("Back").AddBehaviour<Platform::Ui::RectTransform>();
    barRect.sizeDelta = {400, 40};
    auto& fill = barRect.GetSceneObject().AddChild("Fill");
    auto& fillRect = fill.AddBehaviour<Platform::Ui::RectTransform>();
    auto& picture = fill.AddBehaviour<Platform::Ui::Image>();
    Platform::Engine::Sprite sprite;
    sprite.width = 48;
    picture.sprite = &sprite;
    auto& progress = barRect.GetSceneObject().AddBehaviour<StretchAnimatedProgressBar>();
    progress.progressPicture = &picture;

    progress.SetValueInstant(0.05f);  // 20 wide: the sprite's 48 instead
    EXPECT_EQ(fillRect.LocalRect().width, 48);
    // Half of the 400 wide back is 200, reached by animation within the 0.2 s that follow.
    progress.SetValue(0.5f);
    world.Seconds(0.2);
    EXPECT_FLOAT_EQ(fillRect.LocalRect().width, 200);
    // No time passes before the checks: emptying hides the fill and sets its width to 0 at once,
    // and only the height, taken from the back, stays.
    progress.SetValue(0);
    EXPECT_FALSE(fill.ActiveSelf());
    EXPECT_EQ(fillRect.LocalRect().width, 0);
    EXPECT_EQ(fillRect.LocalRect().height, 40);

    progress.SetValue(1);
    SceneManager::Destroy(bar);  // in the middle of its tween
    SceneManager::FlushDestroyed();
    world.Seconds(0.2);
}

TEST(AudioShowHideHandlerTest, PlaysOnlyForTheTransitionsOfItsMask) {
    Testing::UiTestWorld world;
    auto& audioObject = world.GetScene().CreateObject("Audio");
    auto& sfx = audioObject.AddChild("SFX").AddBehaviour<Platform::Audio::AudioSource>();
    auto& audio = audioObject.AddBehaviour<Core::Audio::AudioController>();
    Platform::Audio::AudioClip open;
    open.name = "Open";
    audio.sfxSource = &sfx;
    audio.clips = {{Core::Audio::AudioController::AudioType::SFX,
                    Core::Audio::AudioClipType::ScreenOpen, &open}};
    Platform::Audio::AudioSystem::SetBackend(nullptr);

    auto& screen = world.GetScene().CreateObject("Store");
    auto& element = screen.AddBehaviour<SimpleElementsContainer>();
    element.useElementHandlers = true;
    auto& sound = screen.AddBehaviour<Core::Audio::AudioShowHideHandler>();
    // The mask holds Store alone. OpenOrClose shares nothing with it and stays silent; Store with
    // OpenOrClose shares one mode, which is enough to play.
    sound.onShowHandler = {TransitionMode::Store, Core::Audio::AudioClipType::ScreenOpen};
    world.Frames(1);

    element.Show(TransitionMode::OpenOrClose);
    element.Hide(TransitionMode::OpenOrClose);
    EXPECT_TRUE(Platform::Audio::AudioSystem::Recorder()->Entries().empty());
    element.Show(TransitionMode::Store | TransitionMode::OpenOrClose);
    ASSERT_EQ(Platform::Audio::AudioSystem::Recorder()->Entries().size(), 1u);
    EXPECT_EQ(Platform::Audio::AudioSystem::Recorder()->Entries()[0].clip, "Open");
}

}  // namespace
