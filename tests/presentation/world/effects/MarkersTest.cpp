/*
 * Checks the life of canvas markers from the side of their owner, who holds a
 * CanvasEffectInstance, a handle that can be shown, hidden and disposed of. Showing takes a marker
 * object from the pool and puts it on the world-space canvas; ending it, by hand, by timeout or by
 * loss of its target, gives it back. Because the pooled object may then serve another owner, a
 * handle has to notice that its marker is gone. The tests follow this through Instance(), the
 * pool's queue and the log of handler calls.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/state_machines/SequenceSSM.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectTransform.h"
#include "presentation/world/effects/CanvasEffectInstance.h"
#include "presentation/world/effects/EffectHandlers.h"
#include "presentation/world/effects/EffectsFixture.h"
#include "support/LogCapture.h"

namespace {

using namespace EffectsTesting;
using Project::CanvasEffect;
using Project::CanvasEffectInstance;

using MarkersTest = EffectsTest;

TEST_F(MarkersTest, AMarkerFollowsItsTargetUntilItsTimeIsUpThenGoesBackToThePool) {
    SceneObject& agent = Target("Agent", {5, 0, 0});
    // This only describes the marker; the object is taken from the pool by Show.
    CanvasEffectInstance bar = manager->HealthBar(&agent);
    bar.Show(std::string("hp"));
    CanvasEffect* marker = bar.Instance();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetSceneObject().Parent(), canvas);
    EXPECT_TRUE(marker->GetSceneObject().ActiveSelf());
    EXPECT_EQ(Log(), (std::vector<std::string>{"bar.play(hp)"}));

    // Laid out after the frame's updates at the target's viewport point plus the offset (the
    // offset is up, which a top-down view does not show), scaled by 30 / the camera's size.
    agent.localPosition = {-5, 0, 5};
    camera.size = 15;
    loop.RunFrame();
    auto* rect = marker->GetSceneObject().GetBehaviour<Platform::Ui::RectTransform>();
    // x = -5 in a view 2 * 15 = 30 units wide gives -5 / 30 + 0.5, about 0.33. The anchors carry
    // the whole position, which is why anchoredPosition stays zero.
    EXPECT_FLOAT_EQ(rect->anchorMin.x, 0.5f - 5.0f / 30);
    EXPECT_FLOAT_EQ(rect->anchorMax.y, 0.5f + 5.0f / 30);
    EXPECT_EQ(rect->anchoredPosition, (Platform::Vector2{}));
    // 30 / 15 = 2. At the camera's initial size of 10 the factor would be 3, so the scale must
    // have been worked out again after the change.
    EXPECT_FLOAT_EQ(marker->GetSceneObject().localScale.x, 2.0f);

    // Auto release after 2 s: still there just before, back in the pool just after.
    loop.RunFor(1.95);
    EXPECT_TRUE(marker->isActive);
    // The single frame and the 1.95 s before stayed just under the 2 s limit; this takes the age
    // over it.
    loop.RunFor(0.1);
    EXPECT_FALSE(marker->isActive);
    EXPECT_EQ(bar.Instance(), nullptr);
    EXPECT_EQ(Pooled(Bar), 1u);
    EXPECT_EQ(Log().back(), "bar.dispose");
}

TEST_F(MarkersTest, AMarkerWhoseTargetIsDestroyedEndsInTheSameFrame) {
    SceneObject& agent = Target("Agent", {});
    CanvasEffectInstance bar = manager->HealthBar(&agent);
    bar.Show();
    loop.RunFor(1.0);  // halfway through its auto-release time
    SceneManager::Destroy(agent);
    loop.RunFrame();
    EXPECT_EQ(bar.Instance(), nullptr);
    // The marker is a child of the canvas and not of its target, so it outlives the agent and can
    // be reused.
    EXPECT_EQ(Pooled(Bar), 1u);
    // A later show of the instance finds no target and shows nothing.
    bar.Show();
    EXPECT_EQ(bar.Instance(), nullptr);
    // The count is unchanged, so the refused show did not take an object out of the pool either.
    EXPECT_EQ(Pooled(Bar), 1u);
}

TEST_F(MarkersTest, WhileTheCameraIsOffMarkersNeitherAgeNorFollow) {
    SceneObject& agent = Target("Agent", {});
    CanvasEffectInstance bar = manager->HealthBar(&agent);
    bar.Show();
    camera.enabled = false;
    // Longer than the 2 s lifetime, so a marker that aged meanwhile would be gone.
    loop.RunFor(3.0);
    ASSERT_NE(bar.Instance(), nullptr);
    EXPECT_FLOAT_EQ(bar.Instance()->elapsedTime, 0.0f);
    camera.enabled = true;
    // The full lifetime still has to pass once the camera is back, as none of it was used up.
    loop.RunFor(2.1);
    EXPECT_EQ(bar.Instance(), nullptr);
}

TEST_F(MarkersTest, ToggleShowsAndHidesAndToggleOffOnAnEmptyInstanceDoesNothing) {
    SceneObject& agent = Target("Agent", {});
    CanvasEffectInstance pointer = manager->UIPointer(&agent);  // manual release
    pointer.Toggle(false);
    EXPECT_TRUE(Log().empty());
    pointer.Toggle(true, std::string("a"));
    CanvasEffect* marker = pointer.Instance();
    ASSERT_NE(marker, nullptr);
    pointer.Toggle(true, std::string("b"));  // shown: replayed, not a second marker
    EXPECT_EQ(pointer.Instance(), marker);
    loop.RunFor(5.0);  // manual: it stays
    EXPECT_EQ(pointer.Instance(), marker);
    pointer.Toggle(false);
    pointer.Toggle(false);
    // The replay adds a play without a dispose before it, and the second Toggle(false) adds
    // nothing.
    EXPECT_EQ(Log(), (std::vector<std::string>{"bar.play(a)", "bar.play(b)", "bar.dispose"}));
    EXPECT_EQ(Pooled(Bar), 1u);
    pointer.Dispose();
    pointer.Dispose();
    pointer.Show();
    EXPECT_EQ(pointer.Instance(), nullptr);  // no description any more
}

// The marker of an instance ended by itself and went back to the pool; another owner took the
// same object. The first instance must not replay (or later end) the other owner's marker.
TEST_F(MarkersTest, AnInstanceWhoseMarkerReleasedItselfTakesAFreshOneInsteadOfAnotherOwners) {
    SceneObject& first = Target("First", {1, 0, 0});
    SceneObject& second = Target("Second", {2, 0, 0});
    CanvasEffectInstance mine = manager->HealthBar(&first);
    CanvasEffectInstance theirs = manager->HealthBar(&second);
    mine.Show(std::string("mine"));
    // Kept only to compare addresses later: after the release the object is the pool's, and the
    // next owner's after that.
    CanvasEffect* released = mine.Instance();
    // The marker ends by its own timer; nobody calls the handle, which has to find out by itself.
    loop.RunFor(2.1);
    ASSERT_EQ(Pooled(Bar), 1u);

    theirs.Show(std::string("theirs"));
    ASSERT_EQ(theirs.Instance(), released);  // the pool handed out the same object
    Log().clear();

    mine.Show(std::string("mine again"));
    ASSERT_NE(mine.Instance(), nullptr);
    // The only pooled object is in use by the other owner, so this show needs a new one.
    EXPECT_NE(mine.Instance(), released);
    EXPECT_EQ(mine.Instance()->target.Get(), &first);
    EXPECT_EQ(released->target.Get(), &second);
    EXPECT_EQ(Log(), (std::vector<std::string>{"bar.play(mine again)"}));

    mine.Hide();
    EXPECT_TRUE(released->isActive);  // their marker is untouched
    EXPECT_EQ(theirs.Instance(), released);
}

TEST_F(MarkersTest, AMarkerWithAChanceOfThreeTenthsShowsAboutThreeTimesInTen) {
    SceneObject& agent = Target("Agent", {});
    int shown = 0;
    for (int i = 0; i < 1000; ++i) {
        CanvasEffectInstance progress = manager->InteractionProgress(&agent);
        progress.Show();
        if (progress.Instance()) ++shown;
        // Gives back a marker that was shown, so that they do not pile up on the canvas over 1000
        // rounds.
        progress.Dispose();
    }
    // With a chance of 0.3 the spread over 1000 draws is about 14.5 (the root of 1000 * 0.3 *
    // 0.7), so 50 is more than three times that.
    EXPECT_NEAR(shown, 300, 50);
    // A refused show leaves the instance empty, and the next Show draws again.
    CanvasEffectInstance progress = manager->InteractionProgress(&agent);
    int tries = 0;
    // The limit keeps a broken draw from looping for ever; 100 refusals in a row at a chance of
    // 0.7 each are practically impossible.
    while (!progress.Instance() && tries < 100) {
        progress.Show();
        ++tries;
    }
    EXPECT_NE(progress.Instance(), nullptr);
}

TEST_F(MarkersTest, AMarkerShownOnlyIfVisibleNeedsItsPointInTheView) {
    // With the camera at the origin and size 10 the view ends at x = 10: 9 maps to 0.95 and 11 to
    // 1.05.
    CanvasEffectInstance inside = manager->ConstructionUI({9, 0, 0});
    CanvasEffectInstance outside = manager->ConstructionUI({11, 0, 0});
    inside.Show();
    outside.Show();
    EXPECT_NE(inside.Instance(), nullptr);
    EXPECT_EQ(outside.Instance(), nullptr);
    // Without a projection visibility cannot be worked out, so even a point at the centre of the
    // former view is refused.
    Project::WorldProjection::Set(nullptr);
    CanvasEffectInstance blind = manager->ConstructionUI({0, 0, 0});
    blind.Show();
    EXPECT_EQ(blind.Instance(), nullptr);
}

TEST_F(MarkersTest, TurnOffEffectsEndsEveryMarkerAndCompletes) {
    SceneObject& agent = Target("Agent", {});
    CanvasEffectInstance a = manager->UIPointer(&agent);
    CanvasEffectInstance b = manager->ConstructionUI({0, 0, 0});
    a.Show(std::string("a"));
    b.Show(std::string("b"));
    Log().clear();
    auto machine = Core::SequenceSSM::CreateAndRun({std::make_shared<Project::TurnOffEffects>()});
    // No frame has been run since the machine was created, so the state has to complete within
    // CreateAndRun.
    EXPECT_TRUE(machine->IsCompleted());
    EXPECT_EQ(Log(), (std::vector<std::string>{"bar.dispose", "bar.dispose"}));
    EXPECT_EQ(a.Instance(), nullptr);
    EXPECT_EQ(b.Instance(), nullptr);
    EXPECT_EQ(Pooled(Bar), 2u);
}

TEST_F(MarkersTest, TheCanvasDestroyedUnderLiveMarkersLeavesTheirInstancesEmpty) {
    SceneObject& agent = Target("Agent", {});
    CanvasEffectInstance bar = manager->HealthBar(&agent);
    bar.Show();
    loop.RunFor(0.5);  // its auto-release timer runs
    // Takes the marker down with its parent while its timer is still pending. The 3 s that follow
    // go past the timeout, which must not act on the destroyed marker.
    SceneManager::Destroy(*canvas);
    loop.RunFor(3.0);
    EXPECT_EQ(bar.Instance(), nullptr);
    // Capture starts only now, so the expected error can come from nothing but the following Show.
    // The message says that the marker is not shown because there is no effects canvas.
    Testing::LogCapture log;
    bar.Show();
    EXPECT_EQ(bar.Instance(), nullptr);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Маркер не показан: нет холста эффектов"}));
    bar.Dispose();
}

TEST_F(MarkersTest, AFillBarEndsTheMarkerItSitsOn) {
    SceneObject& agent = Target("Agent", {});
    CanvasEffectInstance bar = manager->UIPointer(&agent);
    bar.Show();
    // The handler sits on the marker's own object, whereas the image it fills is on the child
    // "Fill".
    auto* fill = bar.Instance()->GetSceneObject().GetBehaviour<Project::FillImageEffectHandlerV2>();
    ASSERT_NE(fill, nullptr);
    EXPECT_TRUE(fill->isPlaying);
    fill->SetProgress(0.25f);
    auto* image =
        bar.Instance()->GetSceneObject().Find("Fill")->GetBehaviour<Platform::Ui::Image>();
    EXPECT_FLOAT_EQ(image->fillAmount, 0.25f);
    // Here the end comes from the handler and not from the handle, and the handle must still turn
    // out empty.
    fill->Dispose();
    EXPECT_EQ(bar.Instance(), nullptr);
}

}  // namespace
