/*
 * Drives tweens and sequences with frames of fixed length and compares the animated values and
 * callbacks with figures worked out by hand. A tween reads its start value through a getter when
 * it begins, writes through a setter on each step, and is advanced by the frame loop even if its
 * handle is discarded. Linear easing keeps the expected values simple: elapsed time over duration,
 * times the distance. By default a finished tween is killed, so tests that restart or reverse one
 * turn auto-kill off first.
 */
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/HeadlessLoop.h"
#include "platform/engine/Time.h"
#include "platform/scene/Scene.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphics.h"
#include "support/LogCapture.h"

namespace Platform::Tweening {
namespace {

using Engine::HeadlessLoop;

class TweenTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so scene objects made by a test go while the loop
    // still exists.
    ~TweenTest() override { Engine::SceneManager::Reset(); }

    // Both lambdas reach the fixture's value through this, so two tweens made here in one test
    // share a single target.
    Tween FloatTween(float end, float duration) {
        return Tweens::To<float>([this] { return value; }, [this](const float& v) { value = v; },
                                 end, duration);
    }
    // Frames of exactly `dt` seconds.
    void Run(int frames, double dt = 0.1) { loop.RunFrames(frames, dt); }

    HeadlessLoop loop;
    float value = 0;
    std::vector<std::string> calls;
};

TEST(EaseTest, NamedCurvesHitTheirKnownPoints) {
    // The points follow from the curves: OutQuad gives 1 - 0.5^2 = 0.75 and OutCubic 1 - 0.5^3 =
    // 0.875. InBack dips below zero early on, so results are not confined to 0..1 even though the
    // input is clamped. Unset is expected to match OutQuad.
    struct Case {
        Ease ease;
        float at, expected;
    } cases[] = {
        {Ease::Linear, 0.5f, 0.5f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::Unset, 0.5f, 0.75f},        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InBack, 0.5f, -0.0876975f}, {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutBack, 1.0f, 1.0f},       {Ease::InBack, 0.0f, 0.0f},
        {Ease::OutQuad, 2.0f, 1.0f},  // clamped
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.at), c.expected, 1e-5f) << EaseName(c.ease) << " " << c.at;
    EXPECT_EQ(ParseEase("InBack"), Ease::InBack);
    EXPECT_FALSE(ParseEase("Sideways"));
}

TEST_F(TweenTest, RunsFromItsFirstFrameValueWithDelayEaseAndCompletesOnceThenDies) {
    value = 2;
    Tween t = FloatTween(4, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    t.OnStart([&] { calls.push_back("start@" + std::to_string(value)); });
    t.OnComplete([&] { calls.push_back("complete"); });
    value = 3;  // read when the tween starts, after its delay
    Run(5);     // 0.5 s of delay
    EXPECT_FLOAT_EQ(value, 3);
    // The delay is used up, so this is 0.5 s of a 1 s tween from 3 to 4: 3.5.
    Run(5);
    EXPECT_NEAR(value, 3.5f, 1e-4f);
    Run(6);
    EXPECT_FLOAT_EQ(value, 4);
    EXPECT_EQ(calls, (std::vector<std::string>{"start@3.000000", "complete"}));
    EXPECT_FALSE(t.IsActive());  // auto-killed
    // A killed tween stays dead: restarting it through the old handle must not move the value.
    t.Restart();
    Run(3);
    EXPECT_FLOAT_EQ(value, 4);
}

TEST_F(TweenTest, ScaledTimeStopsAtTimeScaleZeroAndIndependentTweensGoOn) {
    float other = 0;
    // The handle is dropped at once; the tween still belongs to the running set.
    FloatTween(1, 1).SetEase(Ease::Linear);
    Tweens::To<float>([&] { return other; }, [&](const float& v) { other = v; }, 1, 1)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    Engine::Time::SetTimeScale(0);
    Run(5);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_NEAR(other, 0.5f, 1e-4f);
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndEndlessLoopsCannotBeCompleted) {
    int steps = 0;
    Tween restart = FloatTween(1, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Restart);
    restart.OnStepComplete([&] { ++steps; });
    // 1.5 s is one whole loop and half of the next.
    Run(15);
    EXPECT_NEAR(value, 0.5f, 1e-4f);  // second loop, from the start again
    Run(6);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_EQ(steps, 2);

    // The next tween takes its start value from here, so it has to be put back to 0.
    value = 0;
    Tween yoyo = FloatTween(1, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Run(15);
    EXPECT_NEAR(value, 0.5f, 1e-4f);  // on its way back
    // At 1.5 s a restarting loop would show 0.5 as well. At 1.9 s the two differ: 0.1 on the way
    // back against 0.9.
    Run(4);
    EXPECT_NEAR(value, 0.1f, 1e-4f);
    // There is no last loop to jump to, so the call leaves the tween playing.
    yoyo.Complete();
    EXPECT_TRUE(yoyo.IsPlaying());
    Run(100);
    EXPECT_TRUE(yoyo.IsActive());
    // 15 + 4 + 100 frames make 11.9 s, which is eleven whole loops.
    EXPECT_EQ(yoyo.CompletedLoops(), 11);
}

TEST_F(TweenTest, PauseRestartCompleteAndKillControlThePlayhead) {
    Tween t = FloatTween(10, 1).SetEase(Ease::Linear).SetAutoKill(false).SetDelay(0.2f);
    t.OnComplete([&] { calls.push_back("complete"); });
    t.OnRewind([&] { calls.push_back("rewind"); });
    t.Pause();
    Run(5);
    EXPECT_FLOAT_EQ(value, 0);
    t.Play();
    Run(7);  // 0.2 s delay, then 0.5 s
    EXPECT_NEAR(value, 5, 1e-3f);
    t.Pause();
    Run(3);
    EXPECT_NEAR(value, 5, 1e-3f);
    // Source of the single "rewind" in the list checked at the end.
    t.Restart();  // back to the start value at once, delay again
    EXPECT_FLOAT_EQ(value, 0);
    Run(2);
    EXPECT_FLOAT_EQ(value, 0);
    t.Complete();
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive());  // auto-kill is off
    t.Kill();
    // With auto-kill off a restart would work on a finished tween; after Kill it must not, and the
    // value stays at 10.
    t.Restart();
    Run(5);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(calls, (std::vector<std::string>{"rewind", "complete"}));
}

TEST_F(TweenTest, AKilledTweenNeverCallsBackEvenFromInsideItsOwnCallbacks) {
    Tween t = FloatTween(1, 1);
    int updates = 0, completes = 0, kills = 0;
    t.OnUpdate([&] {
        // The kill happens while the tween is being stepped, so that step must stop there. The
        // remaining frames would otherwise bring more updates and the completion.
        if (++updates == 2) t.Kill();
    });
    t.OnComplete([&] { ++completes; });
    t.OnKill([&] { ++kills; });
    Run(20);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ACompletedTweenMayRestartItselfFromItsCompleteCallback) {
    int completes = 0;
    Tween t = FloatTween(1, 0.5f).SetEase(Ease::Linear).SetAutoKill(false);
    t.OnComplete([&] {
        // The first two completions start it again from within the callback, the third lets it
        // rest. Three runs of 0.5 s fit into the 20 frames.
        if (++completes < 3) t.Restart();
    });
    Run(20);
    EXPECT_EQ(completes, 3);
    EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(TweenTest, PlayingBackwardsReturnsToTheStartAndReportsTheRewind) {
    Tween t = FloatTween(1, 1).SetEase(Ease::Linear).SetAutoKill(false);
    t.OnRewind([&] { calls.push_back("rewind"); });
    Run(12);
    EXPECT_TRUE(t.IsComplete());
    // 1.2 s were run, but the playhead stops at the end, so going back starts from 1 s: five
    // frames reach 0.5.
    t.PlayBackwards();
    Run(5);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    Run(6);
    EXPECT_FLOAT_EQ(value, 0);
    // Reaching the start ends playback, while auto-kill being off keeps the tween alive for
    // another use.
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(calls, (std::vector<std::string>{"rewind"}));
}

TEST_F(TweenTest, SequencePlacesChildrenAndCallbacksOnOneTimeline) {
    float a = 0, b = 0, c = 0;
    auto tweenOf = [](float& target, float end, float duration) {
        return Tweens::To<float>([&target] { return target; },
                                 [&target](const float& v) { target = v; }, end, duration)
            .SetEase(Ease::Linear);
    };
    Sequence s = Tweens::CreateSequence();
    s.Append(tweenOf(a, 1, 1));   // 0 .. 1
    s.Join(tweenOf(b, 1, 0.5f));  // 0 .. 0.5
    s.AppendInterval(0.3f);       // .. 1.3
    s.AppendCallback([&] { calls.push_back("cb@" + std::to_string(a)); });
    // Insert places the child at a given time without moving the others. Its own delay counts
    // inside the sequence: 1.3 + 0.1 + 0.4 = 1.8, which becomes the total length.
    s.Insert(1.3f, tweenOf(c, 1, 0.4f).SetDelay(0.1f));  // 1.4 .. 1.8
    // A callback takes no time, so putting it first shifts nothing.
    s.PrependCallback([&] { calls.push_back("first"); });
    EXPECT_FLOAT_EQ(s.Duration(), 1.8f);
    Run(5);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(b, 1);
    Run(9);  // 1.4 s
    EXPECT_NEAR(c, 0, 1e-4f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "cb@1.000000"}));
    // 1.6 s is 0.2 s into the 0.4 s tween, hence 0.5.
    Run(2);
    EXPECT_NEAR(c, 0.5f, 1e-4f);
    Run(3);
    EXPECT_FLOAT_EQ(c, 1);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(TweenTest, RestartingASequenceRewindsItsChildrenAndRunsItsFirstCallbackAgain) {
    Sequence s = Tweens::CreateSequence();
    int firsts = 0;
    s.PrependCallback([&] { ++firsts; });
    s.Append(FloatTween(1, 0.5f).SetEase(Ease::Linear));
    // Its start value is read when its turn comes, so it runs from 1 to 3, not from 0.
    s.Append(FloatTween(3, 0.5f).SetEase(Ease::Linear));
    s.SetAutoKill(false);
    Run(12);
    EXPECT_FLOAT_EQ(value, 3);
    s.Restart();
    EXPECT_FLOAT_EQ(value, 0);  // the start value the first child captured
    // 0.3 s of the first child's 0.5 s gives 0.6. The prepended callback fires in these frames,
    // making the count 2.
    Run(3);
    EXPECT_NEAR(value, 0.6f, 1e-4f);
    EXPECT_EQ(firsts, 2);
    s.Complete();
    EXPECT_FLOAT_EQ(value, 3);
    EXPECT_EQ(firsts, 2);  // completing skips the sequence's own callbacks
}

TEST_F(TweenTest, ChildrenAreControlledOnlyThroughTheirSequence) {
    Testing::LogCapture log;
    Tween child = FloatTween(1, 1);
    Sequence s = Tweens::CreateSequence().Append(child);
    // Once appended, the child is run by the sequence, so its own handle may no longer end it. The
    // call is logged as an error and otherwise ignored.
    child.Kill();
    EXPECT_TRUE(child.IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inside a sequence"));
    // A second parent slot or a cycle would break the timeline, so both calls must leave the
    // duration at 1.
    s.Append(child);  // twice
    s.Append(s);      // itself
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    s.Kill();
    EXPECT_FALSE(child.IsActive());
}

TEST_F(TweenTest, ATweenOfADestroyedTargetDiesWithoutTouchingIt) {
    auto& scene = Engine::SceneManager::CreateScene("Tweens");
    auto& object = scene.CreateObject("Panel");
    auto& group = object.AddBehaviour<Ui::CanvasGroup>();
    int completes = 0;
    Tween t = DOFade(group, 0, 1).OnComplete([&] { ++completes; });
    Engine::Ref<Ui::CanvasGroup> elsewhere(&group);  // a handle that outlives the group
    Run(3);
    Engine::SceneManager::Destroy(object);
    Engine::SceneManager::FlushDestroyed();  // the group's memory is gone
    // Longer than the 1 s fade, so a surviving tween would have written to the group and completed
    // by now.
    Run(20);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, AFrameLoopResetKillsEveryTween) {
    Tween t = FloatTween(1, 1).OnComplete([&] { calls.push_back("complete"); });
    Run(2);
    Engine::FrameLoop::Reset();
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::TotalActive(), 0);
    // 0.1 s is over within the two frames that follow, which shows that the new tween is being
    // stepped after the reset.
    Tween next = FloatTween(5, 0.1f);  // the manager comes back with the next tween
    Run(2);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace Platform::Tweening
