/*
 * Drives delayed actions and named descendant lookup on a scene with a single panel object. Time
 * moves only when a test calls SceneManager::Update, and the teardown resets that static manager
 * between tests.
 */
#include <gtest/gtest.h>

#include "framework/scene_objects/SceneObjectExtensions.h"

using namespace Core::Quillmoth;
using namespace Platform::Engine;

namespace {

class DelayedActionTest : public ::testing::Test {
protected:
    void TearDown() override { SceneManager::Reset(); }
    Scene& scene = SceneManager::CreateScene("Project");
    SceneObject& panel = scene.CreateObject("Panel");
    Behaviour& hider = panel.AddBehaviour<Behaviour>();
};

TEST_F(DelayedActionTest, RunsOnceAfterItsScaledTime) {
    int runs = 0;
    SceneObjectExtensions::InvokeAfterTime(
        hider, [&] { ++runs; }, 0.5f);
    // The steps add up to 0.375, still short of 0.5, and the next 0.125 lands exactly on it. These
    // fractions are exact in binary, so no rounding shifts the frame.
    SceneManager::Update(0.25f);
    SceneManager::Update(0.125f);
    EXPECT_EQ(runs, 0);
    SceneManager::Update(0.125f);
    EXPECT_EQ(runs, 1);
    SceneManager::Update(1.0f);
    EXPECT_EQ(runs, 1);
}

TEST_F(DelayedActionTest, StopsWithItsBehaviourOrObject) {
    int runs = 0;
    SceneObjectExtensions::InvokeAfterTime(
        hider, [&] { ++runs; }, 0.1f);
    // Deactivating drops the pending action for good; reactivating does not resume it.
    panel.SetActive(false);
    panel.SetActive(true);
    SceneManager::Update(1.0f);
    EXPECT_EQ(runs, 0);

    SceneObjectExtensions::InvokeAfterTime(
        hider, [&] { ++runs; }, 0.1f);
    SceneManager::Destroy(hider);
    SceneManager::Update(1.0f);
    SceneManager::FlushDestroyed();
    EXPECT_EQ(runs, 0);
}

TEST_F(DelayedActionTest, FindGrandChildNeverAnswersTheParentItself) {
    panel.AddChild("Title").AddChild("Icon");
    EXPECT_EQ(SceneObjectExtensions::FindGrandChild(panel, "Panel"), nullptr);
    EXPECT_EQ(SceneObjectExtensions::FindGrandChild(panel, "Icon"), panel.Find("Title/Icon"));
    EXPECT_EQ(SceneObjectExtensions::FindGrandChild(panel, "Missing"), nullptr);
}

}  // namespace
