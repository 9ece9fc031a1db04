/*
 * Checks how saving is forbidden and allowed again, and how a hidden screen leads to an autosave,
 * by reading the calls that the fixture's game cycle records. Locks are compared by address: the
 * plain states pass null, the steps one shared object. The hide handler is followed frame by frame
 * through the loop, and is also built from JSON as a screen template would be.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SavesTestSupport.h"
#include "lifecycle/saves/SaveGameHideHandler.h"
#include "lifecycle/saves/SaveLocks.h"
#include "platform/assets/ContentLoader.h"

using namespace Testing;

namespace {

class SaveLocksTest : public SavesFixture {};

TEST_F(SaveLocksTest, StatesForbidWithoutALockAndStepsShareOne) {
    ASSERT_TRUE(
        Run({std::make_shared<Project::ForbidSave>(), std::make_shared<Project::AllowSave>()})
            ->IsCompleted());
    EXPECT_EQ(cycle.forbids, std::vector<const void*>{nullptr});
    EXPECT_EQ(cycle.allows, std::vector<const void*>{nullptr});

    cycle.forbids.clear();
    cycle.allows.clear();
    ASSERT_TRUE(Run({std::make_shared<Project::ForbidSaveStep>(),
                     std::make_shared<Project::ForbidSaveStep>(),
                     std::make_shared<Project::AllowSaveStep>()})
                    ->IsCompleted());
    const void* lock = Project::ForbidSaveStep::LockObject();
    ASSERT_NE(lock, nullptr);
    // Forbidding twice hands over the same address twice, and the single allow names that address
    // as well.
    EXPECT_EQ(cycle.forbids, (std::vector<const void*>{lock, lock}));
    EXPECT_EQ(cycle.allows, std::vector<const void*>{lock});

    Project::App::SetGameCycleController(nullptr);  // no game cycle: nothing to lock
    EXPECT_TRUE(Run({std::make_shared<Project::ForbidSaveStep>()})->IsCompleted());
}

// Two screens hiding in one frame each ask for an autosave ten frames later, with their own
// setting, even when a screen is destroyed meanwhile; a game cycle that went away is not
// called.
TEST_F(SaveLocksTest, HiddenScreensAskForAnAutosaveTenFramesLater) {
    auto& scene = Platform::Engine::SceneManager::CreateScene("Screens");
    auto& store = scene.CreateObject("Store").AddBehaviour<Project::SaveGameHideHandler>();
    auto& chest = scene.CreateObject("Chest").AddBehaviour<Project::SaveGameHideHandler>();
    chest.saveToCloud = false;
    store.OnHide();
    chest.OnHide();
    // Destroyed before any frame has run, so the request and its setting must not depend on the
    // screen.
    Platform::Engine::SceneManager::Destroy(chest.GetSceneObject());
    int frames = 0;
    // The bound of 20 frames turns a missing autosave into a failed check instead of an endless
    // loop.
    while (cycle.autosaves.empty() && frames < 20) {
        loop.RunFrame();
        ++frames;
    }
    EXPECT_EQ(frames, Project::SaveGameHideHandler::FramesBeforeSave);
    // In the order of hiding: the store's default, then the chest's own false.
    EXPECT_EQ(cycle.autosaves, (std::vector<bool>{true, false}));

    store.OnHide();
    Project::App::SetGameCycleController(nullptr);
    // Twelve frames go past the ten-frame wait, so a late call would have shown.
    loop.RunFrames(12);
    EXPECT_EQ(cycle.autosaves.size(), 2u);
    EXPECT_EQ(Core::SequenceSSM::DetachedCount(), 0u);
}

TEST_F(SaveLocksTest, TheHandlerIsAuthoredOnScreenTemplates) {
    const auto screen = Platform::Engine::ContentTypes::MakeTemplate(
        nlohmann::json::parse(
            R"({"name": "Store", "behaviours": [{"type": "SaveGameHideHandler", "saveToCloud": false}]})"),
        {"templates/Store.json", ""});
    auto* handler = screen->GetBehaviour<Project::SaveGameHideHandler>();
    ASSERT_NE(handler, nullptr);
    EXPECT_FALSE(handler->saveToCloud);
    // A misspelt key is refused instead of silently leaving the default.
    EXPECT_THROW(
        Platform::Engine::ContentTypes::MakeTemplate(
            nlohmann::json::parse(
                R"({"name": "Store", "behaviours": [{"type": "SaveGameHideHandler", "saveToClod": false}]})"),
            {"templates/Store.json", ""}),
        Platform::Engine::ContentError);
}

}  // namespace
