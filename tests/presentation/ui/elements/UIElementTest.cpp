/*
 * Pins down the order in which a UI element calls its own hooks, runs the handlers on its object
 * and ends subscriptions tied to it. Elements and handlers write into one shared log, so most
 * tests drive Show and Hide and then compare the exact sequence. Further tests cover typed data,
 * element roots, particles, panel lists, destroyed objects and the autosave on hide.
 */
#include "presentation/ui/elements/UIElement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/reactive/ObservableTriggerExtensions.h"
#include "lifecycle/application/App.h"
#include "lifecycle/contracts/IGameCycleController.h"
#include "lifecycle/saves/SaveGameHideHandler.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Scene.h"
#include "presentation/ui/UiTestWorld.h"
#include "presentation/ui/elements/PanelsLayoutElement.h"
#include "presentation/ui/elements/UiElementsRoot.h"
#include "support/FakeGameCycle.h"

namespace Core::UI {
namespace {

using Platform::Engine::SceneManager;
using Platform::Engine::SceneObject;
using Testing::RecordingElement;
using Testing::RecordingHandler;

// Gives each test a fresh scene and log. Elements and handlers keep a raw pointer to the log, so
// they must not be used after the fixture is gone.
class UIElementTest : public ::testing::Test {
protected:
    // The destructor body runs before the members are destroyed, so the scene's objects disappear
    // while the log they point to still exists.
    ~UIElementTest() override { SceneManager::Reset(); }

    // An element with one recording handler on its object.
    RecordingElement& Make(const char* name, SceneObject* parent = nullptr) {
        SceneObject& object = parent ? parent->AddChild(name) : scene.CreateObject(name);
        auto& element = object.AddBehaviour<RecordingElement>();
        element.name = name;
        element.log = &log;
        // Set explicitly, because the handler on the object is run only while this flag is on.
        element.useElementHandlers = true;
        auto& handler = object.AddBehaviour<RecordingHandler>();
        // The suffix keeps the handler's entries apart from the element's own: "e.OnShow" is the
        // hook, "e/handler.show(...)" the handler.
        handler.name = std::string(name) + "/handler";
        handler.log = &log;
        return element;
    }

    // Declared first, so the loop exists before the scene is created and is destroyed after the
    // log.
    Platform::Engine::HeadlessLoop loop;
    Platform::Engine::Scene& scene = SceneManager::CreateScene("UI");
    std::vector<std::string> log;
};

TEST_F(UIElementTest, ARefreshCallsTheHookAgainEndsThePreviousSubscriptionsAndRunsNoHandler) {
    RecordingElement& e = Make("e");
    Platform::Rx::Subject<int> model;
    std::vector<int> seen;
    std::vector<Platform::Rx::Subscription> subs;
    // Subscribes the way a screen does on each show. The test never ends these subscriptions
    // itself, so a value that fails to arrive was cut off by the element.
    auto subscribe = [&] {
        subs.push_back(
            ObservableTriggerExtensions::UntilPurge(model.AsObservable(), e).Subscribe([&](int v) {
                seen.push_back(v);
            }));
    };
    e.Show(std::any(1), TransitionMode::OpenOrClose);
    subscribe();
    model.OnNext(10);
    e.Show(std::any(2), TransitionMode::Next);  // already showing: a refresh
    subscribe();
    model.OnNext(20);
    // Were the first subscription still alive, 20 would arrive twice and the list would be 10, 20,
    // 20.
    EXPECT_EQ(seen, (std::vector<int>{10, 20}));  // the first subscription ended at the refresh
    EXPECT_EQ(log,
              (std::vector<std::string>{"e.OnShow", "e/handler.show(OpenOrClose)", "e.OnShow"}));
    EXPECT_EQ(std::any_cast<int>(e.lastData), 2);
    e.Hide(TransitionMode::OpenOrClose);
    model.OnNext(30);
    // The hide ended the second subscription too, so 30 reaches nobody and the count stays at two.
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(UIElementTest, TheFirstHideOfAFreshElementRunsItsHandlersAndLaterHidesOnlyTheHook) {
    RecordingElement& e = Make("e");
    // The element has never been shown, yet this hide counts as a real one: the handler runs, then
    // the hook. The second call finds it already hidden and reaches the hook alone.
    e.Hide(TransitionMode::Force);
    e.Hide(TransitionMode::Force);
    EXPECT_EQ(log, (std::vector<std::string>{"e/handler.hide(Force)", "e.OnHide", "e.OnHide"}));
    log.clear();
    e.Show(TransitionMode::OpenOrClose);
    e.Hide(TransitionMode::OpenOrClose);
    EXPECT_EQ(log, (std::vector<std::string>{"e.OnShow", "e/handler.show(OpenOrClose)",
                                             "e/handler.hide(OpenOrClose)", "e.OnHide"}));
    // Handlers switched off: hooks only.
    log.clear();
    // Switched off after a full show and hide, which shows that the flag is consulted on later
    // calls and not fixed at the first one.
    e.useElementHandlers = false;
    e.Show(TransitionMode::OpenOrClose);
    EXPECT_EQ(log, (std::vector<std::string>{"e.OnShow"}));
}

struct Offer {
    int id = 0;
};

// Counts its shows and keeps the last id. The using declaration keeps the base overloads of OnShow
// visible, which the override would otherwise hide.
class TypedElement : public UIElementOf<std::shared_ptr<Offer>> {
public:
    int shows = 0;
    using UIElementOf::OnShow;
    // Dereferences the pointer without a check and so relies on the base class refusing null data
    // before it gets here.
    void OnShow(const std::shared_ptr<Offer>& data) override {
        ++shows;
        last = data->id;
    }
    int last = 0;
};

// Starts at -1, a value the test never passes, so a refused show can be told from an accepted one.
class CountElement : public UIElementOf<std::int32_t> {
public:
    using UIElementOf::OnShow;
    void OnShow(const std::int32_t& data) override { value = data; }
    std::int32_t value = -1;
};

TEST_F(UIElementTest, ATypedElementRefusesNullOrOtherDataEntirely) {
    auto& object = scene.CreateObject("Typed");
    auto& typed = object.AddBehaviour<TypedElement>();
    typed.useElementHandlers = true;
    auto& handler = object.AddBehaviour<RecordingHandler>();
    handler.log = &log;
    // Counts purges, because a refused show must leave existing subscriptions alone as well as
    // skip the hook and the handlers.
    int purges = 0;
    auto sub = typed.OnPurgeAsObservable().Subscribe([&] { ++purges; });
    // Three kinds of refusal: a null pointer of the right type, a value of another type, and no
    // data. After them the element must look as if Show had never been called.
    typed.Show(std::any(std::shared_ptr<Offer>()), TransitionMode::OpenOrClose);
    typed.Show(std::any(5), TransitionMode::OpenOrClose);
    typed.Show(TransitionMode::OpenOrClose);
    EXPECT_EQ(typed.shows, 0);
    EXPECT_EQ(purges, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(typed.IsShowing());
    typed.Show(std::any(std::make_shared<Offer>(Offer{7})), TransitionMode::OpenOrClose);
    EXPECT_EQ(typed.last, 7);
    EXPECT_TRUE(typed.IsShowing());

    auto& count = scene.CreateObject("Count").AddBehaviour<CountElement>();
    count.Show(std::any(5.0), TransitionMode::OpenOrClose);  // a double is no 32-bit integer
    EXPECT_EQ(count.value, -1);
    count.Show(std::any(std::int32_t{4}), TransitionMode::OpenOrClose);
    EXPECT_EQ(count.value, 4);
}

// Overrides only the root's own part of showing and hiding, so the order around the children and
// handlers comes from UiElementsRoot. The log is used without a null check and must be set before
// the first call.
class RecordingRoot : public UiElementsRoot {
public:
    std::vector<std::string>* log = nullptr;
    void ShowSelf(const std::any&, TransitionMode) override { log->push_back("root.ShowSelf"); }
    void HideSelf(TransitionMode) override { log->push_back("root.HideSelf"); }
};

TEST_F(UIElementTest, ARootShowsItselfFirstAndHidesItselfLastWithItsHandlersAroundItsChildren) {
    auto& rootObject = scene.CreateObject("Root");
    auto& root = rootObject.AddBehaviour<RecordingRoot>();
    root.log = &log;
    root.useElementHandlers = true;
    auto& handler = rootObject.AddBehaviour<RecordingHandler>();
    handler.name = "root/handler";
    handler.log = &log;
    RecordingElement& a = Make("a", &rootObject);
    RecordingElement& b = Make("b", &rootObject);
    // The position in this list sets the order of the children, for hiding as well as showing: a
    // comes before b both times.
    root.uiElements = {&a, &b};
    root.Show(std::any(3), TransitionMode::OpenOrClose);
    EXPECT_EQ(std::any_cast<int>(b.lastData), 3);  // every child gets the root's data
    root.Hide(TransitionMode::OpenOrClose);
    // Showing goes root, children, root's handler, and each child runs its hook before its
    // handler. Hiding starts with the root's handler, each child runs its handler before its hook,
    // and the root itself comes last.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "root.ShowSelf", "a.OnShow", "a/handler.show(OpenOrClose)", "b.OnShow",
                       "b/handler.show(OpenOrClose)", "root/handler.show(OpenOrClose)",
                       "root/handler.hide(OpenOrClose)", "a/handler.hide(OpenOrClose)", "a.OnHide",
                       "b/handler.hide(OpenOrClose)", "b.OnHide", "root.HideSelf"}));
}

TEST_F(UIElementTest, ParticlesPlayWhileShownAndAgainWhenTheirObjectComesBack) {
    auto& object = scene.CreateObject("Sparkles");
    auto& particles = object.AddBehaviour<Platform::Engine::ParticleSystem>();
    auto& element = object.AddBehaviour<ParticlesElement>();
    element.particles = &particles;
    element.Show(TransitionMode::OpenOrClose);
    EXPECT_TRUE(particles.IsPlaying());
    object.SetActive(false);
    // Stopped by hand while inactive, so the playing seen afterwards can only come from the object
    // being activated again.
    particles.Stop();
    object.SetActive(true);
    EXPECT_TRUE(particles.IsPlaying());
    // One play from the show and one from the return of the object.
    EXPECT_EQ(particles.PlayCount(), 2);
    element.Hide(TransitionMode::OpenOrClose);
    EXPECT_FALSE(particles.IsPlaying());
    object.SetActive(false);
    element.Show(TransitionMode::OpenOrClose);  // not active: nothing to play
    EXPECT_FALSE(particles.IsPlaying());
}

TEST_F(UIElementTest, PanelsFollowTheListRefreshingHidingAndAddingPanels) {
    auto& screen = scene.CreateObject("List");
    auto& list = screen.AddBehaviour<PanelsLayoutElement<RecordingElement>>();
    auto& rootObject = screen.AddChild("Panels");
    auto& root = rootObject.AddBehaviour<Platform::Ui::RectTransform>();
    rootObject.AddChild("Header");  // panels start after it
    // The template stands outside the scene. Panels are clones of it, so they carry the name "new"
    // and write to the same log.
    SceneObject templ("Panel");
    auto& panelTemplate = templ.AddBehaviour<RecordingElement>();
    panelTemplate.name = "new";
    panelTemplate.log = &log;
    list.panelTemplate = &panelTemplate;
    list.panelsRoot = &root;
    list.indexOffset = 1;
    using Items = std::vector<std::any>;
    list.Show(std::any(Items{1, 2, 3, 4, 5}), TransitionMode::OpenOrClose);
    ASSERT_EQ(list.panels.size(), 5u);
    // Looks the panel up on each call, as the list grows during the test. The index is not
    // checked, hence the size assertions before higher indices are used.
    auto panel = [&](std::size_t i) { return list.panels[i].Get(list); };
    log.clear();
    // Three items meet five panels: the first three are refreshed with 10, 20 and 30, while the
    // last two are hidden and deactivated but stay in the list for reuse.
    list.Show(std::any(Items{10, 20, 30}), TransitionMode::OpenOrClose);
    EXPECT_EQ(std::any_cast<int>(panel(2)->lastData), 30);
    EXPECT_FALSE(panel(3)->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(panel(4)->IsShowing());
    EXPECT_EQ(list.panels.size(), 5u);
    // Six items bring back the two hidden panels and create just one more.
    list.Show(std::any(Items{1, 2, 3, 4, 5, 6}), TransitionMode::OpenOrClose);
    ASSERT_EQ(list.panels.size(), 6u);
    EXPECT_TRUE(panel(4)->GetSceneObject().ActiveSelf());
    // The header holds sibling index 0 and the first five panels hold 1 to 5, so the new one lands
    // at 6.
    EXPECT_EQ(panel(5)->GetSceneObject().GetSiblingIndex(), 6);  // 5 + indexOffset
    EXPECT_EQ(std::any_cast<int>(panel(5)->lastData), 6);
    list.Show(std::any(7), TransitionMode::OpenOrClose);  // not a list: refused
    EXPECT_EQ(list.panels.size(), 6u);
}

TEST_F(UIElementTest, ADestroyedElementEndsWhatItListensToAndSkipsDestroyedHandlers) {
    RecordingElement& e = Make("e");
    Platform::Rx::Subject<int> model;
    int calls = 0;
    auto sub = ObservableTriggerExtensions::UntilPurge(model.AsObservable(), e).Subscribe([&](int) {
        ++calls;
    });
    // Destroying the object ends the subscription without a hide, so the value sent next is not
    // counted.
    SceneManager::Destroy(e.GetSceneObject());
    model.OnNext(1);
    EXPECT_EQ(calls, 0);

    RecordingElement& f = Make("f");
    f.Show(TransitionMode::OpenOrClose);  // handlers looked up
    // Removes only the handler and leaves the element alive. The element found this handler during
    // the show, so the hide must notice that it is gone and still call its own hook.
    SceneManager::Destroy(*f.GetSceneObject().GetBehaviour<RecordingHandler>());
    log.clear();
    f.Hide(TransitionMode::OpenOrClose);
    EXPECT_EQ(log, (std::vector<std::string>{"f.OnHide"}));
}

}  // namespace
}  // namespace Core::UI

namespace Core::UI {
namespace {

// A screen carrying the save-on-hide behaviour asks for its autosave when it hides, through
// its hide handlers; the show asks for nothing.
TEST_F(UIElementTest, AScreenWithTheSaveOnHideBehaviourAsksForAnAutosaveWhenItHides) {
    // The controller is registered by address, so it is unregistered at the end of the test,
    // before this local object goes out of scope.
    Testing::FakeGameCycle cycle;
    cycle.state = Project::GameCycleState::None;
    Project::App::SetGameCycleController(&cycle);
    RecordingElement& e = Make("store");
    // Added before the show, when handlers are looked up. The false given here is the value
    // expected in the recorded autosave.
    e.GetSceneObject().AddBehaviour<Project::SaveGameHideHandler>().saveToCloud = false;
    e.Show(TransitionMode::OpenOrClose);
    // Runs two frames past the delay, so a save wrongly requested by the show would have been
    // recorded by now.
    loop.RunFrames(Project::SaveGameHideHandler::FramesBeforeSave + 2);
    EXPECT_TRUE(cycle.autosaves.empty());
    e.Hide(TransitionMode::OpenOrClose);
    loop.RunFrames(Project::SaveGameHideHandler::FramesBeforeSave + 2);
    // Expects exactly one autosave, whose flag is false, not an empty list.
    EXPECT_EQ(cycle.autosaves, std::vector<bool>{false});
    Project::App::SetGameCycleController(nullptr);
}

}  // namespace
}  // namespace Core::UI
