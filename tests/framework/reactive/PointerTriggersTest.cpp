/*
 * Drives pointer triggers on a scene object by calling their event methods directly and advancing
 * frames by hand. The click tests check that a press moved too far is filtered out, and the hold
 * tests record when repeated emissions arrive. Scene state is global, so it is reset after each
 * test, and time passes only when a test calls the scene manager's update.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/reactive/ObservableTriggerExtensions.h"
#include "framework/reactive/TestClickWithinThreshold.h"
#include "platform/scene/Scene.h"
#include "support/LogCapture.h"

using namespace Core;
using Platform::Vector2;
using Platform::Engine::SceneManager;
using Platform::Engine::SceneObject;
using Platform::Rx::Unit;

namespace {

class PointerTriggersTest : public ::testing::Test {
protected:
    void SetUp() override { PointerScreen::SetSize(1080, 1920); }
    void TearDown() override { SceneManager::Reset(); }
    // The three members initialise in this order, as each is built from the one before it. They
    // refer to objects of the scene, so tests must not use them after the reset.
    Platform::Engine::Scene& scene = SceneManager::CreateScene("Center");
    SceneObject& button = scene.CreateObject("Button");
    Platform::Engine::Behaviour& anchor = button.AddBehaviour<Platform::Engine::Behaviour>();
};

TEST_F(PointerTriggersTest, ClicksThatMovedBeyondTheThresholdAreDrags) {
    int clicks = 0;
    bool completed = false;
    auto subscription =
        ObservableTriggerExtensions::OnClickWithinThresholdAsObservable(&anchor).Subscribe(
            [&](const PointerEventData&) { ++clicks; }, [&] { completed = true; });
    auto* trigger = button.GetBehaviour<ObservablePointerClickWithinThresholdTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_FLOAT_EQ(trigger->Threshold(), 0.02f);

    // 0.02 of the shorter side of 1080 × 1920 is 21.6 pixels.
    struct Case {
        Vector2 from, to;
        int clicks;
    };
    // The limit itself still counts as a click: a move of 21.6 pixels passes and 21.7 does not.
    // The last row moves downwards along the other axis, so the limit applies to distance, not to
    // a signed difference.
    const Case cases[] = {
        {{100, 100}, {100, 100}, 1},
        {{100, 100}, {121.6f, 100}, 1},
        {{100, 100}, {121.7f, 100}, 0},
        {{500, 500}, {500, 478.3f}, 0},
    };
    for (const Case& c : cases) {
        clicks = 0;
        trigger->OnPointerClick({c.from, c.to});
        EXPECT_EQ(clicks, c.clicks) << c.to.x << "," << c.to.y;
    }

    // A second request reuses the trigger; a positive threshold replaces its own.
    auto wide = ObservableTriggerExtensions::OnClickWithinThresholdAsObservable(&anchor, 0.1f)
                    .Subscribe([](const PointerEventData&) {});
    EXPECT_EQ(button.GetBehaviours<ObservablePointerClickWithinThresholdTrigger>().size(), 1u);
    EXPECT_FLOAT_EQ(trigger->Threshold(), 0.1f);

    // Subscribers learn of the object's end through completion, so they need not watch its
    // lifetime themselves.
    SceneManager::Destroy(button);
    EXPECT_TRUE(completed);
}

TEST_F(PointerTriggersTest, ProbeLogsClicksOnItsObjectFromItsFirstFrame) {
    button.AddBehaviour<TestClickWithinThreshold>();
    Testing::LogCapture log;
    // The probe does its subscribing on its first frame, so the trigger is looked up only after
    // this update.
    SceneManager::Update(0.016f);
    auto* trigger = button.GetBehaviour<ObservablePointerClickWithinThresholdTrigger>();
    ASSERT_NE(trigger, nullptr);
    trigger->OnPointerClick({{0, 0}, {5, 5}});
    // This click moved about 71 pixels and is rejected. The one before it moved about 7, so
    // exactly one line is logged.
    trigger->OnPointerClick({{0, 0}, {50, 50}});
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Click within threshold!");
}

TEST_F(PointerTriggersTest, MissingComponentGivesAnEmptyStream) {
    bool completed = false;
    // With no anchor there is nothing to attach a trigger to. The stream completes on subscribing,
    // so a caller gets an ending, not a null.
    auto subscription =
        ObservableTriggerExtensions::OnClickWithinThresholdAsObservable(nullptr).Subscribe(
            [](const PointerEventData&) {}, [&] { completed = true; });
    EXPECT_TRUE(completed);
}

TEST_F(PointerTriggersTest, HeldPointerRepeatsFasterAndFaster) {
    auto& trigger = button.AddBehaviour<ObservableStickClickTrigger>();
    std::vector<double> at;
    double clock = 0;
    auto subscription =
        trigger.OnStickClickAsObservable().Subscribe([&](Unit) { at.push_back(clock); });
    SceneManager::Update(0);  // started
    trigger.OnPointerDown({});
    // 1/1024 is exact in binary, so neither the clock nor the cast to float gathers rounding error
    // over the 2048 frames.
    const double dt = 1.0 / 1024;
    while (clock < 2.0) {
        clock += dt;
        SceneManager::Update(static_cast<float>(dt));
    }
    trigger.OnPointerExit({});  // leaving changes nothing
    trigger.OnPointerUp({});
    const std::size_t held = at.size();
    // About 0.195 seconds pass, longer than the last interval of 0.143, so a repeat still running
    // would show up.
    for (int i = 0; i < 200; ++i)
        SceneManager::Update(static_cast<float>(dt));
    EXPECT_EQ(at.size(), held);

    // Each emission comes on the first frame past its interval, later by the dropped excess.
    const std::vector<double> ideal = {0, 0.3, 0.6, 0.9, 1.2, 1.45, 1.65, 1.8167, 1.9595};
    ASSERT_EQ(at.size(), ideal.size());
    for (std::size_t i = 0; i < ideal.size(); ++i) {
        EXPECT_GE(at[i], ideal[i] - 0.001) << i;
        // The upper bound widens by one frame per emission, because the lateness of earlier ones
        // carries forward.
        EXPECT_LE(at[i], ideal[i] + (i + 1) * dt + 0.001) << i;
    }
}

TEST_F(PointerTriggersTest, IntervalSettlesAtItsFloorAndDisablingStops) {
    auto& trigger = button.AddBehaviour<ObservableStickClickTrigger>();
    std::vector<double> at;
    double clock = 0;
    auto subscription =
        trigger.OnStickClickAsObservable().Subscribe([&](Unit) { at.push_back(clock); });
    trigger.OnPointerDown({});
    const double dt = 0.001;
    // Five simulated seconds give the interval time to shrink to its floor before the last gap is
    // measured.
    for (int i = 0; i < 5000; ++i) {
        clock += dt;
        SceneManager::Update(static_cast<float>(dt));
    }
    ASSERT_GT(at.size(), 20u);
    const double last = at[at.size() - 1] - at[at.size() - 2];
    EXPECT_NEAR(last, 0.061, 0.0015);  // 0.06 s, reached on the first frame past it
    button.SetActive(false);
    const std::size_t count = at.size();
    // Turning the object back on must not revive the old hold. The half second that follows
    // exceeds even the longest interval of 0.3, so any resumed repeat would be counted.
    button.SetActive(true);
    for (int i = 0; i < 500; ++i)
        SceneManager::Update(static_cast<float>(dt));
    EXPECT_EQ(at.size(), count);
}

}  // namespace
