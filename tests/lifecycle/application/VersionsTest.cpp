/*
 * Checks how the version number is built and compared, how it reaches serialization contexts,
 * which authored forms are rejected, and that the shipped data loads through the asset system. The
 * first three tests need no content folder. The last one sets up a scene with an asset system and
 * afterwards puts the process-wide settings back.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../saves/SavesTestSupport.h"
#include "framework/assets/AssetSystem.h"
#include "framework/serialization/BinarySerializerRuntime.h"
#include "lifecycle/saves/Patches.h"
#include "platform/assets/ContentLoader.h"
#include "platform/assets/Resources.h"

using namespace Testing;
using Project::App;
using Project::ProjectVersion;

namespace {

TEST(Versions, NumbersAndCompatibility) {
    auto versions = MakeVersions(1, 2, 3);
    // Major counts 10000, minor 100 and build 1, so 1.2.3 gives 10000 + 200 + 3 = 10203.
    EXPECT_EQ(versions->Version(), 10203);
    EXPECT_EQ(versions->VersionComponent().ToString(), "1-2-3");
    struct Case {
        std::int32_t save;
        bool compatible;
    };
    // A save is accepted up to and including the running version, with no lower bound: 0 passes,
    // while 10204 is already too new.
    for (const Case c : {Case{10203, true}, Case{10202, true}, Case{0, true}, Case{10204, false},
                         Case{20000, false}})
        EXPECT_EQ(versions->IsCompatibleSaveVersion(c.save), c.compatible) << c.save;
}

TEST(Versions, TheApplicationVersionIsZeroUntilTheControllerExistsAndStampsEveryStream) {
    // The controller is process-wide, so one left by another test has to go before the zero can be
    // checked.
    App::Reset();
    EXPECT_EQ(App::Version(), 0);
    EXPECT_EQ(Core::SerializationContext::Clone().Version(), 0);
    App::SetVersionsController(MakeVersions(1, 4, 2));
    EXPECT_EQ(App::Version(), 10402);
    EXPECT_EQ(Core::SerializationContext::File().Version(), 10402);
    App::Reset();
    EXPECT_EQ(Core::SerializationContext::Clone().Version(), 0);
}

TEST(Versions, TheAuthoredFormIsChecked) {
    const Platform::Engine::ContentContext at{"configs/ProjectVersion.json", ""};
    const auto version = ProjectVersion::FromJson(
        nlohmann::json::parse(R"({"type": "ProjectVersion", "major": 1, "minor": 2, "build": 3})"),
        at);
    EXPECT_EQ(version->AppVersion(), 10203);
    // In turn: major too large, minor too large, build missing, a fractional major, and a misspelt
    // key that also leaves build missing. A minor of 100 would spill into the major digits:
    // 1.100.0 would give 20000, the same number as 2.0.0.
    for (const char* text : {R"({"type": "ProjectVersion", "major": 11, "minor": 0, "build": 0})",
                             R"({"type": "ProjectVersion", "major": 1, "minor": 100, "build": 0})",
                             R"({"type": "ProjectVersion", "major": 1, "minor": 0})",
                             R"({"type": "ProjectVersion", "major": 1.5, "minor": 0, "build": 0})",
                             R"({"type": "ProjectVersion", "major": 1, "minor": 0, "bulid": 0})"})
        EXPECT_THROW(ProjectVersion::FromJson(nlohmann::json::parse(text), at),
                     Platform::Engine::ContentError)
            << text;
}

// The game's own data: the versions controller reads the authored version through the asset
// system, and it is of the current save generation; the patches config is there and empty.
TEST(Versions, TheShippedVersionAndPatchesAreFoundThroughTheAssetSystem) {
    Core::ScopedTypeRegistry registry;
    // The call returns the factory it replaces, which is kept so that the end of the test can put
    // it back.
    auto previousFactory = Core::Dimension::SetBindingsFactory({});
    // The folder and the content types have to be in place before the asset system is initialised
    // further down.
    Platform::Engine::ContentFolder::Override(std::string(PARAVAULT_SOURCE_DIR) + "/data");
    Core::RegisterAssetContentTypes();
    Project::RegisterLifecycleContent();
    auto& scene = Platform::Engine::SceneManager::CreateScene("Project");
    auto& system = scene.CreateObject("AssetSystem").AddBehaviour<Core::AssetSystem>();
    scene.CreateObject("AssetPool").AddBehaviour<Core::AssetPool>();
    system.Initialize();

    Project::VersionsController versions;
    versions.Initialize();
    EXPECT_GE(versions.Version(), ProjectVersion::Remake);
    auto* patches = Core::AssetSystem::GetObject<Project::PatchesConfig>();
    ASSERT_NE(patches, nullptr);
    EXPECT_TRUE(patches->patches.empty());

    // The checks on patches stand above this point because the loaded assets are released here.
    // The scene goes first, then the resources, then the folder and factory settings that later
    // tests would otherwise inherit.
    Platform::Engine::SceneManager::Reset();
    Platform::Engine::Resources::UnloadAll();
    Platform::Engine::ContentFolder::Override({});
    Core::Dimension::SetBindingsFactory(std::move(previousFactory));
}

}  // namespace
