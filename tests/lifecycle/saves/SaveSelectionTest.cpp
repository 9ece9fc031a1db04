/*
 * Checks which save is offered first and which ones follow when it fails, for different mixes of
 * autosave, cloud save and backup. Each case builds its files with the real writer, refreshes the
 * controller and walks the chain of next-priority saves, turning each into a short label. Saves
 * differ only in time played, which decides between autosave and cloud.
 */
#include <gtest/gtest.h>

#include "SavesTestSupport.h"
#include "lifecycle/saves/SaveController.h"
#include "lifecycle/saves/SaveMeta.h"
#include "lifecycle/saves/SaveStates.h"
#include "platform/storage/DataFolder.h"

using namespace Testing;
using Core::TimeSpan;

namespace {

class SaveSelectionTest : public SavesFixture {
protected:
    // A slot file written by the writer with that much time played.
    std::vector<std::uint8_t> SaveWith(TimeSpan played) {
        // Leaves its bytes in the autosave slot as well, which callers have to allow for.
        session->SetPlayed(played);
        EXPECT_TRUE(Run({std::make_shared<Project::CreateAutoSaveState>(false)})->IsCompleted());
        return *Platform::DataFolder::ReadAll(Slot("autosave"));
    }

    // Told apart by identity, not content. The cast at the end relies on whatever is not the cloud
    // save being a SaveController.
    std::string Label(const Project::ISaveMeta* save) {
        if (!save) return "none";
        if (save == Saves().CloudSave().get()) return "cloud";
        if (save == Saves().AutoSave().get()) return "auto";
        if (save == Saves().BackupSave().get()) return "backup";
        return static_cast<const Project::SaveController*>(save)->FileName();
    }
};

TEST_F(SaveSelectionTest, PreferredSaveAndTheOrderOfFallbacks) {
    struct Case {
        const char* name;
        std::optional<TimeSpan> autosave, cloud;
        bool backup;
        const char* otherSlot;  // another slot file, or null
        // The preferred save, then each next-priority save after the previous one failed.
        std::vector<std::string> chain;
    };
    const TimeSpan five(5, 0, 0);
    const Case cases[] = {
        {"a tie goes to the autosave", five, five, true, nullptr, {"auto", "cloud", "backup"}},
        {"one second more: the cloud",
         five,
         five + TimeSpan(0, 0, 1),
         true,
         nullptr,
         {"cloud", "auto", "backup"}},
        {"only the autosave", five, std::nullopt, false, nullptr, {"auto"}},
        {"only the cloud save", std::nullopt, five, true, nullptr, {"cloud", "backup"}},
        {"only backup.sav", std::nullopt, std::nullopt, true, nullptr, {"backup"}},
        {"nothing", std::nullopt, std::nullopt, false, nullptr, {}},
        {"a backup-named save is no backup slot",
         std::nullopt,
         std::nullopt,
         false,
         "backup (2)",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Project::AllSavesController::SavesDirectory());
        Saves().SetCloudSave(nullptr);
        // Refreshing over the emptied folder drops the slots of the previous case.
        Saves().RefreshSaves();
        if (c.backup) Platform::DataFolder::Write(Slot("backup"), SaveWith(TimeSpan(9, 0, 0)));
        if (c.otherSlot) Platform::DataFolder::Write(Slot(c.otherSlot), SaveWith(five));
        if (c.cloud) Saves().SetCloudSave(std::make_shared<Project::SaveMeta>(SaveWith(*c.cloud)));
        // Building the other saves wrote to the autosave slot, so it is cleared here and the
        // case's own autosave is written last.
        std::filesystem::remove(Slot("autosave"));
        if (c.autosave) SaveWith(*c.autosave);
        Saves().RefreshSaves();

        std::vector<std::string> chain;
        std::shared_ptr<Project::ISaveMeta> save = Saves().PreferredAutoSave();
        // The longest expected chain has three saves; the limit of five ends the walk should the
        // fallbacks form a circle.
        while (save && chain.size() < 5) {
            chain.push_back(Label(save.get()));
            save = Saves().GetNextPrioritySave(save.get());
        }
        EXPECT_EQ(chain, c.chain);
    }
    // A backup-named slot that fails is followed by nothing.
    auto other = Saves().SaveControllers().front();
    // The last case left "backup (2)" as the only file. It counts as a backup by name, although it
    // does not fill the backup slot.
    ASSERT_TRUE(other->IsBackup());
    EXPECT_EQ(Saves().GetNextPrioritySave(other.get()), nullptr);
}

}  // namespace
