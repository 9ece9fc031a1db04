/*
 * Tests a room's construction from payment to finish, including speed-up, saving and loading, an
 * event's end, a disabled controller and the visual's progress. The time system reads a clock that
 * stands still until a test moves it, so a timer ends only when a test moves server time and then
 * lets the timers update. The construction controller keeps its records in a status on the session
 * entity, which is how a second controller can take over a saved construction. Subscriptions to
 * the message broker collect what was announced, and the tests compare those lists with the room's
 * state, the wallet and the remaining records.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FacilityFixture.h"
#include "economy/core/wallet/CurrencyCost.h"
#include "economy/core/wallet/GlobalCurrencyStatusComponent.h"
#include "economy/core/wallet/LocalCurrencyStatusComponent.h"
#include "facility/construction/ConstructionController.h"
#include "facility/construction/ConstructionProgressHandler.h"
#include "facility/modules/ModuleBehaviours.h"
#include "facility/modules/ModuleComponents.h"
#include "facility/rooms/LaboratoryController.h"
#include "framework/entities/Entity.h"
#include "framework/messages/EconomyMessages.h"
#include "framework/messages/FacilityMessages.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "lifecycle/saves/GameState.h"
#include "lifecycle/time/TimeSystem.h"
#include "platform/assets/Asset.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/MeshRenderer.h"
#include "support/LogCapture.h"

namespace {

using Core::BigNumber;
using Core::TimeSpan;
using Project::ModuleState;

// Server time that the test moves on (the time system's clock).
class MovingClock final : public Project::IServerClock {
public:
    // Reads the field on each call, so a test's change to it is seen at the next read, with no
    // notification.
    Core::DateTime ApproximateServerTime() const override { return now; }
    Core::DateTime now{2024, 3, 5, 14, 30, 0};
};

// The fixture center with the session's construction controller and a time system on a clock
// the test moves.
class ConstructionTest : public Testing::FacilityFixture {
protected:
    // The base goes first because it creates the game and installs its own clock, which the moving
    // one then replaces. The time system is running and known to the game before a controller is
    // made, since initialising one may restart saved timers.
    void SetUp() override {
        FacilityFixture::SetUp();
        Project::ServerClock::SetCurrent(&moving);
        time.Initialize(&moving, nullptr);
        time.RunTime();
        Project::Game::UseTimeSystem(&time);
        session.SetEntity(&sessionEntity);
        MakeController();
        Project::Game::SetGameInstanceController(&session);
        auto& broker = *Project::Game::MessageBroker();
        // The callbacks capture the fixture and write into its vectors, so the subscriptions are
        // stored in subs, where TearDown can end them.
        subs.push_back(broker.Receive<Project::Messages::ModuleConstructingMessage>().Subscribe(
            [this](const Project::Messages::ModuleConstructingMessage& m) {
                constructing.push_back(m.module);
            }));
        subs.push_back(
            broker.Receive<Project::Messages::ModuleConstructionFinishedMessage>().Subscribe(
                [this](const Project::Messages::ModuleConstructionFinishedMessage& m) {
                    finished.push_back(m.entityId);
                }));
        subs.push_back(broker.Receive<Project::Messages::ModuleBuiltMessage>().Subscribe(
            [this](const Project::Messages::ModuleBuiltMessage& m) {
                built.push_back(m.Module());
            }));
    }
    // Subscriptions go first, so nothing announced during the teardown is recorded. The controller
    // is disabled while the time system is still in place, and the base, which shuts the game down
    // and puts the earlier clock back, comes last.
    void TearDown() override {
        subs.clear();
        if (construction) construction->Disable();
        Project::Game::SetGameInstanceController(&session);
        Project::Game::UseTimeSystem(nullptr);
        time.Disable();
        FacilityFixture::TearDown();
    }

    // A controller bound to the session entity and initialised, as a session start does.
    void MakeController() {
        // A test may call this again to stand for a new session. The old controller is disabled
        // before it is replaced, while the status stays on the session entity, so the new
        // controller starts from whatever LoadInto put there.
        if (construction) construction->Disable();
        construction = std::make_unique<Project::ConstructionController>();
        construction->SetEntity(&sessionEntity);
        session.SetController(Core::TypeAlias::ConstructionController, construction.get());
        auto init = construction->Initialize();
        ASSERT_TRUE(init.IsCompleted());
        ASSERT_TRUE(init.Result());
    }
    // Moves server time on and fires what is due.
    void Pass(double seconds) {
        // The clock has to move before the update, because a timer is due by server time. Tests
        // that need time to pass without a finish change the clock directly and leave the update
        // out.
        moving.now += TimeSpan::FromSeconds(seconds);
        time.UpdateTimers(0);
    }
    // Returns the live wallet entry, not a copy, so an amount set through it is what the next
    // payment is checked against and taken from.
    Project::CurrencyData& Entry(Project::Currency type) {
        return *Project::CurrencyCost::GetCurrency(type);
    }
    Core::EntityId LabId(int index) { return Lab(index).Entity()->EntityId(); }
    // The saved form of the session's status and a status read back from it.
    std::vector<std::uint8_t> Save() const {
        // Takes the status from the current controller, so it must be called after MakeController.
        Core::BinaryWriter writer;
        construction->Status()->SaveBinary(writer, nullptr);
        return writer.Bytes();
    }
    // Replaces the status on the session entity only. It needs a MakeController after it, whose
    // Initialize works through the loaded records. Requiring that no bytes remain proves that
    // reading consumes exactly what saving wrote.
    void LoadInto(const std::vector<std::uint8_t>& bytes) {
        auto status = std::make_unique<Project::ConstructionControllerStatus>();
        Core::BinaryReader reader(bytes);
        status->LoadBinary(reader, nullptr);
        EXPECT_EQ(reader.Remaining(), 0u);
        sessionEntity.AddOrReplace(std::move(status));
    }

    // Members are destroyed in reverse order, so the controller goes before the session, the
    // entity, the time system and the clock that it was set up with.
    MovingClock moving;
    Project::TimeSystem time;
    Core::Entity sessionEntity;
    Project::GameInstanceController session;
    std::unique_ptr<Project::ConstructionController> construction;
    // Declared before the vectors that the callbacks fill, and so destroyed after them; clearing
    // it in TearDown keeps a callback from outliving its vector.
    std::vector<Platform::Rx::Subscription> subs;
    std::vector<Project::ModuleController*> constructing;
    std::vector<Core::EntityId> finished;
    std::vector<Project::ModuleController*> built;
};

TEST_F(ConstructionTest, ABuildIsPaidRunsOnServerTimeAndFinishesTheRoom) {
    Load();
    auto& room = Lab(1);
    ASSERT_EQ(room.CurrentState(), ModuleState::Available);
    auto* money = &Entry(Project::Currency::Cash);
    // The room costs 250, so 260 leaves 10. A remainder other than zero shows that the price was
    // subtracted and the balance not simply emptied.
    money->amount.SetValue(BigNumber(260.0));

    ASSERT_TRUE(room.StartConstruction());
    EXPECT_EQ(money->Value(), BigNumber(10.0));  // 250 paid
    EXPECT_EQ(room.CurrentState(), ModuleState::Constructing);
    EXPECT_EQ(room.Construction()->Shown(), ModuleState::Constructing);
    EXPECT_EQ(constructing, (std::vector<Project::ModuleController*>{&room}));
    ASSERT_EQ(construction->ConstructionStatuses().Count(), 1);
    auto timer = construction->ConstructionTimer(LabId(1));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->TimeLeft(), TimeSpan::FromSeconds(30));
    // Constructing already: nothing more is paid or started.
    money->amount.SetValue(BigNumber(1000.0));
    // With the 10 left over, the refusal could have come from lack of money. At 1000 the price is
    // covered, so only the room's state can be the reason.
    EXPECT_FALSE(room.StartConstruction());
    EXPECT_EQ(money->Value(), BigNumber(1000.0));
    EXPECT_EQ(construction->ConstructionStatuses().Count(), 1);

    // Checks both sides of the limit: after 29 of the 30 s the room is still under construction,
    // and one second later, at exactly 30, it is finished.
    Pass(29);
    EXPECT_EQ(room.CurrentState(), ModuleState::Constructing);
    EXPECT_TRUE(finished.empty());
    Pass(1);
    EXPECT_EQ(room.CurrentState(), ModuleState::Built);
    EXPECT_EQ(room.Construction()->Shown(), ModuleState::Built);
    EXPECT_EQ(finished, (std::vector<Core::EntityId>{LabId(1)}));
    EXPECT_EQ(built, (std::vector<Project::ModuleController*>{&room}));
    EXPECT_EQ(construction->ConstructionStatuses().Count(), 0);
    // The timer is looked up through the record, so once the record is removed the answer is null.
    EXPECT_EQ(construction->ConstructionTimer(LabId(1)), nullptr);
    // The loaded center's rooms are not kept for a welcome-back.
    EXPECT_TRUE(construction->ConstructedModules().empty());
}

TEST_F(ConstructionTest, AStartThatCannotBePaidChangesNothing) {
    Load();
    auto& room = Lab(1);
    // One below the price of 250. The payment has to be refused as a whole, with no part of the
    // 249 taken and no record or message left behind.
    Entry(Project::Currency::Cash).amount.SetValue(BigNumber(249.0));
    EXPECT_FALSE(room.StartConstruction());
    EXPECT_EQ(Entry(Project::Currency::Cash).Value(), BigNumber(249.0));
    EXPECT_EQ(room.CurrentState(), ModuleState::Available);
    EXPECT_EQ(construction->ConstructionStatuses().Count(), 0);
    EXPECT_TRUE(constructing.empty());
    // A built room is not built again.
    Entry(Project::Currency::Cash).amount.SetValue(BigNumber(1000.0));
    // The balance covers the price again, so this refusal comes from the room being Built.
    EXPECT_FALSE(Lab(0).StartConstruction());
    EXPECT_EQ(Entry(Project::Currency::Cash).Value(), BigNumber(1000.0));
}

TEST_F(ConstructionTest, TheSpeedUpPriceFollowsTheTimeLeftAndPaysForAnImmediateFinish) {
    Load();
    auto& room = Lab(1);
    EXPECT_EQ(room.SpeedUpCost(), Project::CurrencyCost::Empty());  // not Constructing
    Entry(Project::Currency::Cash).amount.SetValue(BigNumber(1000.0));
    ASSERT_TRUE(room.StartConstruction());
    // Kept in a local because the record disappears with the finish, and the timer's final state
    // is read after that.
    auto timer = construction->ConstructionTimer(LabId(1));
    // 30 s to build; stretched to 90 s left.
    timer->ForceAdjust(TimeSpan::FromSeconds(60), false);
    struct Case {
        double passSeconds;  // moved on before the price is read
        int gems;
    };
    // The passes add up: 90 s left costs 3 gems, 10 s left costs 1, and 0 s left still costs 1, so
    // the price does not fall to nothing while the construction is open.
    for (const Case& c : {Case{0, 3}, Case{80, 1}, Case{10, 1}}) {
        // Pass would also update the timers, and in the last case, with no time left, that would
        // finish the room before its price is read.
        moving.now += TimeSpan::FromSeconds(c.passSeconds);  // no timer fires
        EXPECT_EQ(room.SpeedUpCost(),
                  Project::CurrencyCost::Create(Project::Currency::Gems,
                                                BigNumber(static_cast<double>(c.gems))))
            << "after " << c.passSeconds << " s more";
    }
    // Turning the clock back takes the timer off its end, so the room can only be finished below
    // by paying, at a price of 1 gem.
    moving.now += TimeSpan::FromSeconds(-10);  // 10 s left again

    // Without the gems nothing happens.
    auto& gems = Entry(Project::Currency::Gems);
    gems.amount.SetValue(BigNumber(0.0));
    // The price is 1 and the balance 0, so the payment fails and both the room and its record must
    // stay as they are.
    room.ForceCompleteConstruction();
    EXPECT_EQ(room.CurrentState(), ModuleState::Constructing);
    EXPECT_EQ(construction->ConstructionStatuses().Count(), 1);

    gems.amount.SetValue(BigNumber(5.0));
    room.ForceCompleteConstruction();
    // One gem of the five is spent, the price for 10 s left.
    EXPECT_EQ(gems.Value(), BigNumber(4.0));
    EXPECT_EQ(room.CurrentState(), ModuleState::Built);
    EXPECT_EQ(finished.size(), 1u);
    EXPECT_EQ(timer->State(), Project::SimpleTimerState::Canceled);
    // The cancelled timer's time passing finishes nothing twice, and a Built room's speed-up
    // is neither priced nor paid.
    Testing::LogCapture log;
    // Only 10 s were left, so 60 s would have made the timer due had it not been cancelled.
    Pass(60);
    EXPECT_EQ(finished.size(), 1u);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(room.SpeedUpCost(), Project::CurrencyCost::Empty());
    room.ForceCompleteConstruction();
    EXPECT_EQ(gems.Value(), BigNumber(4.0));
}

TEST_F(ConstructionTest, ASavedConstructionRestartsOnLoadOrCompletesWhenItsTimeHasPassed) {
    Load();
    Entry(Project::Currency::Cash).amount.SetValue(BigNumber(1000.0));
    ASSERT_TRUE(Lab(1).StartConstruction());
    const Core::EntityId id = LabId(1);
    // Saved before the clock moves, so the bytes hold a timer with its full 30 s. Both loads below
    // use them, one before that end and one after it.
    const std::vector<std::uint8_t> bytes = Save();
    // int32 count 1, the record's alias, the id as an object (alias 1002, int32 guid, byte
    // dimension), the timer as an optional object (true, alias 1011, its 17 bytes).
    ASSERT_EQ(bytes.size(), 4u + 2u + (2u + 4u + 1u) + (1u + 2u + 17u));
    // The sizes add up to 33 bytes. The count fills bytes 0 to 3, the record's alias 4 and 5, the
    // id 6 to 12, the timer's flag 13 and its alias 14 and 15, with its data from 16 on.
    EXPECT_EQ(bytes[0], 1);
    // Aliases are stored low byte first, so the second byte is shifted up by eight bits before the
    // two are joined.
    EXPECT_EQ(bytes[4] | (bytes[5] << 8), 10036);
    EXPECT_EQ(bytes[6] | (bytes[7] << 8), 1002);
    EXPECT_EQ(bytes[13], 1);
    EXPECT_EQ(bytes[14] | (bytes[15] << 8), 1011);

    // Loaded before the finish: the timer runs on and finishes the room at its time.
    LoadInto(bytes);
    MakeController();
    ASSERT_EQ(construction->ConstructionStatuses().Count(), 1);
    EXPECT_EQ(construction->ConstructionTimer(id)->TimeLeft(), TimeSpan::FromSeconds(30));
    EXPECT_EQ(Lab(1).CurrentState(), ModuleState::Constructing);
    Pass(30);
    EXPECT_EQ(Lab(1).CurrentState(), ModuleState::Built);
    EXPECT_EQ(finished, (std::vector<Core::EntityId>{id}));

    // The same save loaded after the finish while the player is elsewhere: completed during
    // initialisation and kept once for the center's welcome-back.
    Lab(1).SetCurrentState(ModuleState::Constructing);
    // The first half left the room Built, so it was put back to Constructing to agree with the
    // saved record. That state lives on the room's entity in the realm and outlasts the scene.
    Unload();
    // Makes a dimension other than the room's realm current, which is what the controller sees as
    // the player being elsewhere.
    Core::Dimension::SetCurrent(&Project::Game::GameState()->General());
    LoadInto(bytes);
    moving.now += TimeSpan::FromHours(5);
    MakeController();
    EXPECT_EQ(construction->ConstructionStatuses().Count(), 0);
    // The first entry came from the timer in the first half, the second from MakeController,
    // because five hours is far beyond the saved 30 s.
    EXPECT_EQ(finished.size(), 2u);
    // The scene is unloaded, so the room is found by its guid in the realm and its state is read
    // from the component instead of through Lab.
    Core::Entity* entity =
        Project::Game::GameState()->GetRealm(Core::DimensionName::Realm1).GetEntityById(id.guid);
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(
        entity->GetComponent<Project::ModuleStateComponent>(Core::TypeAlias::ModuleStateComponent)
            ->moduleState.Value(),
        ModuleState::Built);
    ASSERT_EQ(construction->ConstructedModules().size(), 1u);
    EXPECT_EQ(construction->ConstructedModules()[0].Center, Project::CenterType::Center1);
    // Asking for another center returns nothing and leaves the entry in place. Asking for the
    // right one hands it over and removes it, so a second request comes back empty.
    EXPECT_TRUE(construction->TakeConstructedModules(Project::CenterType::Center2).empty());
    EXPECT_EQ(construction->TakeConstructedModules(Project::CenterType::Center1).size(), 1u);
    EXPECT_TRUE(construction->TakeConstructedModules(Project::CenterType::Center1).empty());
    // The center's next load starts the room Built.
    Load(true);
    EXPECT_EQ(Lab(1).CurrentState(), ModuleState::Built);
}

TEST_F(ConstructionTest, TheEventsEndCompletesOnlyTheEventCentersConstructions) {
    Load();
    Entry(Project::Currency::Cash).amount.SetValue(BigNumber(1000.0));
    ASSERT_TRUE(Lab(1).StartConstruction());
    // No scene is loaded for the event center, so its room is just an entity in the event's
    // dimension, and its record is added by hand beside the one that Lab(1) started.
    Core::Entity* eventRoom =
        Project::Game::GameState()->GetRealm(Core::DimensionName::Event1).CreateEntity(9012);
    ASSERT_NE(eventRoom, nullptr);
    const Core::EntityId eventId = eventRoom->EntityId();
    auto record = std::make_shared<Project::ConstructionStatus>(eventId);
    // The callback is empty and the clock never moves here, so only the event's message can finish
    // this record.
    record->ConstructionTimer = time.AddTimer(600.0f, [](Project::ITimer&) {});
    construction->ConstructionStatuses().Add(record);

    Project::Game::MessageBroker()->Publish(
        Project::Messages::EventFinishedMessage(Project::CenterType::Event1));
    // Checked straight after publishing, without a Pass: the completion happens inside the Publish
    // call.
    EXPECT_EQ(finished, (std::vector<Core::EntityId>{eventId}));
    EXPECT_EQ(
        eventRoom
            ->GetComponent<Project::ModuleStateComponent>(Core::TypeAlias::ModuleStateComponent)
            ->moduleState.Value(),
        ModuleState::Built);
    ASSERT_EQ(construction->ConstructionStatuses().Count(), 1);
    EXPECT_EQ(construction->ConstructionStatuses()[0]->EntityID, LabId(1));
    EXPECT_EQ(Lab(1).CurrentState(), ModuleState::Constructing);
    ASSERT_EQ(construction->ConstructedModules().size(), 1u);
    EXPECT_EQ(construction->ConstructedModules()[0].Center, Project::CenterType::Event1);
}

TEST_F(ConstructionTest, ATimerOfADisabledControllerOrAFinishedRecordReachesNothing) {
    Load();
    Entry(Project::Currency::Cash).amount.SetValue(BigNumber(1000.0));
    ASSERT_TRUE(Lab(1).StartConstruction());
    // The game is left while the timer runs: its firing changes nothing.
    construction->Disable();
    // 31 s is past the 30 s the build takes, so the timer is due; the room stays as it was because
    // its controller is disabled.
    Pass(31);
    EXPECT_EQ(Lab(1).CurrentState(), ModuleState::Constructing);
    EXPECT_TRUE(finished.empty());
    // A finish asked for a room without a record is reported, not a crash.
    Testing::LogCapture log;
    // Lab(0) is Built and was never started here, so no record carries its id.
    construction->OnConstructionFinished(LabId(0));
    EXPECT_FALSE(log.Errors().empty());
    EXPECT_TRUE(finished.empty());
}

}  // namespace

namespace {

TEST_F(ConstructionTest, TheConstructingVisualShowsTheTimersProgress) {
    Load();
    auto& room = Lab(1);
    Platform::Engine::Material material;
    Platform::Engine::SceneObject& visual = room.SceneObject()->AddChild("Scaffold");
    // Inactive while its parts are added, so the handler is not enabled until its renderer and
    // material index are set.
    visual.SetActive(false);
    auto& mesh = visual.AddBehaviour<Platform::Engine::MeshRenderer>();
    // The first slot is empty and the handler is pointed at index 1, so the test also shows that
    // the index is respected.
    mesh.sharedMaterials = {nullptr, &material};
    auto& handler = visual.AddBehaviour<Project::ConstructionProgressHandler>();
    handler.renderer.renderer = &mesh;
    handler.renderer.materialIndex = 1;
    const int progress = Project::ConstructionProgressHandler::Progress();
    // Progress runs from 0 to 1, so -1 can only mean that the handler has not written.
    material.AddFloat("_Progress", -1.0f);
    visual.SetActive(true);
    EXPECT_EQ(handler.Controller(), &room);
    EXPECT_EQ(material.GetFloat(progress), -1.0f);  // Available: nothing driven

    Entry(Project::Currency::Cash).amount.SetValue(BigNumber(1000.0));
    ASSERT_TRUE(room.StartConstruction());
    EXPECT_EQ(material.GetFloat(progress), 0.0f);  // the first tick at once
    // Half of the 30 s, so 0.5 is expected. The clock is moved directly, and the frames then bring
    // the tick that reads it.
    moving.now += TimeSpan::FromSeconds(15);
    Frames(30);  // past one 0.2 s period
    EXPECT_FLOAT_EQ(material.GetFloat(progress), 0.5f);
    // Disabled: no more ticks.
    visual.SetActive(false);
    // 21 of the 30 s have now passed, which is 0.7. The material keeps 0.5 while the visual is off
    // and jumps to 0.7 as soon as it is enabled, without a frame in between.
    moving.now += TimeSpan::FromSeconds(6);
    Frames(30);
    EXPECT_FLOAT_EQ(material.GetFloat(progress), 0.5f);
    visual.SetActive(true);
    EXPECT_FLOAT_EQ(material.GetFloat(progress), 0.7f);
    // Built: the stream ends with the construction, and the visual being destroyed with the
    // room later reaches nothing.
    Pass(9);
    // The last 9 s bring the total to 30 and finish the room.
    EXPECT_EQ(room.CurrentState(), ModuleState::Built);
    // Back to the value that progress cannot produce, so a late tick would show up in the frames
    // that follow.
    material.SetFloat(progress, -1.0f);
    Frames(30);
    EXPECT_EQ(material.GetFloat(progress), -1.0f);
}

}  // namespace
