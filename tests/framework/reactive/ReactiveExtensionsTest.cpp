/*
 * Checks how entities, controllers and dimensions publish messages and how subscriptions to them
 * end. Change messages travel through a hub per entity, split by component alias, while
 * initialisation messages go through the broker of the controller's dimension. The remaining tests
 * cover lifetimes: subscriptions tied to an entity, a one-shot timer and a stream cut off by a
 * purge.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "../controllers/ControllerTestSupport.h"
#include "framework/controllers/ECF.h"
#include "framework/entities/components/PictureComponent.h"
#include "framework/reactive/EcsReactiveExtensions.h"
#include "framework/reactive/ObservableTriggerExtensions.h"
#include "framework/serialization/TypeAlias.h"

using namespace Core;
using namespace Testing;
using Platform::Rx::Subject;
using Platform::Rx::Unit;

namespace {

// Adds a blueprint with id 7 that carries one picture component, so entities created from 7 have a
// current value for that alias.
class ReactiveExtensionsTest : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        auto& blueprint = Blueprint(7, {}, nullptr);
        auto picture = std::make_unique<PictureComponent>();
        // The address is taken before the move. Ownership then passes to the blueprint, and the
        // raw pointer stays only for comparing identity.
        pictureTemplate = picture.get();
        blueprint.Add(std::move(picture));
    }
    PictureComponent* pictureTemplate = nullptr;
};

TEST_F(ReactiveExtensionsTest, ChangesReachTheSubscribersOfThatEntityAndAlias) {
    Entity* quiet = general->CreateEntity(7);
    HookComponent hook;
    // Publishing to an entity without subscribers must not create its hub, so entities that no one
    // watches pay nothing for it.
    EcsReactiveExtensions::PublishChanged(hook, *quiet);
    EXPECT_EQ(EcsReactiveExtensions::GetExistingRx(*quiet), nullptr);  // nobody listened

    Entity* entity = general->CreateEntity(7);
    std::vector<PictureComponent*> seen;
    // The last argument asks for the current component first, so the handler runs once during
    // Subscribe, before any change is published.
    auto subscription = EcsReactiveExtensions::OnChanged<PictureComponent>(
                            *entity, TypeAlias::PictureComponent, true)
                            .Subscribe([&](const Changed<PictureComponent>& change) {
                                EXPECT_EQ(change.entity, entity);
                                seen.push_back(change.component);
                            });
    // A read-only alias starts with the blueprint's own template.
    EXPECT_EQ(seen, std::vector<PictureComponent*>{pictureTemplate});
    PictureComponent replaced;
    EcsReactiveExtensions::PublishChanged(replaced, *entity);
    // Same component, other entity: the list checked below must not grow from it.
    EcsReactiveExtensions::PublishChanged(replaced, *quiet);
    EcsReactiveExtensions::PublishChanged(hook, *entity);  // another alias
    EXPECT_EQ(seen, (std::vector<PictureComponent*>{pictureTemplate, &replaced}));

    // Without a current component nothing comes first.
    int hooks = 0;
    // This entity has no such component, so asking for the current value first yields nothing.
    auto other =
        EcsReactiveExtensions::OnChanged<HookComponent>(*quiet, TypeAlias::SceneObjectLink, true)
            .Subscribe([&](const auto&) { ++hooks; });
    EXPECT_EQ(hooks, 0);
    // One alias, one message class.
    EXPECT_THROW(
        EcsReactiveExtensions::OnChanged<HookComponent>(*entity, TypeAlias::PictureComponent),
        std::bad_cast);
}

TEST_F(ReactiveExtensionsTest, DisabledHubRefusesReceiversAndDropsPublications) {
    Entity* entity = general->CreateEntity(7);
    RxController* rx = EcsReactiveExtensions::GetOrCreateRx(*entity);
    // The second call must return the same hub, or publishers and subscribers of one entity could
    // end up on different ones.
    EXPECT_EQ(EcsReactiveExtensions::GetOrCreateRx(*entity), rx);
    int received = 0;
    bool completed = false;
    auto subscription = rx->ReceiveGeneric<Changed<HookComponent>>(TypeAlias::SpeedComponent)
                            .Subscribe([&](const auto&) { ++received; }, [&] { completed = true; });
    rx->Disable();
    HookComponent hook;
    rx->PublishGeneric(Changed<HookComponent>(entity, &hook));
    EXPECT_EQ(received, 0);
    EXPECT_FALSE(completed);  // dropped, not completed
    // Caught by hand, since the test also checks the object name inside the exception. The failure
    // line is reached only if nothing was thrown.
    try {
        rx->ReceiveGeneric<Changed<HookComponent>>(TypeAlias::SpeedComponent);
        ADD_FAILURE() << "a disabled hub handed out a stream";
    } catch (const ObjectDisposedError& error) {
        EXPECT_EQ(error.ObjectName(), "RxController");
    }
}

TEST_F(ReactiveExtensionsTest, SubscriptionsTiedToTheEntityEndWithItsControllers) {
    auto* main = ECF::CreateWithNewEntity<RecordedMain>();
    Entity& entity = *main->Entity();
    Subject<int> values;
    std::vector<int> seen;
    EcsRxDisposableExtensions::AddToEntity(values.Subscribe([&](int v) { seen.push_back(v); }),
                                           entity);
    // Fetched while the entity's controllers are still enabled, so the test holds on to this one
    // and can add to it after the disabling.
    auto* disposables = EntityBindingsUtility::GetOrCreateController<DisposableController>(entity);
    values.OnNext(1);
    // Disabling the main controller ends the tied subscription, so value 2 goes unseen while value
    // 1 stays recorded.
    main->Disable();
    values.OnNext(2);
    EXPECT_EQ(seen, std::vector<int>{1});
    // Added after the disabling: ended at once, whether through the entity or the controller.
    disposables->AddDisposableOnDestroy(values.Subscribe([&](int v) { seen.push_back(v); }));
    EcsRxDisposableExtensions::AddToEntity(values.Subscribe([&](int v) { seen.push_back(v); }),
                                           entity);
    // Had either late subscription survived, 3 would have been recorded. The disabled controller
    // must also no longer be found through the entity, as checked next.
    values.OnNext(3);
    EXPECT_EQ(seen, std::vector<int>{1});
    EXPECT_EQ(EntityBindingsUtility::GetExistingController(entity, TypeAlias::DisposableController),
              nullptr);
    // A new main controller takes ties again.
    ASSERT_NE(EntityBindingsUtility::MainController(entity), nullptr);
    EcsRxDisposableExtensions::AddToEntity(values.Subscribe([&](int v) { seen.push_back(v); }),
                                           entity);
    values.OnNext(4);
    EXPECT_EQ(seen, (std::vector<int>{1, 4}));
}

TEST_F(ReactiveExtensionsTest, InitialisedControllersAreAnnouncedOnTheirDimensionsBroker) {
    std::vector<RecordedMain*> announced;
    auto subscription = EntityController::OnInitialized<RecordedMain>().Subscribe(
        [&](RecordedMain* inited) { announced.push_back(inited); });
    auto* main = ECF::CreateWithNewEntity<RecordedMain>(gameTemp.get());
    main->PublishInitialized(main);
    EXPECT_EQ(announced, std::vector<RecordedMain*>{main});

    Platform::Rx::MessageBroker appBroker;
    Dimension appTemp(DimensionName::AppTemp);
    // The source hands out pointers to two locals, so it has to be cleared before they go out of
    // scope at the end of the test.
    DimensionsUtility::SetApplicationSource([&](DimensionName) { return &appTemp; }, &appBroker);
    std::vector<RecordedMain*> appAnnounced;
    auto appSubscription = EcsReactiveExtensions::OnInitialized<RecordedMain>(appBroker).Subscribe(
        [&](RecordedMain* inited) { appAnnounced.push_back(inited); });
    auto* appMain = ECF::CreateWithNewEntity<RecordedMain>(&appTemp);
    appMain->PublishInitialized(appMain);
    EXPECT_EQ(appAnnounced, std::vector<RecordedMain*>{appMain});
    // The first subscriber still has one entry, so the announcement in the application dimension
    // did not leak into the game's broker.
    EXPECT_EQ(announced.size(), 1u);
    // The controller lives in the local dimension, so it is disabled while that dimension still
    // exists.
    appMain->Disable();
    DimensionsUtility::ClearApplicationSource();
}

TEST_F(ReactiveExtensionsTest, AfterSecondsEmitsOnceAndCompletes) {
    std::vector<double> at;
    bool completed = false;
    double clock = 0;
    auto subscription = ObservableEx::AfterSeconds(0.5).Subscribe(
        [&](Unit) { at.push_back(clock); }, [&] { completed = true; });
    for (int i = 0; i < 10; ++i) {
        // The clock moves before the frame runs, so the handler reads the time at the frame's end.
        // Steps of 0.125 add up exactly, and the fourth reaches 0.5. Six more frames follow to
        // show that the timer does not fire again.
        clock += 0.125;
        loop.RunFrame(0.125);
    }
    EXPECT_EQ(at, std::vector<double>{0.5});
    EXPECT_TRUE(completed);
}

// A minimal purge source whose subject the test fires itself, so no real interface element is
// needed.
struct FakeElement final : IPurgeSource {
    Platform::Rx::Observable<Unit> OnPurgeAsObservable() override { return purge; }
    Subject<Unit> purge;
};

TEST_F(ReactiveExtensionsTest, UntilPurgeEndsAtTheNextShowOrHide) {
    FakeElement element;
    Subject<bool> flags;
    std::vector<bool> seen;
    auto subscription = ObservableTriggerExtensions::UntilPurge(flags.AsObservable(), element)
                            .Subscribe([&](bool v) { seen.push_back(v); });
    flags.OnNext(true);
    // The purge ends the stream on the subscriber's side only. The flags subject goes on and sends
    // false, which must no longer arrive.
    element.purge.OnNext();
    flags.OnNext(false);
    EXPECT_EQ(seen, std::vector<bool>{true});
}

}  // namespace
