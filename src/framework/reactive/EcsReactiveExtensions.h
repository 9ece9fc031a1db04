#pragma once

#include "framework/bindings/EntityBindingsUtility.h"
#include "framework/entities/Entity.h"
#include "framework/reactive/DisposableController.h"
#include "framework/reactive/ReactiveMessages.h"
#include "framework/reactive/RxController.h"
#include "framework/serialization/TypeAlias.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/Observable.h"

namespace Core {

// Change notifications and pre-destroy messages of entities, through their RxController.
class EcsReactiveExtensions {
public:
    static RxController* GetExistingRx(const Entity& entity) {
        return dynamic_cast<RxController*>(
            EntityBindingsUtility::GetExistingController(entity, TypeAlias::RxController));
    }
    static RxController* GetOrCreateRx(Entity& entity) {
        return dynamic_cast<RxController*>(
            EntityBindingsUtility::GetOrCreateController(entity, TypeAlias::RxController));
    }

    // Costs one lookup and does nothing while nobody listens to the entity.
    template <typename T>
    static void PublishChanged(T& component, Entity& entity) {
        if (RxController* rx = GetExistingRx(entity))
            rx->PublishGeneric(Changed<T>(&entity, &component));
    }
    // The changes of that alias on the entity; with notifyCurrent each subscription starts with
    // the component the entity answers for the alias at that moment, if any.
    template <typename T>
    static Platform::Rx::Observable<Changed<T>> OnChanged(Entity& entity, TypeAlias alias,
                                                          bool notifyCurrent = false) {
        Platform::Rx::Observable<Changed<T>> stream =
            GetOrCreateRx(entity)->template ReceiveGeneric<Changed<T>>(alias);
        if (!notifyCurrent) return stream;
        Entity* target = &entity;
        return Platform::Rx::Observable<Changed<T>>::Create(
            [target, alias,
             stream](Platform::Rx::Ref<Platform::Rx::IObserver<Changed<T>>> observer) {
                if (T* current = dynamic_cast<T*>(target->GetComponent(alias)))
                    observer->OnNext(Changed<T>(target, current));
                return stream.Subscribe(observer);
            });
    }

    static void PublishPreDestroy(IMainController& main) {
        Entity* entity = main.Entity();
        if (!entity) return;
        if (RxController* rx = GetExistingRx(*entity))
            rx->PublishGeneric(PreDestroy<IMainController>(&main, entity));
    }
    // The first pre-destroy message of the main controller's entity, then completion.
    static Platform::Rx::Observable<IMainController*> OnPreDestroy(IMainController& main) {
        // A controller bound to no entity is never disabled as one.
        if (!main.Entity()) return Platform::Rx::Observable<IMainController*>::Never();
        return OnPreDestroy(*main.Entity()).Select([](const PreDestroy<IMainController>& message) {
            return message.destroyable;
        });
    }
    static Platform::Rx::Observable<PreDestroy<IMainController>> OnPreDestroy(Entity& entity) {
        return GetOrCreateRx(entity)
            ->ReceiveGeneric<PreDestroy<IMainController>>(TypeAlias::PreDestroy)
            .First();
    }

    template <typename T>
    static Platform::Rx::Observable<T*> OnInitialized(Platform::Rx::MessageBroker& broker) {
        return broker.Receive<Initialized<T>>().Select(
            [](const Initialized<T>& message) { return message.inited; });
    }
};

// Subscriptions that end when the entity's controllers are disabled.
class EcsRxDisposableExtensions {
public:
    // After the entity's main controller was disabled (and before another is linked) the
    // subscription ends at once.
    static void AddToEntity(Platform::Rx::Subscription disposable, Entity& entity) {
        if (EntityBindingsUtility::BindingsOf(entity).Presenters().ControllersDisabled(entity)) {
            disposable.Dispose();
            return;
        }
        EntityBindingsUtility::GetOrCreateController<DisposableController>(entity)
            ->AddDisposableOnDestroy(std::move(disposable));
    }
};

}  // namespace Core
