/*
 * Breaks the shipped data in one place per case and checks that two independent readers notice:
 * the game's start-up, which must end as Failed with a given message, and the data validator,
 * which must report that single problem. Both read the same ChangedDataSet copy, start-up through
 * the overridden content folder and the validator by its path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "framework/assets/DataValidator.h"
#include "lifecycle/runner/GameBoot.h"
#include "platform/assets/ContentLoader.h"
#include "platform/runtime/EngineUpdates.h"

namespace Testing {
namespace {

namespace fs = std::filesystem;

// The from text has to match the shipped file character for character, spaces included, or the
// test stops at its Changed() check.
struct Case {
    const char* name;
    const char* file;
    const char* from;
    const char* to;
    const char* startupError;    // the start-up's failure
    const char* validatorError;  // what the validator says of the same data
};

const Case Cases[] = {
    {"a project scene without the initializer", "scenes/Project.json",
     R"({"name": "AppInitializer", "behaviours": [{"type": "AppInitializer"}]})",
     R"({"name": "Idle"})", "the project scene \"Project\" has no AppInitializer",
     "scenes/Project.json: /objects: the project scene has no AppInitializer"},
    {"a starter naming no scene", "scenes/Boot.json", R"("projectScene": "Project")",
     R"("projectScene": "Projekt")", "the project scene \"Projekt\" could not be loaded",
     "scenes/Boot.json: /objects/0/behaviours/0/projectScene: no scene has the key Projekt"},
};

// A project scene that cannot start the game ends start-up with the reason, as the runner
// reports it, instead of a frame loop that runs on with nothing in it; the validator refuses
// the same data.
TEST(ProjectSceneTest, AProjectSceneThatCannotStartTheGameFailsStartUpAndValidation) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        ChangedDataSet data(c.file, c.from, c.to);
        ASSERT_TRUE(data.Changed()) << c.from;
        TempDataFolder dataFolder;
        // Override returns the folder used until now, which is put back after the validator has
        // run.
        const fs::path previous = Platform::Engine::ContentFolder::Override(data.Path());
        RegisterWholeGame();
        {
            // Declared in this order so that the boot is destroyed first and the loop last.
            std::optional<Platform::Engine::HeadlessLoop> loop;
            loop.emplace();
            auto engine = Platform::Engine::AttachEngineUpdates();
            Project::GameBoot boot;
            boot.Start();
            // Stops at the first frame that leaves Running; a start-up still running after 30
            // frames fails the status check below.
            for (int frame = 0;
                 frame < 30 && boot.GetStatus() == Project::GameBoot::Status::Running; ++frame)
                loop->RunFrame();
            EXPECT_EQ(boot.GetStatus(), Project::GameBoot::Status::Failed);
            const auto error = boot.Error();
            ASSERT_TRUE(error.has_value());
            EXPECT_EQ(error->code, Project::ProjectErrors::Logic);
            EXPECT_EQ(error->message, c.startupError);
            boot.Shutdown();
            engine = {};
        }
        std::vector<std::string> errors;
        for (const auto& problem : Core::DataValidator(data.Path()).Run())
            errors.push_back(problem.Text());
        Platform::Engine::ContentFolder::Override(previous);
        // Exactly one problem: the edit must not set off further complaints. The text is compared
        // only by its beginning, while the start-up message must match in full.
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        EXPECT_TRUE(errors[0].starts_with(c.validatorError)) << errors[0];
    }
}

}  // namespace
}  // namespace Testing
