/*
 * Runs the state machines that load, patch, compensate and download saves, and checks how each one
 * ends. Slot bytes come from the real autosave writer, run under a chosen application version; the
 * tests then put them in slot files, in the cloud slot or straight into a save meta. The results
 * are read from the global game state, the machine's error and the counters of the fixture's cloud
 * and game cycle. Test patches note their runs in a static journal, which is emptied before each
 * test.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SavesTestSupport.h"
#include "framework/assets/AssetSystem.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/saves/LoadStates.h"
#include "lifecycle/saves/Patches.h"
#include "lifecycle/saves/SaveController.h"
#include "lifecycle/saves/SaveMeta.h"
#include "lifecycle/saves/SaveStates.h"
#include "platform/assets/ContentLoader.h"
#include "platform/assets/Resources.h"
#include "platform/storage/DataFolder.h"

using namespace Testing;
using Core::TypeAlias;
using Project::ProjectErrors;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Notes the version it was made for in a shared journal when it runs.
class RecordingTestPatch final : public Project::Patch {
public:
    // Throws before it notes itself, so a failing patch leaves no entry in the journal.
    void PatchGameState(Project::GameState&) override {
        if (fail) throw std::runtime_error("patch " + std::to_string(patchVersion) + " broken");
        Ran().push_back(patchVersion);
    }
    static std::vector<std::int32_t>& Ran() {
        static std::vector<std::int32_t> ran;
        return ran;
    }
    // Static, because patches built by the content loader are out of the test's reach; the switch
    // acts on all of them.
    static inline bool fail = false;
};

std::unique_ptr<RecordingTestPatch> PatchFor(std::int32_t version) {
    auto patch = std::make_unique<RecordingTestPatch>();
    patch->patchVersion = version;
    return patch;
}

class LoadFlowsTest : public SavesFixture {
protected:
    void SetUp() override {
        SavesFixture::SetUp();
        // The journal and the switch are static and would otherwise carry over from an earlier
        // test in the same process.
        RecordingTestPatch::Ran().clear();
        RecordingTestPatch::fail = false;
    }

    // Slot bytes written by an application of that version; `broken` cuts the game state.
    Bytes SlotBytes(int major, int minor, int build, bool broken,
                    Core::TimeSpan played = {5, 0, 0}) {
        // The writer stamps the version that is current while it runs, so it is swapped in before
        // the save and put back to 1.2.3 afterwards. The writer needs a game, so bytes have to be
        // made before a test clears the game state.
        Project::App::SetVersionsController(MakeVersions(major, minor, build));
        session->SetPlayed(played);
        EXPECT_TRUE(Run({std::make_shared<Project::CreateAutoSaveState>(false)})->IsCompleted());
        Bytes bytes = *Platform::DataFolder::ReadAll(Slot("autosave"));
        // The autosave slot served only as scratch space; a file left there would be found by the
        // next refresh.
        std::filesystem::remove(Slot("autosave"));
        Project::App::SetVersionsController(MakeVersions(1, 2, 3));
        // Dropping just the last byte leaves the version readable, which the choice between an
        // error and a new game depends on.
        if (broken) bytes.pop_back();
        return bytes;
    }
    std::shared_ptr<Core::SequenceSSM> Load(std::shared_ptr<Project::ISaveMeta> save) {
        return Run({std::make_shared<Project::LoadingGameStateState>(std::move(save))});
    }
    // Returns null when the game has no GameInstance entity, else the wallet of the first one. The
    // game state itself must be set, as it is used unchecked.
    TestWallet* Wallet() {
        Project::GameState* state = Project::Game::GameState();
        const auto& sessions = state->General().GetEntitiesByType(TypeAlias::GameInstance);
        if (sessions.empty()) return nullptr;
        return sessions.front()->GetComponent<TestWallet>(TypeAlias::GlobalCurrencyStatusComponent);
    }
};

TEST_F(LoadFlowsTest, AGoodSaveBecomesTheGameState) {
    AddGameEntity(Project::Game::GameState()->General(), TypeAlias::StaffController, 3);
    Platform::DataFolder::Write(Slot("autosave"), SlotBytes(1, 0, 0, false));
    // The entity was there only while the bytes were written. Starting again from an empty state
    // means the count of 1 can come only from the load.
    Project::Game::SetGameState(std::make_unique<Project::GameState>());
    Saves().RefreshSaves();
    auto machine = Load(Saves().AutoSave());
    ASSERT_TRUE(machine->IsCompleted());
    EXPECT_EQ(Project::Game::GameState()->General().EntitiesCount(), 1);

    EXPECT_TRUE(Load(nullptr)->IsFailed());
}

// Saves of the current generation answer their error; older ones give way to a new game with
// the compensation, but only when no usable save is left, and the cloud copy is deleted only
// when the cloud save itself is such an old, failing save.
TEST_F(LoadFlowsTest, AnUnreadableSaveFailsOrGivesWayToACompensatedNewGame) {
    // Fails also expects that no game state was installed; NewGame expects exactly one new game
    // with the compensation in its wallet.
    enum class Outcome { Fails, NewGame };
    struct Case {
        const char* name;
        std::optional<Bytes> autosave, cloud, backup;
        bool loadCloud;  // the save to load is the cloud save, else the autosave
        Outcome outcome;
        int cloudDeletes;
    };
    // The two versions sit on either side of the limit: major * 10000 + minor * 100 + build gives
    // 1100 for 0.11.0 and 1099 for 0.10.99.
    const Bytes current = SlotBytes(0, 11, 0, true);  // 1100
    const Bytes old = SlotBytes(0, 10, 99, true);     // 1099
    const Bytes good = SlotBytes(1, 0, 0, false);
    const Bytes goodOld = SlotBytes(0, 9, 0, false);
    // A readable backup blocks the new game even when it is older still, like the 0.9.0 one (900),
    // or when a broken cloud save stands before it. A broken autosave blocks nothing, even at
    // 1100, when the save being loaded is the old cloud one.
    const Case cases[] = {
        {"1100 that fails", current, std::nullopt, std::nullopt, false, Outcome::Fails, 0},
        {"1099 alone", old, std::nullopt, std::nullopt, false, Outcome::NewGame, 0},
        {"1099 in the cloud alone", std::nullopt, old, std::nullopt, true, Outcome::NewGame, 1},
        {"1099 with a good backup", old, std::nullopt, good, false, Outcome::Fails, 0},
        {"1099 with a good cloud save", old, good, std::nullopt, false, Outcome::Fails, 0},
        {"1099 with an old good backup", old, std::nullopt, goodOld, false, Outcome::Fails, 0},
        {"1099 then a broken 1100 cloud save, then a good backup", old, current, good, false,
         Outcome::Fails, 0},
        {"1099 then a broken 1099 cloud save", old, old, std::nullopt, false, Outcome::NewGame, 1},
        {"1099 in the cloud, a broken autosave behind it", current, old, std::nullopt, true,
         Outcome::NewGame, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Project::AllSavesController::SavesDirectory());
        if (c.autosave) Platform::DataFolder::Write(Slot("autosave"), *c.autosave);
        if (c.backup) Platform::DataFolder::Write(Slot("backup"), *c.backup);
        Saves().RefreshSaves();
        // Set in every case, with null too, so that the cloud save of the previous case does not
        // linger.
        Saves().SetCloudSave(c.cloud ? std::make_shared<Project::SaveMeta>(*c.cloud) : nullptr);
        // Cleared so that a failed load can be shown to have left no game state behind.
        Project::Game::SetGameState(nullptr);
        cycle.newGames = 0;
        cloud->deletes = 0;

        auto machine = Load(c.loadCloud ? Saves().CloudSave()
                                        : std::shared_ptr<Project::ISaveMeta>(Saves().AutoSave()));
        if (c.outcome == Outcome::Fails) {
            ASSERT_TRUE(machine->IsFailed());
            ASSERT_NE(machine->Error(), nullptr);
            EXPECT_EQ(machine->Error()->code, ProjectErrors::SaveDeserializationException);
            EXPECT_TRUE(machine->Error()->innerException);
            EXPECT_EQ(cycle.newGames, 0);
            EXPECT_EQ(Project::Game::GameState(), nullptr);
        } else {
            ASSERT_TRUE(machine->IsCompleted());
            EXPECT_EQ(cycle.newGames, 1);
            TestWallet* wallet = Wallet();
            ASSERT_NE(wallet, nullptr);
            EXPECT_EQ(wallet->gems, Core::BigNumber(3000));
        }
        EXPECT_EQ(cloud->deletes, c.cloudDeletes);
    }
}

TEST_F(LoadFlowsTest, PatchesRunForSavesBelowTheirVersionInArrayOrder) {
    struct Case {
        std::vector<std::int32_t> patches;
        std::int32_t save;
        std::vector<std::int32_t> ran;
    };
    // A patch runs when the save's version is strictly lower than its own. A save at 10050 skips
    // 10002 and gets 10100; one at 10100 gets neither, since equal is not lower.
    const Case cases[] = {
        {{10002, 10100}, 10050, {10100}},
        {{10002, 10100}, 10100, {}},
        {{10002, 10100}, 10001, {10002, 10100}},
        {{10100, 10002}, 10001, {10100, 10002}},  // not sorted
    };
    for (const Case& c : cases) {
        Project::PatchesConfig config;
        for (std::int32_t version : c.patches)
            config.patches.push_back(PatchFor(version));
        RecordingTestPatch::Ran().clear();
        // Splits the number back into its parts: 10050 gives 1, 100 % 100 = 0 and 50, that is
        // version 1.0.50.
        Project::SaveMeta save(SlotBytes(c.save / 10000, c.save / 100 % 100, c.save % 100, false));
        Project::GameState state;
        config.PatchGameState(state, save);
        EXPECT_EQ(RecordingTestPatch::Ran(), c.ran) << c.save;
    }
}

// The whole path: the patches config comes from the asset system, a load applies it, and a
// patch that raises fails the load with the read-failure code carrying the exception.
TEST_F(LoadFlowsTest, ALoadAppliesTheAuthoredPatches) {
    Platform::Engine::ContentFolder::Override(std::string(PARAVAULT_FIXTURES_DIR) + "/lifecycle");
    Core::RegisterAssetContentTypes();
    // Teaches the content loader to build the test patch, so the fixture folder's patches config
    // can name it. This has to happen before the assets are loaded.
    Platform::Engine::ContentTypes::RegisterAsset(
        "RecordingTestPatch", {"patchVersion"},
        [](const nlohmann::json& value, const Platform::Engine::ContentContext& at) {
            auto patch = PatchFor(at.Int32(value, "patchVersion"));
            return std::unique_ptr<Platform::Engine::Asset>(std::move(patch));
        });
    auto& scene = Platform::Engine::SceneManager::CreateScene("Project");
    auto& system = scene.CreateObject("AssetSystem").AddBehaviour<Core::AssetSystem>();
    scene.CreateObject("AssetPool").AddBehaviour<Core::AssetPool>();
    system.Initialize();

    // Version 1.2.0 is 10200, below the authored patch's 10300, so the patch applies.
    const auto save = std::make_shared<Project::SaveMeta>(SlotBytes(1, 2, 0, false));
    EXPECT_TRUE(Load(save)->IsCompleted());
    EXPECT_EQ(RecordingTestPatch::Ran(), std::vector<std::int32_t>{10300});

    RecordingTestPatch::fail = true;
    Project::Game::SetGameState(nullptr);
    auto failed = Load(save);
    ASSERT_TRUE(failed->IsFailed());
    ASSERT_NE(failed->Error(), nullptr);
    EXPECT_EQ(failed->Error()->code, ProjectErrors::SaveDeserializationException);
    // The text of the thrown exception becomes the message of the machine's error.
    EXPECT_EQ(failed->Error()->message, "patch 10300 broken");
    EXPECT_TRUE(failed->Error()->innerException);
    // The save itself was readable, yet a failing patch keeps the state from being installed.
    EXPECT_EQ(Project::Game::GameState(), nullptr);

    // Scenes, loaded assets and the folder override are global and would leak into later tests.
    Platform::Engine::SceneManager::Reset();
    Platform::Engine::Resources::UnloadAll();
    Platform::Engine::ContentFolder::Override({});
}

TEST_F(LoadFlowsTest, TheCloudRefreshKeepsWhatItFoundWhenNoBytesCome) {
    using Resolve = Project::AllSavesController::ResolveCloudSave;
    cloud->stored = SlotBytes(1, 1, 0, false);
    ASSERT_TRUE(Run({std::make_shared<Resolve>()})->IsCompleted());
    const auto found = Saves().CloudSave();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Version(), 10100);

    // First an answer without bytes, then three bytes that make no save. Neither may replace the
    // save found before, which is compared by pointer.
    for (const std::optional<Bytes>& answer :
         {std::optional<Bytes>(), std::optional<Bytes>(Bytes{1, 2, 3})}) {
        cloud->stored = answer;
        EXPECT_TRUE(Run({std::make_shared<Resolve>()})->IsCompleted());
        EXPECT_EQ(Saves().CloudSave(), found);
    }
}

// Each state that waits for the cloud hears nothing more once its flow is gone, or once the
// saves controller is.
TEST_F(LoadFlowsTest, AnswersAfterTheFlowOrTheSavesAreGoneChangeNothing) {
    using Resolve = Project::AllSavesController::ResolveCloudSave;
    // The fake cloud now keeps the callbacks instead of answering, so the test chooses when each
    // answer comes.
    cloud->deferred = true;
    cloud->stored = SlotBytes(1, 1, 0, false);

    auto dropped = Run({std::make_shared<Resolve>()});
    auto remake = Run({std::make_shared<Project::RemakeBenefitsState>(true)});
    EXPECT_FALSE(dropped->IsFinished());
    EXPECT_FALSE(remake->IsFinished());
    dropped.reset();
    remake.reset();
    // Letting go of the handles is not enough here: the dropped machines are released now, so the
    // answers below arrive after their flows are gone.
    Core::SequenceSSM::ReleaseDroppedMachines();
    for (auto& answer : cloud->pendingLoads)
        answer(cloud->stored);
    for (auto& answer : cloud->pendingDeletes)
        answer(true);
    EXPECT_EQ(Saves().CloudSave(), nullptr);

    // Removes the answers already given, so that index 0 below is the new download.
    cloud->pendingLoads.clear();
    auto waiting = Run({std::make_shared<Resolve>()});
    // Fetched before the controller is disabled, because it can no longer be reached through the
    // app afterwards. The entity outlives the controller and is destroyed by hand at the end.
    Core::Entity* savesEntity = Saves().Entity();
    Saves().Disable();  // the saves controller goes while the download runs
    ASSERT_EQ(Project::App::AllSavesController(), nullptr);
    ASSERT_EQ(cloud->pendingLoads.size(), 1u);
    cloud->pendingLoads[0](cloud->stored);
    // With no controller left to take the save, the flow still completes rather than waiting
    // forever.
    EXPECT_TRUE(waiting->IsCompleted());
    AppTemp().DestroyEntity(*savesEntity);
}

TEST_F(LoadFlowsTest, TheCompensationWaitsForTheCloudDeletion) {
    cloud->deferred = true;
    Project::Game::SetGameState(nullptr);
    // The compensation is paid into the wallet of an existing game, so a new one is created first.
    ASSERT_TRUE(Run({cycle.CreatingNewGameStateState()})->IsCompleted());
    auto machine = Run({std::make_shared<Project::RemakeBenefitsState>(true)});
    EXPECT_FALSE(machine->IsFinished());
    ASSERT_NE(Wallet(), nullptr);
    // The gems are already there while the deletion is pending: only the end of the flow waits for
    // the cloud.
    EXPECT_EQ(Wallet()->gems, Core::BigNumber(3000));
    ASSERT_EQ(cloud->pendingDeletes.size(), 1u);
    // Even a deletion answered with false lets the flow complete.
    cloud->pendingDeletes[0](false);
    EXPECT_TRUE(machine->IsCompleted());
}

}  // namespace
