#include "FacilityFixture.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "facility/FacilityContent.h"
#include "facility/rooms/ContainmentRoomController.h"
#include "facility/rooms/LaboratoryController.h"
#include "facility/rooms/NumberedRooms.h"
#include "facility/rooms/ObeliskController.h"
#include "framework/bindings/EntityBindingsUtility.h"
#include "framework/controllers/RegisterControllerTypes.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/contracts/ICenterMechanic.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/saves/GameState.h"
#include "lifecycle/time/IntradayTimeController.h"
#include "platform/assets/Asset.h"
#include "platform/assets/ContentLoader.h"

namespace Testing {

namespace {

// Records the order in which the center makes its controllers.
template <Core::TypeAlias Alias>
class Recorded final : public Core::EntityController {
public:
    // Writes on construction, so the order of the journal's lines is the order in which the
    // controllers were made.
    Recorded() { FacilityJournal().push_back(Core::AliasText(Alias)); }
    Core::TypeAlias GetTypeAlias() const override { return Alias; }
};

// A class registered by the fixture's subclass (the agents' tests bring the real ones) stays.
template <Core::TypeAlias Alias>
void Record() {
    // Whatever is already registered under the alias wins, so a class meant to take this place has
    // to be registered before SetUp gets here.
    if (!Core::TypeUtilities::Find(Alias)) Core::TypeUtilities::Register<Recorded<Alias>>(Alias);
}

// Records its making and its switching with the center's mechanics.
template <Core::TypeAlias Alias>
class RecordedMechanic final : public Core::EntityController, public Project::ICenterMechanic {
public:
    RecordedMechanic() { FacilityJournal().push_back(Core::AliasText(Alias)); }
    Core::TypeAlias GetTypeAlias() const override { return Alias; }
    // Adds a suffix to the text written on construction, so one journal tells making, switching on
    // and switching off apart.
    void Activate() override { FacilityJournal().push_back(Core::AliasText(Alias) + " on"); }
    void Deactivate() override { FacilityJournal().push_back(Core::AliasText(Alias) + " off"); }
};

}  // namespace

std::vector<std::string>& FacilityJournal() {
    // A single list for the whole process, created at first use. It outlives each fixture, which
    // is why SetUp has to clear it.
    static std::vector<std::string> lines;
    return lines;
}

void FacilityFixture::SetUp() {
    ContentFixture::SetUp();
    FacilityJournal().clear();
    engine = Platform::Engine::AttachEngineUpdates();
    // The setter returns the factory it replaces, which is held until TearDown hands it back.
    previousFactory = Core::Dimension::SetBindingsFactory({});
    Core::RegisterControllerTypes();
    Project::RegisterFacilityContent();
    RegisterCenterMechanics();
    using A = Core::TypeAlias;
    Record<A::StaffController>();
    Record<A::MonstersController>();
    Record<A::NotificationController>();
    // The source points into this fixture, so TearDown must set the earlier one again before the
    // fixture is gone.
    previousSource = Core::BlueprintSource::Set(&library);
    const auto folder = std::filesystem::path(PARAVAULT_FIXTURES_DIR) / "facility" / "blueprints";
    // The directory is listed in no particular order, so a blueprint may be added before another
    // that it refers to. Validation therefore waits until all of them are in the library.
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        const std::string name = "blueprints/" + file.path().filename().string();
        library.Add(Core::BlueprintLibrary::ReadBlueprint(Platform::Engine::ReadContentJson(name)));
    }
    library.Validate();
    previousClock = Project::ServerClock::Current();
    Project::ServerClock::SetCurrent(&clock);
    Project::Game::Initialize();
    Project::Game::SetGameState(std::make_unique<Project::GameState>());
    // Needs the controller types, the blueprints and the game state from the steps above, since
    // the center's entity is built from them.
    Core::Entity* entity = Project::Game::GameState()->General().CreateEntity(9001);
    ASSERT_NE(entity, nullptr);
    center = Core::EntityBindingsUtility::MainController<Project::CenterController>(*entity);
    ASSERT_NE(center, nullptr);
    auto init = center->Initialize();
    // Nothing runs frames here, so the initialisation has to be complete when the call returns. A
    // failed ASSERT in SetUp makes GoogleTest skip the test's body but still run TearDown.
    ASSERT_TRUE(init.IsCompleted());
    ASSERT_TRUE(init.Result());
}

void FacilityFixture::RegisterCenterMechanics() {
    using A = Core::TypeAlias;
    // These two are switched with the center, which takes the ICenterMechanic interface that plain
    // Recorded does not have.
    Core::TypeUtilities::Register<RecordedMechanic<A::VipCampaignController>>(
        A::VipCampaignController);
    Core::TypeUtilities::Register<RecordedMechanic<A::AdsOffersController>>(A::AdsOffersController);
}

void FacilityFixture::TearDown() {
    // The center belongs to an entity in the game state, so the game must stop pointing to it
    // before that state is dropped.
    Project::Game::SetCurrentCenter(nullptr);
    Project::Game::Disable();
    Project::Game::SetGameState(nullptr);
    Project::ServerClock::SetCurrent(previousClock);
    Core::BlueprintSource::Set(previousSource);
    Core::Dimension::SetBindingsFactory(std::move(previousFactory));
    ContentFixture::TearDown();
}

void FacilityFixture::Load(bool loading) {
    const nlohmann::json json = Platform::Engine::ReadContentJson("scenes/FixtureCenter.json");
    std::unique_ptr<Platform::Engine::Asset> asset = Platform::Engine::ContentTypes::MakeAsset(
        json, Platform::Engine::ContentContext{"scenes/FixtureCenter.json", ""});
    // Gives null when the content describes some other kind of asset, which the check below
    // reports.
    auto* authored = dynamic_cast<Platform::Engine::SceneAsset*>(asset.get());
    ASSERT_NE(authored, nullptr);
    scene = &Platform::Engine::SceneManager::CreateScene("FixtureCenter");
    for (const auto& object : authored->objects)
        Platform::Engine::SceneManager::Instantiate(*object, *scene);
    Core::Dimension& realm = Project::Game::GameState()->GetRealm(Core::DimensionName::Realm1);
    // The realm becomes current before the scene is linked, so linking already runs in the rooms'
    // own dimension.
    Core::Dimension::SetCurrent(&realm);
    ASSERT_TRUE(center->LinkScene(*scene, realm, loading));
    center->SetCurrentStatus(Project::CenterStatus::Active);
    Project::Game::SetCurrentCenter(center);
    // The preparation's first step: the rooms' and blocks' controllers in the realm.
    std::vector<Core::MainController*> rooms;
    // The list holds interfaces, so the cast has to cross to the controller base and gives null
    // for a class without it. The loop below fails on such a null.
    for (Project::IModule* module : center->InnerModules())
        rooms.push_back(dynamic_cast<Core::MainController*>(module));
    for (Project::IBlockController* block : center->Blocks)
        rooms.push_back(dynamic_cast<Core::MainController*>(block));
    for (Core::MainController* room : rooms) {
        ASSERT_NE(room, nullptr);
        auto task = room->Initialize();
        ASSERT_TRUE(task.IsCompleted());
        ASSERT_TRUE(task.Result()) << room->ToString();
    }
    center->ActivateMechanics();
    // Sent after each room and block is initialised and the mechanics are on, so listeners meet a
    // center that is ready. There may be no such subject, hence the check.
    if (auto* load = Project::Game::OnCenterLoad()) load->OnNext();
    if (auto* clock = center->CenterTimeController()) {
        clock->Activate();
        clock->RunTime();
    }
}

void FacilityFixture::Unload() {
    // Listeners are told first, while the rooms are still enabled and the scene exists. The rooms
    // are disabled next, before the center lets go of them.
    if (auto* unload = Project::Game::OnCenterUnload()) unload->OnNext();
    std::vector<Core::MainController*> rooms;
    for (Project::IModule* module : center->InnerModules())
        rooms.push_back(dynamic_cast<Core::MainController*>(module));
    for (Project::IBlockController* block : center->Blocks)
        rooms.push_back(dynamic_cast<Core::MainController*>(block));
    for (Core::MainController* room : rooms)
        if (room != nullptr) room->Disable();
    center->Unload();
    center->MarkLoaded();
    Project::Game::SetCurrentCenter(nullptr);
    Platform::Engine::SceneManager::UnloadScene("FixtureCenter");
    // The scene no longer exists at this point, so the pointer is cleared until the next Load sets
    // it.
    scene = nullptr;
    Frames(1);
}

void FacilityFixture::Frames(int count) {
    // Runs engine updates only. A test's own server clock stands still meanwhile and has to be
    // moved separately.
    loop.RunFrames(count);
}

Project::LaboratoryController& FacilityFixture::Lab(int index) {
    // Needs a loaded center. The checked access throws for an index out of range, and a negative
    // one turns into a huge unsigned value and throws as well.
    return *center->Laboratories.at(static_cast<std::size_t>(index));
}

Project::ContainmentRoomController& FacilityFixture::Containment() {
    return *center->ContainmentRooms.at(0);
}

Project::RecoveryChamberController& FacilityFixture::Chamber(int index) {
    return *center->RecoveryChambers.at(static_cast<std::size_t>(index));
}

}  // namespace Testing
