/*
 * Boots the whole application on a headless frame loop and checks how start-up goes on, waits,
 * fails and is dropped halfway. The fixture swaps in an ad service, a cloud, a crash reporter, a
 * time server and a screen manager that the tests hold, then starts the boot scene; after that
 * nothing moves until a test runs frames. The application reports each state by name into a trace,
 * and the tests steer by that trace and compare it with the expected order. One test can play
 * several processes by pairing Shutdown with Boot: preferences, the data folder, the clock
 * position and the services' shared records carry over, while the trace, the progress and the
 * screen requests start afresh.
 */
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "GameTestSupport.h"
#include "framework/assets/AddressablesHelper.h"
#include "framework/state_machines/SequenceSSM.h"
#include "lifecycle/application/App.h"
#include "lifecycle/application/AppStartup.h"
#include "lifecycle/application/ApplicationState.h"
#include "lifecycle/consent/ConsentController.h"
#include "lifecycle/consent/ConsentState.h"
#include "lifecycle/contracts/ScreenData.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/server_time/NTPTime.h"
#include "lifecycle/server_time/SetLoadingState.h"
#include "lifecycle/states/ApplicationStates.h"
#include "lifecycle/states/ServiceStates.h"
#include "lifecycle/time/ServerClock.h"
#include "lifecycle/versions/VersionsController.h"
#include "platform/app/Application.h"
#include "platform/assets/AddressableScenes.h"
#include "platform/assets/Addressables.h"
#include "platform/assets/Resources.h"
#include "platform/input/Input.h"
#include "platform/network/Reachability.h"
#include "platform/runtime/EngineUpdates.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "presentation/ui/manager/UiManagerViewAdapter.h"
#include "screens/consent/ConsentDialog.h"
#include "screens/lifecycle/LoadingScreen.h"
#include "screens/lifecycle/MessageScreens.h"
#include "studio_library/features/advertising/AppLovinManager.h"
#include "studio_library/localization/Localization.h"
#include "studio_library/serialization/ClassIdSerializer.h"
#include "studio_library/services/ServicesRegistry.h"
#include "support/LogCapture.h"

namespace Testing {
namespace {

namespace AppLovin = Larkspire::Utilities::Features::Advertising::AppLovin;
using Project::App;

// Ad mediation that answers its initialisation only when the test says so, and keeps the
// consent it was told.
class HeldAdMediation final : public AppLovin::AppLovinImplementation {
public:
    // Held by shared pointer by the test and by the mediation object of each boot, so the stored
    // callbacks and consents outlive the mediation that took them. That lets a test answer on
    // behalf of a process already shut down.
    struct State {
        int initializations = 0;
        std::vector<std::function<void()>> pending;
        std::vector<bool> consents;
        void Answer() {
            // The callbacks are moved out before the first one runs, so a callback that starts
            // another initialisation adds to the emptied list and does not disturb this loop. Each
            // callback is called once; a second Answer with nothing new pending does nothing.
            auto calls = std::move(pending);
            pending.clear();
            for (auto& call : calls)
                call();
        }
    };
    explicit HeldAdMediation(std::shared_ptr<State> state) : state(std::move(state)) {}
    Larkspire::Utilities::Features::Advertising::IAdUnit* Rewarded() override { return nullptr; }
    bool IsDebugMode() const override { return false; }
    void RegisterHandler(
        Larkspire::Utilities::Features::Advertising::IAdvertisingEventsHandler*) override {}
    void Initialize(std::function<void()> onInitComplete) override {
        ++state->initializations;
        // The callback is only kept, which holds start-up in its ad step until Answer is called.
        state->pending.push_back(std::move(onInitComplete));
    }
    void SetHasUserConsent(bool hasConsent) override { state->consents.push_back(hasConsent); }

private:
    std::shared_ptr<State> state;
};

// The recording UI manager for the screens of the screen list (the loading screen, the
// technical message); the technical message is also shown by the real UI manager of the
// project scene, and so is a screen held outside the list, such as the consent dialog, unless
// the test makes every such show fail.
class ShowingScreens final : public RecordingScreens {
public:
    // Every request is recorded, but only the technical message and the loading screen go on to
    // the real UI manager; other ids stay a mere record. The recorder is called first, while the
    // data is still whole, because the second call moves it away.
    void ShowUiElement(std::int32_t elementType, std::any data, std::int32_t mode) override {
        RecordingScreens::ShowUiElement(elementType, data, mode);
        if (elementType == Project::UiScreens::TechMessageScreen ||
            elementType == Project::UiScreens::Loading)
            Core::UI::UiManagerViewAdapter::Instance().ShowUiElement(elementType, std::move(data),
                                                                     mode);
    }
    // An empty source marks a screen of the list, which is recorded by its id; any other screen is
    // recorded by its source. Unlike the overload above, this one hands on every list screen
    // whatever its id, and the real manager gets the answer callback, since the recording overload
    // takes none.
    void ShowUiElement(
        const Project::ScreenInfo& screen, std::any data, std::int32_t mode, bool ignorePreparing,
        std::function<void(std::shared_ptr<Project::IShownElement>)> answer) override {
        if (screen.source.empty()) {
            // A screen of the list, shown by id once nothing else is being prepared.
            RecordingScreens::ShowUiElement(screen.elementType, data, mode);
            Core::UI::UiManagerViewAdapter::Instance().ShowUiElement(
                screen, std::move(data), mode, ignorePreparing, std::move(answer));
            return;
        }
        // Noted before the refusal is looked at, so a refused show still counts as asked for.
        sourced.push_back(screen.source);
        if (refuse) {
            // The refusal is given within the call itself, as a null element. The callback may be
            // empty, hence the check.
            if (answer) answer(nullptr);
            return;
        }
        Core::UI::UiManagerViewAdapter::Instance().ShowUiElement(
            screen, std::move(data), mode, ignorePreparing, std::move(answer));
    }
    // Boot empties this list but leaves the refuse flag alone, so a test that sets the flag has to
    // clear it for its next process.
    std::vector<std::string> sourced;
    bool refuse = false;
};

// The screen point of a UI object's centre.
Platform::Vector2 ScreenPointOf(const Platform::Engine::SceneObject& object) {
    // The object must carry a RectTransform, as the result is used without a check; a canvas is
    // optional.
    const auto* rect = Platform::Ui::RectTransform::Of(object);
    auto* canvas = Platform::Ui::Canvas::Of(object);
    const Platform::Vector2 centre = rect->ScaledWorldRect().Center();
    // The centre is in canvas units and clicks are posted in screen pixels, so the root canvas's
    // scale converts it: a centre of (100, 50) at scale 2 gives (200, 100). Without a canvas the
    // scale is 1.
    const float scale = canvas ? canvas->RootCanvas()->scaleFactor : 1.0f;
    return {centre.x * scale, centre.y * scale};
}

// One process of the game booted from the shipped data: the boot scene loads the project
// scene, whose initializer runs the start-up. The data folder lasts across processes.
class StartupTest : public ::testing::Test {
public:
    // Each test therefore begins with a process already booted but with no frame run, and must end
    // with one that TearDown can shut down.
    void SetUp() override { Boot(); }
    void TearDown() override { Shutdown(); }

    void Boot() {
        RegisterWholeGame();
        // The clock starts where the previous process stopped, so time never jumps back between
        // two boots of one test.
        loop.emplace(clockStart);
        engine = Platform::Engine::AttachEngineUpdates();
        // Forced, so that the result does not depend on the network of the machine running the
        // tests.
        Platform::Reachability::Force(Platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        const std::int64_t base =
            Core::DateTime(2030, 6, 1, 12, 0, 0, Core::DateTimeKind::Utc).Ticks();
        // The base time is captured by value because the responder goes on answering after Boot
        // has returned. Each request gets a single reply.
        timeServer.emplace([base](std::span<const std::uint8_t> request) {
            return std::vector<UdpResponder::Reply>{{UdpResponder::SoundReply(request, base)}};
        });
        // Taken before the local settings replace them; Shutdown puts them back, so other tests in
        // this program do not inherit a port that is closed by then.
        savedNtp = Project::NTPTime::Settings();
        Project::NtpSettings local;
        local.servers = {"127.0.0.1"};
        // Time requests go to the responder above on this machine. It has to exist by now, because
        // its port is read here, and a lost reply costs at most half a second of waiting.
        local.port = timeServer->Port();
        local.receiveTimeout = std::chrono::milliseconds(500);
        Project::NTPTime::SetSettings(local);

        App::Reset();
        // A new mediation for each boot, around the same shared state.
        AppLovin::AppLovinManager::SetImplementation(std::make_unique<HeldAdMediation>(ads));
        CloudSaves::CloudSavesManager::SetImplementation(std::make_unique<TestCloud>(cloud));
        Firebase::FirebaseManager::SetImplementation(
            std::make_unique<RecordingCrashReporter>(crashReports));
        // Only a pointer is handed over. The recorder is a member of the fixture, so it is still
        // there when TearDown runs.
        Project::UiManagerView::SetCurrent(&screens);
        // Set back to zero before the subscription below, so that neither this change nor a value
        // left by an earlier boot is listed: the sequence the first test expects begins with 0.05.
        Project::SetLoadingState::ManualProgress().SetProgress(0.0f, true);
        progress.clear();
        progressSubscription = Project::SetLoadingState::ManualProgress().Changes().Subscribe(
            [this](float value) { progress.push_back(value); });
        trace.clear();
        screens.sourced.clear();
        screens.requests.clear();
        // Installed after the old trace is cleared and before the boot, so that the very first
        // state is caught.
        App::SetStartupTrace([this](const std::string& name) { trace.push_back(name); });
        bootHandle = App::Boot();
    }

    void Shutdown() {
        // A process stopped early in start-up may have no controller yet; the cast of a null
        // pointer is null and the step is skipped.
        if (auto* cycle = dynamic_cast<Project::GameCycleController*>(App::GameCycleController()))
            cycle->Disable();
        progressSubscription = {};
        Testing::ReleaseGameServices();
        // Takes the mediation away but not its shared state: callbacks still pending there can be
        // answered later.
        AppLovin::AppLovinManager::SetImplementation(nullptr);
        Core::AddressablesHelper::Reset();
        Platform::Engine::Resources::UnloadAll();
        // What a quit leaves: the preferences on disk, read again by the next process.
        Platform::PlayerPrefs::Save();
        Platform::PlayerPrefs::Reload();
        // Read while the loop still exists, for the next Boot to go on from.
        if (loop) clockStart = loop->Clock().Now();
        // Undone in the reverse of Boot's order: the frame registration, made after the loop, goes
        // before it.
        engine = {};
        loop.reset();
        // The settings stop naming the responder's port before the responder itself goes.
        Project::NTPTime::SetSettings(savedNtp);
        timeServer.reset();
        Platform::Reachability::Force(std::nullopt);
        // Comes last, so that state machines dropped by the steps above are released too and do
        // not linger into the next process.
        Core::SequenceSSM::ReleaseDroppedMachines();
    }

    // The condition is checked before each frame, so one that already holds costs no frame, and
    // once more at the end, so the last frame counts too. The condition may also act, and some
    // tests use it to answer services or click while waiting.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) return true;
            // The time server answers over a real socket, in real time, while the loop can run its
            // frames far faster. The pause makes 3000 frames last at least 0.9 seconds, longer
            // than the half second a time request may wait.
            std::this_thread::sleep_for(std::chrono::microseconds(300));
            loop->RunFrame();
            Core::SequenceSSM::ReleaseDroppedMachines();
        }
        return done();
    }
    // The trace and the start-up's error, for failure messages.
    std::string Trace() const {
        // Gives the names parted by spaces, then a bar and the error's report if start-up has
        // failed.
        std::string text;
        for (const auto& name : trace)
            text += name + " ";
        if (App::StartupError()) text += "| " + App::StartupError()->ReportText();
        return text;
    }
    // A state is traced when it begins, so this tells that it was entered, not that it ended. For
    // a name that occurs more than once, such as SetLoadingState, the first occurrence is enough.
    bool Reached(const std::string& name) const {
        return std::find(trace.begin(), trace.end(), name) != trace.end();
    }
    bool SessionActive() const {
        // False as well while there is no controller or no loading flow. The flow must have
        // finished in addition to the cycle being active, so callers go on only after the load is
        // over.
        const auto* cycle = dynamic_cast<Project::GameCycleController*>(App::GameCycleController());
        return cycle && cycle->LoadingFlow() && cycle->LoadingFlow()->IsFinished() &&
               cycle->GameCycleState() == Project::GameCycleState::SessionActive;
    }

    // Declared first and so destroyed last, after the members that may still use files in it.
    TempDataFolder folder;
    std::optional<Platform::Engine::HeadlessLoop> loop;
    std::shared_ptr<HeldAdMediation::State> ads = std::make_shared<HeldAdMediation::State>();
    std::shared_ptr<TestCloud::State> cloud = std::make_shared<TestCloud::State>();
    // Not cleared by Boot; a test that counts reports per process clears it itself.
    std::shared_ptr<std::vector<std::string>> crashReports =
        std::make_shared<std::vector<std::string>>();
    ShowingScreens screens;
    std::vector<std::string> trace;
    std::vector<float> progress;
    Platform::Rx::Subscription progressSubscription;
    Platform::Engine::SceneHandle bootHandle;
    Platform::Engine::FrameRegistration engine;
    std::optional<UdpResponder> timeServer;
    Project::NtpSettings savedNtp;
    double clockStart = 0.0;
};

// The start-up's own states, as the trace names them, up to the consent state's wait.
const std::vector<std::string> BeforeConsent = {"ShowLoadingScreen",
                                                "SetLoadingState",
                                                "App.PrepareProjectScene",
                                                "CreateAssetSystem",
                                                "App.AppConfig",
                                                "App.VersionsController",
                                                "InAppUpdateState",
                                                "UiManager.Initialize",
                                                "App.MessageBroker",
                                                "App.FindAppBehaviours",
                                                "App.InitLocalization",
                                                "ConfigureEngineApplication",
                                                "UiManager.ActivateMainSafePadding",
                                                "App.InitAppSystems",
                                                "InitAppLovin",
                                                "IosSendAdAttribution",
                                                "InitFirebase",
                                                "InitAnalyticsSystems",
                                                "ConsentState"};
// Compared name by name, repeats included, so a state added, removed or moved in start-up needs
// the same change here. With the 19 names before the consent, these 18 make a trace of 37, or 38
// when the consent dialog adds its WaitState.
const std::vector<std::string> AfterConsent = {"InitCloudSaves",
                                               "WaitForFramesState",
                                               "InitOnlineServices",
                                               "InitInApps",
                                               "App.InitCamera",
                                               "SetLoadingState",
                                               "App.LoadOrCreateAppState",
                                               "App.InitAppControllers",
                                               "SetCurrentDimension",
                                               "App.CreateAppControllers",
                                               "SetCurrentDimension",
                                               "SaveApplicationState",
                                               "CommonEventsHelper.SendTimePlayedEvent",
                                               "SetLoadingState",
                                               "App.isInited",
                                               "App.OnAppInited",
                                               "App.StartGameState",
                                               "EmptyState"};

// The first list is taken by value and extended, so the shared constants stay as they are. The
// middle is what differs between runs: WaitState, or nothing.
std::vector<std::string> Joined(std::vector<std::string> first,
                                const std::vector<std::string>& middle,
                                const std::vector<std::string>& last) {
    first.insert(first.end(), middle.begin(), middle.end());
    first.insert(first.end(), last.begin(), last.end());
    return first;
}

// Two processes share one set of preferences. The first is held twice, by the ad service and by
// the dialog, and stores a mark for each once it is settled; the second finds both marks.
TEST_F(StartupTest, TheFirstRunWaitsForTheAdServiceAndTheConsentAndTheNextSkipsBoth) {
    using Platform::Input::InputEvents;
    int appInited = 0;
    auto inited = App::OnAppInited().Subscribe([&](Platform::Rx::Unit) { ++appInited; });
    EXPECT_EQ(App::StartupStates().size(), 24u);

    // First run: the ad service has never answered, so start-up waits for it.
    ASSERT_TRUE(RunUntil([&] { return Reached("InitAppLovin"); })) << Trace();
    // Thirty more frames show that the state is really held and not just slow.
    loop->RunFrames(30);
    EXPECT_EQ(trace.back(), "InitAppLovin");
    EXPECT_EQ(App::GetStartupStatus(), App::StartupStatus::Running);
    EXPECT_FALSE(Platform::PlayerPrefs::HasKey(Project::InitAppLovin::ConsentResolvedKey));
    ads->Answer();
    // Read without running a frame: the answer itself stores the mark.
    EXPECT_EQ(Platform::PlayerPrefs::GetInt(Project::InitAppLovin::ConsentResolvedKey, -1), 1);

    // The consent dialog waits for the player; the back key changes nothing.
    Project::ConsentDialog* dialog = nullptr;
    // The dialog does not exist at first, so it is looked up again on each check, and the pointer
    // is kept for the steps below.
    ASSERT_TRUE(RunUntil([&] {
        dialog = Platform::Engine::SceneManager::FindObjectOfType<Project::ConsentDialog>();
        return dialog && dialog->IsShowing();
    })) << Trace();
    EXPECT_EQ(screens.sourced, std::vector<std::string>{"screen-consent"});
    // The loading screen asked for by the first step, before the UI root existed, is up under
    // the dialog.
    ASSERT_NE(Project::LoadingScreen::Instance(), nullptr);
    EXPECT_TRUE(Project::LoadingScreen::Instance()->IsShowing());
    InputEvents::PostKeyPress(Platform::Input::KeyCode::Escape);
    loop->RunFrames(30);
    EXPECT_EQ(trace.back(), "ConsentState");
    EXPECT_TRUE(dialog->IsShowing());
    EXPECT_FALSE(App::IsInited());
    EXPECT_TRUE(ads->consents.empty());

    // The player clicks Accept twice; only the first click is taken.
    const Platform::Vector2 accept = ScreenPointOf(dialog->accept.Get(*dialog)->GetSceneObject());
    InputEvents::PostClick(accept);
    loop->RunFrame();
    InputEvents::PostClick(accept);
    loop->RunFrame();
    EXPECT_FALSE(dialog->IsShowing());
    EXPECT_FALSE(dialog->GetSceneObject().ActiveInHierarchy()) << "accepted, it leaves the screen";
    EXPECT_EQ(Platform::PlayerPrefs::GetInt(Project::ConsentController::PreferenceKey, -1), 1);
    // A single entry shows that the second click did not pass the consent on again.
    EXPECT_EQ(ads->consents, std::vector<bool>{true});

    ASSERT_TRUE(RunUntil([&] { return SessionActive(); })) << Trace();
    EXPECT_EQ(trace, Joined(BeforeConsent, {"WaitState"}, AfterConsent));
    EXPECT_TRUE(App::IsInited());
    EXPECT_EQ(App::GetStartupStatus(), App::StartupStatus::Completed);
    EXPECT_EQ(appInited, 1);
    EXPECT_EQ(progress,
              (std::vector<float>{0.05f, 0.15f, 0.2f, 0.25f, 0.3f, 0.7f, 0.75f, 0.85f, 0.95f}));
    ASSERT_TRUE(std::filesystem::exists(App::UserDataPath()));
    EXPECT_NE(App::CameraController(), nullptr);
    // The program and its saves carry one version.
    EXPECT_EQ(App::Version(),
              Larkspire::Utilities::Serialization::SerializationContext::ParseVersion(
                  Platform::Application::Version()));
    App::Initialize();  // a second call starts nothing
    EXPECT_EQ(appInited, 1);
    // Something for the next run to read back.
    const std::int32_t marker =
        App::ApplicationState()->Application().AddEntity(std::make_unique<Core::Entity>()).Guid();
    // Saved explicitly, because start-up's own save ran before this entity was added.
    Project::SaveApplicationState::Save();

    // The next run neither waits for the ad service nor shows the dialog; userData.dat is read.
    Shutdown();
    Boot();
    // Capturing begins after Boot but in time for the application state, which is loaded only once
    // frames run.
    Testing::LogCapture log;
    ASSERT_TRUE(RunUntil([&] { return SessionActive(); })) << Trace();
    // ConsentState is still entered, but without a dialog it adds no WaitState.
    EXPECT_EQ(trace, Joined(BeforeConsent, {}, AfterConsent));
    EXPECT_TRUE(screens.sourced.empty());
    EXPECT_NE(App::ApplicationState()->Application().GetEntityById(marker), nullptr);
    // The first run's callback was used up by its answer, so what is pending here belongs to this
    // run and shows that it went on without waiting.
    EXPECT_FALSE(ads->pending.empty());  // still initialising in the background
    ads->Answer();                       // and its late answer completes nothing
    EXPECT_FALSE(log.Contains(Platform::LogLevel::Error, "ApplicationState"));
    EXPECT_EQ(App::GetStartupStatus(), App::StartupStatus::Completed);
}

TEST_F(StartupTest, AFailingStateEndsStartUpWithItsErrorAndTheTechnicalMessage) {
    struct Case {
        // The name labels the case in failure output, arrange spoils one thing in a freshly booted
        // process, lastState must be the final name in the trace, and report need only be a part
        // of the crash report.
        const char* name;
        std::function<void(StartupTest&)> arrange;
        const char* lastState;
        Project::ProjectErrors code;
        const char* report;
    };
    const std::vector<Case> cases = {
        {"a consent dialog that cannot show", [](StartupTest& t) { t.screens.refuse = true; },
         "ConsentState", Project::ProjectErrors::Logic,
         "Logic The consent dialog could not be shown"},
        {"localization that raises while it starts (no settings)",
         [](StartupTest&) {
             // Takes effect because arrange runs after Boot but before any frame, so localization
             // has not started yet. The next Boot registers the whole game again.
             Larkspire::Utilities::Services::ServicesRegistry::Unregister<
                 Larkspire::Utilities::Localization::LocalizationSettings>();
         },
         "App.InitLocalization", Project::ProjectErrors::Unknown,
         "LocalizationSettings is not registered"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp, or the case before, has left a process running; it has to end before another is
        // booted.
        Shutdown();
        Boot();
        crashReports->clear();
        screens.refuse = false;
        c.arrange(*this);
        ASSERT_TRUE(RunUntil([&] {
            // Answered on every check, so that the ad service never holds up a case that is meant
            // to fail elsewhere.
            ads->Answer();
            return App::GetStartupStatus() == App::StartupStatus::Failed;
        })) << Trace();
        ASSERT_NE(App::StartupError(), nullptr);
        EXPECT_EQ(App::StartupError()->code, c.code);
        EXPECT_EQ(trace.back(), c.lastState);
        ASSERT_EQ(crashReports->size(), 1u);
        EXPECT_NE(crashReports->front().find(c.report), std::string::npos) << crashReports->front();
        const auto* message = screens.LastTechMessage();
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->first, Project::TechScreenMode::StartupFailed);
        EXPECT_FALSE(App::IsInited());

        // The player sees the message; its button quits the application, once.
        Project::TechMessageScreen* screen = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            screen = Platform::Engine::SceneManager::FindObjectOfType<Project::TechMessageScreen>();
            return screen && screen->IsShowing();
        }));
        EXPECT_EQ(screen->headerTitle.Get(*screen)->text, "The game could not start");
        EXPECT_EQ(screen->buttonTitle.Get(*screen)->text, "Quit");
        int quits = 0;
        // Quitting only raises this event here; the test process lives on and can count it.
        auto quitting =
            Platform::Application::Quitting().Subscribe([&](Platform::Rx::Unit) { ++quits; });
        const Platform::Vector2 button =
            ScreenPointOf(screen->retryButton.Get(*screen)->GetSceneObject());
        // The first click quits and hides the message, so the second, at the same point, must find
        // nothing to press.
        for (int click = 0; click < 2; ++click) {
            Platform::Input::InputEvents::PostClick(button);
            loop->RunFrame();
        }
        EXPECT_EQ(quits, 1);
        EXPECT_FALSE(screen->IsShowing());
    }
}

// Each wait of start-up, and a process that ends during it: whatever answers afterwards finds
// nothing to touch, and the next process starts up whole.
TEST_F(StartupTest, StartUpDroppedDuringEachWaitLeavesNothingBehind) {
    // Names as they appear in the trace. WaitState is entered only after a dialog was shown, which
    // is why each round must start as a first run.
    const std::vector<std::string> waits = {"App.PrepareProjectScene",
                                            "InAppUpdateState",
                                            "App.InitLocalization",
                                            "InitAppLovin",
                                            "InitFirebase",
                                            "InitAnalyticsSystems",
                                            "ConsentState",
                                            "WaitState",
                                            "InitCloudSaves",
                                            "WaitForFramesState",
                                            "InitOnlineServices",
                                            "App.StartGameState"};
    for (const std::string& wait : waits) {
        SCOPED_TRACE(wait);
        // A weak pointer, so the test does not itself keep the state alive. If the process is
        // dropped before a dialog shows, it stays empty and counts as expired.
        std::weak_ptr<Project::ConsentState> consent;
        // In the ConsentState round the dialog is left unanswered, so the process ends while the
        // player's choice is still open; in the other rounds it is accepted on the way.
        const bool consentBefore = wait != "ConsentState";
        ASSERT_TRUE(RunUntil([&] {
            // Withheld in the InitAppLovin round alone, so that its callback is still pending when
            // the process ends.
            if (wait != "InitAppLovin") ads->Answer();
            if (auto* dialog =
                    Platform::Engine::SceneManager::FindObjectOfType<Project::ConsentDialog>()) {
                if (dialog->IsShowing()) {
                    // Noted before the click, which may close the dialog.
                    consent = dialog->State();
                    if (consentBefore) dialog->accept.Get(*dialog)->Click();
                }
            }
            return Reached(wait);
        })) << Trace();
        Shutdown();
        // Also empties the pending list, so the next round begins with no old callbacks.
        ads->Answer();  // answers of a process that is gone
        // Shutdown removed the loop. A fresh one runs a few frames to bring out anything the late
        // answers, or leftovers of the old process, might still do.
        loop.emplace(clockStart);
        loop->RunFrames(5);
        loop.reset();
        EXPECT_TRUE(consent.expired());
        // With the marks for the ad service and the consent wiped, and the saved user data removed
        // below, the next boot is a first run again and meets every wait.
        Platform::PlayerPrefs::DeleteAll();
        Platform::PlayerPrefs::Save();
        std::filesystem::remove(App::UserDataPath());
        // Starts the process for the next round; after the last round, it is the one that must
        // come through below.
        Boot();
    }
    // The next process comes through.
    ASSERT_TRUE(RunUntil([&] {
        // A first run again, so both the ad answer and the click on Accept are needed to reach the
        // session.
        ads->Answer();
        if (auto* dialog =
                Platform::Engine::SceneManager::FindObjectOfType<Project::ConsentDialog>())
            if (dialog->IsShowing()) dialog->accept.Get(*dialog)->Click();
        return SessionActive();
    })) << Trace();
}

}  // namespace
}  // namespace Testing
