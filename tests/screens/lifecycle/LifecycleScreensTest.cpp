/*
 * Drives the shipped loading, message, confirmation, settings, welcome-back, relocation, cell and
 * recovery screens on a headless frame loop, and checks the texts, switches, payments and timers
 * they leave behind. ShippedUi starts the UI and offers helpers that open a screen, find its parts
 * and send it real input; SettingsTest adds audio, WelcomeBackTest adds a game state, a session
 * and a still clock, and RelocationTest swaps the single center for two. Time moves only when a
 * test runs the loop, so frame counts and seconds are part of what is checked. Process-wide
 * holders such as the current game, clock and ad implementation point at test-owned objects, so
 * they are cleared before those objects go.
 */
#include <gtest/gtest.h>

#include "screens/ShippedUiTest.h"

#include <any>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "economy/cards/CardCollectionController.h"
#include "facility/CellFakes.h"
#include "facility/centers/OfflineController.h"
#include "facility/construction/ConstructionController.h"
#include "facility/modules/ModuleController.h"
#include "framework/assets/AddressablesHelper.h"
#include "framework/bindings/EntityBindingsUtility.h"
#include "framework/controllers/ECF.h"
#include "framework/controllers/MainController.h"
#include "lifecycle/application/App.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/contracts/ScreenData.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "lifecycle/saves/GameState.h"
#include "lifecycle/screens/ConfirmationScreenInfo.h"
#include "lifecycle/server_time/SetLoadingState.h"
#include "lifecycle/time/ServerClock.h"
#include "platform/app/Application.h"
#include "platform/assets/Addressables.h"
#include "platform/assets/ContentLoader.h"
#include "platform/assets/Resources.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/input/Input.h"
#include "platform/runtime/EngineUpdates.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/AdMediationService.h"
#include "platform/sdk/SdkScheduler.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "presentation/audio/AudioController.h"
#include "presentation/ui/elements/GenericUIElement.h"
#include "presentation/ui/handlers/BackButtonHandlers.h"
#include "presentation/ui/manager/UiManager.h"
#include "presentation/ui/manager/UiManagerViewAdapter.h"
#include "presentation/ui/services/UiServices.h"
#include "presentation/ui/widgets/ProgressBars.h"
#include "presentation/world/input/InputController.h"
#include "screens/ScreensContent.h"
#include "screens/ads/DebugRewardedAdElement.h"
#include "screens/centers/CellInfoScreen.h"
#include "screens/centers/RecoveryChamberScreen.h"
#include "screens/centers/RelocationScreen.h"
#include "screens/lifecycle/LoadingScreen.h"
#include "screens/lifecycle/MessageScreens.h"
#include "screens/lifecycle/SettingsScreen.h"
#include "screens/lifecycle/WelcomeBackScreen.h"
#include "studio_library/features/advertising/AppLovinManager.h"
#include "studio_library/features/common/ServiceSettings.h"
#include "studio_library/localization/CommonLocalizationKeys.h"
#include "studio_library/services/ServicesRegistry.h"
#include "support/FakeCenter.h"
#include "support/FakeGameCycle.h"
#include "support/TempDataFolder.h"

namespace {

using Core::UI::TransitionMode;
using Core::UI::UiElementType;
using Platform::Engine::SceneObject;
namespace Localization = Larkspire::Utilities::Localization;
namespace Services = Larkspire::Utilities::Services;

// The shipped UI root with its manager over the shipped data (the screen templates and the
// localization tables), on a headless frame loop; the localization starts when the test says.
class ShippedUi : public Testing::ShippedUiTest {
protected:
    void SetUp() override { StartShippedUi(); }
    void TearDown() override { StopShippedUi(); }

    // Runs at most ten frames until the tables are ready, so a localization that never gets ready
    // fails the assertion and cannot hang the run. Tests choose the moment of this call: before a
    // screen opens, to read finished texts, or after it, to see how the screen behaves while it
    // waits. The controller stays in the fixture and so outlives the screens closed in TearDown.
    void StartLocalization() {
        localization = std::make_unique<Localization::LocalizationController>();
        localization->Initialize().Forget();
        for (int frame = 0; frame < 10 && !localization->IsReady(); ++frame)
            loop.RunFrames(1);
        ASSERT_TRUE(localization->IsReady());
    }
    // Shows a screen by id through the lifecycle's view, as the flows do, and waits for it.
    template <typename T>
    T* Show(UiElementType type, std::any data) {
        // The wait stops after ten frames, so a screen that refuses to open ends as a null result
        // that the caller must check, not as an endless loop. Null also comes back when the active
        // element is of another class than T. A screen that is already showing is returned without
        // running a frame.
        Project::UiManagerView::Current()->ShowUiElement(static_cast<std::int32_t>(type),
                                                         std::move(data), 2);
        for (int frame = 0; frame < 10 && !manager->IsShowing(type); ++frame)
            loop.RunFrames(1);
        return dynamic_cast<T*>(manager->GetActiveUiElement(type));
    }
    static Platform::Ui::Text& TextAt(Platform::Engine::Behaviour& screen,
                                      const std::string& path) {
        // The path must lead to an object that carries a Text. The returned reference belongs to
        // the screen's object tree, so it may be kept over frames but not past the destruction of
        // the screen.
        SceneObject* object = screen.GetSceneObject().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->GetBehaviour<Platform::Ui::Text>();
    }
    // The shipped input root: posted input reaches the screens as a player's would.
    void StartInput() {
        // The fixture member keeps the template, while the instantiated copy is the one that lives
        // in the scene. That copy gets a frame before the input controller is initialized. Tests
        // that use ClickOn or post keys call this first; those that call Button::Click directly
        // can do without it.
        const auto json = Platform::Engine::ReadContentJson("templates/InputRoot.json");
        inputRoot = Platform::Engine::ContentTypes::MakeTemplate(
            json, Platform::Engine::ContentContext{"templates/InputRoot.json", ""});
        Platform::Engine::SceneManager::Instantiate(*inputRoot, nullptr);
        loop.RunFrames(1);
        Project::InputController::Instance()->Initialize();
    }
    // A left click at the screen point of a UI object's centre, and the frames that take it (the
    // press, then the release).
    void ClickOn(const SceneObject& object) {
        // The rectangle is in canvas units while input events are in screen points, so the centre
        // is multiplied by the scale of the root canvas. With a centre of (100, 50) and a scale of
        // 2 the click is posted at (200, 100). An object outside a canvas counts with a scale of
        // 1.
        const auto* rect = Platform::Ui::RectTransform::Of(object);
        auto* canvas = Platform::Ui::Canvas::Of(object);
        const Platform::Vector2 centre = rect->ScaledWorldRect().Center();
        const float scale = canvas ? canvas->RootCanvas()->scaleFactor : 1.0f;
        Platform::Input::InputEvents::PostClick({centre.x * scale, centre.y * scale});
        loop.RunFrames(2);
    }
    static Platform::Ui::Button& ButtonAt(Platform::Engine::Behaviour& screen,
                                          const std::string& path) {
        return *screen.GetSceneObject().Find(path)->GetBehaviour<Platform::Ui::Button>();
    }

    Testing::TempDataFolder folder;
    std::unique_ptr<SceneObject> uiRoot;
    // Owns the template read by StartInput, not the input object in the scene.
    std::unique_ptr<SceneObject> inputRoot;
    std::unique_ptr<Localization::LocalizationController> localization;
};

// --- Loading ----------------------------------------------------------------------------------

TEST_F(ShippedUi, TheLoadingTipAndLabelAppearOnTheFirstFrameLocalizationIsReady) {
    // The progress object is shared by the whole process and the screen gets just its address, so
    // changes made later in the test reach the open bar. It is set to 0.05 before the screen
    // opens, which lets the first check tell a bar that starts at the current value from one that
    // starts empty.
    Project::ManualProgress& progress = Project::SetLoadingState::ManualProgress();
    progress.SetProgress(0.05f, true);
    auto* screen = Show<Project::LoadingScreen>(
        UiElementType::Loading, Project::LoadingScreenData{Project::LoadingData{&progress}, true});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Project::LoadingScreen::Instance(), screen);
    SceneObject* barObject = screen->GetSceneObject().Find("Panel/Bar");
    auto* bar = barObject->GetBehaviour<Core::UI::ProgressBar>();
    Platform::Ui::Text& tip = TextAt(*screen, "Panel/Tip");
    Platform::Ui::Text& label = TextAt(*screen, "Panel/Label");
    EXPECT_TRUE(barObject->ActiveSelf());
    EXPECT_FLOAT_EQ(bar->Progress(), 0.05f) << "shown at once";

    // Start-up raises the progress while the localization is not there yet.
    loop.RunFrames(3);
    // A rise made while the bar is already following must arrive within one frame, although the
    // texts are still waiting for their tables. The bar does not depend on the localization.
    progress.SetProgress(0.15f, false);
    loop.RunFrames(1);
    EXPECT_FLOAT_EQ(bar->Progress(), 0.15f);
    // The text components are switched off while their objects stay in place, so an untranslated
    // key is not seen on the screen.
    EXPECT_FALSE(tip.Enabled());
    EXPECT_FALSE(label.Enabled());

    // The screen has been open for several frames by now, so this covers the late case: it must
    // notice by itself that the tables became ready, with a single further frame to react.
    StartLocalization();
    loop.RunFrames(1);
    EXPECT_TRUE(tip.Enabled());
    EXPECT_TRUE(label.Enabled());
    EXPECT_EQ(label.text, "Loading...");
    // Which tip is picked is not fixed, so the test accepts each one of the five and prints the
    // text it found when it is none of them. A tip added to the shipped tables has to be added
    // here too.
    const std::vector<std::string> tips = {
        "A caught monster needs a free cell of its kind, or it is lost.",
        "Scientists drain paraenergy from the monsters in your cells.",
        "Raise the obelisk to open new blocks of the facility.",
        "Your facility keeps earning while you are away, up to its offline limit.",
        "Close breaches quickly: escaped monsters hurt your staff."};
    EXPECT_NE(std::find(tips.begin(), tips.end(), tip.text), tips.end()) << tip.text;

    // Hidden: the bar lets the progress go.
    manager->HideUiElement(UiElementType::Loading, TransitionMode::OpenOrClose);
    // Checked without running a frame: the bar must let go during the hide itself, since the
    // progress object lives on after the screen.
    EXPECT_FALSE(bar->IsFollowing());
}

TEST_F(ShippedUi, TheLoadingScreenWithoutAProgressHidesItsBarAndLeavesTheTexts) {
    // The tables are ready before the screen opens, so a tip that is still disabled after three
    // frames cannot be put down to waiting. It is off because this show asked for a bare screen.
    StartLocalization();
    auto* screen = Show<Project::LoadingScreen>(
        UiElementType::Loading, Project::LoadingScreenData{Project::LoadingData{nullptr}, false});
    ASSERT_NE(screen, nullptr);
    loop.RunFrames(3);
    EXPECT_FALSE(screen->GetSceneObject().Find("Panel/Bar")->ActiveSelf());
    EXPECT_FALSE(TextAt(*screen, "Panel/Tip").Enabled());
    EXPECT_FALSE(screen->GetSceneObject()
                     .Find("Panel/Background")
                     ->GetBehaviour<Platform::Ui::Image>()
                     ->Enabled());
}

TEST_F(ShippedUi, ALoadingScreenDestroyedWhileItWaitsForTheLocalizationHearsNothing) {
    Project::ManualProgress& progress = Project::SetLoadingState::ManualProgress();
    auto* screen = Show<Project::LoadingScreen>(
        UiElementType::Loading, Project::LoadingScreenData{Project::LoadingData{&progress}, true});
    ASSERT_NE(screen, nullptr);
    // Destroy on its own may leave the object until a later point, so the flush makes sure it is
    // gone before the localization starts. The order matters: the tables becoming ready and the
    // progress moving are the two events that a forgotten subscription would deliver to the dead
    // screen.
    Platform::Engine::SceneManager::Destroy(screen->GetSceneObject());
    Platform::Engine::SceneManager::FlushDestroyed();
    EXPECT_EQ(Project::LoadingScreen::Instance(), nullptr);
    StartLocalization();
    progress.SetProgress(0.5f, false);
    // Nothing is expected after these frames; the check is that they run to the end without
    // touching the destroyed screen.
    loop.RunFrames(3);
}

// --- Technical message ------------------------------------------------------------------------

TEST_F(ShippedUi, TheTechnicalMessageShowsTheTextsOfItsMode) {
    StartLocalization();
    struct Case {
        Project::TechScreenMode mode;
        const char* header;
        const char* description;
        const char* button;
    };
    // Two modes share the button text "Update" and two share "Retry", so the header and the
    // description are compared as well to tell the modes apart.
    const Case cases[] = {
        {Project::TechScreenMode::NoInternet, "No connection",
         "Check your internet connection and try again.", "Retry"},
        {Project::TechScreenMode::IncompatibleSave, "Update required",
         "Your progress was saved by a newer version of the game. Update the game to continue.",
         "Update"},
        {Project::TechScreenMode::ObsoleteVersion, "New version available",
         "This version of the game is no longer supported. Update the game to continue.", "Update"},
        {Project::TechScreenMode::LoadingFailed, "Loading failed", "The game could not be loaded.",
         "Retry"},
        {Project::TechScreenMode::StartupFailed, "The game could not start",
         "Something went wrong while the game was starting. Quit and start the game again.",
         "Quit"},
    };
    // One screen object serves the modes in turn. It is hidden after each one so that the next
    // show has to fill the texts anew, and a text left over from the previous mode would fail the
    // comparison.
    for (const Case& c : cases) {
        auto* screen = Show<Project::TechMessageScreen>(UiElementType::TechMessageScreen,
                                                        Project::TechMessageData{c.mode, [] {}});
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(TextAt(*screen, "Window/Header").text, c.header);
        EXPECT_EQ(TextAt(*screen, "Window/Description").text, c.description);
        EXPECT_EQ(TextAt(*screen, "Window/Button/Title").text, c.button);
        manager->HideUiElement(UiElementType::TechMessageScreen, TransitionMode::OpenOrClose);
    }
    // A mode the program never shows is refused, not shown with stale texts.
    EXPECT_FALSE(Core::UI::UiManager::Instance()->IsShowing(UiElementType::TechMessageScreen));
    // The cast makes a mode outside the listed ones. The check before it proves that the last
    // listed case is closed, so the null result here comes from the refusal and not from a screen
    // that was still open.
    auto* unknown = Show<Project::TechMessageScreen>(
        UiElementType::TechMessageScreen,
        Project::TechMessageData{static_cast<Project::TechScreenMode>(9), [] {}});
    EXPECT_EQ(unknown, nullptr);
}

// Follows one button over three shows. Both clicks of a pair land without a frame between them, so
// the action has to be given up during the first click. The count goes 0, 1, 2 and then stays at
// 2, because the third show is closed from outside before its click.
TEST_F(ShippedUi, TheTechnicalMessageButtonActsOncePerShow) {
    int retries = 0;
    auto* screen = Show<Project::TechMessageScreen>(
        UiElementType::TechMessageScreen,
        Project::TechMessageData{Project::TechScreenMode::NoInternet, [&] { ++retries; }});
    ASSERT_NE(screen, nullptr);
    // The reference is taken once and used for the later shows too, which relies on the manager
    // showing the same screen object again.
    Platform::Ui::Button& button = ButtonAt(*screen, "Window/Button");
    button.Click();
    button.Click();
    EXPECT_EQ(retries, 1);
    EXPECT_FALSE(screen->IsShowing());

    // Shown again by the retry that failed once more: one more action.
    Show<Project::TechMessageScreen>(
        UiElementType::TechMessageScreen,
        Project::TechMessageData{Project::TechScreenMode::NoInternet, [&] { ++retries; }});
    // The new show brings a fresh action, so the press that was spent before works again, and
    // again just once.
    button.Click();
    button.Click();
    EXPECT_EQ(retries, 2);

    // Hidden by someone else: the button does nothing until the next show.
    Show<Project::TechMessageScreen>(
        UiElementType::TechMessageScreen,
        Project::TechMessageData{Project::TechScreenMode::NoInternet, [&] { ++retries; }});
    // Closing through the manager does not pass through the button, so this proves that the action
    // is dropped on hiding and not merely on a click.
    manager->HideAllElements();
    button.Click();
    EXPECT_EQ(retries, 2);
}

// --- Confirmation -----------------------------------------------------------------------------

TEST_F(ShippedUi, AConfirmationDismissedWithCancelNeverRunsItsAction) {
    StartLocalization();
    Project::ConfirmationScreenInfo info;
    info.message = {false, "{confirm.quit.message}", ""};
    info.confirmText = {false, "{confirm.quit.confirm}", ""};
    info.cancelText = {false, "{confirm.cancel}", ""};
    int confirmed = 0;
    // Hands over the texts and the action and asks for the screen. The Show helper below carries
    // no data of its own and serves to wait for the screen and fetch it.
    info.Show([&] { ++confirmed; });
    auto* screen = Show<Project::ConfirmationScreen>(UiElementType::ConfirmationScreen, {});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextAt(*screen, "Window/Message").text, "Do you want to quit the game?");
    EXPECT_EQ(TextAt(*screen, "Window/Confirm/Title").text, "Quit");
    EXPECT_EQ(TextAt(*screen, "Window/Cancel/Title").text, "Cancel");

    ButtonAt(*screen, "Window/Cancel").Click();
    EXPECT_FALSE(screen->IsShowing());
    // Click is called on the button itself, so it gets through although the screen is hidden. The
    // count stays 0 only if cancelling has thrown the action away.
    ButtonAt(*screen, "Window/Confirm").Click();
    EXPECT_EQ(confirmed, 0) << "a cancelled confirmation keeps no action";

    // A new Show: confirm runs the action once.
    info.Show([&] { ++confirmed; });
    loop.RunFrames(2);
    ASSERT_TRUE(screen->IsShowing());
    // The second press comes in the same frame as the first, so closing and dropping the action
    // may not be put off to a later frame.
    ButtonAt(*screen, "Window/Confirm").Click();
    ButtonAt(*screen, "Window/Confirm").Click();
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(screen->IsShowing());
}

TEST_F(ShippedUi, TheConfirmationMessageTakesTheTokensOfTheLatestShow) {
    StartLocalization();
    Project::ConfirmationScreenInfo info;
    // The text is supplied together with its key, so the test needs no entry of its own in the
    // shipped tables. [amount] is the part that the tokens replace.
    info.message = {true, "{test.spend}", "Spend [amount] gems?"};
    using Localization::ImmutableToken;
    info.Show([] {}, {std::make_shared<ImmutableToken>("[amount]", "30")});
    auto* screen = Show<Project::ConfirmationScreen>(UiElementType::ConfirmationScreen, {});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextAt(*screen, "Window/Message").text, "Spend 30 gems?");
    ButtonAt(*screen, "Window/Cancel").Click();
    // The same info object is shown twice with different tokens. Were the first token kept, or the
    // finished text stored in place of the pattern, the message would still say 30.
    info.Show([] {}, {std::make_shared<ImmutableToken>("[amount]", "45")});
    loop.RunFrames(2);
    EXPECT_EQ(TextAt(*screen, "Window/Message").text, "Spend 45 gems?");
}

TEST_F(ShippedUi, TheBackKeyOfAnAuthoredMainViewAsksBeforeQuitting) {
    StartLocalization();
    StartInput();
    // A main view written out by hand, with just the two behaviours under test: one makes the view
    // take part in element handling, the other answers the back key. It is shown directly and not
    // through the manager, as it has no element id.
    const auto viewJson = nlohmann::json::parse(R"({
        "type": "SceneObject", "name": "MainView",
        "behaviours": [{"type": "GenericUIElement", "useElementHandlers": true},
                       {"type": "QuitOnBackButton"}]})");
    auto viewTemplate = Platform::Engine::ContentTypes::MakeTemplate(
        viewJson, Platform::Engine::ContentContext{"MainView", ""});
    SceneObject& view = Platform::Engine::SceneManager::Instantiate(*viewTemplate, nullptr);
    view.GetBehaviour<Core::UI::GenericUIElement>()->Show(TransitionMode::OpenOrClose);
    int quits = 0;
    // Quitting is seen as an event that is counted here. The handle is held until the end of the
    // test so that the subscription stays alive through both presses.
    auto sub = Platform::Application::Quitting().Subscribe([&](Platform::Rx::Unit) { ++quits; });
    // The back key is posted as Escape. The three frames leave room for the key to be handled and
    // for the confirmation to open.
    const auto pressBack = [&] {
        Platform::Input::InputEvents::PostKeyPress(Platform::Input::KeyCode::Escape);
        loop.RunFrames(3);
    };

    pressBack();
    auto* screen = dynamic_cast<Project::ConfirmationScreen*>(
        manager->GetActiveUiElement(UiElementType::ConfirmationScreen));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->IsShowing());
    EXPECT_EQ(TextAt(*screen, "Window/Message").text, "Do you want to quit the game?");
    // These clicks go through the posted pointer events, unlike the direct Click calls in the
    // tests above, so the test also covers finding the button under the pointer.
    ClickOn(*screen->GetSceneObject().Find("Window/Cancel"));
    EXPECT_FALSE(screen->IsShowing());
    EXPECT_EQ(quits, 0);

    // The second round starts from a cancelled confirmation: the view must still be listening to
    // the back key, and the count may rise only after the confirm click.
    pressBack();
    ASSERT_TRUE(screen->IsShowing());
    ClickOn(*screen->GetSceneObject().Find("Window/Confirm"));
    EXPECT_EQ(quits, 1);
}

// --- Settings ---------------------------------------------------------------------------------

class SettingsTest : public ShippedUi {
protected:
    // Tests that need certain stored volumes write them to PlayerPrefs before this call, so the
    // controller comes up with those values in place. The scene owns the object; the returned
    // reference is valid while the scene keeps it.
    Core::Audio::AudioController& StartAudio() {
        SceneObject& object = scene->CreateObject("Audio");
        auto& audio = object.AddBehaviour<Core::Audio::AudioController>();
        loop.RunFrames(1);
        return audio;
    }
};

TEST_F(SettingsTest, TheSwitchesShowTheStoredVolumesAndSnapThemToZeroOrOne) {
    // The two values lie on either side of the threshold: 0.5 counts as on and becomes 1, 0.49
    // counts as off and becomes 0. Opening the screen is enough to snap them; no switch has been
    // touched yet.
    Platform::PlayerPrefs::SetFloat("Volume_Music", 0.5f);
    Platform::PlayerPrefs::SetFloat("Volume_SFX", 0.49f);
    Core::Audio::AudioController& audio = StartAudio();
    auto* screen = Show<Project::SettingsScreen>(UiElementType::Settings, {});
    ASSERT_NE(screen, nullptr);
    loop.RunFrames(2);
    auto* music =
        screen->GetSceneObject().Find("Window/Music/Switch")->GetBehaviour<Platform::Ui::Toggle>();
    auto* sfx =
        screen->GetSceneObject().Find("Window/Sfx/Switch")->GetBehaviour<Platform::Ui::Toggle>();
    EXPECT_TRUE(music->IsOn());
    EXPECT_FALSE(sfx->IsOn());
    EXPECT_EQ(audio.MusicVolume.Value(), 1.0f);
    EXPECT_EQ(audio.SFXVolume.Value(), 0.0f);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Platform::PlayerPrefs::GetFloat("Volume_SFX", -1), 0.0f);

    // Off and on again: 1, whatever it was.
    music->SetIsOn(false);
    EXPECT_EQ(Platform::PlayerPrefs::GetFloat("Volume_Music", -1), 0.0f);
    // The first value of 0.5 is not restored. A switch knows two states, so turning it on writes
    // 1.
    music->SetIsOn(true);
    sfx->SetIsOn(true);
    EXPECT_EQ(audio.MusicVolume.Value(), 1.0f);
    EXPECT_EQ(Platform::PlayerPrefs::GetFloat("Volume_SFX", -1), 1.0f);

    // The other platform's panel is gone and the frame is short.
    EXPECT_EQ(screen->GetSceneObject().Find("Window/IOS"), nullptr);
    auto* frame =
        screen->GetSceneObject().Find("Window")->GetBehaviour<Platform::Ui::RectTransform>();
    EXPECT_EQ(frame->sizeDelta.y, 700);
}

TEST_F(SettingsTest, AClickOrASubmitOnASwitchFlipsItAndStoresItsVolume) {
    Platform::PlayerPrefs::SetFloat("Volume_Music", 0.7f);
    Core::Audio::AudioController& audio = StartAudio();
    StartInput();
    auto* screen = Show<Project::SettingsScreen>(UiElementType::Settings, {});
    ASSERT_NE(screen, nullptr);
    loop.RunFrames(2);
    SceneObject& switchObject = *screen->GetSceneObject().Find("Window/Music/Switch");
    auto* music = switchObject.GetBehaviour<Platform::Ui::Toggle>();
    ASSERT_TRUE(music->IsOn());

    // Each step is checked in three places, the switch, the live volume and the stored volume,
    // because a switch that only changes its looks would pass the first check alone.
    ClickOn(switchObject);
    EXPECT_FALSE(music->IsOn());
    EXPECT_EQ(audio.MusicVolume.Value(), 0.0f);
    EXPECT_EQ(Platform::PlayerPrefs::GetFloat("Volume_Music", -1), 0.0f);
    ClickOn(switchObject);
    EXPECT_TRUE(music->IsOn());
    EXPECT_EQ(Platform::PlayerPrefs::GetFloat("Volume_Music", -1), 1.0f);
    EXPECT_EQ(audio.SFXVolume.Value(), 1.0f) << "the other switch is untouched";

    // The clicked switch is selected: the submit key flips it too.
    Platform::Input::InputEvents::PostKeyPress(Platform::Input::KeyCode::Return);
    // A key press is taken in one frame, while ClickOn needs two for its press and its release.
    loop.RunFrames(1);
    EXPECT_FALSE(music->IsOn());
    EXPECT_EQ(Platform::PlayerPrefs::GetFloat("Volume_Music", -1), 0.0f);

    // A switch that is not interactable stays as it is.
    music->SetInteractable(false);
    ClickOn(switchObject);
    EXPECT_FALSE(music->IsOn());
    EXPECT_EQ(audio.MusicVolume.Value(), 0.0f);
}

TEST_F(SettingsTest, TheKnobSlidesAndASwitchDestroyedMidwayStopsItsTween) {
    StartAudio();
    auto* screen = Show<Project::SettingsScreen>(UiElementType::Settings, {});
    ASSERT_NE(screen, nullptr);
    loop.RunFrames(2);
    SceneObject* switchObject = screen->GetSceneObject().Find("Window/Music/Switch");
    auto* knob = switchObject->Find("Knob")->GetBehaviour<Platform::Ui::RectTransform>();
    // Half a second lets the opening slide finish, so the next check reads the resting place of
    // the knob and not a point on the way.
    loop.RunFor(0.5);
    EXPECT_FLOAT_EQ(knob->anchoredPosition.x, 50) << "on";
    switchObject->GetBehaviour<Platform::Ui::Toggle>()->SetIsOn(false);
    loop.RunFrames(2);
    // After two frames the knob must have left 50, which proves that a tween is running when the
    // screen is destroyed below.
    EXPECT_LT(knob->anchoredPosition.x, 50);
    Platform::Engine::SceneManager::Destroy(screen->GetSceneObject());
    Platform::Engine::SceneManager::FlushDestroyed();
    // Time goes on after the destruction so that a surviving tween would get its chance to write
    // to the destroyed knob. The count covers every active tween, so nothing else may be animating
    // either.
    loop.RunFor(0.5);
    EXPECT_EQ(Platform::Tweening::Tweens::TotalActive(), 0);
}

// --- Welcome back -----------------------------------------------------------------------------

// A center's offline progress that earns a fixed amount times its raise; each payment is kept.
class EarningOffline final : public Project::IOfflineController, public Project::IOfflineProgress {
public:
    Core::DateTime LastSeen() const override { return {}; }
    void SetLastSeen(Core::DateTime) override {}
    // Records the income as it stands, then resets the multiplier. The income itself is left alone
    // until UpdateOfflineValues runs, so after a doubled payment it still reads 200 while the next
    // calculation starts from 100 again.
    void AddIncome() override {
        paid.push_back(IncomeReceived());
        multiplier.Reset();
    }
    Core::TimeSpan AwayInterval() const override { return Core::TimeSpan::FromHours(3); }
    Core::TimeSpan AwayLimit() const override { return Core::TimeSpan::FromHours(8); }
    Core::BigNumber IncomeReceived() const override { return income; }
    std::int32_t ParaenergyReceived(Project::Currency) const override { return 0; }
    void UpdateOfflineValues() override {
        // The factor is 1 without a raise, which gives 100, and 2 after one raise, which gives
        // 200. A raise therefore shows up only after the values are updated again.
        income = Core::BigNumber(100.0f * static_cast<float>(multiplier.Factor()));
    }
    Project::OfflineMultiplierMechanic& OfflineMultiplier() override { return multiplier; }

    Project::OfflineMultiplierMechanic multiplier;
    Core::BigNumber income;
    // One entry per payment, so the tests can check both how often and how much was paid.
    std::vector<Core::BigNumber> paid;
};

// The shared center fake with an offline progress that earns.
class ReturningCenter final : public Testing::FakeCenter {
public:
    // The base class holds a pointer to this object's own member, so the two live and end
    // together.
    ReturningCenter() { offlineProgress = &offline; }
    EarningOffline offline;
};

class StillClock final : public Project::IServerClock {
public:
    // The hour never moves, so times away depend on the last-seen values alone, however long a
    // test runs the loop.
    Core::DateTime ApproximateServerTime() const override { return {2024, 3, 5, 14, 30, 0}; }
};

class WelcomeBackTest : public ShippedUi {
protected:
    // The order counts: the clock and the game come first, then the game state, whose general
    // dimension takes the session entity, and last the current center. The session is put in the
    // welcome-back state so that the tests can see the screen move it on to InGame.
    void SetUp() override {
        ShippedUi::SetUp();
        Project::ServerClock::SetCurrent(&clock);
        Project::Game::Initialize();
        Project::Game::SetGameState(std::make_unique<Project::GameState>());
        // A session entity of the game's general dimension, its controller not initialised (the
        // session-wide controllers are not needed here).
        session = Core::ECF::CreateWithNewEntity<Project::GameInstanceController>(
            &Project::Game::GameState()->General());
        ASSERT_NE(session, nullptr);
        Project::Game::SetGameInstanceController(session);
        Project::Game::SetCurrentCenter(&center);
        session->SetSessionState(Project::SessionState::WelcomeBack);
    }
    void TearDown() override {
        // The UI goes first, so that screens close while the game, the session and the clock they
        // read still exist. The clock is a member of the fixture, so the global pointer to it is
        // cleared before the fixture ends.
        ShippedUi::TearDown();
        Project::Game::Disable();
        Project::ServerClock::SetCurrent(nullptr);
    }
    Project::WelcomeBackScreen* Open() {
        return Show<Project::WelcomeBackScreen>(UiElementType::WelcomeBack, {});
    }
    std::string Cash(Project::WelcomeBackScreen& screen) {
        return TextAt(screen, "Window/Bubbles/Cash/Amount").text;
    }

    StillClock clock;
    // Not owned here: it sits on an entity of the game state.
    Project::GameInstanceController* session = nullptr;
    ReturningCenter center;
};

TEST_F(WelcomeBackTest, DoublingByAnAdPaysOnceAndClosesTheScreen) {
    Project::WelcomeBackScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    const std::string single = Cash(*screen);
    // Opening the screen has already worked out the income once, with a factor of 1.
    EXPECT_EQ(center.offline.income, Core::BigNumber(100.0f));

    screen->OnFinish();  // the rewarded ad was watched
    screen->OnFinish();  // a second report raises nothing more
    EXPECT_EQ(center.offline.income, Core::BigNumber(200.0f));
    EXPECT_NE(Cash(*screen), single);
    auto* ads = screen->GetSceneObject().Find("Window/Ads")->GetBehaviour<Core::UI::AdsButton>();
    EXPECT_TRUE(ads->IsBlocked());

    // The two waits bracket the delay between the raise and the closing: still open after 0.5 s,
    // closed after 1 s. The player gets to see the doubled amount before the screen goes.
    loop.RunFor(0.5);
    EXPECT_TRUE(screen->IsShowing()) << "0.8 s after the raise";
    loop.RunFor(0.5);
    EXPECT_FALSE(screen->IsShowing());
    // One entry of 200, not 100 followed by 200: the payment is made on closing, after the raise,
    // and not when the screen opens.
    ASSERT_EQ(center.offline.paid.size(), 1u);
    EXPECT_EQ(center.offline.paid[0], Core::BigNumber(200.0f));
    EXPECT_EQ(session->SessionState(), Project::SessionState::InGame);

    // Hidden again (every screen hidden for a relocation): nothing more is paid.
    manager->HideAllElements();
    // The income still reads 200 here, so a hide that paid again would add a second entry.
    screen->Hide(TransitionMode::OpenOrClose);
    EXPECT_EQ(center.offline.paid.size(), 1u);
}

// The ad service in debug mode, as the desktop runs it: the ad wrapper over the local ad
// service, shows no ad; the debug ad screen stands in for it.
TEST_F(WelcomeBackTest, InDebugModeTheDebugAdScreenStandsInForTheDoublingAd) {
    namespace AppLovin = Larkspire::Utilities::Features::Advertising::AppLovin;
    struct Case {
        const char* button;
        Core::BigNumber income;
        bool closing;  // the welcome-back screen closes after its raise
    };
    // The reward button reports a finished ad, which doubles 100 to 200 and starts the closing.
    // The skip button leaves the income at 100 and the welcome-back screen open, so the player may
    // still choose.
    const Case cases[] = {{"Window/Reward", Core::BigNumber(200.0f), true},
                          {"Window/Skip", Core::BigNumber(100.0f), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The fixture has already been set up once, so each case first takes that down and then
        // starts a new UI and game. The last SetUp is matched by the fixture's own TearDown.
        // Members such as the center are not renewed: the payment of the first case is still in
        // its list during the second.
        TearDown();
        SetUp();
        StartInput();
        Platform::Sdk::LocalAdSettings local;
        // Without a loading delay the ad is ready within the few frames below.
        local.loadLatency = 0.0;
        Platform::Sdk::LocalAdMediationService service(Platform::Sdk::SdkScheduler::Default(),
                                                       local);
        AppLovin::AppLovinMAXSettings settings;
        settings.debugMode = true;
        AppLovin::AppLovinManager::SetImplementation(std::make_unique<AppLovin::AppLovinMobile>(
            service, Platform::Sdk::SdkScheduler::Default(), &settings));
        AppLovin::AppLovinManager::Initialize([] {});
        loop.RunFrames(3);
        ASSERT_TRUE(AppLovin::AppLovinManager::Rewarded()->IsReady().Value());

        // The list of payments carries over between the cases, so the test compares the growth and
        // not the size.
        const std::size_t paidBefore = center.offline.paid.size();
        Project::WelcomeBackScreen* screen = Open();
        ASSERT_NE(screen, nullptr);
        loop.RunFrames(2);
        ClickOn(*screen->GetSceneObject().Find("Window/Ads"));
        loop.RunFrames(2);
        auto* debugAd = dynamic_cast<Project::DebugRewardedAdElement*>(
            manager->GetActiveUiElement(UiElementType::DebugAd));
        ASSERT_NE(debugAd, nullptr);
        ASSERT_TRUE(debugAd->IsShowing());
        EXPECT_EQ(center.offline.income, Core::BigNumber(100.0f)) << "nothing before the end";

        // The button is pressed through the input root while the debug ad is open. The second
        // press further down is called directly, as a hidden button can no longer be clicked with
        // the pointer.
        SceneObject& button = *debugAd->GetSceneObject().Find(c.button);
        ClickOn(button);
        EXPECT_FALSE(debugAd->IsShowing());
        // The handler is dropped with the first report. Otherwise the late press on the reward
        // button could raise the income a second time, and the screen it points to could be gone
        // by then.
        EXPECT_EQ(debugAd->Logic().handler, nullptr);
        ButtonAt(*debugAd, c.button).Click();  // a late second press reports nothing
        EXPECT_EQ(center.offline.income, c.income);
        EXPECT_EQ(service.LoadRequests("local-rewarded"), 1) << "no ad was shown";

        // One second is longer than the closing delay, so a screen that is still open after it has
        // no closing pending.
        loop.RunFor(1.0);
        EXPECT_EQ(screen->IsShowing(), !c.closing);
        EXPECT_EQ(center.offline.paid.size() - paidBefore, c.closing ? 1u : 0u);
        // The implementation holds the service and the settings, which are locals of this loop
        // pass, so it must go before they do.
        AppLovin::AppLovinManager::SetImplementation(nullptr);  // before its service goes
    }
}

TEST_F(WelcomeBackTest, InAnEventCenterTheScreenClosesAtOnceAndStillPays) {
    // The type is set before the screen opens, since the decision to close is made while it opens.
    // The result of Open is not asserted, because the screen may be gone before the helper gets to
    // fetch it.
    center.type = Project::CenterType::Event1;
    Project::WelcomeBackScreen* screen = Open();
    loop.RunFrames(2);
    ASSERT_EQ(manager->GetActiveUiElement(UiElementType::WelcomeBack), nullptr);
    (void)screen;
    // Skipping the screen must not cost the player the income: the payment and the change to
    // InGame happen just as after a normal closing.
    EXPECT_EQ(center.offline.paid.size(), 1u);
    EXPECT_EQ(session->SessionState(), Project::SessionState::InGame);
}

TEST_F(WelcomeBackTest, AScreenGoneBeforeItsAdOrItsTimerEndsIsNotTouched) {
    Project::WelcomeBackScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    // The token ends with the screen. Holding it weakly lets a caller such as an ad find out that
    // the screen is gone without keeping it alive.
    std::weak_ptr<const char> life = static_cast<Project::IAdAction*>(screen)->Life();
    screen->OnFinish();  // the close timer runs
    Platform::Engine::SceneManager::Destroy(screen->GetSceneObject());
    Platform::Engine::SceneManager::FlushDestroyed();
    EXPECT_TRUE(life.expired()) << "an ad that ends now calls nothing on the screen";
    // Longer than the closing delay started by OnFinish, so a timer that was not cancelled would
    // fire on the destroyed screen within this wait.
    loop.RunFor(1.5);
}

// Rooms built while the player was away: closing the welcome-back screen opens the list of this
// center's rooms through the shipped screens; exactly those entries leave the construction
// controller's list, and a room of another center waits for its own visit.
TEST_F(WelcomeBackTest, ClosingItListsTheRoomsOfThisCenterBuiltWhileAway) {
    // A local of the test, registered with the session by address. It is taken out again at the
    // end, because the session lives until TearDown and would be left with a dead pointer.
    Project::ConstructionController construction;
    session->SetController(Core::TypeAlias::ConstructionController, &construction);
    Core::Dimension& realm = Project::Game::GameState()->GetRealm(Core::DimensionName::Realm1);
    // A room as the center makes it: its entity in the realm and its main controller linked.
    class NamedRoom final : public Project::ModuleController {
    public:
        explicit NamedRoom(std::string name) : name(std::move(name)) {}
        Core::TypeAlias GetTypeAlias() const override {
            return Core::TypeAlias::GenericModuleController;
        }
        Project::ModuleType ModuleType() const override { return Project::ModuleType::Generic; }
        std::string ModuleName() const override { return name; }
        std::string name;
    };
    // Holds a share in each room's controller, so the rooms stay alive while the list and the
    // screen look them up by entity id.
    std::vector<std::shared_ptr<NamedRoom>> rooms;
    // Adds an entity to the realm, links the controller to it in both directions and returns the
    // entity's id. The construction list stores ids, so a room without the links could not be
    // traced back to its name.
    const auto room = [&](const char* name) {
        Core::Entity& entity = realm.AddEntity(std::make_unique<Core::Entity>());
        rooms.push_back(std::make_shared<NamedRoom>(name));
        Core::EntityBindingsUtility::LinkMainController(entity, rooms.back());
        rooms.back()->SetEntity(&entity);
        return entity.EntityId();
    };
    using Project::CenterType;
    // The room of Center 2 stands between the two of Center 1, so the test notices both a filter
    // that stops at the first foreign room and a removal that clears the list from one end.
    construction.ConstructedModules() = {{room("North lab"), CenterType::Center1},
                                         {room("Far chamber"), CenterType::Center2},
                                         {room("Chamber 2"), CenterType::Center1}};
    ASSERT_TRUE(Project::OfflineComplectedScreen::ShouldShowAnything());

    Project::WelcomeBackScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    // The list must wait until the welcome-back screen is closed, so the two screens do not
    // overlap.
    EXPECT_FALSE(manager->IsShowing(UiElementType::OfflineComplectedScreen));
    // Closing starts the list, which may take some frames to open; the loop below waits for it,
    // ten frames at most.
    screen->Hide(TransitionMode::OpenOrClose);
    for (int frame = 0; frame < 10 && !manager->IsShowing(UiElementType::OfflineComplectedScreen);
         ++frame)
        loop.RunFrames(1);
    auto* list = dynamic_cast<Project::OfflineComplectedScreen*>(
        manager->GetActiveUiElement(UiElementType::OfflineComplectedScreen));
    ASSERT_NE(list, nullptr);
    auto* panel = Core::UI::Get(*list, list->constructedModulesPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->GetSceneObject().ActiveSelf());
    std::vector<std::string> names;
    for (Project::ModulePanel* item : panel->Panels())
        names.push_back(TextAt(*item, "Name").text);
    // The rooms keep their order in the construction list, with the one of the other center left
    // out.
    EXPECT_EQ(names, (std::vector<std::string>{"North lab", "Chamber 2"}));
    ASSERT_EQ(construction.ConstructedModules().size(), 1u);
    EXPECT_EQ(construction.ConstructedModules()[0].Center, CenterType::Center2);
    // The remaining room belongs to Center 2, so it is no reason to open the list in Center 1
    // again.
    EXPECT_FALSE(Project::OfflineComplectedScreen::ShouldShowAnything()) << "listed once";
    session->SetController(Core::TypeAlias::ConstructionController, nullptr);
}

TEST(WelcomeBackTitle, QuotationMarksAroundTheCenterTitleAreDropped) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Quotation marks are taken from both ends, however many there are: two in front and one
    // behind still leave Ward, and a title made of nothing else becomes empty. Marks inside the
    // text stay when the title does not begin or end with one.
    for (const Case& c : {Case{"\"Sector 7\"", "Sector 7"}, Case{"\"\"Ward\"", "Ward"},
                          Case{"Plain", "Plain"}, Case{"\"\"", ""}, Case{"A \"b\" c", "A \"b\" c"}})
        EXPECT_EQ(Project::WelcomeBackScreen::StripQuotes(c.in), c.out) << c.in;
}

// --- Relocation -------------------------------------------------------------------------------

TEST(RelocationView, WhatTheScreenShowsOfACenter) {
    using Core::TimeSpan;
    using Project::CenterStatus;
    struct Case {
        const char* what;
        CenterStatus status;
        bool everLoaded, current;
        double awayHours, limitHours;
        bool runs, travel, gauge;
        float fill;
        bool attention;
    };
    // The fill is the time away divided by the limit and capped at 1: 4 of 8 hours give 0.5, 10 of
    // 8 give 1. With a limit of 0 an hour away counts as full and no time away as empty. Attention
    // goes with time past the limit. A center never visited can be travelled to but has no time
    // running, and a locked one has neither.
    const Case cases[] = {
        {"the current center", CenterStatus::Active, true, true, 0, 8, false, false, false, 0,
         false},
        {"never visited", CenterStatus::NotActive, false, false, 0, 8, false, true, false, 0,
         false},
        {"locked", CenterStatus::Locked, false, false, 0, 8, false, false, false, 0, false},
        {"left half its limit", CenterStatus::NotActive, true, false, 4, 8, true, true, true, 0.5f,
         false},
        {"left past its limit", CenterStatus::NotActive, true, false, 10, 8, true, true, true, 1,
         true},
        {"no limit, left", CenterStatus::NotActive, true, false, 1, 0, true, true, true, 1, true},
        {"no limit, just left", CenterStatus::NotActive, true, false, 0, 0, true, true, true, 0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Project::RelocationCenterView view;
        view.status = c.status;
        view.everLoaded = c.everLoaded;
        view.current = c.current;
        view.away = TimeSpan::FromHours(c.awayHours);
        view.limit = TimeSpan::FromHours(c.limitHours);
        EXPECT_EQ(view.AwayRuns(), c.runs);
        EXPECT_EQ(view.Travel(), c.travel);
        EXPECT_EQ(view.GaugeShown(), c.gauge);
        EXPECT_FLOAT_EQ(view.FillRatio(), c.fill);
        // A limit of 0 would make a plain division give infinity, or no number at all when the
        // time away is 0 too.
        EXPECT_TRUE(std::isfinite(view.FillRatio()));
        EXPECT_EQ(view.Attention(), c.attention);
    }
}

// A center of the game root, announcing itself as the real ones do.
class RootCenter final : public Core::MainController, public Testing::FakeCenter {
public:
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::CenterController; }

protected:
    // Announces the object under the center interface, so code waiting for a center receives it
    // although its class exists only in this test. It runs as part of Initialize, so the type and
    // the status must be set before that.
    void FinishInitialization() override { PublishInitialized<Project::ICenterController>(this); }
};

class LeftAlone final : public Project::IOfflineController {
public:
    Core::DateTime LastSeen() const override { return lastSeen; }
    void SetLastSeen(Core::DateTime value) override { lastSeen = value; }
    // Pays nothing, as these tests look at the time away and not at the income.
    void AddIncome() override {}
    Core::DateTime lastSeen;
};

class RelocationTest : public WelcomeBackTest {
protected:
    void SetUp() override {
        WelcomeBackTest::SetUp();
        // The base fixture has put its own center in place. It is taken out first because the
        // centers here are created in the game root like real ones.
        Project::Game::SetCurrentCenter(nullptr);
        session->SetSessionState(Project::SessionState::InGame);
        Project::App::SetGameCycleController(&cycle);
        first = Make(Project::CenterType::Center1, Project::CenterStatus::Active);
        second = Make(Project::CenterType::Center2, Project::CenterStatus::NotActive);
        // Center 2 was left 10 hours ago; the session allows 0 hours without offline settings.
        second->offlineProgress = &alone;
        // Ten hours against an allowance of zero puts Center 2 past its limit, so its gauge is
        // full and its attention icon lit from the start.
        alone.lastSeen = clock.ApproximateServerTime().AddHours(-10);
        // Becomes current only after both centers exist and have been announced, so the game and
        // the session agree on Center 1 before a screen opens.
        Project::Game::SetCurrentCenter(first);
        session->SetCurrentCenterType(Project::CenterType::Center1);
    }
    void TearDown() override {
        // The game cycle is a member of this fixture, so the application lets go of it before the
        // rest is taken down.
        Project::App::Reset();
        WelcomeBackTest::TearDown();
    }
    RootCenter* Make(Project::CenterType type, Project::CenterStatus status) {
        auto* made =
            Core::ECF::CreateWithNewEntity<RootCenter>(&Project::Game::GameState()->General());
        // The type and the status are filled in before Initialize, because that call announces the
        // center and listeners may read both at once. It has to complete without a frame being
        // run.
        made->type = type;
        made->status = status;
        EXPECT_TRUE(made->Initialize().IsCompleted());
        return made;
    }
    bool Active(Project::RelocationScreen& screen, const std::string& path) {
        return screen.GetSceneObject().Find(path)->ActiveSelf();
    }

    Testing::FakeGameCycle cycle;
    LeftAlone alone;
    RootCenter* first = nullptr;
    RootCenter* second = nullptr;
};

TEST_F(RelocationTest, TheCurrentCenterShowsNoTimeAwayAndAnotherTicksAndTravels) {
    auto* screen = Show<Project::RelocationScreen>(UiElementType::Relocation, {});
    ASSERT_NE(screen, nullptr);
    // Opened in Center 1: its tab, "you are here", no travel and no ticking time.
    EXPECT_EQ(screen->Center(), Project::CenterType::Center1);
    EXPECT_TRUE(Active(*screen, "Window/Here"));
    EXPECT_FALSE(Active(*screen, "Window/TravelInfo"));
    EXPECT_FALSE(ButtonAt(*screen, "Window/Travel").IsInteractable());
    EXPECT_FALSE(screen->OfflineRefreshRuns());
    // Center 2's small panel: past its limit, its gauge full and its attention icon on.
    auto* panel2 = screen->GetSceneObject().Find("Window/Center2");
    ASSERT_NE(panel2, nullptr);
    EXPECT_FLOAT_EQ(panel2->Find("Icon/Gauge")->GetBehaviour<Platform::Ui::Image>()->fillAmount,
                    1.0f);
    EXPECT_TRUE(panel2->Find("Attention")->GetBehaviour<Platform::Ui::Image>()->Enabled());
    EXPECT_FALSE(screen->GetSceneObject()
                     .Find("Window/Center1/Attention")
                     ->GetBehaviour<Platform::Ui::Image>()
                     ->Enabled());

    // The second tab: the time alone ticks, in the colour of a center past its limit.
    screen->GetSceneObject()
        .Find("Window/Tabs")
        ->GetBehaviour<Core::UI::RadioButtonsGroup>()
        ->SetActiveButton(1);
    // The tab index counts from 0, so button 1 stands for Center 2.
    EXPECT_EQ(screen->Center(), Project::CenterType::Center2);
    EXPECT_TRUE(screen->OfflineRefreshRuns());
    EXPECT_TRUE(Active(*screen, "Window/TravelInfo"));
    EXPECT_FALSE(Active(*screen, "Window/Here"));
    ASSERT_TRUE(ButtonAt(*screen, "Window/Travel").IsInteractable());
    auto* away =
        screen->GetSceneObject().Find("Window/Away")->GetBehaviour<Project::OfflineTimePanel>();
    ASSERT_NE(away, nullptr);
    EXPECT_EQ(TextAt(*screen, "Window/Away/Time").color, away->negativeColor);
    // The clock stands still, so the shown time cannot change by itself. Moving the last visit
    // back an hour, from 10 to 11 hours away, gives the next tick something new to show, and 1.1 s
    // leaves room for a tick once a second.
    const std::string before = TextAt(*screen, "Window/Away/Time").text;
    alone.lastSeen = alone.lastSeen.AddHours(-1);
    loop.RunFor(1.1);
    EXPECT_NE(TextAt(*screen, "Window/Away/Time").text, before);

    // Travel: the relocation starts (a local save first) and the screen's timer ends with it.
    ButtonAt(*screen, "Window/Travel").Click();
    loop.RunFrames(2);
    EXPECT_EQ(cycle.autosaves, std::vector<bool>{false});
    // The hide is asked for in any case, so the last check holds whether or not the travel has
    // closed the screen already.
    screen->Hide(TransitionMode::OpenOrClose);
    loop.RunFrames(2);
    EXPECT_FALSE(screen->OfflineRefreshRuns());
}

TEST_F(RelocationTest, FromTheEventCenterTheLastRegularCenterIsShownAndALockedOneCannotGo) {
    // The status is changed before the screen opens, so the screen reads it as locked from the
    // beginning.
    second->status = Project::CenterStatus::Locked;
    Testing::FakeCenter event;
    event.type = Project::CenterType::Event1;
    Project::Game::SetCurrentCenter(nullptr);
    Project::Game::SetCurrentCenter(&event);
    auto* screen = Show<Project::RelocationScreen>(UiElementType::Relocation, {});
    ASSERT_NE(screen, nullptr);
    // An event center has no tab of its own here, so the screen falls back on the regular center
    // the game remembers, even after the current center was cleared in between.
    EXPECT_EQ(screen->Center(), Project::Game::LastRegularCenter());
    screen->ShowInfo(Project::CenterType::Center2);
    EXPECT_TRUE(Active(*screen, "Window/Requirements"));
    EXPECT_TRUE(Active(*screen, "Window/Locked"));
    EXPECT_FALSE(ButtonAt(*screen, "Window/Travel").IsInteractable());
    // Called directly, past the disabled button, to show that Travel checks the target itself. The
    // autosave that starts a relocation must not appear.
    screen->Travel();
    EXPECT_TRUE(cycle.autosaves.empty());  // a locked center is never the target
    // The event center is a local of this test, so the game must not keep pointing at it until
    // TearDown.
    Project::Game::SetCurrentCenter(nullptr);
}

// --- Cell info --------------------------------------------------------------------------------

TEST_F(WelcomeBackTest,
       TheCellInfoOffersTheInstantDrainOnlyWhileTheCellMayDrainAndClosesWhenEmpty) {
    Project::CellController cell(nullptr, nullptr, 0);
    Testing::FakeMonster monster(250, 300, 1000);
    // The prisoner is attached first and then reported as arrived; both steps come before the
    // screen opens, so that it finds an occupied cell.
    cell.AttachPrisoner(&monster);
    cell.OnPrisonerArrived();
    auto* screen = Show<Project::CellInfoScreen>(
        UiElementType::CellInfo, std::any(static_cast<Project::CellController*>(&cell)));
    ASSERT_NE(screen, nullptr);
    loop.RunFrames(2);
    EXPECT_EQ(TextAt(*screen, "Panel/Name").text, "Ghoul");
    EXPECT_EQ(TextAt(*screen, "Panel/Paraenergy").text, "250/300");
    SceneObject* speedUp = screen->GetSceneObject().Find("Panel/SpeedUp");
    ASSERT_NE(speedUp, nullptr);
    EXPECT_TRUE(speedUp->ActiveSelf());
    // The paraenergy is compared every frame.
    monster.paraenergy = 120;
    // The amount was changed directly on the monster, without any notice to the screen, so the new
    // text proves that the screen looks for itself.
    loop.RunFrames(2);
    EXPECT_EQ(TextAt(*screen, "Panel/Paraenergy").text, "120/300");
    // A tutorial forbids draining: no instant drain on offer, and none is paid.
    cell.ToggleParaenergyCollection(false);
    // The amount is still 120, so the refresh is asked for here instead of being left to the
    // comparison of amounts.
    screen->UpdateParaenergy(true);
    loop.RunFrames(2);
    EXPECT_FALSE(speedUp->ActiveSelf());
    // Calls the action past the hidden button. The paraenergy staying at 120 shows that the ban is
    // checked there as well and not only in what the screen offers.
    screen->SpeedUp();
    EXPECT_EQ(monster.paraenergy, 120);
    // The prisoner dies: the screen closes and lets the cell go.
    cell.KillOccupant();
    loop.RunFrames(3);
    EXPECT_EQ(manager->GetActiveUiElement(UiElementType::CellInfo), nullptr);
    // The cell is a local of the test and belongs to no screen, so a closed screen may not hold on
    // to it.
    EXPECT_EQ(screen->Cell(), nullptr);
}

// --- Recovery chamber -------------------------------------------------------------------------

TEST_F(ShippedUi, TheChambersPatientShowsItsNameAndBodyAndItsRecoveryStaysHidden) {
    // The template is created straight from its file and not through the manager, so its root is
    // activated by hand before the panel is used.
    const auto json = Platform::Engine::ReadContentJson("templates/screens/RecoveryChamber.json");
    auto authored = Platform::Engine::ContentTypes::MakeTemplate(
        json, Platform::Engine::ContentContext{"templates/screens/RecoveryChamber.json", ""});
    SceneObject& root = Platform::Engine::SceneManager::Instantiate(*authored, nullptr);
    root.SetActive(true);
    auto* panel = root.Find("Panel/Patient")->GetBehaviour<Project::PatientPanel>();
    ASSERT_NE(panel, nullptr);

    Project::MysticCardConfig config;
    config.cardID = Project::CardId(5);
    // The localization is not started in this test. The name comes from the value supplied with
    // the key, so the check does not depend on the shipped tables.
    config.title.localizationKey = "{mystic.vesna}";
    config.title.tempValue = "Vesna";
    config.title.defineNewKey = true;
    config.values.body = {100.0f, 1.2f};  // 120 at level 2
    Project::MysticData data(Project::CardId(5));
    data.level = 2;
    data.body = 64.0f;
    // The configuration, the data and the costs are declared before the card, so they outlive it
    // whether or not it refers to them.
    std::vector<Project::UpgradeCost> costs;
    Project::MysticCard card(config, data, costs);
    // An std::any gives its content back only under the exact type it was stored with, so the
    // pointer is cast to the const card type first.
    panel->Show(std::any(static_cast<const Project::MysticCard*>(&card)),
                TransitionMode::OpenOrClose);
    EXPECT_TRUE(root.Find("Panel/Patient")->ActiveSelf());
    EXPECT_EQ(panel->Mystic(), &card);
    EXPECT_EQ(TextAt(*panel, "Name").text, "Vesna");
    // The current value comes from the data and the maximum from the configuration: 100 times 1.2
    // for the one step from level 1 to level 2 gives 120.
    EXPECT_EQ(TextAt(*panel, "Body").text, "64/120");
    EXPECT_FALSE(root.Find("Panel/Patient/Recovery")->ActiveSelf());
    panel->Hide(TransitionMode::OpenOrClose);
    // The card belongs to the caller, so a hidden panel drops its pointer and cannot read a card
    // that has gone since.
    EXPECT_EQ(panel->Mystic(), nullptr);
    EXPECT_FALSE(root.Find("Panel/Patient")->ActiveSelf());
    // Nothing but a mystic card is a patient.
    EXPECT_FALSE(panel->CanShow(std::any(5)));
}

}  // namespace
