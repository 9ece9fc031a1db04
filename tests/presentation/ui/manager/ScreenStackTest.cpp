// The screen stack, headless: screens opened by id from the fixture templates
// (tests/fixtures/screens), through the UI manager, its stack states and the back key.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/assets/AddressablesHelper.h"
#include "framework/state_machines/SequenceSSM.h"
#include "platform/assets/Addressables.h"
#include "platform/tasks/Scheduler.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "presentation/ui/UiTestWorld.h"
#include "presentation/ui/handlers/BackButtonHandlers.h"
#include "presentation/ui/handlers/ReleaseHideHandler.h"
#include "presentation/ui/manager/UiManagerViewAdapter.h"
#include "presentation/ui/manager/UiStates.h"
#include "presentation/ui/services/UiServices.h"
#include "support/LogCapture.h"

namespace Core::UI {
namespace {

using Platform::Engine::Addressables;
using Platform::Engine::SceneObject;
using Testing::Await;
using T = UiElementType;

// Every test gets a UiTestWorld of its own with an initialised manager. Requests are asynchronous,
// so the helpers run frames until an answer is there or gather how a flow of states ended.
class ScreenStackTest : public ::testing::Test {
protected:
    UiManager& Manager() { return world.Manager(); }
    // Gives a request up to three frames to be answered. The result is null if it was turned away
    // or is still not answered by then, so a test that needs the screen asserts on it. No frame
    // runs when the answer comes at once, as it does for a cached screen.
    UIElement* Open(T type, TransitionMode mode = TransitionMode::OpenOrClose) {
        auto result = Await(Manager().ShowUiElement(type, {}, mode));
        for (int i = 0; i < 3 && !result->done; ++i)
            world.Frames();
        return result->value;
    }
    // False for a screen without a canvas as well as for one whose canvas is disabled.
    static bool CanvasOn(UIElement* e) {
        auto* canvas = e->GetSceneObject().GetBehaviour<Platform::Ui::Canvas>();
        return canvas && canvas->Enabled();
    }
    std::vector<std::string> Names(const std::vector<UIElement*>& elements) {
        std::vector<std::string> names;
        for (auto* e : elements)
            names.push_back(e->GetSceneObject().Name());
        return names;
    }
    // A flow of states, recording how it ended.
    struct Flow {
        std::shared_ptr<SequenceSSM> machine;
        // Both stay false until the machine reports its end, so a test that finds neither set
        // knows the flow is still waiting.
        bool completed = false, failed = false;
    };
    // The flow lives on the heap because the callback keeps a raw pointer to it, and that address
    // must not change when the flow is returned. The states start inside CreateAndRun and may
    // finish there: a hide that needs no frame has set completed before Run returns. The machine
    // must not report its end after the flow is gone.
    std::unique_ptr<Flow> Run(StackStates states) {
        auto flow = std::make_unique<Flow>();
        Flow* raw = flow.get();
        flow->machine = SequenceSSM::CreateAndRun(
            [raw](SequenceSSM& m) {
                raw->completed = m.IsCompleted();
                raw->failed = m.IsFailed();
            },
            std::move(states));
        return flow;
    }

    Testing::UiTestWorld world;
};

TEST_F(ScreenStackTest, OpensScreensByIdOnceAndARefreshRunsNoHandlers) {
    std::vector<std::string> shown;
    auto sub = Manager().OnAfterShow().Subscribe(
        [&](UIElement* e) { shown.push_back(e->GetSceneObject().Name()); });
    auto result = Await(Manager().ShowUiElement(T::Settings));
    // The load ends in a later frame. Between the call and that frame the request has no answer
    // and the manager counts as preparing.
    EXPECT_FALSE(result->done);
    EXPECT_TRUE(Manager().IsPreparingElement().Value());
    world.Frames();
    ASSERT_TRUE(result->done);
    UIElement* settings = result->value;
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(Manager().IsPreparingElement().Value());
    EXPECT_EQ(settings->GetSceneObject().Parent()->Name(), "Raw");  // ExpandedRaw
    EXPECT_EQ(settings->GetSceneObject().Parent()->Parent()->Name(), "Expanded");
    EXPECT_TRUE(settings->IsShowing());
    EXPECT_TRUE(CanvasOn(settings));
    EXPECT_EQ(Manager().ActiveElements(), (std::vector<UIElement*>{settings}));

    // A second request for a cached screen completes at once and only refreshes it.
    auto* canvas = settings->GetSceneObject().GetBehaviour<Platform::Ui::Canvas>();
    // Turned off by hand as a marker. A show handler would turn the canvas on again, so finding it
    // still off after the second request shows that none ran.
    canvas->SetEnabled(false);
    auto again = Await(Manager().ShowUiElement(T::Settings, std::any(5)));
    ASSERT_TRUE(again->done);
    EXPECT_EQ(again->value, settings);
    EXPECT_FALSE(canvas->Enabled());  // no handler ran
    // The refresh does not raise OnAfterShow either, so the name is recorded once although the
    // screen was asked for twice.
    EXPECT_EQ(shown, (std::vector<std::string>{"Settings"}));
    EXPECT_EQ(Manager().ActiveElements().size(), 1u);
    EXPECT_EQ(Addressables::LoadsOf("screen-settings"), 1);
}

// Neither an unknown type nor a type without an entry is an error for a direct request. It is
// answered with null inside the call, leaves the log without errors and does not raise the count
// of screens being prepared.
TEST_F(ScreenStackTest, RequestsWithoutAScreenYieldNull) {
    Testing::LogCapture log;
    for (T type : {T::Unknown, T::WelcomeBack}) {
        auto result = Await(Manager().ShowUiElement(type));
        EXPECT_TRUE(result->done && result->value == nullptr) << ToString(type);
    }
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(Manager().PreparingElements(), 0);

    // A manager that was never initialised also answers null at once, but it logs an error, since
    // here the caller came too early.
    UiManager fresh;  // not initialised
    auto early = Await(fresh.ShowUiElement(T::Store));
    EXPECT_TRUE(early->done && early->value == nullptr);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "до инициализации"));
}

TEST_F(ScreenStackTest, ARequestWhilePreparingIsTurnedAwayUnlessItInsists) {
    auto store = Await(Manager().ShowUiElement(T::Store));
    auto turnedAway = Await(Manager().ShowUiElement(T::Settings));
    EXPECT_TRUE(turnedAway->done);
    EXPECT_EQ(turnedAway->value, nullptr);
    // The last argument lets a request through while another screen is being prepared.
    auto insisting =
        Await(Manager().ShowUiElement(T::Settings, {}, TransitionMode::OpenOrClose, true));
    // The store and the insisting request make two. The one turned away was never counted, so it
    // has nothing to give back later.
    EXPECT_EQ(Manager().PreparingElements(), 2);
    world.Frames();
    ASSERT_TRUE(store->done && insisting->done);
    EXPECT_NE(store->value, nullptr);
    EXPECT_NE(insisting->value, nullptr);
    EXPECT_EQ(Manager().PreparingElements(), 0);
}

// A direct request made now would be turned away. The state waits its turn instead, so its screen
// needs two frames: one to finish the store and one for its own load.
TEST_F(ScreenStackTest, AShowStateQueuesBehindAScreenBeingPreparedAndCompletesWhenShown) {
    auto store = Await(Manager().ShowUiElement(T::Store));
    auto flow = Run({std::make_shared<ShowUiElements>(T::Settings)});
    EXPECT_FALSE(flow->completed || flow->failed);
    world.Frames();  // the store is shown; the queued request starts
    EXPECT_TRUE(Manager().IsShowing(T::Store));
    EXPECT_FALSE(flow->completed);
    world.Frames();
    EXPECT_TRUE(flow->completed);
    EXPECT_TRUE(Manager().IsShowing(T::Settings));
}

// The load outlives the state that asked for it. Its end must not reach back into the destroyed
// state, but the screen itself still opens and the manager becomes ready again.
TEST_F(ScreenStackTest, AShowStateDroppedWhileItsScreenLoadsIsNotTouchedWhenTheLoadEnds) {
    auto flow = Run({std::make_shared<ShowUiElements>(T::Settings)});
    ASSERT_TRUE(Manager().IsPreparingElement().Value());
    flow.reset();  // the machine and its state go while the screen loads
    // Lets go of the dropped machine before the load ends, so that the frames below meet a state
    // that is really gone.
    Core::SequenceSSM::ReleaseDroppedMachines();
    world.Frames(2);
    EXPECT_TRUE(Manager().IsShowing(T::Settings)) << "the request itself still ends";
    EXPECT_FALSE(Manager().IsPreparingElement().Value());
}

TEST_F(ScreenStackTest, AShowStateWhoseRequestIsCancelledFailsAndTheScreenIsGivenBack) {
    auto flow = Run({std::make_shared<ShowUiElements>(T::Settings)});
    EXPECT_TRUE(Manager().IsPreparingElement().Value());
    Manager().HideAllElements();  // cancels every pending load
    world.Frames();
    // Cancelling ends the state as failed, not as completed, so a flow can tell a screen that was
    // shown from one that never came.
    EXPECT_TRUE(flow->failed);
    EXPECT_FALSE(flow->completed);
    EXPECT_FALSE(Manager().IsShowing(T::Settings));
    // The argument is a place in the manager's list and not a type; in these fixtures the store is
    // at 0 and the settings at 1.
    EXPECT_EQ(Manager().CachedElement(1), nullptr);
    EXPECT_EQ(Core::AddressablesHelper::Find("screen-settings"), nullptr);  // count given back
    EXPECT_EQ(Manager().PreparingElements(), 0);
}

TEST_F(ScreenStackTest, AShowStateForNoScreenOrAMissingEntryOnlyWaitsForTheManager) {
    // Unknown shows nothing and says nothing; an id the list lacks is a logged fault of the list.
    // Neither stops the flow, and both still wait for a screen being prepared.
    const std::pair<T, T> cases[] = {{T::Unknown, T::Store}, {T::WelcomeBack, T::Settings}};
    // Each pass loads a different screen. The second load is therefore a real one, and the flow
    // has something to wait for.
    for (auto [type, loading] : cases) {
        Testing::LogCapture log;
        auto other = Await(Manager().ShowUiElement(loading));
        auto flow = Run({std::make_shared<ShowUiElements>(type)});
        EXPECT_FALSE(flow->completed || flow->failed) << ToString(type);
        world.Frames();
        EXPECT_TRUE(flow->completed) << ToString(type);
        EXPECT_FALSE(Manager().IsShowing(type));
        // Compares two truths: the error must be there for WelcomeBack and must be missing for
        // Unknown.
        EXPECT_EQ(log.Contains(Platform::LogLevel::Error, "нет экрана WelcomeBack"),
                  type == T::WelcomeBack);
        Manager().HideAllElements();
    }
}

// Hiding everything must not stop at a screen whose handlers do not take the mode. The probe is
// opened last and refuses, so it would be the first to hold up the rest.
TEST_F(ScreenStackTest, HideAllHidesNewestFirstWithOpenOrCloseEvenPastRefusingHandlers) {
    std::vector<std::string> log;
    Open(T::Settings);
    Open(T::Loading);
    // A template built in the test. The manager shows a copy of it, and the copy writes to the
    // same log, because the log pointer is carried over.
    SceneObject probeTemplate("Probe");
    auto& element = probeTemplate.AddBehaviour<Testing::RecordingElement>();
    element.name = "Probe";
    element.log = &log;
    auto& refusing = probeTemplate.AddBehaviour<Testing::RecordingHandler>();
    refusing.name = "refusing";
    refusing.log = &log;
    // The handler takes Next alone, while hiding everything uses OpenOrClose, so it is passed
    // over. The element's own OnHide still runs.
    refusing.mask = TransitionMode::Next;
    auto probeShown = Await(Manager().ShowUiElement(Testing::ProjectInfo(element, T::Rate)));
    // A screen given by its template has nothing to load and is shown without a frame.
    ASSERT_TRUE(probeShown->done && probeShown->value);

    std::vector<std::string> hidden;
    auto sub = Manager().OnAfterHide().Subscribe(
        [&](UIElement* e) { hidden.push_back(e->GetSceneObject().Name()); });
    // Drops what the show has written, so that the log holds the hide alone.
    log.clear();
    auto flow = Run({std::make_shared<HideUiState>(T::All)});
    // The state is complete without a frame: it does not wait for hide transitions.
    EXPECT_TRUE(flow->completed);
    EXPECT_EQ(hidden, (std::vector<std::string>{"Probe", "Loading", "Settings"}));
    EXPECT_EQ(log, (std::vector<std::string>{"Probe.OnHide"}));  // its own handler refused
    EXPECT_TRUE(Manager().ActiveElements().empty());
}

// A hide cancels a pending load when both name the same screen. The cases are a direct request, a
// flow's request, and a flow's request hidden under its own id.
TEST_F(ScreenStackTest, AHideOfAnotherScreenLeavesAPendingLoadAlone) {
    // The loading screen hidden in the frame another screen is asked for: that screen still
    // opens, whether it was asked for by the manager or by a flow's show state.
    auto store = Await(Manager().ShowUiElement(T::Store));
    // The settings are not open, so this hide could do harm in one way only, by cancelling the
    // store's load.
    Manager().HideUiElement(T::Settings, TransitionMode::OpenOrClose);
    world.Frames();
    ASSERT_TRUE(store->done);
    EXPECT_NE(store->value, nullptr);
    EXPECT_TRUE(Manager().IsShowing(T::Store));

    auto flow = Run({std::make_shared<ShowUiElements>(T::Settings)});
    Manager().HideUiElement(T::Store, TransitionMode::OpenOrClose);
    // One frame more than a single load needs, since the flow's request may have had to wait.
    world.Frames(2);
    EXPECT_TRUE(flow->completed);
    EXPECT_TRUE(Manager().IsShowing(T::Settings));
    EXPECT_FALSE(Manager().IsShowing(T::Store));

    // A hide of its own screen still cancels a flow's request.
    Manager().HideUiElement(T::Settings, TransitionMode::OpenOrClose);
    auto again = Run({std::make_shared<ShowUiElements>(T::Loading)});
    Manager().HideUiElement(T::Loading, TransitionMode::OpenOrClose);
    world.Frames();
    EXPECT_TRUE(again->failed);
    EXPECT_FALSE(Manager().IsShowing(T::Loading));
    EXPECT_EQ(Manager().PreparingElements(), 0);
}

// When the hide comes there is no instance to hide yet. The request is cancelled instead, and what
// the load brings is given back rather than shown.
TEST_F(ScreenStackTest, AHideWhileLoadingGivesTheInstanceBackAsSoonAsItArrives) {
    auto store = Await(Manager().ShowUiElement(T::Store));
    Manager().HideUiElement(T::Store, TransitionMode::OpenOrClose);  // a hide of its own id
    world.Frames();
    ASSERT_TRUE(store->done);
    EXPECT_EQ(store->value, nullptr);
    EXPECT_EQ(Manager().PreparingElements(), 0);
    EXPECT_EQ(Core::AddressablesHelper::Find("screen-store"), nullptr);
    world.Frames();
    // The place under which the store would have been put. No children there means that the
    // instance was removed and not merely left hidden.
    auto* safe = world.GetScene().Find("UI/Expanded/Safe");
    ASSERT_NE(safe, nullptr);
    EXPECT_TRUE(safe->Children().empty());
}

TEST_F(ScreenStackTest, AReleasedScreenIsLoadedAgainOnTheNextShow) {
    UIElement* store = Open(T::Store);
    ASSERT_NE(store, nullptr);
    // A Ref turns false once its element is destroyed. The raw pointer cannot tell, and it must
    // not be used after the release.
    Platform::Engine::Ref<UIElement> first(store);
    store->Hide(TransitionMode::OpenOrClose);
    // 2.9 s is just short of the 3 s delay, and another 0.2 s makes 3.1 s, just past it. The two
    // checks enclose the moment of release.
    world.Seconds(2.9);
    EXPECT_TRUE(first);  // released 3 s after the hide
    world.Seconds(0.2);
    EXPECT_FALSE(first);
    EXPECT_EQ(Manager().CachedElement(0), nullptr);
    UIElement* again = Open(T::Store);
    ASSERT_NE(again, nullptr);
    // The second load shows that the screen was really given up and not fetched from the cache.
    EXPECT_EQ(Addressables::LoadsOf("screen-store"), 2);
    EXPECT_TRUE(again->IsShowing());
}

TEST_F(ScreenStackTest, AShowWithinTheReleaseDelayKeepsTheOpenScreen) {
    UIElement* store = Open(T::Store);
    Platform::Engine::Ref<UIElement> kept(store);
    store->Hide(TransitionMode::OpenOrClose);
    world.Seconds(1);
    // The same pointer comes back: the screen is still cached, and showing it calls off the
    // pending release.
    EXPECT_EQ(Open(T::Store), store);
    // Six seconds have now passed since the hide, well beyond the 3 s delay. A release that was
    // still pending would have destroyed the screen by now.
    world.Seconds(5);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(store->IsShowing());
    EXPECT_TRUE(CanvasOn(store));
    EXPECT_FALSE(store->GetSceneObject()
                     .GetBehaviour<EventHandlers::ReleaseHideHandler>()
                     ->IsReleasePending());
}

// The rect's position tells which transition ran: Next moves along x, while the others used here
// move along y, between 0 and -2000.
TEST_F(ScreenStackTest, TheModeChoosesTheTransition) {
    UIElement* rate = Open(T::Rate, TransitionMode::Next);
    ASSERT_NE(rate, nullptr);
    auto* rect = rate->GetSceneObject().GetBehaviour<Platform::Ui::RectTransform>();
    EXPECT_EQ(rect->anchoredPosition.y, 0);  // the Next transition comes in from the side
    EXPECT_GT(rect->anchoredPosition.x, 1100);
    world.Seconds(0.25);
    // OutCubic: about nine tenths of the way at half the time (linear would be half).
    EXPECT_GT(rect->anchoredPosition.x, 50);
    // At half the time OutCubic has covered 1 - 0.5^3 = 0.875 of the way, so an eighth is left.
    // From a start at 1200 that would be 150, between the two bounds, while a linear move would
    // still be at 600.
    EXPECT_LT(rect->anchoredPosition.x, 250);
    EXPECT_EQ(rect->anchoredPosition.y, 0);
    // No hide transition takes Next: the set is not called, the show goes on.
    rate->Hide(TransitionMode::Next);
    world.Seconds(0.5);
    // The refused hide left the show running, and it has arrived at its goal.
    EXPECT_EQ(rect->anchoredPosition, (Platform::Vector2{0, 0}));
    rate->Show(TransitionMode::OpenOrClose);
    // The show puts the rect at its starting point inside the call, before a frame has run.
    EXPECT_EQ(rect->anchoredPosition, (Platform::Vector2{0, -2000}));
    rate->Hide(TransitionMode::Previous);  // the show is paused, the hide slides out
    // No frame has passed since the show either. The hide starts from the resting place and not
    // from -2000, where the show had just put the rect.
    EXPECT_EQ(rect->anchoredPosition, (Platform::Vector2{0, 0}));
    world.Seconds(0.1);
    // The hide goes down to -2000, so a positive y is movement the wrong way, which InBack makes
    // at its start.
    EXPECT_GT(rect->anchoredPosition.y, 0);  // InBack first backs up
    world.Seconds(0.2);
    EXPECT_EQ(rect->anchoredPosition, (Platform::Vector2{0, -2000}));
}

// One press reaches one screen. The newest one answers first, and a screen that swallows the key
// keeps it from those below.
TEST_F(ScreenStackTest, TheBackKeyClosesTheNewestScreenAndABlockerSwallowsIt) {
    auto& back = UiServices::BackButtons();
    UIElement* settings = Open(T::Settings);
    UIElement* store = Open(T::Store);
    back.InvokeBackButton();
    EXPECT_FALSE(store->IsShowing());
    EXPECT_TRUE(settings->IsShowing());
    UIElement* loading = Open(T::Loading);
    // Several presses, since a blocker that gave way after its first press would let a later one
    // through to the settings.
    for (int i = 0; i < 3; ++i)
        back.InvokeBackButton();
    EXPECT_TRUE(loading->IsShowing());
    EXPECT_TRUE(settings->IsShowing());
    loading->Hide(TransitionMode::OpenOrClose);
    back.InvokeBackButton();
    EXPECT_FALSE(settings->IsShowing());
    // Hidden screens have taken themselves off the list of handlers, which is why the press below
    // finds nobody.
    EXPECT_TRUE(UiServices::DefaultBackButtons().Handlers().empty());
    back.InvokeBackButton();  // nobody left: nothing happens
}

// An element that takes the back key itself and stays open.
class BackAwareElement : public UIElement, public IBackButtonHandler {
public:
    // Counted per instance. The clone below starts at zero again, so a test has to read the shown
    // copy and not the template.
    int presses = 0;
    void OnShow(const std::any&, TransitionMode) override {}
    void OnBackButton() override { ++presses; }

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override {
        return std::make_unique<BackAwareElement>();
    }
};

TEST_F(ScreenStackTest, AnElementThatHandlesTheBackKeyItselfKeepsReceivingIt) {
    SceneObject templ("Dialog");
    auto& element = templ.AddBehaviour<BackAwareElement>();
    // This handler would normally close the screen on the back key. Because the element handles
    // the key itself, its OnBackButton is called instead and the screen stays open.
    templ.AddBehaviour<EventHandlers::HideOnBackButton>();
    auto shown = Await(Manager().ShowUiElement(Testing::ProjectInfo(element)));
    auto* dialog = dynamic_cast<BackAwareElement*>(shown->value);
    ASSERT_NE(dialog, nullptr);
    for (int i = 0; i < 3; ++i)
        UiServices::BackButtons().InvokeBackButton();
    EXPECT_EQ(dialog->presses, 3);
    EXPECT_TRUE(dialog->IsShowing());
    dialog->Hide(TransitionMode::OpenOrClose);
    // Hiding ends the listening: the fourth press is not counted.
    UiServices::BackButtons().InvokeBackButton();
    EXPECT_EQ(dialog->presses, 3);
}

TEST_F(ScreenStackTest, AScreenWhoseShowThrowsIsLoggedAnsweredNullAndReleasesTheCount) {
    Testing::LogCapture log;
    auto flow = Run({std::make_shared<ShowUiElements>(T::TechMessageScreen)});
    // A second flow that waits for the manager alone. It completes only if the throwing show has
    // given its count back; otherwise whatever waits for the manager would be stuck.
    auto ready = Run({std::make_shared<WaitForUiManagerReady>()});
    world.Frames();
    EXPECT_TRUE(flow->failed);
    EXPECT_TRUE(ready->completed);
    EXPECT_EQ(Manager().PreparingElements(), 0);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "TechMessageScreen"));
    // The log carries the text of the exception as well as the name of the screen.
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "broken text"));
    auto direct = Await(Manager().ShowUiElement(T::TechMessageScreen));
    EXPECT_TRUE(direct->done);
    EXPECT_EQ(direct->value, nullptr);
}

// Two open screens of one type: a lookup gives the first one opened, while a hide by type takes
// both, starting with the last one opened.
TEST_F(ScreenStackTest, ActiveLookupsFindTheOldestAndHidesTakeEveryMatchNewestFirst) {
    std::vector<std::string> log;
    SceneObject templ("Offer");
    auto& element = templ.AddBehaviour<Testing::RecordingElement>();
    element.type = T::LimitedOffer;
    element.log = &log;
    auto info = Testing::ProjectInfo(element, T::LimitedOffer);
    auto a = Await(Manager().ShowUiElement(info));
    auto b = Await(Manager().ShowUiElement(info));  // a new instance every time
    ASSERT_NE(a->value, b->value);
    // Both are copies of one template and would write the same lines. Naming them after the show
    // makes the order of the hides readable in the log.
    static_cast<Testing::RecordingElement*>(a->value)->name = "a";
    static_cast<Testing::RecordingElement*>(b->value)->name = "b";
    EXPECT_EQ(Manager().GetActiveUiElement(T::LimitedOffer), a->value);
    // The lookup by class follows the same rule as the lookup by type.
    EXPECT_EQ(Manager().GetActiveUiElement<Testing::RecordingElement>(), a->value);
    log.clear();
    Manager().HideUiElement(T::LimitedOffer, TransitionMode::OpenOrClose);
    EXPECT_EQ(log, (std::vector<std::string>{"b.OnHide", "a.OnHide"}));
    EXPECT_FALSE(Manager().IsShowing(T::LimitedOffer));
}

TEST_F(ScreenStackTest, HideAllHigherThanClosesWhatDrawsAboveTheGivenScreen) {
    UIElement* settings = Open(T::Settings);
    UIElement* store = Open(T::Store);  // a later sibling: draws above the settings
    SceneObject templ("Popup");
    auto& element = templ.AddBehaviour<Testing::RecordingElement>();
    // Makes the popup draw by its own sorting and not by its place in the hierarchy, so drawing
    // order has to be judged in two ways: by sibling order for the store, by canvas for the popup.
    templ.AddBehaviour<Platform::Ui::Canvas>().overrideSorting = true;
    auto popup = Await(Manager().ShowUiElement(Testing::ProjectInfo(element)));
    ASSERT_NE(popup->value, nullptr);
    world.Seconds(0.6);  // the store's canvas comes on after its show delay
    Manager().HideAllHigherThan(*store);
    EXPECT_FALSE(popup->value->IsShowing());
    // The given screen is the limit and stays open itself, as does the one below it.
    EXPECT_TRUE(store->IsShowing());
    EXPECT_TRUE(settings->IsShowing());
}

// The load cannot be finished by a manager that no longer exists. The request must still be
// answered, with null, and its asset given back.
TEST_F(ScreenStackTest, TheManagerGoneWhileAShowIsPreparingLeavesNothingBehind) {
    auto request = Await(Manager().ShowUiElement(T::Settings));
    auto ready = Run({std::make_shared<WaitForUiManagerReady>()});
    Platform::Engine::SceneManager::Destroy(Manager().GetSceneObject());
    // Waiters are told as the manager goes, with no frame in between; otherwise a flow could wait
    // for a manager that will never be ready.
    EXPECT_TRUE(ready->completed);  // nothing is prepared any more
    // The load comes to its end in these frames, when there is no manager left to take the screen.
    world.Frames(2);
    ASSERT_TRUE(request->done);
    EXPECT_EQ(request->value, nullptr);
    EXPECT_EQ(Core::AddressablesHelper::Find("screen-settings"), nullptr);
}

// Initialising again starts the count from zero. A request from before must neither show its
// screen nor lower the new count when its load ends.
TEST_F(ScreenStackTest, AManagerStartedAnewWhileAShowIsPreparingTellsTheWaitersAndDropsIt) {
    auto request = Await(Manager().ShowUiElement(T::Settings));
    auto ready = Run({std::make_shared<WaitForUiManagerReady>()});
    Manager().Initialize();
    EXPECT_TRUE(ready->completed);
    EXPECT_EQ(Manager().PreparingElements(), 0);
    auto next = Await(Manager().ShowUiElement(T::Loading));
    // One, for the new request alone. If the old load were subtracted later, the count would no
    // longer match what is being prepared.
    EXPECT_EQ(Manager().PreparingElements(), 1);
    world.Frames();
    ASSERT_TRUE(request->done && next->done);
    EXPECT_EQ(request->value, nullptr);  // cancelled by the new start
    EXPECT_NE(next->value, nullptr);
    EXPECT_EQ(Manager().PreparingElements(), 0);  // the old request did not touch the count
    // The settings from before the new start were not put into the cache either.
    EXPECT_EQ(Manager().CachedElement(1), nullptr);
}

// The fixture list names the store twice and lacks some screens. A duplicate is logged as an
// error, while missing ids are merely information.
TEST_F(ScreenStackTest, TheConfigurationCheckNamesDuplicateAndMissingIds) {
    Testing::LogCapture log;
    Manager().WhatIsNotHere();
    EXPECT_TRUE(
        log.Contains(Platform::LogLevel::Error, "UI Manager: больше одного объекта с типом Store"));
    EXPECT_TRUE(
        log.Contains(Platform::LogLevel::Info, "UI Manager: отсутствуют WelcomeBack, DebugAd"));
    log.Clear();
    UiManager complete;
    // Unknown and All stand for no single screen, so a complete list does without them. The check
    // reads the list alone, and the manager need not be initialised.
    for (T type : AllUiElementTypes())
        if (type != T::Unknown && type != T::All) complete.elementInfos.push_back({type});
    complete.WhatIsNotHere();
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "UI Manager: все на месте."));
    EXPECT_TRUE(log.Errors().empty());
}

// The view follows what other screens do: the Hud fades out when the first listed screen opens and
// comes back when the last one has closed, not at each single hide.
TEST_F(ScreenStackTest, ScreensDimTheGameViewWhileListedScreensAreOpen) {
    UIElement* view = Open(T::GameView);
    ASSERT_NE(view, nullptr);
    auto* hud = view->GetSceneObject().Find("Hud")->GetBehaviour<Platform::Ui::CanvasGroup>();
    EXPECT_EQ(hud->alpha, 1);
    UIElement* store = Open(T::Store);
    world.Seconds(0.3);
    EXPECT_EQ(hud->alpha, 0);
    UIElement* settings = Open(T::Settings);
    store->Hide(TransitionMode::OpenOrClose);
    world.Seconds(0.3);
    EXPECT_EQ(hud->alpha, 0);  // the settings are still open
    settings->Hide(TransitionMode::OpenOrClose);
    // The fade back takes time: after 0.1 s the alpha has left 0, and after 0.3 s in all it is at
    // 1.
    world.Seconds(0.1);
    EXPECT_GT(hud->alpha, 0);
    world.Seconds(0.2);
    EXPECT_EQ(hud->alpha, 1);
    view->Hide(TransitionMode::OpenOrClose);  // its purge ends the listening
    // A view that was still listening would fade its Hud out for this screen.
    Open(T::Settings);
    world.Seconds(0.3);
    EXPECT_EQ(hud->alpha, 1);
}

// The companion is asked for by the host's own show. Inside a request of the manager it is turned
// away like any other screen, so here the host is hidden and shown again directly.
TEST_F(ScreenStackTest, ACompanionScreenFollowsItsHostButNotWhileTheManagerPrepares) {
    UIElement* view = Open(T::GameView);  // opened by the manager: the companion is turned away
    EXPECT_FALSE(Manager().IsShowing(T::Currencies));
    view->Hide(TransitionMode::OpenOrClose);
    view->Show(TransitionMode::OpenOrClose);  // outside a request it opens
    world.Frames(2);
    UIElement* currencies = Manager().GetActiveUiElement(T::Currencies);
    ASSERT_NE(currencies, nullptr);
    EXPECT_TRUE(currencies->GetSceneObject().ActiveSelf());
    // The mode decides whether the companion goes too: it stays when the host leaves with Next and
    // closes when the host leaves with Store.
    view->Hide(TransitionMode::Next);
    EXPECT_TRUE(currencies->IsShowing());
    view->Show(TransitionMode::OpenOrClose);
    view->Hide(TransitionMode::Store);
    EXPECT_FALSE(currencies->IsShowing());
    // Hiding also switches the object off, so being not shown and being inactive go together here.
    EXPECT_FALSE(currencies->GetSceneObject().ActiveSelf());
}

// The start-up asks for the loading screen before the UI root is initialised: the request is
// kept and played when the manager initialises; a hide asked for meanwhile drops it.
TEST(UiManagerViewTest, ShowsAskedForBeforeTheManagerInitialisesArePlayedWhenItDoes) {
    Testing::UiTestWorld world;
    auto& view = UiManagerViewAdapter::Instance();
    // The world comes with a manager that is ready. It is replaced by a new root whose manager has
    // not been initialised, which is the situation at start-up.
    Platform::Engine::SceneManager::Destroy(world.Manager().GetSceneObject());
    world.Frames();
    SceneObject& root = world.Instantiate("templates/UiRoot.json");
    auto* manager = root.GetBehaviour<UiManager>();
    ASSERT_FALSE(manager->IsInitialized());

    view.ShowUiElement(static_cast<std::int32_t>(T::Store), {}, 0);
    view.HideUiElement(static_cast<std::int32_t>(T::Store), 0);
    view.ShowUiElement(static_cast<std::int32_t>(T::Settings), std::any(1), 0);
    // Replaces the show kept just before, as both are for the same screen. With the store dropped
    // by its hide, four calls leave one request.
    view.ShowUiElement(static_cast<std::int32_t>(T::Settings), std::any(2), 0);
    EXPECT_EQ(view.PendingRequests(), 1u) << "the latest show per screen, none after a hide";
    world.Frames(3);
    EXPECT_TRUE(manager->ActiveElements().empty()) << "nothing shows before the manager is ready";

    manager->Initialize();
    // The kept requests are handed over inside Initialize. What remains is the loading, which
    // takes the frames below.
    EXPECT_EQ(view.PendingRequests(), 0u);
    world.Frames(3);
    ASSERT_EQ(manager->ActiveElements().size(), 1u);
    EXPECT_EQ(manager->ActiveElements().front()->GetSceneObject().Name(), "Settings");

    // A reset of the frame loop forgets what a run left kept.
    Platform::Engine::SceneManager::Destroy(root);
    world.Frames();
    // With the root destroyed there is no manager to take the request, so it is kept again.
    view.ShowUiElement(static_cast<std::int32_t>(T::Settings), {}, 0);
    EXPECT_EQ(view.PendingRequests(), 1u);
    Platform::Engine::FrameLoop::Reset();
    EXPECT_EQ(view.PendingRequests(), 0u);
}

// A request of the layers below that waits behind a screen being prepared, when the manager
// goes during that wait: it is answered with no screen, once, and nothing is left waiting.
TEST(UiManagerViewTest, ARequestWaitingBehindAPreparedScreenIsAnsweredNullWhenTheManagerGoes) {
    Testing::UiTestWorld world;
    auto preparing = Await(world.Manager().ShowUiElement(T::Settings));
    ASSERT_TRUE(world.Manager().IsPreparingElement().Value());
    // A count and not a flag, so that a second answer would be noticed as well.
    int answers = 0;
    bool gotScreen = false;
    UiManagerViewAdapter::Instance().ShowUiElement(
        Project::ScreenInfo{static_cast<std::int32_t>(T::Store)}, {}, 0, false,
        [&](std::shared_ptr<Project::IShownElement> shown) {
            ++answers;
            gotScreen = shown != nullptr;
        });
    world.Frames();
    EXPECT_EQ(answers, 0) << "it waits while the settings are prepared";
    Platform::Engine::SceneManager::Destroy(world.Manager().GetSceneObject());
    // More frames than the answer should need, which gives a mistaken second answer the time to
    // arrive.
    world.Frames(3);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(gotScreen);
    // No task is left suspended: the wait for the manager has ended too and not just the callback.
    EXPECT_EQ(Platform::Tasks::Scheduler::PendingCount(), 0u);
}

// A request of the layers below whose screen is loading, by its configured entry or by an
// addressable of its own, when the manager goes during the load: answered with no screen, once,
// and the screen's asset is given back.
TEST(UiManagerViewTest, ARequestWhoseScreenIsLoadingIsAnsweredNullWhenTheManagerGoes) {
    for (const char* source : {"", "screen-settings"}) {
        SCOPED_TRACE(source);
        // Made anew for each pass, so the second one begins with a fresh manager and without
        // settings cached by the first.
        Testing::UiTestWorld world;
        int answers = 0;
        bool gotScreen = false;
        Project::ScreenInfo screen{static_cast<std::int32_t>(T::Settings)};
        screen.source = source;
        UiManagerViewAdapter::Instance().ShowUiElement(
            screen, {}, 0, false, [&](std::shared_ptr<Project::IShownElement> shown) {
                ++answers;
                gotScreen = shown != nullptr;
            });
        // Makes sure that the manager goes during the load. Had the screen been shown already, the
        // test would check something else.
        ASSERT_TRUE(world.Manager().IsPreparingElement().Value()) << "the screen is loading";
        EXPECT_EQ(answers, 0);
        Platform::Engine::SceneManager::Destroy(world.Manager().GetSceneObject());
        world.Frames(3);
        EXPECT_EQ(answers, 1);
        EXPECT_FALSE(gotScreen);
        // The load held the asset. Not finding it any more shows that the count was given back
        // although no screen was ever shown.
        EXPECT_EQ(Core::AddressablesHelper::Find("screen-settings"), nullptr);
        EXPECT_EQ(Platform::Tasks::Scheduler::PendingCount(), 0u);
    }
}

}  // namespace
}  // namespace Core::UI
