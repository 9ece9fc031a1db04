/*
 * Checks what the session's components write and read back, how played time adds up, and how the
 * session's controller, its published state and the game status check behave. The component tests
 * send bytes through a writer and a reader directly, while the controller tests build the session
 * on the fixture's game root and save and load the whole game state. Time moves when a test runs
 * the fixture's loop, so the played times can be compared exactly. The status tests change the
 * cycle, session, tutorial and UI fakes and then ask the builder, which reads them without being
 * handed them.
 */
#include <gtest/gtest.h>

#include "GameRootSupport.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinarySerializerRuntime.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameStatusBuilder.h"
#include "lifecycle/game/SessionComponents.h"
#include "platform/engine/Time.h"
#include "support/LogCapture.h"

using namespace Testing;
using Project::GameInstanceComponent;
using Project::SessionState;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Returns the bytes the component itself writes, with no entity or type header around them. Saving
// is not a pure read for the session component: although the reference is const, the write closes
// the running period and moves its seconds into totalTimePlayed, so calling this changes what
// later checks see.
template <typename T>
Bytes Body(const T& component) {
    Core::BinaryWriter writer;
    component.SaveBinary(writer, nullptr);
    return writer.Bytes();
}

// The body: the id with its 7-bit length, the session count, the state and the ticks played.
// A read keeps all but the state, which starts at None again.
TEST_F(GameRootTest, TheSessionComponentKeepsItsIdCountAndTimeButNotItsState) {
    GameInstanceComponent component;
    component.gameInstanceId = "0a1b";
    component.sessionsCount = 3;
    component.sessionState = SessionState::InGame;
    component.totalTimePlayed = Core::TimeSpan(1, 0, 0);
    // The write adds the running period to the total. Starting that period now makes it zero long,
    // so exactly one hour is written.
    component.periodStartTime = GameInstanceComponent::Now();
    const Bytes body = Body(component);
    // 21 bytes, each number with its low byte first: the length 4 and four characters, the count 3
    // in four bytes, the state InGame as 4 in four bytes, then eight bytes of ticks. One hour is
    // 36,000,000,000 ticks of 100 ns, or 0x861C46800, which gives 00 68 C4 61 08 00 00 00.
    EXPECT_EQ(body, (Bytes{4, '0', 'a',  '1',  'b',  3,    0,    0, 0, 4, 0,
                           0, 0,   0x00, 0x68, 0xC4, 0x61, 0x08, 0, 0, 0}));

    GameInstanceComponent read{Core::BlankTag{}};
    Core::BinaryReader reader(body);
    read.LoadBinary(reader, nullptr);
    EXPECT_EQ(read.gameInstanceId, "0a1b");
    EXPECT_EQ(read.sessionsCount, 3);
    // The body does hold the state, so the reader has to consume its four bytes even though the
    // value is dropped; otherwise the ticks after it would be read from the wrong place.
    EXPECT_EQ(read.sessionState, SessionState::None);
    EXPECT_EQ(read.totalTimePlayed, Core::TimeSpan(1, 0, 0));
}

// The session's center as saves hold it: an int32 of which only the low byte is read.
TEST(CenterTypeComponentTest, TheCenterIsSavedInFourBytes) {
    Project::CenterTypeComponent center;
    center.centerType = Project::CenterType::Center2;
    EXPECT_EQ(Body(center), (Bytes{0x29, 0, 0, 0}));
    const Bytes wide = {0x32, 0x01, 0, 0};  // 306: the low byte is Event1
    Core::BinaryReader wideReader(wide);
    // The same component is read into while it still holds Center2, so Event1 can only come from
    // the bytes.
    center.LoadBinary(wideReader, nullptr);
    EXPECT_EQ(center.centerType, Project::CenterType::Event1);
}

// Time played is counted on the real-time clock in periods: a write closes the running one, a
// load opens a new one, and a period that starts after now (a clock error) adds nothing.
TEST_F(GameRootTest, TimePlayedCountsPeriodsOfTheRealTimeClock) {
    GameInstanceComponent component;  // a new game's first period starts at 0
    // Twenty frames of half a second. Both numbers are exact in binary, so the sum has no rounding
    // error and can be compared with whole seconds.
    loop.RunFor(10.0, 0.5);
    EXPECT_EQ(component.TotalTimePlayed(), Core::TimeSpan::FromSeconds(10));
    const Bytes saved = Body(component);
    // The write has moved the ten seconds into the stored total. The period has to restart at the
    // same moment, or the next check would count them twice and give 25 instead of 15.
    EXPECT_EQ(component.totalTimePlayed, Core::TimeSpan::FromSeconds(10));
    loop.RunFor(5.0, 0.5);
    EXPECT_EQ(component.TotalTimePlayed(), Core::TimeSpan::FromSeconds(15));

    GameInstanceComponent loaded{Core::BlankTag{}};
    Core::BinaryReader reader(saved);
    loaded.LoadBinary(reader, nullptr);
    Core::Entity entity;
    // The clock stands at 15 here and the save holds 10 seconds. The new period opens at 15, so
    // two more seconds give 12; the five seconds between the save and the load belong to no period
    // of the loaded component.
    loaded.OnAfterLoaded(entity);
    loop.RunFor(2.0, 0.5);
    EXPECT_EQ(loaded.TotalTimePlayed(), Core::TimeSpan::FromSeconds(12));

    LogCapture log;
    // The clock is at 17 and the start is set to 77, so the period would be 60 seconds below zero.
    // It counts as nothing and the stored 10 seconds remain; the 2 seconds run since the load are
    // gone too, because their start was overwritten.
    loaded.periodStartTime = GameInstanceComponent::Now() + 60.0f;
    EXPECT_EQ(loaded.TotalTimePlayed(), Core::TimeSpan::FromSeconds(10));
    // Called for its effect alone: closing the period on a write must leave out the negative time
    // just as the query does, or the stored total would shrink.
    Body(loaded);
    EXPECT_EQ(loaded.totalTimePlayed, Core::TimeSpan::FromSeconds(10));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Time: SessionStateComponent, saveTime: "));
}

// A new game's session makes the twelve session-wide controllers in their order, gives the chest
// mechanic the cards after the store's purchases and the store offers the timers, counts its
// first session, gets an identity and counts time from its creation; each load counts one more
// session.
TEST_F(GameRootTest, TheSessionMakesItsControllersAndCountsItsSessions) {
    loop.RunFor(30.0, 0.5);  // the process ran before the game was created
    Project::GameInstanceController& session = MakeSession();
    // Were the first period still to start at 0, as in a bare component, this would be 30 seconds.
    EXPECT_EQ(session.TotalTimePlayed(), Core::TimeSpan::Zero);
    loop.RunFor(4.0, 0.5);
    EXPECT_EQ(session.TotalTimePlayed(), Core::TimeSpan::FromSeconds(4));
    // The two wiring entries come before the first init, so the chest mechanic and the store
    // offers already have what they were given when their own initialization runs. The order of
    // the list is part of the check: moving a controller in the session's setup changes it.
    const std::vector<std::string> made = {"cards CardCollectionController",
                                           "offers OffersUpdateTimerController",
                                           "init AdsController",
                                           "init MasterOfCoins",
                                           "init ResearchController",
                                           "init CardCollectionController",
                                           "init ChestMechanicController",
                                           "init InAppsController",
                                           "init ConstructionController",
                                           "init ContractsController",
                                           "init PartialSkippingController",
                                           "init MysticStoreOffersController",
                                           "init OffersUpdateTimerController",
                                           "init RateAppController"};
    EXPECT_EQ(RootJournal(), made);
    EXPECT_EQ(session.SessionsCount(), 1);
    EXPECT_EQ(session.GameInstanceId().size(), 32u);
    EXPECT_EQ(session.GameInstanceId().find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(session.GetController(Core::TypeAlias::RateAppController), nullptr);
    // A copy, because the loop below replaces the game state that the session belongs to.
    const std::string id = session.GameInstanceId();

    // Creation counted session 1, so the first load must give 2 and the second 3. Each pass saves
    // the state left by the pass before, which shows that the raised count is itself saved.
    for (int load = 2; load <= 3; ++load) {
        Core::BinaryWriter writer;
        const auto context = Core::SerializationContext::Clone();
        // The state must be written before Initialize and SetGameState put another in its place.
        // One context serves both directions.
        Core::BinarySerializerRuntime::Serialize(*Project::Game::GameState(), writer, &context);
        Project::Game::Initialize();
        Core::BinaryReader reader(writer.Bytes());
        Project::Game::SetGameState(
            Core::BinarySerializerRuntime::Deserialize<Project::GameState>(reader, &context));
        Core::Entity* entity = General().GetEntitiesByType(Core::TypeAlias::GameInstance).front();
        auto* loaded = dynamic_cast<Project::GameInstanceController*>(
            Core::EntityBindingsUtility::MainController(*entity));
        // The test initializes the loaded controller itself; the count and the place in Game are
        // checked after this step.
        ASSERT_TRUE(loaded->Initialize().IsCompleted());
        EXPECT_EQ(Project::Game::GameInstanceController(), loaded);
        EXPECT_EQ(loaded->SessionsCount(), load);
        EXPECT_EQ(loaded->GameInstanceId(), id);
        EXPECT_EQ(loaded->SessionState(), SessionState::None);
    }
}

// A subscription made with true also receives the current state at once if it is the one asked
// for, as the late subscriber shows. Setting WelcomeBack twice is heard once, since the second
// call changes nothing.
TEST_F(GameRootTest, TheSessionStateIsPublishedWhenItChanges) {
    Project::GameInstanceController& session = MakeSession();
    std::vector<std::string> heard;
    auto inGame = session.OnSessionState(SessionState::InGame, true).Subscribe([&](const auto&) {
        heard.push_back("in game");
    });
    auto welcome =
        session.OnSessionState(SessionState::WelcomeBack, false).Subscribe([&](const auto&) {
            heard.push_back("welcome back");
        });
    EXPECT_TRUE(heard.empty()) << "the current state, None, is not InGame";
    session.SetSessionState(SessionState::WelcomeBack);
    session.SetSessionState(SessionState::WelcomeBack);
    session.SetSessionState(SessionState::InGame);
    EXPECT_EQ(heard, (std::vector<std::string>{"welcome back", "in game"}));
    auto late = session.OnSessionState(SessionState::InGame, true).Subscribe([&](const auto&) {
        heard.push_back("in game now");
    });
    EXPECT_EQ(heard.back(), "in game now");
}

// Each condition of the check in turn, the first that fails deciding; the added conditions run
// in their order and stop at the first false.
TEST_F(GameRootTest, TheGameStatusHoldsOnlyWhenEveryConditionDoes) {
    Project::GameInstanceController& session = MakeSession();
    auto& tutorial = Make<TestTutorial>();
    session.SetSessionState(SessionState::InGame);
    // Not passed to any builder, yet its preparing flag decides two of the cases, so it has to
    // stay alive while the checks run.
    RecordingUiManager ui;

    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<Project::GameStatusBuilder()> builder;
        bool holds;
    };
    using Project::GameStatusBuilder;
    // The builder is a function, so it is made after the case has been arranged. Session states
    // combine as flags: the mask WelcomeBack | InGame accepts either one, while Default refuses
    // WelcomeBack.
    const Case cases[] = {
        {"in game, idle", [] {}, [] { return GameStatusBuilder::Default(); }, true},
        {"the session is closed", [&] { cycle.state = Project::GameCycleState::SessionClosed; },
         [] { return GameStatusBuilder::Default(); }, false},
        {"on the welcome-back screen", [&] { session.SetSessionState(SessionState::WelcomeBack); },
         [] { return GameStatusBuilder::Default(); }, false},
        {"welcome back or in game", [&] { session.SetSessionState(SessionState::WelcomeBack); },
         [] {
             return GameStatusBuilder::Custom(SessionState::WelcomeBack | SessionState::InGame,
                                              true, true);
         },
         true},
        {"a scenario runs", [&] { tutorial.scenarioActive = true; },
         [] { return GameStatusBuilder::Default(); }, false},
        {"a scenario runs, tutorial ignored", [&] { tutorial.scenarioActive = true; },
         [] { return GameStatusBuilder::Default().IgnoreTutorial(); }, true},
        {"a screen is prepared", [&] { ui.preparing = true; },
         [] { return GameStatusBuilder::Default(); }, false},
        {"a screen is prepared, UI ignored", [&] { ui.preparing = true; },
         [] { return GameStatusBuilder::Default().IgnoreUiManager(); }, true},
        {"a condition fails", [] {},
         [] { return GameStatusBuilder::Default().AddCondition([] { return false; }); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the state in which the check holds, so a false result comes from
        // the one thing that arrange changes or from the added condition. A new fake flag used by
        // a case has to be reset here as well.
        cycle.state = Project::GameCycleState::SessionActive;
        session.SetSessionState(SessionState::InGame);
        tutorial.scenarioActive = false;
        ui.preparing = false;
        c.arrange();
        EXPECT_EQ(c.builder().BuildAsResult(), c.holds);
    }

    std::vector<int> asked;
    // The comma operator records the number and then returns the condition's value. The third
    // condition would hold, but after the false of the second it is not asked, so 3 is missing
    // from the record.
    auto builder = GameStatusBuilder::Default()
                       .AddCondition([&] { return asked.push_back(1), true; })
                       .AddCondition([&] { return asked.push_back(2), false; })
                       .AddCondition([&] { return asked.push_back(3), true; });
    EXPECT_FALSE(builder.BuildAsResult());
    EXPECT_EQ(asked, (std::vector<int>{1, 2}));
}

// As a stream the check yields once, at the first late update at which it holds, and nothing
// while the game is torn down meanwhile.
TEST_F(GameRootTest, TheGameStatusStreamYieldsOnceWhenTheCheckHolds) {
    Project::GameInstanceController& session = MakeSession();
    auto& tutorial = Make<TestTutorial>();
    session.SetSessionState(SessionState::InGame);
    tutorial.scenarioActive = true;
    int yielded = 0;
    bool completed = false;
    auto sub = Project::GameStatusBuilder::Default().BuildAsObservable().Subscribe(
        [&](Platform::Rx::Unit) { ++yielded; }, [&] { completed = true; });
    loop.RunFrames(3);
    EXPECT_EQ(yielded, 0);
    tutorial.scenarioActive = false;
    loop.RunFrames(3);
    // Three frames ran with the check holding, so a stream that did not end after its first value
    // would have yielded more than once.
    EXPECT_EQ(yielded, 1);
    EXPECT_TRUE(completed);

    yielded = 0;
    tutorial.scenarioActive = true;
    auto waiting = Project::GameStatusBuilder::Default().BuildAsObservable().Subscribe(
        [&](Platform::Rx::Unit) { ++yielded; });
    // The second subscription is still waiting when the game goes away. The frames that follow
    // give it the chance to yield, and it must stay silent.
    Project::Game::Disable();
    loop.RunFrames(3);
    EXPECT_EQ(yielded, 0);
}

}  // namespace
