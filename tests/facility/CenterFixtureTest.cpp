/*
 * Runs centers, their rooms and their facilities against fixture content and checks what comes
 * out: the controllers made, the rooms tied to scene objects, tiers, payments, income and the
 * hourly tick. A test takes the center from the fixture, loads it when it needs rooms, acts on a
 * room or facility, and then reads back state, broker messages or the journal that the fixture's
 * controllers write to. The center lists rooms only while it is loaded, but the room entities and
 * their components outlive an unload. Waiting is done by stepping frames or running the loop, so
 * tasks and timers have to be given that time explicitly.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

#include "FacilityFixture.h"
#include "economy/core/wallet/CurrencyCost.h"
#include "economy/core/wallet/LocalCurrencyStatusComponent.h"
#include "facility/centers/CenterBehaviour.h"
#include "facility/centers/CenterComponents.h"
#include "facility/centers/CenterRulesController.h"
#include "facility/centers/IMechanic.h"
#include "facility/facilities/FacilitiesStatus.h"
#include "facility/facilities/FacilityBehaviour.h"
#include "facility/facilities/FacilityContracts.h"
#include "facility/facilities/FacilityCurrencyBehaviour.h"
#include "facility/modules/ModuleBehaviours.h"
#include "facility/modules/ModuleComponents.h"
#include "facility/rooms/ContainmentRoomController.h"
#include "facility/rooms/LaboratoryController.h"
#include "facility/rooms/NumberedRooms.h"
#include "facility/rooms/ObeliskController.h"
#include "framework/bindings/EntityBindingsUtility.h"
#include "framework/messages/EconomyMessages.h"
#include "framework/messages/FacilityMessages.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/saves/GameState.h"
#include "lifecycle/time/IntradayTimeController.h"
#include "platform/assets/Asset.h"
#include "platform/assets/ContentLoader.h"
#include "platform/rx/MessageBroker.h"

namespace {

using Core::BigNumber;
using Core::TypeAlias;
using Project::ModuleState;
using Testing::FacilityFixture;

class CenterFixtureTest : public FacilityFixture {
protected:
    BigNumber Cash() {
        // A wallet of another class yields zero instead of a crash, so a wrong binding shows up as
        // a wrong amount in the test that compares it.
        auto* wallet =
            dynamic_cast<Project::LocalCurrencyStatusComponent*>(Center().LocalCurrency());
        return wallet != nullptr ? wallet->money->Value() : BigNumber::Zero;
    }
    Project::FacilityBehaviour& Facility(Project::FacilitiesModuleController& room, int slot) {
        // at() throws for a slot past the end, and a negative slot becomes a huge index after the
        // cast and throws as well.
        return *room.Facilities().at(static_cast<std::size_t>(slot));
    }
    bool Upgrade(Project::FacilityBehaviour& facility, bool force = false) {
        auto task = facility.Upgrade(force);
        // The upgrade is a task, so it gets two frames to finish. The result is read only from a
        // completed task; an unfinished one returns false like a refusal, but the expectation
        // below also records it as a failure, which keeps the two apart.
        Frames(2);
        EXPECT_TRUE(task.IsCompleted());
        return task.IsCompleted() && task.Result();
    }
};

TEST_F(CenterFixtureTest, TheCenterMakesItsTenControllersInOrder) {
    std::vector<TypeAlias> made;
    for (Core::IEntityController* controller :
         Core::EntityBindingsUtility::GetAllControllersExceptMain(*Center().Entity()))
        if (controller->GetTypeAlias() != TypeAlias::RxController)
            made.push_back(controller->GetTypeAlias());
    // No growth mechanic for Center1: only Center2 has a unique mechanic.
    EXPECT_EQ(made, (std::vector<TypeAlias>{
                        TypeAlias::IntradayTimeController, TypeAlias::StaffController,
                        TypeAlias::MonstersController, TypeAlias::BreachController,
                        TypeAlias::NotificationController, TypeAlias::OfflineController,
                        TypeAlias::VipCampaignController, TypeAlias::AdsOffersController,
                        TypeAlias::CenterRulesController}));
    // Five of the controllers above leave their name in the journal when they are made, in the
    // same relative order as in the list. The journal is shared, so a test that wants only later
    // entries has to clear it first.
    EXPECT_EQ(
        Testing::FacilityJournal(),
        (std::vector<std::string>{"StaffController", "MonstersController", "NotificationController",
                                  "VipCampaignController", "AdsOffersController"}));
    EXPECT_NE(Center().CenterTimeController(), nullptr);
    EXPECT_NE(Center().Offline(), nullptr);
    EXPECT_NE(Center().centerRules, nullptr);
    EXPECT_EQ(Center().UniqueMechanic, nullptr);
    ASSERT_NE(Center().ResearchSessionSettings(), nullptr);
    EXPECT_EQ(Center().ResearchSessionSettings()->x2ParaenergyCost, 30);
    EXPECT_EQ(Project::Game::GetCenter(Project::CenterType::Center1), &Center());
    // Before the first load there are no rooms to ask about.
    EXPECT_TRUE(Center().InnerModules().empty());
    // With no rooms the answer is null. Once the center is loaded the same query clamps its index
    // instead, so null here means that there is no laboratory at all.
    EXPECT_EQ(Center().GetLaboratory(0), nullptr);
}

// The growth mechanic of Center2, switched with the center.
class FixtureMechanic final : public Core::EntityController, public Project::IMechanic {
public:
    // The alias decides which class the center gets as its growth controller, so it must match the
    // entry that ReplaceGrowthController swaps out.
    Core::TypeAlias GetTypeAlias() const override { return TypeAlias::GrowthController; }
    void Activate() override { Testing::FacilityJournal().push_back("mechanic on"); }
    void Deactivate() override { Testing::FacilityJournal().push_back("mechanic off"); }
};

// Carries the growth alias but does not implement IMechanic, which is what the center's set-up has
// to reject.
class NoMechanic final : public Core::EntityController {
public:
    Core::TypeAlias GetTypeAlias() const override { return TypeAlias::GrowthController; }
};

// Puts T in place of the growth controller the facility registers.
template <typename T>
void ReplaceGrowthController() {
    // The registry is edited as a whole: copy the entries, drop those under the growth alias, put
    // the rest back, then register T under the now free alias. Tests call this before they create
    // the center entity that should pick up T.
    std::vector<Core::TypeUtilities::Entry> entries = Core::TypeUtilities::Snapshot();
    std::erase_if(entries, [](const Core::TypeUtilities::Entry& entry) {
        return entry.alias == TypeAlias::GrowthController;
    });
    Core::TypeUtilities::Restore(entries);
    Core::TypeUtilities::Register<T>(TypeAlias::GrowthController);
}

TEST_F(CenterFixtureTest, OnlyCenter2HasAUniqueMechanicAndItMustBeOne) {
    ReplaceGrowthController<FixtureMechanic>();
    Core::Entity* entity = Project::Game::GameState()->General().CreateEntity(9002);
    auto* second = Core::EntityBindingsUtility::MainController<Project::CenterController>(*entity);
    // No frame runs between the call and the checks: the set-up must complete at once, and only
    // then may its result be read.
    auto init = second->Initialize();
    ASSERT_TRUE(init.IsCompleted());
    ASSERT_TRUE(init.Result());
    ASSERT_NE(second->UniqueMechanic, nullptr);
    // The mechanic is one object seen both as a controller and as an IMechanic. Casting down to
    // the concrete class lets the two pointers be compared as that object.
    EXPECT_EQ(second->GrowthController, dynamic_cast<FixtureMechanic*>(second->UniqueMechanic));
    EXPECT_EQ(Center().UniqueMechanic, nullptr);  // Center1 made none although one is registered
    // Making the second center has already written controller names to the journal. They are
    // cleared so that only the on and off calls below are compared.
    Testing::FacilityJournal().clear();
    second->ActivateMechanics();
    second->DeactivateMechanics();
    // The second center contributes six entries, three on and three off in mirrored order. This
    // one has no unique mechanic and adds four, so a missing mechanic is skipped without
    // disturbing the order of the others.
    Center().ActivateMechanics();
    Center().DeactivateMechanics();
    // The VIP campaign and the ad offers first on and last off, around the unique mechanic.
    EXPECT_EQ(
        Testing::FacilityJournal(),
        (std::vector<std::string>{
            "VipCampaignController on", "AdsOffersController on", "mechanic on", "mechanic off",
            "AdsOffersController off", "VipCampaignController off", "VipCampaignController on",
            "AdsOffersController on", "AdsOffersController off", "VipCampaignController off"}));
}

TEST_F(CenterFixtureTest, AgentsSpawnUnderTheStaffRootOfTheLoadedCenter) {
    auto* root = dynamic_cast<Project::ICenterStaffRoot*>(&Center());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->StaffRoot(), nullptr) << "not loaded";
    Load();
    ASSERT_NE(root->StaffRoot(), nullptr);
    EXPECT_EQ(root->StaffRoot()->Name(), "Staff");
    EXPECT_EQ(root->StaffRoot()->GetScene(), scene);
    Unload();
    // The pointer is dropped together with the scene, so callers must ask again after a load and
    // handle null in between.
    EXPECT_EQ(root->StaffRoot(), nullptr);
}

TEST_F(CenterFixtureTest, AGrowthControllerThatIsNoMechanicFailsTheCentersSetUp) {
    ReplaceGrowthController<NoMechanic>();
    Core::Entity* broken = Project::Game::GameState()->General().CreateEntity(9002);
    auto failed = Core::EntityBindingsUtility::MainController<Project::CenterController>(*broken)
                      ->Initialize();
    // The failed set-up still completes its task. The exception is kept there and comes out when
    // the result is read, so a caller that looks only at completion would miss it.
    ASSERT_TRUE(failed.IsCompleted());
    EXPECT_THROW(failed.Result(), std::bad_cast);
}

TEST_F(CenterFixtureTest, AFirstVisitMakesTheRoomsInOrderWithTheirSceneObjects) {
    Load();
    std::vector<Project::ModuleType> kinds;
    for (Project::IModule* module : Center().InnerModules())
        kinds.push_back(module->ModuleType());
    using T = Project::ModuleType;
    // This order fixes the indices other tests rely on: 0 and 1 are the laboratories, 2 the
    // containment room, 3 to 6 the chambers and 7 the obelisk.
    EXPECT_EQ(kinds, (std::vector<T>{T::Laboratory, T::Laboratory, T::ContainmentRoom,
                                     T::RecoveryChamber, T::RecoveryChamber, T::RecoveryChamber,
                                     T::RecoveryChamber, T::Obelisk}));
    EXPECT_EQ(Center().Blocks.size(), 3u);
    EXPECT_NE(Center().GetBlock(2), nullptr);
    // Blocks are looked up strictly: with three of them 0 to 2 are valid, and an index on either
    // side gives null.
    EXPECT_EQ(Center().GetBlock(3), nullptr);
    EXPECT_EQ(Center().GetBlock(-1), nullptr);
    EXPECT_EQ(Center().ObeliskBlock(), Center().GetBlock(0));
    EXPECT_EQ(Lab(0).SceneObject()->Name(), "Lab0");
    EXPECT_EQ(Lab(1).SceneObject()->Name(), "Lab1");
    EXPECT_EQ(Lab(0).CurrentState(), ModuleState::Built);
    EXPECT_EQ(Lab(1).CurrentState(), ModuleState::Available);
    EXPECT_EQ(Center().BuiltModules().size(), 4u);  // a laboratory, the cells, a chamber, obelisk

    // The queries the other subsystems ask.
    EXPECT_EQ(Center().GetLaboratory(-3), &Lab(0));
    // Laboratories are looked up with clamping, unlike blocks, chambers and cells: of the two, -3
    // leads to the first and 99 to the second.
    EXPECT_EQ(Center().GetLaboratory(99), &Lab(1));
    EXPECT_EQ(Center().GetModule(T::RecoveryChamber), &Chamber(0));
    // The expected targets sit at half the number of rooms, rounded down: four chambers give index
    // 2, two laboratories give index 1, and the single obelisk gives itself.
    EXPECT_EQ(Center().GetModuleClusterTarget(T::RecoveryChamber), &Chamber(2));
    EXPECT_EQ(Center().GetModuleClusterTarget(T::Laboratory), &Lab(1));
    EXPECT_EQ(Center().GetModuleClusterTarget(T::Obelisk),
              Center().Obelisk() != nullptr ? Center().GetModule(T::Obelisk) : nullptr);
    // A kind of room this center does not have raises here, while GetCorridor below answers null
    // for the same absence. Callers need a different guard for each.
    EXPECT_THROW(Center().GetModuleClusterTarget(T::Corridor), std::out_of_range);
    EXPECT_EQ(Center().GetRecoveryChamber(4), nullptr);
    EXPECT_EQ(Center().GetCorridor(0), nullptr);
    ASSERT_EQ(Center().AllCells().size(), 3u);
    EXPECT_EQ(Center().GetFreeCells().size(), 2u);  // the first and the last cell are built
    EXPECT_EQ(Center().GetCell(Project::AgentType::None, -1), nullptr);
    EXPECT_EQ(Center().GetCell(Project::AgentType::None, 3), nullptr);
    // An index reaches a cell whether it is built or not: cell 1 is returned here although it is
    // not among the free ones.
    EXPECT_EQ(Center().GetCell(Project::AgentType::None, 1), Center().AllCells()[1]);
    EXPECT_EQ(Center().GetFreeCell(Project::AgentType::None), Center().AllCells()[0]);
    EXPECT_EQ(Center().GetContainmentRoom(Project::AgentType::Mystic), nullptr);
    ASSERT_NE(Center().CenterBehaviour, nullptr);
    EXPECT_EQ(Center().CenterBehaviour->GetAgentActivator(1)->Name(), "Doran");
    EXPECT_EQ(Center().CenterBehaviour->GetAgentActivator(0)->Name(), "Vesna");
    // There are activators for 0 and 1; any other index is expected to raise rather than return
    // null, as 2 does here.
    EXPECT_THROW(Center().CenterBehaviour->GetAgentActivator(2), std::invalid_argument);
}

TEST_F(CenterFixtureTest, AnEventCenterEndsItsRoomsWithCorridorsAndHasNoObelisk) {
    Core::Entity* entity = Project::Game::GameState()->General().CreateEntity(9003);
    auto* event = Core::EntityBindingsUtility::MainController<Project::CenterController>(*entity);
    auto init = event->Initialize();
    ASSERT_TRUE(init.IsCompleted() && init.Result());
    // The fixture's load serves the ordinary center, so this scene is put together by hand: read
    // the JSON, turn it into a scene asset, and instantiate its objects in a new scene. This has
    // to come before LinkScene, which ties the rooms to those objects.
    const nlohmann::json json = Platform::Engine::ReadContentJson("scenes/FixtureEvent.json");
    auto asset = Platform::Engine::ContentTypes::MakeAsset(
        json, Platform::Engine::ContentContext{"scenes/FixtureEvent.json", ""});
    Platform::Engine::Scene& eventScene =
        Platform::Engine::SceneManager::CreateScene("FixtureEvent");
    for (const auto& object : dynamic_cast<Platform::Engine::SceneAsset&>(*asset).objects)
        Platform::Engine::SceneManager::Instantiate(*object, eventScene);
    Core::Dimension& realm = Project::Game::GameState()->GetRealm(Core::DimensionName::Event1);
    ASSERT_TRUE(event->LinkScene(eventScene, realm, false));
    // The dimension the center reports as bound is that of the realm handed to LinkScene, here
    // Event1.
    EXPECT_EQ(event->BoundedDimension(), Core::DimensionName::Event1);
    EXPECT_EQ(event->Obelisk(), nullptr);
    std::vector<Project::IModule*> rooms = event->InnerModules();
    ASSERT_EQ(rooms.size(), 2u);
    EXPECT_EQ(rooms[0], event->GetCorridor(0));
    EXPECT_EQ(rooms[1], event->GetCorridor(1));
    EXPECT_EQ(event->GetCorridor(2), nullptr);
    // Not successive: every room past the built ones is available.
    EXPECT_EQ(rooms[0]->CurrentState(), ModuleState::Built);
    EXPECT_EQ(rooms[1]->CurrentState(), ModuleState::Available);
    // The index in Corridors matches the number in the scene object's name, so corridor 1 must not
    // end up on the object of corridor 0.
    EXPECT_EQ(event->Corridors[1]->SceneObject()->Name(), "Corridor1");
}

TEST_F(CenterFixtureTest, TheChamberSeriesUnlocksOneAfterAnother) {
    Load();
    std::vector<ModuleState> states;
    for (int i = 0; i < 4; ++i)
        states.push_back(Chamber(i).CurrentState());
    // In a series a room opens when the one before it is built: chamber 0 is built, so 1 is
    // available, while 2 and 3 still wait.
    EXPECT_EQ(states,
              (std::vector<ModuleState>{ModuleState::Built, ModuleState::Available,
                                        ModuleState::NotAvailable, ModuleState::NotAvailable}));
    EXPECT_EQ(Chamber(3).RoomIndex(), 3);
    // The shown number is the index plus one, padded to two digits: index 1 becomes 02.
    EXPECT_EQ(Chamber(1).ModuleName(), "Chamber 02");
    // The series' construction, clamped to its list.
    EXPECT_EQ(Chamber(0).ConstructionCost().Get(Project::Currency::Cash), BigNumber(100.0));
    EXPECT_EQ(Chamber(3).ConstructionTime(), 120.0f);

    std::vector<Project::ModuleController*> built;
    auto sub =
        Project::Game::MessageBroker()->Receive<Project::Messages::ModuleBuiltMessage>().Subscribe(
            [&](const Project::Messages::ModuleBuiltMessage& m) { built.push_back(m.Module()); });
    Chamber(1).SetCurrentState(ModuleState::Built);  // the construction completes
    // Building chamber 1 also changes chamber 2 to available, but only the finished room is
    // announced, so the list holds one entry.
    EXPECT_EQ(built, (std::vector<Project::ModuleController*>{&Chamber(1)}));
    EXPECT_EQ(Chamber(1).Construction()->Shown(), ModuleState::Built);
    EXPECT_EQ(Chamber(2).CurrentState(), ModuleState::Available);
    // The unlocking moves a single step. Chamber 3 stays closed because chamber 2 is available,
    // not built.
    EXPECT_EQ(Chamber(3).CurrentState(), ModuleState::NotAvailable);
    // The construction display follows the unlocked room too, not just the room whose state was
    // set directly.
    EXPECT_EQ(Chamber(2).Construction()->Shown(), ModuleState::Available);
}

TEST_F(CenterFixtureTest, ALaterVisitRestoresTheRoomsWithTheirSavedStates) {
    Load();
    // Entities are remembered because they are what survives the unload; comparing them later
    // tells a restored room from a newly made one.
    std::vector<Core::Entity*> rooms;
    for (Project::IModule* module : Center().InnerModules())
        rooms.push_back(dynamic_cast<Core::MainController*>(module)->Entity());
    Lab(1).SetCurrentState(ModuleState::Built);
    Unload();
    EXPECT_TRUE(Center().InnerModules().empty());
    EXPECT_EQ(Center().CurrentStatus(), Project::CenterStatus::NotActive);
    // Built while the center was away: the next load finds chamber 1 built.
    Core::Entity* away = rooms[4];
    // Index 4 is chamber 1, after two laboratories, the containment room and chamber 0. The state
    // is written straight into the saved component because the unloaded center no longer lists the
    // room.
    away->GetComponent<Project::ModuleStateComponent>(TypeAlias::ModuleStateComponent)
        ->moduleState.SetValue(ModuleState::Built);

    Load(true);
    std::vector<Core::Entity*> restored;
    for (Project::IModule* module : Center().InnerModules())
        restored.push_back(dynamic_cast<Core::MainController*>(module)->Entity());
    // The same entities in the same order: the later visit reuses the saved rooms and makes no
    // second set.
    EXPECT_EQ(restored, rooms);
    EXPECT_EQ(Lab(1).CurrentState(), ModuleState::Built);
    EXPECT_EQ(Lab(1).SceneObject()->Name(), "Lab1");
    EXPECT_EQ(Lab(1).SceneObject()->GetScene(), scene);
    // The saved states stay (no initial states on a later visit); the chamber after the one
    // built meanwhile became available when the center loaded.
    EXPECT_EQ(Chamber(0).CurrentState(), ModuleState::Built);
    EXPECT_EQ(Chamber(1).CurrentState(), ModuleState::Built);
    EXPECT_EQ(Chamber(2).CurrentState(), ModuleState::Available);
    EXPECT_EQ(Chamber(3).CurrentState(), ModuleState::NotAvailable);
}

TEST_F(CenterFixtureTest, AnUpgradePaysRaisesTheTierPublishesAndRefreshesItsBoundTarget) {
    Load();
    Project::FacilityBehaviour& scanner = Facility(Lab(0), 0);
    Project::FacilityBehaviour& biomass = Facility(Lab(0), 1);
    // The biomass scanner is the mineral scanner's bound target: its own Body 2 plus 1.
    EXPECT_TRUE(biomass.IsBoundTarget());
    EXPECT_TRUE(biomass.IsBoundTargetFor(&scanner));
    // The binding has one direction: the mineral scanner feeds the biomass scanner, so only an
    // upgrade of the former has to refresh the latter.
    EXPECT_FALSE(scanner.IsBoundTargetFor(&biomass));
    EXPECT_EQ(biomass.CurrentTierInfo().body, 3);
    EXPECT_EQ(Lab(0).TotalTiers, 5);
    // The room's count adds up the tiers of its slots, so one upgrade takes it from 3 to 4.
    EXPECT_EQ(Lab(0).CurrentTiers, 3);

    std::vector<Project::Messages::FacilityUpgradeMessage> upgrades;
    std::vector<Project::Messages::CashSpentMessage> spent;
    Platform::Rx::MessageBroker& broker = *Project::Game::MessageBroker();
    auto a = broker.Receive<Project::Messages::FacilityUpgradeMessage>().Subscribe(
        [&](const auto& m) { upgrades.push_back(m); });
    auto b = broker.Receive<Project::Messages::CashSpentMessage>().Subscribe(
        [&](const auto& m) { spent.push_back(m); });
    std::vector<int> tiers;
    auto c = scanner.OnTierChanged().Subscribe([&](int tier) { tiers.push_back(tier); });

    ASSERT_TRUE(Upgrade(scanner));
    // The upgrade costs 50, which leaves 450 of the 500 the fixture's wallet starts with.
    EXPECT_EQ(Cash(), BigNumber(450.0));
    EXPECT_EQ(Lab(0).Status()->facilities[0]->tier, 2);
    // The 1 arrives on subscribing, since the stream hands over the current tier first. The 2 is
    // the upgrade itself.
    EXPECT_EQ(tiers, (std::vector<int>{1, 2}));
    EXPECT_EQ(Lab(0).CurrentTiers, 4);
    EXPECT_TRUE(scanner.IsFinalTier());
    ASSERT_EQ(upgrades.size(), 1u);
    EXPECT_EQ(upgrades[0].index, 0);
    EXPECT_EQ(upgrades[0].module, &Lab(0));
    // The message carries both tiers, so a listener can work out the gain, here 150 - 100 = 50,
    // without asking the facility.
    EXPECT_EQ(upgrades[0].previousTier->instantIncome, BigNumber(100.0));
    EXPECT_EQ(upgrades[0].currentTier->instantIncome, BigNumber(150.0));
    // The payment is searched for by room kind and amount, so the check does not depend on how
    // many spending messages are sent or in which order.
    bool roomSpent = false;
    for (const auto& m : spent)
        if (m.module == Project::ModuleType::Laboratory && m.amount == BigNumber(50.0))
            roomSpent = true;
    EXPECT_TRUE(roomSpent);
    EXPECT_EQ(biomass.CurrentTierInfo().body, 5);  // refreshed: 2 + 3

    // Refusals change nothing: the final tier, an unbuilt room, a forbidden upgrade, no money.
    EXPECT_FALSE(Upgrade(scanner));
    EXPECT_FALSE(Upgrade(Facility(Lab(1), 1)));
    biomass.SetUpgradeForbidden(true);
    EXPECT_FALSE(Upgrade(biomass));
    // The ban is lifted before the wallet is lowered, so that the next refusal can come from the
    // money alone.
    biomass.SetUpgradeForbidden(false);
    auto* wallet = dynamic_cast<Project::LocalCurrencyStatusComponent*>(Center().LocalCurrency());
    wallet->money->amount.SetValue(BigNumber(79.0));
    EXPECT_FALSE(Upgrade(biomass));
    EXPECT_EQ(biomass.CurrentTier(), 1);
    // None of the refusals published a message: the one entry is still the scanner's upgrade.
    EXPECT_EQ(upgrades.size(), 1u);
    // A forced upgrade skips the payment.
    EXPECT_TRUE(Upgrade(biomass, true));
    EXPECT_EQ(biomass.CurrentTier(), 2);
    // The same upgrade that 79 could not buy went through when forced, and the wallet was left as
    // it was.
    EXPECT_EQ(Cash(), BigNumber(79.0));
}

class StaffAgent final : public Project::IStaffStatsReceiver {
public:
    void ApplyStatsEffect(const std::vector<Project::NeedInfo>& needs) override {
        for (const auto& need : needs)
            applied.push_back(need.delta);
    }
    std::vector<float> applied;
};

TEST_F(CenterFixtureTest, ACompletedInteractionFillsTheBubbleWithTheVipFactor) {
    Load();
    // The factor is installed globally, so it stays in force until it is replaced; the test takes
    // it out again with nullptr below so that later tests do not earn 1.5 times as much.
    Project::CenterIncomeFactor::Install([] { return 1.5f; });
    Project::FacilityBehaviour& scanner = Facility(Lab(0), 0);
    auto* interactive = dynamic_cast<Project::BaseInteractionFacilityBehaviour*>(&scanner);
    ASSERT_NE(interactive, nullptr);
    Project::FacilityCurrencyInfo* bubble = Lab(0).CurrencyInfo();
    ASSERT_NE(bubble, nullptr);
    auto* look = Lab(0).SceneObject()->GetBehaviour<Project::FacilityCurrencyBehaviour>();
    ASSERT_NE(look, nullptr);
    // An empty bubble is hidden. It appears once the interaction below has put money into it.
    EXPECT_FALSE(look->Shown());
    interactive->OnCompleted(nullptr, interactive->InteractionInfos()[0].get());
    // The scanner's tier income of 100 times the factor 1.5 gives 150.
    EXPECT_EQ(bubble->currencies.Get(Project::Currency::Cash), BigNumber(150.0));
    EXPECT_FALSE(bubble->isEmpty.Value());
    EXPECT_TRUE(look->Shown());
    // The laboratory's hourly income: the scanner's tier time of 0 counts as the interaction's
    // 1 s (2 game minutes), not a division by zero: 100 x 30; the bound biomass scanner earns
    // 40 + 100 per 4 + 0 s: 140 x 7.5.
    const BigNumber perHour = Center().GetIncomePerHourFromLab(Lab(0));
    // A game hour is 30 real seconds, so a 1 s interaction fits 30 times and a 4 s one 7.5 times:
    // 3000 + 1050 = 4050. The factor of 1.5 is still installed here but is not part of this
    // figure.
    EXPECT_EQ(perHour.ToString(), BigNumber(4050.0).ToString());
    Project::CenterIncomeFactor::Install(nullptr);

    // Collecting in a room with two or more built facilities hides the bubble for 5 s.
    bubble->TakeCurrencyReward();
    EXPECT_TRUE(look->Locked());
    // Money earned during the lock is kept although the bubble stays hidden, and it is the reason
    // the bubble comes back by itself once the lock ends.
    bubble->AddCurrency(Project::Currency::Cash, BigNumber(5.0));
    EXPECT_FALSE(look->Shown());
    // Just past the 5 s of the lock, so its timer has surely fired.
    loop.RunFor(5.1);
    EXPECT_FALSE(look->Locked());
    EXPECT_TRUE(look->Shown());
}

TEST_F(CenterFixtureTest, TheHourlyTickRunsBuiltRoomsAndWaitsWhileTheClockRewinds) {
    Load();
    int ticks = 0;
    auto sub = Center().OnTick().Subscribe([&](Platform::Rx::Unit) { ++ticks; });
    Project::IntradayTimestamp stamp{Core::TimeSpan{}, false, nullptr, {}};
    // The tick is called directly with an empty stamp, which shows that the center ticks while its
    // clock is not being moved. The later checks go through the clock's own stamps.
    Center().Tick(stamp);
    EXPECT_EQ(ticks, 1);
    // The clock jumping forward fires the stamps it passes: those ticks are dropped.
    Project::IntradayTimeController& clock = *Center().CenterTimeController();
    clock.SetTime(clock.CenterTimeOfDay() + Core::TimeSpan::FromHours(5));
    EXPECT_EQ(ticks, 1);
    // Running on, minute 2 of the next game hour ticks once: a real second is 2 game minutes.
    const Core::TimeSpan now = clock.CenterTimeOfDay();
    // Cutting the time to its full hour and adding 61 minutes lands on minute 1 of the next hour:
    // 13:20 becomes 13:00 + 61 min = 14:01. One real second then runs to 14:03 and passes the
    // stamp at minute 2 once.
    clock.SetTime(Core::TimeSpan::FromHours(static_cast<int>(now.TotalHours())) +
                  Core::TimeSpan::FromMinutes(61));
    EXPECT_EQ(ticks, 1);
    loop.RunFor(1.0);
    EXPECT_EQ(ticks, 2);
}

TEST_F(CenterFixtureTest, ASavedStatusWithFewerSlotsIsExtendedWithTheInitialTiers) {
    // A status saved before the laboratory's configs gained their third facility.
    Core::Dimension& realm = Project::Game::GameState()->GetRealm(Core::DimensionName::Realm1);
    Core::Entity* old = realm.CreateEntity(9012);
    ASSERT_NE(old, nullptr);
    auto* status = old->GetComponent<Project::FacilitiesStatus>(TypeAlias::FacilitiesStatus);
    ASSERT_NE(status, nullptr);
    // Cutting the list to one slot imitates the older save. Tier 2 differs from the initial tier
    // 1, so the check below can tell a kept value from a refilled one.
    status->facilities.resize(1);
    status->facilities[0]->tier = 2;
    auto* room = Core::EntityBindingsUtility::MainController<Project::LaboratoryController>(*old);
    Load();
    Platform::Engine::SceneObject* spare = scene->Find("Center/Lab1");
    ASSERT_NE(spare, nullptr);
    // The room needs a scene object of its own, because the one found here already belongs to the
    // center's second laboratory. A copy of it in the same scene serves.
    Platform::Engine::SceneObject& copy =
        Platform::Engine::SceneManager::Instantiate(*spare, *scene);
    room->InjectSceneObject(&copy);
    room->SetCurrentState(ModuleState::Built);
    // The scene object and the built state are in place before this call, so the set-up works on a
    // complete room. It is also the step after which the status has its missing slots.
    auto task = room->Initialize();
    ASSERT_TRUE(task.IsCompleted());
    ASSERT_TRUE(task.Result());
    // The saved slot keeps its 2 and the two added slots start at 1, which makes the room's count
    // 2 + 1 + 1 = 4.
    EXPECT_EQ(status->Tiers(), (std::vector<std::int32_t>{2, 1, 1}));
    EXPECT_EQ(room->Facilities()[1]->CurrentTier(), 1);
    EXPECT_EQ(room->CurrentTiers, 4);
}

}  // namespace
