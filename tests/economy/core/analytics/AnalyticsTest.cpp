/*
 * Checks which analytics back-ends hear the game's events, in what order and with which
 * parameters. The fixture registers three of them, attribution, game analytics and Firebase, and
 * all write to one log, so a test can compare a whole sequence at once. Events enter through the
 * start-up hooks, LarkAnalytics::Log or a tutorial state machine. Parameters and level-up balances
 * are kept beside the log and read by index. The last test follows a click on the rate button to
 * the opened store page.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/core/EconomyFakes.h"
#include "economy/core/analytics/AnalyticsEvents.h"
#include "economy/core/analytics/RateAppController.h"
#include "economy/core/analytics/RateSettingsButton.h"
#include "economy/core/analytics/RelocationAnalyticsEvent.h"
#include "economy/core/analytics/TutorialAnalyticsEvent.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/state_machines/SequenceSSM.h"
#include "lifecycle/application/AppConfig.h"
#include "lifecycle/contracts/GameAnalytics.h"
#include "platform/app/Application.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PlayerPrefs.h"
#include "studio_library/features/analytics/LarkAnalytics.h"
#include "studio_library/features/analytics/appsflyer/AppsFlyerManager.h"
#include "studio_library/features/analytics/devtodev/DevToDevManager.h"
#include "studio_library/features/support/RecordingSdk.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

namespace Analytics = Larkspire::Utilities::Features::Analytics;
using Core::BigNumber;
using Project::CenterType;
using Project::Currency;
using Testing::CallLog;

// The game-analytics back-end: records tutorial steps and level-ups.
class RecordingDevToDev : public Analytics::DevToDev::DevToDevImplementation {
public:
    explicit RecordingDevToDev(CallLog& log) : log(log) {}
    void HandleEvent(const Analytics::IAnalyticsEvent& ev) override {
        log.push_back("devtodev " + ev.ID());
    }
    void Initialize() override {}
    void TutorialStep(int step) override { log.push_back("TutorialStep " + std::to_string(step)); }
    void LevelUp(int level, const std::map<std::string, std::int64_t>& resources) override {
        log.push_back("LevelUp " + std::to_string(level));
        // The log line holds just the level; the balances go here, one entry per call in call
        // order.
        levelUps.push_back(resources);
    }
    std::vector<std::map<std::string, std::int64_t>> levelUps;

private:
    CallLog& log;
};

// A Firebase-bit back-end writing "firebase <id>" to the log.
class RecordingFirebase : public Analytics::IAnalyticsEventHandler {
public:
    explicit RecordingFirebase(CallLog& log) : log(log) {}
    Analytics::AnalyticsMask EventMask() const override {
        return Analytics::AnalyticsMask::Firebase;
    }
    void HandleEvent(const Analytics::IAnalyticsEvent& ev) override {
        log.push_back("firebase " + ev.ID());
    }

private:
    CallLog& log;
};

class GameAnalyticsTest : public ::testing::Test {
protected:
    // Registration order sets the order of the log lines for one event: attribution, then game
    // analytics, then Firebase.
    GameAnalyticsTest() {
        Analytics::LarkAnalytics::Reset();
        auto appsFlyer = std::make_unique<Analytics::AppsFlyer::AppsFlyerMobile>(attribution, push);
        // Registered through the raw pointer before the move, because afterwards appsFlyer is
        // empty. The manager owns the back-end from then on.
        Analytics::LarkAnalytics::Register(appsFlyer.get());
        Analytics::AppsFlyer::AppsFlyerManager::SetImplementation(std::move(appsFlyer));
        auto recording = std::make_unique<RecordingDevToDev>(log);
        // Borrowed pointer, valid until the destructor clears the manager that owns the object.
        devToDev = recording.get();
        Analytics::DevToDev::DevToDevManager::SetImplementation(std::move(recording));
        Analytics::LarkAnalytics::Register(devToDev);
        Analytics::LarkAnalytics::Register(&firebase);
    }
    ~GameAnalyticsTest() override {
        Analytics::DevToDev::DevToDevManager::SetImplementation(nullptr);
        Analytics::AppsFlyer::AppsFlyerManager::SetImplementation(nullptr);
        // The registrations are static and would outlive this fixture, whose firebase member is
        // about to be destroyed.
        Analytics::LarkAnalytics::Reset();
        // Scenes are static state too; without this the rate button's scene would still be there
        // in the next test.
        Platform::Engine::SceneManager::Reset();
    }
    // Parameters of the attribution event at index sent, as a map, so that tests don't depend on
    // their order. A repeated name keeps its last value, and an index past the end throws.
    std::map<std::string, std::string> Parameters(std::size_t sent) const {
        std::map<std::string, std::string> values;
        for (const auto& [name, value] : attribution.sent.at(sent).values)
            values[name] = value;
        return values;
    }

    Testing::TempDataFolder folder;
    // Declared before the recorders that hold a reference to it, so it is built before them and
    // destroyed after them.
    CallLog log;
    Testing::FakeEconomyGame game;
    Testing::FakeApp app;
    Testing::RecordingAttribution attribution{log};
    Testing::RecordingPushMessaging push;
    RecordingFirebase firebase{log};
    RecordingDevToDev* devToDev = nullptr;
};

TEST_F(GameAnalyticsTest, TimePlayedMilestonesAreSentOncePerDevice) {
    Project::IGameAnalytics* hooks = Project::GameAnalytics::Current();
    ASSERT_NE(hooks, nullptr) << "the economy's registration installs the start-up hooks";
    // 45 minutes passes the marks at 20 and 40 but not 60. Both are sent in one call, lowest
    // first, and each leaves its own key in PlayerPrefs.
    app.autosave->played = Core::TimeSpan(0, 45, 0);
    hooks->SendTimePlayedEvent();
    EXPECT_EQ(log, (CallLog{"sendEvent af_total_time_20", "firebase af_total_time_20",
                            "sendEvent af_total_time_40", "firebase af_total_time_40"}));
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("af_total_time_20"), 1);
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("af_total_time_40"), 1);
    EXPECT_FALSE(Platform::PlayerPrefs::HasKey("af_total_time_60"));

    log.clear();
    // The marks must survive the reload. If they were lost, the 70 minutes below would send the 20
    // and 40 events again before the 60.
    Platform::PlayerPrefs::Reload();  // the next start
    app.autosave->played = Core::TimeSpan(1, 10, 0);
    hooks->SendTimePlayedEvent();
    EXPECT_EQ(log, (CallLog{"sendEvent af_total_time_60", "firebase af_total_time_60"}));

    // A second call at the same played time finds its marks set, and without an autosave there is
    // no played time to compare; neither sends anything.
    log.clear();
    hooks->SendTimePlayedEvent();
    app.RemoveAutoSave();
    hooks->SendTimePlayedEvent();
    EXPECT_TRUE(log.empty());
}

TEST_F(GameAnalyticsTest, AFirstVisitIsALevelUpWithTheBalances) {
    // The second argument counts powers of a thousand: 1.5 with 2 is 1.5 * 1000 * 1000, the
    // 1500000 expected below.
    game.SetBalance(Currency::Cash, BigNumber(1.5f, 2));
    game.SetBalance(Currency::Gems, 30);
    // Data is not among the reported balances, so this 99 must not turn up in the map.
    game.SetBalance(Currency::Data, 99);
    game.SetBalance(Currency::Paraenergy_C2, 4);
    // A missing center leaves its Paraenergy key out of the map, while Center1, present with
    // nothing earned, is reported as 0.
    game.global.centers.pop_back();  // no Center3 entry
    Project::GameAnalytics::Current()->LogRelocation(CenterType::Center2, true);
    EXPECT_EQ(log, (CallLog{"LevelUp 2"}));
    const std::map<std::string, std::int64_t> expected{
        {"Cash", 1500000},        {"Gems", 30},         {"Trophey_Rare", 0}, {"Trophey_Epic", 0},
        {"Trophey_Legendary", 0}, {"Paraenergy_C1", 0}, {"Paraenergy_C2", 4}};
    EXPECT_EQ(devToDev->levelUps.at(0), expected);

    log.clear();
    // A return to a center already visited is not a level-up and sends nothing.
    Project::GameAnalytics::Current()->LogRelocation(CenterType::Center2, false);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Project::RelocationAnalyticsEvent::Level(CenterType::Event1), 11);
}

// The kind of event decides who hears it: progress goes to attribution alone, the other two to
// game analytics and Firebase. Those two are also built from null here and must still be sent.
TEST_F(GameAnalyticsTest, EventRecordsCarryTheirParameters) {
    Analytics::LarkAnalytics::Log(Project::AppsFlyerLevelProgressEvent(3, "contract_3"));
    Analytics::LarkAnalytics::Log(Project::MysticLevelUpEvent(nullptr));
    Analytics::LarkAnalytics::Log(Project::ResearchActionEvent(nullptr, true));
    EXPECT_EQ(log,
              (CallLog{"sendEvent progress", "devtodev mystic_level_up", "firebase mystic_level_up",
                       "devtodev research_action", "firebase research_action"}));
    // Index 0 is the progress event, the one event that reached attribution. Its number arrives as
    // text.
    EXPECT_EQ(Parameters(0), (std::map<std::string, std::string>{{"level_number", "3"},
                                                                 {"level_name", "contract_3"}}));
}

TEST_F(GameAnalyticsTest, TheTutorialStepReportsAndCompletes) {
    using Step = Project::TutorialAnalyticsEvent;
    // The three steps finish without waiting, so the completion callback has set this flag by the
    // time CreateAndRun returns.
    bool completed = false;
    const auto machine = Core::SequenceSSM::CreateAndRun(
        [&](Core::IStackStateMachine& m) { completed = m.IsCompleted(); },
        {std::make_shared<Step>(Step::EventType::Start, 0, ""),
         std::make_shared<Step>(Step::EventType::Step, 7, "build_lab"),
         std::make_shared<Step>(Step::EventType::Finish, 0, "")});
    EXPECT_TRUE(completed);
    // Start and Finish are reported as -1 and -2 whatever number they were given, here 0. Just the
    // middle step also goes to attribution, with its number and name.
    EXPECT_EQ(log, (CallLog{"TutorialStep -1", "TutorialStep 7", "sendEvent tutorial",
                            "TutorialStep -2"}));
    EXPECT_EQ(Parameters(0),
              (std::map<std::string, std::string>{{"step", "7"}, {"step_name", "build_lab"}}));
}

TEST_F(GameAnalyticsTest, TheRateButtonOpensTheStorePageOfTheLoadedGame) {
    Project::RateAppController rate;
    game.SetController(Core::TypeAlias::RateAppController, &rate);
    auto& object = Platform::Engine::SceneManager::CreateScene("Settings").CreateObject("Rate");
    auto& button = object.AddBehaviour<Platform::Ui::Button>();
    object.AddBehaviour<Project::RateSettingsButton>();
    Platform::Engine::SceneManager::Update(0.016f);
    // The list of opened pages is static and may hold earlier entries, so the test compares
    // against its size before the click.
    const std::size_t opened = Platform::Application::OpenedURLs().size();
    button.Click();
    ASSERT_EQ(Platform::Application::OpenedURLs().size(), opened + 1);
    EXPECT_EQ(Platform::Application::OpenedURLs().back(), Project::AppConfig::ReviewURL());

    // After the game went away a click finds no controller and opens nothing.
    game.ClearControllers();
    Testing::LogCapture capture;
    button.Click();
    EXPECT_EQ(Platform::Application::OpenedURLs().size(), opened + 1);
    EXPECT_TRUE(capture.Contains(Platform::LogLevel::Error, "rate-the-app"));
}

}  // namespace
