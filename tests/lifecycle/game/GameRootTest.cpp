#include <gtest/gtest.h>

#include <stdexcept>

#include "GameRootSupport.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/contracts/UiManagerView.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/WelcomeBack.h"
#include "support/LogCapture.h"

using namespace Testing;
using Project::CenterStatus;
using Project::CenterType;
using Project::Game;

namespace {

// The session, the tutorial runner, the event controller and every center are taken from their
// announcements and forgotten when they are disabled; a second session is refused while one is
// held. A disabled center leaves the registry at once, so nothing reaches it after its
// controller is gone.
TEST_F(GameRootTest, AnnouncedControllersAreTakenAndForgottenWhenDisabled) {
    Project::GameInstanceController& first = MakeSession();
    auto& tutorial = Make<TestTutorial>();
    auto& event = Make<TestEvent>();
    TestCenter& center1 = MakeCenter(CenterType::Center1, CenterStatus::NotActive);
    TestCenter& center2 = MakeCenter(CenterType::Center2, CenterStatus::NotActive);
    EXPECT_EQ(Game::GameInstanceController(), &first);
    EXPECT_EQ(Game::Tutorial(), &tutorial);
    EXPECT_EQ(Game::GetEventController(CenterType::Event1), &event);
    EXPECT_EQ(Game::GetCenter(CenterType::Center2), &center2);
    EXPECT_THROW(Game::GetEventController(CenterType::Event2), std::out_of_range);

    LogCapture log;
    Project::GameInstanceController& second = MakeSession();
    EXPECT_EQ(Game::GameInstanceController(), &first);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "GameInstanceController controller: "));

    second.Disable();
    EXPECT_EQ(Game::GameInstanceController(), &first) << "a refused session's end changes nothing";
    first.Disable();
    tutorial.Disable();
    event.Disable();
    center2.Disable();
    loop.RunFrame();  // the bindings let go of the disabled controllers
    EXPECT_EQ(Game::GameInstanceController(), nullptr);
    EXPECT_EQ(Game::Tutorial(), nullptr);
    EXPECT_EQ(Game::GetEventController(CenterType::Event1), nullptr);
    EXPECT_EQ(Game::GetCenter(CenterType::Center2), nullptr);
    EXPECT_EQ(Game::Centers(false), std::vector<Project::ICenterController*>{&center1});

    // The same center announced again takes its place back.
    auto& again = MakeCenter(CenterType::Center2, CenterStatus::NotActive);
    EXPECT_EQ(Game::Centers(false), (std::vector<Project::ICenterController*>{&center1, &again}));
}

TEST_F(GameRootTest, LastRegularCenterIsTheLastUnlockedRegularOne) {
    struct Case {
        const char* name;
        CenterStatus center2;
        CenterStatus center1;
        CenterType expected;
    };
    const Case cases[] = {
        {"both unlocked", CenterStatus::NotActive, CenterStatus::Active, CenterType::Center2},
        {"Center2 locked", CenterStatus::Locked, CenterStatus::Active, CenterType::Center1},
        {"both locked", CenterStatus::Locked, CenterStatus::Locked, CenterType::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game::Initialize();
        Game::SetGameState(std::make_unique<Project::GameState>());
        // Registered as [Center1, Event1, Center2]: the event center is no regular center.
        MakeCenter(CenterType::Center1, c.center1);
        MakeCenter(CenterType::Event1, CenterStatus::Active);
        MakeCenter(CenterType::Center2, c.center2);
        if (c.expected == CenterType::None)
            EXPECT_THROW(Game::LastRegularCenter(), std::logic_error);
        else
            EXPECT_EQ(Game::LastRegularCenter(), c.expected);
    }
}

TEST_F(GameRootTest, APurgedEventCenterIsGoneWithItsRealm) {
    MakeCenter(CenterType::Center1, CenterStatus::Active);
    TestCenter& event = MakeCenter(CenterType::Event1, CenterStatus::NotActive);
    AddGameEntity(Game::GameState()->GetRealm(Core::DimensionName::Event1),
                  Core::TypeAlias::BlockController, 1);
    Game::PurgeEventCenter(CenterType::Event1);
    EXPECT_EQ(Game::GetCenter(CenterType::Event1), nullptr);
    EXPECT_EQ(Game::Centers(false).size(), 1u);
    EXPECT_EQ(Game::GameState()->GetRealm(Core::DimensionName::Event1).EntitiesCount(), 0);
    (void)event;
}

// The relocation is ignored for the current center, for a center that is not registered and
// while one runs; otherwise it is logged, and a failure is reported as Relocation and answered
// by loading the game again.
TEST_F(GameRootTest, LoadCenterRunsOnlyForAnotherRegisteredCenterAndAnswersAFailure) {
    InstallMarkerStates();
    Project::GameInstanceController& session = MakeSession();
    MakeCenter(CenterType::Center1, CenterStatus::Active);
    MakeCenter(CenterType::Center2, CenterStatus::NotActive);
    session.SetCurrentCenterType(CenterType::Center1);
    session.SetSessionState(Project::SessionState::InGame);
    RootJournal().clear();

    Game::LoadCenter(CenterType::Center1);
    Game::LoadCenter(CenterType::Event1);
    session.SetSessionState(Project::SessionState::Relocation);
    Game::LoadCenter(CenterType::Center2);
    EXPECT_TRUE(analytics.relocations.empty());
    EXPECT_TRUE(RootJournal().empty());
    EXPECT_TRUE(cycle.autosaves.empty());

    session.SetSessionState(Project::SessionState::InGame);
    Project::NeighbourStates::Installed().loadCenterState = [](CenterType) {
        return std::make_shared<Project::MissingNeighbourState>("no scene");
    };
    Game::LoadCenter(CenterType::Center2);
    ASSERT_EQ(analytics.relocations.size(), 1u);
    EXPECT_EQ(analytics.relocations[0], std::make_pair(CenterType::Center2, true));
    EXPECT_EQ(RootJournal(), (std::vector<std::string>{"DisableInputState", "HideUiState 1000000",
                                                       "UnloadCurrentCenterState", "TurnOffEffects",
                                                       "ResolveEventStatus"}));
    EXPECT_EQ(session.SessionState(), Project::SessionState::Relocation);
    EXPECT_EQ(reports,
              std::vector<std::string>{"Relocation no scene: no subsystem provides this state"});
    EXPECT_EQ(cycle.continues, 1);
    // Before anything was unloaded a local save kept the game as it was, so continuing from the
    // saves after the failure loses nothing.
    EXPECT_EQ(cycle.autosaves, std::vector<bool>{false});
}

TEST_F(GameRootTest, ANewGameLocksEveryCenterButTheFirst) {
    Project::GameInstanceController& session = MakeSession();
    TestCenter& center1 = MakeCenter(CenterType::Center1, CenterStatus::None);
    TestCenter& center2 = MakeCenter(CenterType::Center2, CenterStatus::None);
    ASSERT_TRUE(Run({std::make_shared<Game::ResetCenterStatuses>()})->IsCompleted());
    EXPECT_EQ(session.CurrentCenterType(), CenterType::Center1);
    EXPECT_EQ(center1.status, CenterStatus::NotActive);
    EXPECT_EQ(center2.status, CenterStatus::Locked);

    // A game with a center already is left as it is.
    center2.status = CenterStatus::Active;
    ASSERT_TRUE(Run({std::make_shared<Game::ResetCenterStatuses>()})->IsCompleted());
    EXPECT_EQ(center2.status, CenterStatus::Active);

    // A new game without its first center cannot go on.
    session.SetCurrentCenterType(CenterType::None);
    center1.Disable();
    auto failed = Run({std::make_shared<Game::ResetCenterStatuses>()});
    ASSERT_TRUE(failed->IsFailed());
    ASSERT_NE(failed->Error(), nullptr);
    EXPECT_EQ(failed->Error()->code, Project::ProjectErrors::NoEntityWithType);
}

// What the player earned away is paid once per return, whichever way the welcome-back screen is
// closed, and the session goes in game unless it has started travelling meanwhile.
TEST_F(GameRootTest, TheOfflineIncomeIsPaidOncePerReturn) {
    Project::GameInstanceController& session = MakeSession();
    FakeOffline offline;
    TestCenter& center = MakeCenter(CenterType::Center1, CenterStatus::Active);
    center.offlineProgress = &offline;
    Game::SetCurrentCenter(&center);

    session.SetSessionState(Project::SessionState::WelcomeBack);
    Project::WelcomeBack::Continue();
    Project::WelcomeBack::Continue();  // the screen hidden again, by hiding every screen
    EXPECT_EQ(offline.incomes, 1);
    EXPECT_EQ(session.SessionState(), Project::SessionState::InGame);

    // The next return, left for a relocation: paid, and the session keeps travelling.
    session.SetSessionState(Project::SessionState::WelcomeBack);
    session.SetSessionState(Project::SessionState::Relocation);
    Project::WelcomeBack::Continue();
    EXPECT_EQ(offline.incomes, 2);
    EXPECT_EQ(session.SessionState(), Project::SessionState::Relocation);

    // A first visit (straight in game) earns nothing.
    session.SetSessionState(Project::SessionState::InGame);
    Project::WelcomeBack::Continue();
    EXPECT_EQ(offline.incomes, 2);
}

}  // namespace
