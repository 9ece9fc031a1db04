/*
 * Checks the slot file format, the listing and the reading of saves against bytes composed by
 * hand, independently of the program's own writer. A test typically writes SlotBytes into the
 * saves folder, calls RefreshSaves so that the controller lists the file, and loads it through
 * Read, which turns the callback's answer into a ReadResult. The writer is tested the other way
 * round: FillGame builds the same game in memory, and the file saved from it must equal SlotBytes
 * byte for byte.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "SavesTestSupport.h"
#include "framework/entities/components/InitializedComponent.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/saves/SaveController.h"
#include "lifecycle/saves/SaveFile.h"
#include "lifecycle/saves/SaveMeta.h"
#include "lifecycle/saves/SaveStates.h"
#include "platform/storage/DataFolder.h"

using namespace Testing;
using Core::DimensionName;
using Core::TypeAlias;
using Project::AllSavesController;
using Project::GameState;
using Project::ProjectError;
using Project::ProjectErrors;
using Project::SaveController;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Little-endian bytes, written field by field as the slot file's table lists them.
class Hand {
public:
    Hand& U8(std::uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    Hand& U16(std::uint16_t v) { return U8(v & 0xFF).U8(v >> 8); }
    Hand& I32(std::int32_t v) {
        // The cast to unsigned makes the shift well defined for negative values too. I32(10203),
        // which is 0x27DB, appends DB 27 00 00.
        for (int i = 0; i < 4; ++i)
            U8(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Hand& I64(std::int64_t v) {
        for (int i = 0; i < 8; ++i)
            U8(static_cast<std::uint8_t>(static_cast<std::uint64_t>(v) >> (8 * i)));
        return *this;
    }
    Bytes bytes;
};

struct SlotFields {
    std::int32_t contextVersion = 10203;
    std::int32_t guid = 10001;
    std::uint8_t major = 1, minor = 2, build = 3;
    Core::DateTime date{2024, 3, 5, 14, 30, 0};
    Core::TimeSpan played{2, 0, 0};
    bool firstTime = true;
};

// A slot file of a save entity and a game state whose General holds one StaffController entity
// (guid 10000) and whose only realm, Realm1, is empty.
Bytes SlotBytes(const SlotFields& f) {
    // Tests patch the result by position. The context takes bytes 0 to 9, the entity's alias and
    // guid 10 to 15, its dimension 16 and its unique flag 17; the TypeComponent starts at 22 and
    // its value lies at 24 and 25. A new or wider field ahead of these shifts the offsets used
    // below.
    Hand h;
    h.U16(1007).I32(1).I32(f.contextVersion);               // context: Clone, version
    h.U16(1001).I32(f.guid).U8(20).U8(0);                   // save entity in AppTemp
    h.U16(1006).U8(20).U8(5);                               // components: room 20, five
    h.U16(5000).U16(3006);                                  // TypeComponent: SaveController
    h.U16(5003).U8(f.firstTime ? 1 : 0).U8(0).U8(0).U8(0);  // InitializedComponent
    h.U16(5008).U8(f.major).U8(f.minor).U8(f.build);        // VersionComponent
    h.U16(5010).I64(f.date.Ticks());                        // DateTimeComponent
    h.U16(5021).I64(f.played.Ticks());                      // TimeSpanComponent
    h.U16(1010);                                            // GameState
    h.U16(1000).U8(30).U16(1003).I32(10001).I32(1);         // General, one entity
    h.I32(10000).U8(30).U8(0).U16(1006).U8(20).U8(1).U16(5000).U16(10015);
    h.I32(1);                                        // one realm
    h.U16(1000).U8(40).U16(1003).I32(10000).I32(0);  // Realm1, empty
    return h.bytes;
}

// The game state SlotBytes describes.
void FillGame(GameState& state) {
    auto staff = std::make_unique<Core::Entity>();
    staff->AddOrReplace(std::make_unique<Core::TypeComponent>(TypeAlias::StaffController));
    // This must be the first entity added to General, because SlotBytes expects it under guid
    // 10000.
    state.General().AddEntity(std::move(staff));
    // Called for its effect: asking for Realm1 makes it exist, and the expected file lists one
    // realm without entities.
    state.GetRealm(DimensionName::Realm1);
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    Platform::DataFolder::Write(path, bytes);
}

struct ReadResult {
    std::unique_ptr<Core::Entity> entity;
    std::unique_ptr<GameState> state;
    std::optional<ProjectError> error;
    bool answered = false;
};

ReadResult Read(Project::ISaveMeta& save) {
    ReadResult result;
    // The lambda refers to the local result, so ReadSaveData has to answer before it returns; a
    // callback run later would write to a variable that no longer exists.
    save.ReadSaveData([&](std::unique_ptr<Core::Entity> entity, std::unique_ptr<GameState> state,
                          std::optional<ProjectError> error) {
        result = {std::move(entity), std::move(state), std::move(error), true};
    });
    return result;
}

class SlotFileTest : public SavesFixture {};

TEST_F(SlotFileTest, AHandBuiltSlotFileIsListedAndLoads) {
    SlotFields fields;
    fields.firstTime = false;
    fields.played = Core::TimeSpan(5, 0, 0);
    WriteFile(Slot("autosave"), SlotBytes(fields));
    Saves().RefreshSaves();

    const auto& autosave = Saves().AutoSave();
    ASSERT_NE(autosave, nullptr);
    EXPECT_EQ(autosave->Version(), 10203);
    EXPECT_EQ(autosave->TotalTimePlayed(), Core::TimeSpan(5, 0, 0));
    EXPECT_EQ(autosave->SaveDateTime(), fields.date);
    EXPECT_EQ(autosave->SaveName(), "2024-03-05 14-30-00 v1-2-3");
    EXPECT_EQ(autosave->SavePath(), Slot("autosave"));

    ReadResult read = Read(*autosave);
    ASSERT_TRUE(read.answered);
    ASSERT_FALSE(read.error) << read.error->message;
    ASSERT_NE(read.state, nullptr);
    ASSERT_EQ(read.state->General().EntitiesCount(), 1);
    EXPECT_EQ(read.state->General().GetEntityById(10000)->Type(), TypeAlias::StaffController);
    ASSERT_EQ(read.state->Realms().size(), 1u);
    EXPECT_EQ(read.state->Realms()[0]->GetDimensionName(), DimensionName::Realm1);
    EXPECT_EQ(read.state->Temp().EntitiesCount(), 0);
}

TEST_F(SlotFileTest, TheWriterLaysTheSlotFileOutAsTheTableSays) {
    FillGame(*Project::Game::GameState());
    auto machine = Run({std::make_shared<Project::CreateAutoSaveState>(false)});
    ASSERT_TRUE(machine->IsCompleted());
    const auto& autosave = Saves().AutoSave();
    ASSERT_NE(autosave, nullptr);

    SlotFields expected;
    // The guid is handed out when the program creates the save entity, so it is taken from the
    // live entity; the other expected fields are the defaults.
    expected.guid = autosave->Entity()->Guid();
    const auto file = Platform::DataFolder::ReadAll(Slot("autosave"));
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, SlotBytes(expected));
}

TEST_F(SlotFileTest, SavingTwiceKeepsOneAutosaveAndOverwritesTheFile) {
    auto first = Run({std::make_shared<Project::CreateAutoSaveState>(false)});
    ASSERT_TRUE(first->IsCompleted());
    // A copy, not a reference, so that the comparison below is with the controller of the first
    // save and not with the slot itself.
    const auto controller = Saves().AutoSave();
    AddGameEntity(Project::Game::GameState()->General(), TypeAlias::StaffController, 1);
    session->SetPlayed(Core::TimeSpan(3, 0, 0));
    auto second = Run({std::make_shared<Project::CreateAutoSaveState>(false)});
    ASSERT_TRUE(second->IsCompleted());
    EXPECT_EQ(Saves().AutoSave(), controller);
    EXPECT_EQ(Saves().SaveControllers().size(), 1u);
    EXPECT_EQ(AppTemp().GetEntitiesByType(TypeAlias::SaveController).size(), 1u);

    // The listing is rebuilt from disk, so the three hours and the one entity checked below come
    // from the overwritten file and not from objects still in memory.
    Saves().RefreshSaves();
    ASSERT_NE(Saves().AutoSave(), nullptr);
    EXPECT_EQ(Saves().AutoSave()->TotalTimePlayed(), Core::TimeSpan(3, 0, 0));
    ReadResult read = Read(*Saves().AutoSave());
    ASSERT_FALSE(read.error);
    EXPECT_EQ(read.state->General().EntitiesCount(), 1);
}

// Refreshing lists each file once: the entities of the previous listing leave the temporary
// dimension, and a backup copied from the autosave is accepted beside it even when the save
// entity carries the unique flag.
TEST_F(SlotFileTest, RefreshingAgainReplacesTheListingAndAcceptsTheBackup) {
    Bytes unique = SlotBytes({});
    unique[17] = 1;  // the entity's unique flag
    WriteFile(Slot("autosave"), unique);
    Saves().RefreshSaves();
    // Holding a copy keeps the first controller alive through the refresh. It also gives the later
    // comparison its meaning: a new controller cannot reuse the address of one that still exists.
    auto held = Saves().AutoSave();
    ASSERT_NE(held, nullptr);
    Saves().SaveToBackup(*held);
    Saves().RefreshSaves();

    ASSERT_NE(Saves().AutoSave(), nullptr);
    ASSERT_NE(Saves().BackupSave(), nullptr);
    EXPECT_EQ(Saves().SaveControllers().size(), 2u);
    EXPECT_EQ(AppTemp().GetEntitiesByType(TypeAlias::SaveController).size(), 2u);
    // The backup equals the patched bytes exactly, so both files carry the same guid and the
    // unique flag, and still both must be listed.
    EXPECT_EQ(Platform::DataFolder::ReadAll(Slot("backup")), unique);
    // The controller of the first listing still reads for whoever held it.
    EXPECT_NE(held, Saves().AutoSave());
    ReadResult read = Read(*held);
    EXPECT_FALSE(read.error);
    EXPECT_NE(read.state, nullptr);
}

TEST_F(SlotFileTest, ListingSkipsBadFilesTakesSlotsFromTheFolderOnlyAndOrdersNewestFirst) {
    const auto at = [](int day) {
        SlotFields fields;
        fields.date = Core::DateTime(2024, 3, day);
        return SlotBytes(fields);
    };
    WriteFile(Slot("autosave"), at(2));
    WriteFile(Slot("backup (2)"), at(4));
    WriteFile(Slot("old/2024-01-01 10-00-00 v1-0-0"), at(3));
    // Stray copies of the slots in a subfolder, newer and longer played than the real ones.
    SlotFields stray;
    stray.date = Core::DateTime(2024, 2, 1);
    stray.played = Core::TimeSpan(900, 0, 0);
    WriteFile(Slot("copy/autosave"), SlotBytes(stray));
    WriteFile(Slot("copy/backup"), SlotBytes(stray));
    WriteFile(Slot("same-a"), at(1));
    WriteFile(Slot("same-b"), at(1));
    // The first two bytes form a valid 1007, but a single byte follows where a four-byte value is
    // due, so the head cannot be read.
    WriteFile(Slot("broken"), Bytes{0xEF, 0x03, 1});
    Bytes notASave = SlotBytes({});
    // Offset 22 is the start of the TypeComponent, and its value follows two bytes later. 1F 27 is
    // 0x271F, or 10015, the StaffController alias, so the file is complete but holds no save
    // entity and stays off the list.
    notASave[22 + 2] = 0x1F;  // the TypeComponent names another entity type
    notASave[22 + 3] = 0x27;
    WriteFile(Slot("other"), notASave);
    WriteFile(Project::AllSavesController::SavesDirectory() / "notes.txt", Bytes{1, 2});
    // What a killed write left behind.
    WriteFile(Project::AllSavesController::SavesDirectory() / "autosave.sav.tmp-aaaaaaaa", at(9));

    Saves().RefreshSaves();
    std::vector<std::string> names;
    for (const auto& save : Saves().SaveControllers())
        names.push_back(save->FileName());
    // By date the list runs through 4, 3, 2 and twice 1 March, then the two copies of 1 February.
    // Names carry neither folder nor extension, which is why autosave appears twice.
    EXPECT_EQ(names,
              (std::vector<std::string>{"backup (2)", "2024-01-01 10-00-00 v1-0-0", "autosave",
                                        "same-a", "same-b", "autosave", "backup"}));
    // The slots are the folder's own files: the stray copies are only listed.
    ASSERT_NE(Saves().AutoSave(), nullptr);
    EXPECT_EQ(Saves().AutoSave()->SavePath(), Slot("autosave"));
    EXPECT_EQ(Saves().PreferredAutoSave(), Saves().AutoSave());
    EXPECT_EQ(Saves().BackupSave(), nullptr);  // "backup (2)" is not the backup slot
    EXPECT_TRUE(Saves().SaveControllers()[0]->IsBackup());
    EXPECT_FALSE(std::filesystem::exists(Project::AllSavesController::SavesDirectory() /
                                         "autosave.sav.tmp-aaaaaaaa"));
    // Seven listed files leave seven entities, so a skipped file must not leave its own entity
    // behind in the temporary dimension.
    EXPECT_EQ(AppTemp().GetEntitiesByType(TypeAlias::SaveController).size(), 7u);
}

// An autosave slot whose head does not read is moved aside at listing, so the next autosave
// does not write over what is left of it; other unreadable files stay where they are.
TEST_F(SlotFileTest, AnUnreadableAutosaveIsMovedAsideAtListing) {
    const Bytes broken{0xEF, 0x03, 1};
    WriteFile(Slot("autosave"), broken);
    // The same bytes under a name that is not the autosave slot, to show that the name decides
    // about the move and not the damage alone.
    WriteFile(Slot("broken"), broken);
    Saves().RefreshSaves();
    EXPECT_EQ(Saves().AutoSave(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(Slot("autosave")));
    const auto aside = Project::AllSavesController::SavesDirectory() / "autosave.sav.unreadable";
    EXPECT_EQ(Platform::DataFolder::ReadAll(aside), broken);
    EXPECT_EQ(Platform::DataFolder::ReadAll(Slot("broken")), broken);
}

TEST_F(SlotFileTest, ReadErrorsCarryTheirCodes) {
    struct Case {
        const char* name;
        std::int32_t running;  // version number of the application
        Bytes bytes;           // empty: no file
        ProjectErrors code;
        std::string message;
    };
    // contextVersion stays at 10203 while the VersionComponent becomes 1.4.2. The expected message
    // names v10402, so the check goes by the component and not by the context.
    SlotFields v10402;
    v10402.major = 1;
    v10402.minor = 4;
    v10402.build = 2;
    Bytes trailing = SlotBytes({});
    trailing.push_back(0);
    Bytes damagedCount = SlotBytes({});
    damagedCount[damagedCount.size() - 30] = 0x7F;  // the general dimension's entity count
    const Case cases[] = {
        {"a later version", 10401, SlotBytes(v10402), ProjectErrors::IncompatibleSave,
         "Current v10401; Save v10402"},
        {"bytes after the game state", 10203, trailing, ProjectErrors::SaveDeserializationException,
         ""},
        {"a damaged count", 10203, damagedCount, ProjectErrors::SaveDeserializationException, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Unpacks the number: for 10401 the quotient by 10000 is 1, 104 % 100 is 4 and the last
        // remainder is 1, hence 1.4.1, one build below the save.
        Project::App::SetVersionsController(
            MakeVersions(c.running / 10000, c.running / 100 % 100, c.running % 100));
        WriteFile(Slot("autosave"), c.bytes);
        Saves().RefreshSaves();
        // In each case the head still reads, so the save is listed even though loading it fails.
        ASSERT_NE(Saves().AutoSave(), nullptr);
        ReadResult read = Read(*Saves().AutoSave());
        ASSERT_TRUE(read.error);
        EXPECT_EQ(read.error->code, c.code);
        EXPECT_EQ(read.error->message, c.message);
        EXPECT_EQ(read.state, nullptr);
    }
    // The same save is loadable by its own version and any later one.
    for (std::int32_t running : {10402, 10500}) {
        // 10402 is the save's own version and 10500 a later one; together with the refused 10401
        // they put the limit exactly at equality.
        Project::App::SetVersionsController(
            MakeVersions(running / 10000, running / 100 % 100, running % 100));
        WriteFile(Slot("autosave"), SlotBytes(v10402));
        Saves().RefreshSaves();
        EXPECT_FALSE(Read(*Saves().AutoSave()).error) << running;
    }
    // A listed file that went away.
    std::filesystem::remove(Slot("autosave"));
    // No refresh comes between the removal and this read. The controller is still listed and needs
    // the file again when read, so it has to report the missing path itself.
    ReadResult missing = Read(*Saves().AutoSave());
    ASSERT_TRUE(missing.error);
    EXPECT_EQ(missing.error->code, ProjectErrors::NoSaveAtPath);
    EXPECT_EQ(missing.error->message, "Нет сейва в " + Slot("autosave").string());
}

TEST_F(SlotFileTest, TheCloudSaveReadsTheSameBytes) {
    SlotFields fields;
    fields.played = Core::TimeSpan(7, 0, 0);
    Project::SaveMeta good(SlotBytes(fields));
    EXPECT_FALSE(good.HasError());
    EXPECT_EQ(good.Version(), 10203);
    EXPECT_EQ(good.TotalTimePlayed(), Core::TimeSpan(7, 0, 0));
    EXPECT_TRUE(good.IsCloud());
    ReadResult read = Read(good);
    ASSERT_FALSE(read.error);
    EXPECT_EQ(read.state->General().EntitiesCount(), 1);

    Project::SaveMeta bad(Bytes{0xEF, 0x03});
    // Two bytes are too few for a head. The object can still be used: it reports -1 as its version
    // and answers a read with an error.
    EXPECT_TRUE(bad.HasError());
    EXPECT_EQ(bad.Version(), -1);
    ReadResult refused = Read(bad);
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->code, ProjectErrors::SaveDeserializationException);

    // The object good loaded while the application was 1.2.3. Now 10203 is greater than 10202 and
    // the same object is refused, so the version is compared at the time of the read, not once at
    // construction.
    Project::App::SetVersionsController(MakeVersions(1, 2, 2));
    ReadResult later = Read(good);
    ASSERT_TRUE(later.error);
    EXPECT_EQ(later.error->code, ProjectErrors::IncompatibleSave);
}

}  // namespace
