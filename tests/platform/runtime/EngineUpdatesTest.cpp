/*
 * Runs a headless frame loop and checks that a single attached hook moves scene behaviours,
 * delayed routines and asset loads forward, and that resetting the hook stops the updates. Scene
 * and asset state is global, so the test clears it again before it ends.
 */
#include <gtest/gtest.h>

#include "platform/assets/Addressables.h"
#include "platform/assets/ContentLoader.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/engine/Time.h"
#include "platform/runtime/EngineUpdates.h"
#include "platform/scene/Scene.h"

using namespace Platform::Engine;

namespace {

struct Counter : Behaviour {
    int updates = 0;
    float elapsed = 0;
    void Update(float dt) override {
        ++updates;
        elapsed += dt;
    }
};

}  // namespace

TEST(EngineUpdates, FramesDriveBehavioursRoutinesAndLoads) {
    HeadlessLoop loop;
    ContentFolder::Override(std::string(PARAVAULT_FIXTURES_DIR) + "/content");
    Addressables::Reset();
    auto attached = AttachEngineUpdates();
    auto& scene = SceneManager::CreateScene("Center1");
    auto& counter = scene.CreateObject("Counter").AddBehaviour<Counter>();
    int fired = 0;
    counter.InvokeAfterTime([&] { ++fired; }, 0.5f);
    auto load = Addressables::LoadAssetAsync("cash-icon");

    Time::SetTimeScale(0.5f);
    // Each frame adds 0.1 * 0.5 = 0.05 s of scaled time, so the 0.5 s routine comes due only at
    // the end of the run.
    loop.RunFrames(10, 0.1);  // one second of real time, half a second of game time
    EXPECT_EQ(counter.updates, 10);
    EXPECT_NEAR(counter.elapsed, 0.5f, 1e-4f);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(load.IsDone());

    attached.Reset();
    // The counter's object still exists here; only the hook is gone, so the count must stay at 10.
    loop.RunFrame();
    EXPECT_EQ(counter.updates, 10);
    Addressables::Release(load);
    SceneManager::Reset();
    Addressables::Reset();
    ContentFolder::Override({});
}
