/*
 * Drives single widgets in a bare scene, without a UI manager: buttons, timer texts, progress
 * bars, the tech button and the frame counter. The tests call clicks and pointer hooks directly,
 * and step time through the frame loop or the scene manager. What a widget does is read from its
 * label, its image or a shared log of strings, in which the order of entries matters as much as
 * their content. The fixture creates the scene before each test and resets scene and loop after
 * it, so nothing carries over from one test to the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphics.h"
#include "presentation/ui/widgets/ProgressBars.h"
#include "presentation/ui/widgets/StateButtons.h"
#include "presentation/ui/widgets/TechUi.h"
#include "presentation/ui/widgets/TimerText.h"
#include "studio_library/localization/CommonLocalizationKeys.h"

namespace {

using namespace Core::UI;
using Platform::Engine::FrameLoop;
using Platform::Engine::SceneManager;

// Writes which hook ran into a shared log.
class RecordingHandler : public TransitionHandler {
public:
    void OnNormal() override { log->push_back(name + ":normal"); }
    void OnPressed() override { log->push_back(name + ":pressed"); }
    void OnDisabled() override { log->push_back(name + ":disabled"); }
    // Null until the fixture's Handler() sets it, and the hooks write through it unchecked; a
    // handler must be given its log before its button changes state.
    std::vector<std::string>* log = nullptr;
    std::string name;
};

class WidgetBasicsTest : public ::testing::Test {
protected:
    // Runs while the fixture's members still exist. Behaviours torn down with the scene may
    // therefore still write to the log, as a disposed tech behaviour does.
    void TearDown() override {
        SceneManager::Reset();
        FrameLoop::Reset();
    }
    // Adds the handler and links it to the log in one step, so that it can be listed in a button's
    // transitionHandlers straight away. Several handlers may sit on one object; the name tells
    // their entries apart.
    RecordingHandler& Handler(Platform::Engine::SceneObject& object, std::string name) {
        auto& handler = object.AddBehaviour<RecordingHandler>();
        handler.log = &log;
        handler.name = std::move(name);
        return handler;
    }
    std::vector<std::string> log;
    Platform::Engine::Scene& scene = SceneManager::CreateScene("Widgets");
};

TEST_F(WidgetBasicsTest, AnOnOffButtonTogglesOncePerClickHoweverOftenItIsRead) {
    auto& object = scene.CreateObject("Sound");
    auto& button = object.AddBehaviour<Platform::Ui::Button>();
    auto& onOff = object.AddBehaviour<OnOffButton>();
    onOff.transitionHandlers = {&Handler(object, "icon")};
    std::vector<bool> seen;
    auto first = onOff.Selected().Subscribe([&](bool v) { seen.push_back(v); });
    // A second subscriber and a bare read: if either hooked up its own click listener, one click
    // would toggle twice and end where it began.
    auto second = onOff.Selected().Subscribe([](bool) {});
    (void)onOff.Selected();
    button.Click();
    EXPECT_TRUE(onOff.IsSelected());
    button.Click();
    EXPECT_FALSE(onOff.IsSelected());
    // The leading false is the current value, handed over on subscribing; the two clicks add true
    // and false. The handler's log has only two entries, so subscribing drew nothing.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(log, (std::vector<std::string>{"icon:normal", "icon:disabled"}));
    // Reading the state made no listener of its own.
    EXPECT_EQ(button.onClick.size(), 1u);
}

// Highlighted and selected have no hook of their own and run the normal one. Each change goes to
// the handlers in list order, a before b, before the next change is handled, which gives six
// entries for three changes.
TEST_F(WidgetBasicsTest, TransitionButtonsMapEveryStateToAHook) {
    auto& object = scene.CreateObject("Buy");
    auto& button = object.AddBehaviour<TransitionButton>();
    button.transitionHandlers = {&Handler(object, "a"), &Handler(object, "b")};
    log.clear();
    button.OnPointerEnter();  // highlighted
    button.OnPointerDown();   // selected, then pressed
    EXPECT_EQ(log, (std::vector<std::string>{"a:normal", "b:normal", "a:normal", "b:normal",
                                             "a:pressed", "b:pressed"}));
    // A fresh button, so the disabling is not mixed with the pressed state of the first one. Its
    // handler lives on the other object: the link is a pointer and needs no shared owner.
    auto& other = scene.CreateObject("Other").AddBehaviour<TransitionButton>();
    other.transitionHandlers = {&Handler(object, "c")};
    log.clear();
    other.SetInteractable(false);
    EXPECT_EQ(log, (std::vector<std::string>{"c:disabled"}));
}

// A timer whose time left the test sets.
class TestTimer : public Project::ITimer {
public:
    explicit TestTimer(Core::TimeSpan left) : left(left) {}
    // Stays Active even with no time left, so what the text shows in these tests depends on the
    // span and not on a finished state.
    Project::SimpleTimerState State() const override { return Project::SimpleTimerState::Active; }
    Core::DateTime FinishTime() const override { return {}; }
    Core::TimeSpan TimeLeft() const override { return left; }
    void ForceAdjust(Core::TimeSpan, bool) override {}
    void Complete(Project::SimpleTimerState) override {}
    Core::TimeSpan left;
};

class TimerTextTest : public WidgetBasicsTest {
protected:
    void SetUp() override {
        using Larkspire::Utilities::Localization::LocalizableText;
        keys.hoursShort = LocalizableText{true, "h", "h"};
        keys.minutesShort = LocalizableText{true, "m", "m"};
        keys.secondsShort = LocalizableText{true, "s", "s"};
        keys.daysShort = LocalizableText{true, "d", "d"};
        // Registered by address: the registry points into this fixture, which is why TearDown
        // takes the entry out before the fixture goes.
        Larkspire::Utilities::Services::ServicesRegistry::Register(&keys);
        object = &scene.CreateObject("Timer");
        label = &object->AddBehaviour<Platform::Ui::Text>();
        timerText = &object->AddBehaviour<TimerText>();
    }
    void TearDown() override {
        Larkspire::Utilities::Services::ServicesRegistry::Unregister<
            Larkspire::Utilities::Localization::CommonLocalizationKeys>();
        WidgetBasicsTest::TearDown();
    }
    // Seconds of frames, one a second.
    static void Run(int seconds) {
        for (int i = 0; i < seconds; ++i)
            FrameLoop::RunFrame(1.0f);
    }
    Larkspire::Utilities::Localization::CommonLocalizationKeys keys;
    Platform::Engine::SceneObject* object = nullptr;
    Platform::Ui::Text* label = nullptr;
    TimerText* timerText = nullptr;
};

TEST_F(TimerTextTest, TheIntervalIsChosenOnceFromTheTimeLeftWhenSet) {
    struct Case {
        Core::TimeSpan left;
        double interval;
    };
    // The limit is three hours and not included: 3:00:01 refreshes every 30 s, 3:00:00 every
    // second. A negative span falls on the short side too.
    const Case cases[] = {
        {Core::TimeSpan(5, 0, 0), 30}, {Core::TimeSpan(3, 0, 1), 30}, {Core::TimeSpan(3, 0, 0), 1},
        {Core::TimeSpan(0, 0, 40), 1}, {Core::TimeSpan(-1, 0, 0), 1},
    };
    for (const auto& c : cases) {
        // Replaces the timer of the case before without removing it first, so the interval must be
        // chosen anew by each call.
        timerText->SetTimer(std::make_shared<TestTimer>(c.left));
        EXPECT_EQ(timerText->Interval(), c.interval) << c.left.TotalSeconds();
    }
    EXPECT_EQ(label->text, "0s");  // a negative span shows as zero
}

TEST_F(TimerTextTest, ALongTimerKeepsItsSlowRefreshUntilSetAgain) {
    auto timer = std::make_shared<TestTimer>(Core::TimeSpan(5, 0, 0));
    timerText->SetTimer(timer);
    // Written by SetTimer itself, before any frame has run.
    EXPECT_EQ(label->text, "5h 00m");
    timer->left = Core::TimeSpan(2, 10, 0);  // below three hours: still every 30 s
    Run(29);
    EXPECT_EQ(label->text, "5h 00m");
    // 31 s in all, past the refresh at 30 s, which picks up the time changed long before.
    Run(2);
    EXPECT_EQ(label->text, "2h 10m");
    timer->left = Core::TimeSpan(2, 9, 0);
    Run(28);  // 59 s: the next refresh is at 60 s
    EXPECT_EQ(label->text, "2h 10m");
    timerText->SetTimer(timer);  // set again: now every second
    timer->left = Core::TimeSpan(2, 8, 0);
    // With 2:09 left at the second SetTimer the interval is now 1 s, so two frames are enough
    // where the old one needed 30 s.
    Run(2);
    EXPECT_EQ(label->text, "2h 08m");
    timerText->RemoveTimer();
    EXPECT_EQ(label->text, "");
}

TEST_F(TimerTextTest, HiddenOrDestroyedWhileItsTimerRuns) {
    auto timer = std::make_shared<TestTimer>(Core::TimeSpan(0, 10, 0));
    timerText->SetTimer(timer);
    object->SetActive(false);
    timer->left = Core::TimeSpan(0, 9, 0);
    Run(3);
    EXPECT_EQ(label->text, "10m 00s");  // not written while hidden
    object->SetActive(true);            // written at once when shown again
    EXPECT_EQ(label->text, "9m 00s");

    SceneManager::Destroy(*object);
    SceneManager::FlushDestroyed();
    Run(3);  // the refresh has ended with its text; nothing touches freed memory
    // Only the test's own pointer is left: the text and its refresh have both let go of the timer.
    EXPECT_EQ(timer.use_count(), 1);
}

class TestProgress : public Project::IProgress {
public:
    float Progress() const override { return value; }
    float value = 0;
};

TEST_F(WidgetBasicsTest, ProgressBarsFollowTheirSourceWhileItLives) {
    auto& object = scene.CreateObject("Bar");
    auto& image = object.AddBehaviour<Platform::Ui::Image>();
    auto& bar = object.AddBehaviour<FillImageProgressBar>();
    bar.progressPicture = &image;
    auto source = std::make_shared<TestProgress>();
    source->value = 0.25f;
    bar.SetProgressSource(source, true);
    EXPECT_EQ(image.fillAmount, 0.75f);  // reversed from the moment it is set
    source->value = 0.5f;
    // 1 - 0.5 is 0.5 again, so this step shows that the bar follows its source each frame; the
    // reversal was shown by 0.25 giving 0.75.
    FrameLoop::RunFrame(0.016f);
    EXPECT_EQ(image.fillAmount, 0.5f);
    // The test held the last owning pointer. Had the bar kept one of its own, the source would
    // live on and the bar would still follow it.
    source.reset();  // the source is gone: the bar stops following
    FrameLoop::RunFrame(0.016f);
    EXPECT_FALSE(bar.IsFollowing());

    auto other = std::make_shared<TestProgress>();
    bar.SetProgressSource(other, false);
    SceneManager::Destroy(object);
    SceneManager::FlushDestroyed();
    FrameLoop::RunFrame(0.016f);  // a destroyed bar follows nothing
}

TEST_F(WidgetBasicsTest, RoundedBarsSwitchBetweenMaskAndCircle) {
    auto& root = scene.CreateObject("Bar");
    root.AddBehaviour<Platform::Ui::Canvas>().size = {400, 100};
    auto& back = root.AddChild("Back").AddBehaviour<Platform::Ui::RectTransform>();
    back.sizeDelta = {400, 64};
    auto& circle = root.AddChild("Circle").AddBehaviour<Platform::Ui::RectTransform>();
    auto& mask = root.AddChild("Mask").AddBehaviour<Platform::Ui::RectTransform>();
    auto& bar = root.AddBehaviour<RoundedProgressBar>();
    bar.back = &back;
    bar.frontCircle = &circle;
    bar.frontSemicircleMask = &mask;
    // A tenth of 400 is 40, less than the back's height of 64, so the mask is shown at that width
    // and the circle is hidden.
    bar.SetValue(0.1f);  // 40 < 64
    EXPECT_TRUE(mask.GetSceneObject().ActiveSelf());
    EXPECT_FALSE(circle.GetSceneObject().ActiveSelf());
    EXPECT_EQ(mask.LocalRect().width, 40);
    bar.SetValue(2);  // clamped to the full width
    EXPECT_FALSE(mask.GetSceneObject().ActiveSelf());
    EXPECT_EQ(circle.LocalRect().width, 400);
}

// A debugging behaviour that logs what its button asks.
class LoggingBehaviour : public IButtonBehaviour {
public:
    LoggingBehaviour(std::vector<std::string>& log, std::string name) : log(log), name(name) {}
    std::string ButtonName() const override { return name; }
    void Setup(TechButton&) override { log.push_back(name + " setup"); }
    void HandleClick(TechButton&) override { log.push_back(name + " click"); }
    void Dispose() override { log.push_back(name + " dispose"); }
    // A reference, so the log must outlive the behaviour; the fixture's does, since the scene is
    // reset before the members go.
    std::vector<std::string>& log;
    std::string name;
};

TEST_F(WidgetBasicsTest, TechButtonsHandTheirClicksToTheCurrentBehaviour) {
    auto& object = scene.CreateObject("Tech");
    auto& button = object.AddBehaviour<Platform::Ui::Button>();
    auto& label = object.AddBehaviour<Platform::Ui::Text>();
    auto& tech = object.AddBehaviour<TechButton>();
    tech.SetBehaviour(std::make_unique<LoggingBehaviour>(log, "skip"));
    // The old behaviour is disposed before the new one is set up, and gets no click afterwards.
    // Destroying the object disposes the last one.
    tech.SetBehaviour(std::make_unique<LoggingBehaviour>(log, "cash"));
    button.Click();
    EXPECT_EQ(label.text, "cash");
    SceneManager::Destroy(object);
    SceneManager::FlushDestroyed();
    EXPECT_EQ(log, (std::vector<std::string>{"skip setup", "skip dispose", "cash setup",
                                             "cash click", "cash dispose"}));
}

TEST_F(WidgetBasicsTest, TheFpsCounterWritesEveryBufferOfFrames) {
    auto& object = scene.CreateObject("Fps");
    auto& label = object.AddBehaviour<Platform::Ui::Text>();
    auto& counter = object.AddBehaviour<DraftFpsCounter>();
    // Three updates leave the label empty. The fourth fills the buffer: 4 frames in 0.08 s are 50
    // a second, and the frame count starts again from 0.
    counter.framesBuffer = 4;
    for (int i = 0; i < 3; ++i)
        SceneManager::Update(0.02f);
    EXPECT_EQ(label.text, "");
    SceneManager::Update(0.02f);
    EXPECT_EQ(label.text, "50.00");
    EXPECT_EQ(counter.elapsedFrames, 0);
}

}  // namespace
